/*
 * Runs each panel's show and hide and keeps the shared open record in step. A request attaches the
 * finish listeners once, plays a sound if one is due, starts the animation now or a frame later,
 * and then updates the manager's panelActive and panelState. The finish listeners clear the flags
 * that hold back repeated sounds and give the panel its input back. FlyWithButton is a separate
 * route that animates by tween and does not touch the open record.
 */
#include "game/ui/MyUIBase.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/DelayManager.h"
#include "game/farm/CollectPanel.h"
#include "game/services/ANAManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

constexpr int kDimLayerId = -1;
constexpr int kUntrackedFertileField = 35;  // the fertile-field map never counts as an open popup
constexpr int kCloseSound = 0;
constexpr int kOpenSound = 1;

void ShowElement(const eng::Ref<eng::PanelAnimation>& element) {
    if (element) element->Show();
}

void HideElement(const eng::Ref<eng::PanelAnimation>& element) {
    if (!element) return;
    element->Hide();
    // Input goes off as the hide starts; the listener added in Attach turns it on again once the
    // hide has finished, ready for the next show.
    MyUIBase::SetInteractable(element, false);
}

}  // namespace

// Runs once per panel, so only the element passed with the first request gets the listeners.
void MyUIBase::Attach(const eng::Ref<eng::PanelAnimation>& element) {
    register_ = true;
    if (!element) return;
    eng::Ref<MyUIBase> self(this);
    element->onShowFinished.Add([self] {
        if (self) self->isPanelActiving = false;
    });
    eng::Ref<eng::PanelAnimation> weak = element;
    element->onHideFinished.Add([weak] {
        // This flag is shared by all panels: several panels closing together make one close sound,
        // and any finished hide allows the next.
        AudioManager::GetInstance()->isPlayingPanelCloseAudio = false;
        if (weak) SetInteractable(weak, true);
    });
}

void MyUIBase::setPanelActive(const eng::Ref<eng::PanelAnimation>& element, bool active, int id, bool activeToughly) {
    if (!register_) Attach(element);
    auto ui = MyUIManager::GetInstance();
    eng::Ref<MyUIBase> self(this);
    if (active) {
        if (!soundExempt && !isPanelActiving) ANAManager::GetInstance()->PlayNativeUIAudio(kOpenSound);
        isPanelActiving = true;
        // The object was made this frame, so its animation waits for the next one. The open record
        // below is still written at once.
        if (firstFrame)
            DelayManager::DelayCallBack(0, [element] { ShowElement(element); }, self);
        else
            ShowElement(element);
    } else {
        // The dim layer refuses to hide while a popup is recorded as open, unless the pick game is
        // active. The return also skips the sound and the record update.
        if (id == kDimLayerId && ui->GetPanelActiveCount() >= 1) {
            const bool pickGameOpen = ui->IsExist<CollectPanel>() && ui->collectPanel()->isActiving;
            if (!pickGameOpen) return;
        }
        AudioManager* audio = AudioManager::GetInstance();
        if (!soundExempt && !audio->isPlayingPanelCloseAudio) {
            ANAManager::GetInstance()->PlayNativeUIAudio(kCloseSound);
            audio->isPlayingPanelCloseAudio = true;
        }
        if (firstFrame)
            DelayManager::DelayCallBack(0, [element] { HideElement(element); }, self);
        else
            HideElement(element);
    }
    // The range test keeps the negative IDs of the dim layer and untracked panels out of the
    // array.
    if (id >= 0 && id < MyUIManager::kPanelCount && id != kUntrackedFertileField) ui->panelActive[id] = active;
    // Must follow the write above, as the state is worked out from the array.
    ui->panelState = ui->GetPanelState();
    if (activeToughly && element) element->Hide();
}

void MyUIBase::Init() {
    firstFrame = true;
    eng::Ref<MyUIBase> self(this);
    // The callback runs in the next frame, which ends the deferral in setPanelActive.
    DelayManager::DelayCallBack(0, [self] {
        if (self) self->firstFrame = false;
    }, self);
}

void MyUIBase::SetInteractable(const eng::Ref<eng::PanelAnimation>& element, bool interactable) {
    if (!element) return;
    auto group = element->GetComponent<eng::CanvasGroup>();
    if (!group) group = element->GetGameObject()->AddComponent<eng::CanvasGroup>();
    group->interactable = interactable;
}

void MyUIBase::SetPanelScale(eng::GameObject* object, float s) {
    if (object) object->GetTransform()->SetLocalScale({s, s, 0});
}

float MyUIBase::AspectFor(float r) {
    if (r <= 0.5625f) return 0;
    if (r >= 0.75f) return 1;
    // 0.1875 is the width of the range, 0.75 - 0.5625. A ratio of 0.625 gives 0.0625 / 0.1875,
    // about 0.33.
    return (r - 0.5625f) / 0.1875f;
}

float MyUIBase::AspectP() {
    // Any value from 0 up counts as computed, so a later change of screen size is not followed.
    if (aspectP < 0) {
        const int w = eng::Screen::Width();
        aspectP = w > 0 ? AspectFor(static_cast<float>(eng::Screen::Height()) / static_cast<float>(w)) : 0;
    }
    return aspectP;
}

bool MyUIBase::BindByName(eng::GameObject* target, const std::string& event, const std::string& method) {
    if (!target) return false;
    const eng::MethodTable* table = GetMethodTable();
    if (!table || table->calls.count(method) == 0) {
        eng::Log::Error("Panel " + GetGameObject()->Name() + ": its template names the handler " + method + " on " +
                        target->Name() + ", which the panel does not list; nothing is bound");
        return false;
    }
    // A copy of the table entry; together with the self test it lets the handler outlive the panel
    // and then do nothing.
    auto call = table->calls.at(method);
    eng::Ref<MyUIBase> self(this);
    auto handler = [self, call] {
        if (self) call(self.Get());
    };
    if (event == "onClick") {
        if (auto button = target->GetComponent<eng::Button>()) {
            button->onClick.Add(handler);
            return true;
        }
    } else if (event == "onShowFinished" || event == "onHideFinished") {
        if (auto animation = target->GetComponent<eng::PanelAnimation>()) {
            (event == "onShowFinished" ? animation->onShowFinished : animation->onHideFinished).Add(handler);
            return true;
        }
    }
    // Also reached when the event name is known but the target lacks the matching component.
    eng::Log::Error("Panel " + GetGameObject()->Name() + ": " + target->Name() + " has no event " + event +
                    " for " + method + "; nothing is bound");
    return false;
}

// Requires `flying` to live as long as the panel: the tween callback holds it as a bare pointer
// and tests only the panel before using it.
void MyUIBase::FlyWithButton(eng::Transform* flying, eng::Vector3 button, eng::Vector3 centre,
                             const eng::Ref<eng::Canvas>& canvas, bool show, std::function<void()> shown,
                             std::function<void()> hidden) {
    auto element = GetComponent<eng::PanelAnimation>();
    eng::Ref<MyUIBase> self(this);
    if (show) {
        GetGameObject()->SetActive(true);
        if (canvas) canvas->SetEnabled(true);
        isPanelActiving = true;
        ANAManager::GetInstance()->PlayNativeUIAudio(1);
        flying->SetLocalScale({0, 0, 0});
        flying->SetPosition(button);
        eng::Tweens::Move(flying, centre, 0.5f).SetEase(eng::Ease::OutExpo);
        // The scale takes 0.8 s against 0.5 s for the move, so its end marks the end of the whole
        // fly-in.
        eng::Tweens::Scale(flying, 1.f, 0.8f).SetEase(eng::Ease::OutBack).OnComplete([self, element, shown] {
            AudioManager::GetInstance()->isPlayingPanelCloseAudio = false;
            if (element) SetInteractable(element, true);
            if (self && shown) shown();
        });
        return;
    }
    // Input stays off after the fly-out too; the end of the next fly-in restores it.
    if (element) SetInteractable(element, false);
    AudioManager* audio = AudioManager::GetInstance();
    if (!audio->isPlayingPanelCloseAudio) {
        ANAManager::GetInstance()->PlayNativeUIAudio(0);
        audio->isPlayingPanelCloseAudio = true;
    }
    // The 0.2 s delay plus 0.6 s makes the move end together with the 0.8 s scale.
    eng::Tweens::Move(flying, button, 0.6f).SetDelay(0.2f).SetEase(eng::Ease::InExpo);
    eng::Tweens::Scale(flying, 0.f, 0.8f).SetEase(eng::Ease::InBack).OnComplete([self, flying, centre, canvas, hidden] {
        if (!self) return;
        self->isPanelActiving = false;
        if (canvas) canvas->SetEnabled(false);
        // Back at rest for the standard animation, hidden.
        flying->SetPosition(centre);
        flying->SetLocalScale({1, 1, 1});
        self->GetGameObject()->SetActive(false);
        if (hidden) hidden();
    });
}

}  // namespace game

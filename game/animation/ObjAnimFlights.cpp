// Rewards collected outside a level fly to where the player finds them again:
// coins to the coin counter, boosters to the add-coins button, the mysterious
// gift's box opening in place, and the pass icon's wiggle. They only animate;
// the caller has granted the reward already.
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/MysteriousGiftPanel.h"
#include "game/events/PassPanel.h"
#include "game/services/ANAManager.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/TopCanvas.h"

namespace game {

namespace {

// Flies reward pictures to their targets and runs the gift box and pass icon animations. The end
// point is mostly read from the hub or the HUD when the flight starts, with the object's own
// position as fallback, so a missing target makes it fade roughly where it is. The source objects
// normally stay put: CopyOnTop makes a stand-alone copy that the tweens move, fade and destroy,
// while LevelGiftAnim moves the original. Completion callbacks capture a Ref and test it, because
// the copy may be gone by then. The pass icon's wiggle reschedules itself until
// PassIconAnimCancel.
MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}

// World position of a hub target, or the fallback when the hub lacks it.
eng::Vector3 WorldOf(const eng::GameObject* target, eng::Vector3 fallback) {
    return target ? target->GetTransform()->Position() : fallback;
}

// A new instance of original under the top canvas at the same world position.
eng::Ref<eng::GameObject> CopyOnTop(eng::GameObject* original, eng::Transform* under = nullptr) {
    // A null original yields an empty Ref, and the callers use the copy's transform without a
    // test, so they check their source object first.
    if (!original) return {};
    // The parent is the one asked for, else the top canvas, else the original's own parent when no
    // top canvas is registered.
    eng::Transform* parent = under ? under : TopCanvas::Rect ? TopCanvas::Rect.Get() : original->GetTransform()->Parent();
    eng::Ref<eng::GameObject> copy = eng::Instantiate(original, parent);
    copy->SetActive(true);
    // The world position is set after parenting, because the same local position under another
    // parent would be a different spot on the screen.
    copy->GetTransform()->SetPosition(original->GetTransform()->Position());
    return copy;
}

// Every graphic under obj fades to 0 in time after delay.
void FadeGraphics(eng::GameObject* obj, float time, float delay) {
    if (!obj) return;
    // The true takes in graphics on inactive children too, so a part switched on during the fade
    // does not show at full alpha.
    for (const auto& g : obj->GetComponentsInChildren<eng::Graphic>(true))
        eng::Tweens::Fade(g.Get(), 0, time).SetDelay(delay);
}

// Prefers the object's own graphic and falls back to the first one among its children. Only that
// single graphic is faded by the callers, unlike FadeGraphics, and a null result means they skip
// the fade.
eng::Graphic* ImageOf(eng::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto own = obj->GetComponent<eng::Graphic>()) return own.Get();
    auto all = obj->GetComponentsInChildren<eng::Graphic>(true);
    return all.empty() ? nullptr : all.front().Get();
}

// The button swells to 1.2 at up and back to 1 at down, 0.2 s each.
void Pulse(eng::GameObject* button, float up, float down) {
    if (!button) return;
    // Both times count from the call, so down must be at least up + 0.2 or the two scale tweens
    // overlap. With 1.7 and 2.5 the button is at full swell from 1.9 to 2.5 and normal again at
    // 2.7.
    eng::Tweens::Scale(button->GetTransform(), 1.2f, 0.2f).SetDelay(up);
    eng::Tweens::Scale(button->GetTransform(), 1.f, 0.2f).SetDelay(down);
}

}  // namespace

void ObjAnimCtrl::FreeCoinWildCard() {
    Multi_FuncPanel* panel = Multi_FuncPanel::GetInstance();
    if (!panel || !panel->preWildCard) return;
    eng::Ref<eng::GameObject> copy = CopyOnTop(panel->preWildCard.Get(), panel->GetTransform());
    MainPanel* hub = Hub();
    const eng::Vector3 to = WorldOf(hub ? hub->addMoneyBtn.Get() : nullptr, copy->GetTransform()->Position());
    eng::Tweens::Move(copy->GetTransform(), to, 1.5f);
    // The fade runs from 1.2 to 1.5 s and so ends as the 1.5 s move arrives; its completion is
    // what destroys the copy.
    if (eng::Graphic* g = ImageOf(copy.Get()))
        eng::Tweens::Fade(g, 0, 0.3f).SetDelay(1.2f).OnComplete([copy] {
            if (copy) eng::Destroy(copy);
        });
}

// Moves the object itself, not a copy. The fade from 0.4 to 1.0 s ends with the 1 s move, and
// neither position nor alpha is put back here, so a caller that shows the icon again must reset
// both.
void ObjAnimCtrl::LevelGiftAnim(eng::Transform* prop) {
    if (!prop) return;
    FadeGraphics(prop->GetGameObject(), 0.6f, 0.4f);
    MainPanel* hub = Hub();
    eng::Tweens::Move(prop, WorldOf(hub ? hub->moneyImage.Get() : nullptr, prop->Position()), 1);
}

void ObjAnimCtrl::PropSaleAnim(eng::Transform* add5Tran, eng::Vector3 pos) {
    if (!add5Tran) return;
    eng::Ref<eng::GameObject> copy = CopyOnTop(add5Tran->GetGameObject());
    FadeGraphics(copy.Get(), 0.6f, 0.4f);
    // Type 1 means a world position; pos.z is dropped. The last argument hands the copy to
    // objMove, which destroys it when the 1.1 s move ends, 0.1 s after the fade above is done.
    objMove(1, copy->GetTransform(), {pos.x, pos.y}, 1.1f, 0, true);
}

void ObjAnimCtrl::AddCoinAnim(eng::Transform* origin, int amount) {
    // The caller has credited the coins; the counter only counts up to the balance.
    StartRoutine([](int amount) -> eng::Routine {
        // The amount comes in as a parameter, not a capture: parameters are copied into the
        // coroutine's frame, while a capture would live in the temporary lambda and be gone after
        // this wait.
        co_await eng::Seconds(1.3);
        ANAManager::GetInstance()->PlayNativeHitsTaskAudio(4);
        PlayerInfo::GetInstance()->ChangeMoneyInUITweening(amount);
    }(amount));
    // This test stands after the routine's start on purpose of order: without an origin or a coin
    // template only the flight is dropped, and the counter still counts up.
    if (!origin || !m_RotateMoney) return;
    PlayPanel* hud = PlayPanel::GetInstance();
    const eng::Vector3 from = origin->Position();
    const eng::Vector3 to = WorldOf(hud ? hud->moneyImage.Get() : nullptr, from);
    for (int k = 0; k < 10; ++k) {
        // Staggers the coins by 0.05 s. Coin 0 has a = 1, flies from 0.7 to 1.9 s and fades from
        // 1.7; coin 9 has a = 1.45, flies from 1.15 to 2.35 s and fades from 2.15.
        const float a = 1 + 0.05f * static_cast<float>(k);
        eng::Ref<eng::GameObject> coin = CopyOnTop(m_RotateMoney.Get());
        eng::Transform* t = coin->GetTransform();
        t->SetPosition(from);
        const float r1 = eng::Random::Range(-1.f, 1.f);
        const float r2 = eng::Random::Range(-1.f, 1.f);
        eng::Sequence seq = eng::Tweens::NewSequence();
        seq.Insert(0, eng::Tweens::Move(t, {from.x + r1, from.y + r2, from.z}, 0.75f).SetEase(eng::Ease::OutBack));
        seq.Insert(a - 0.3f, eng::Tweens::Move(t, to, 1.2f).SetEase(eng::Ease::InOutQuad));
        if (eng::Graphic* g = ImageOf(coin.Get())) seq.Insert(a + 0.7f, eng::Tweens::Fade(g, 0, 0.2f));
        seq.OnComplete([coin] {
            if (coin) eng::Destroy(coin);
        });
    }
    // The swell starts as coin 0 begins to fade at 1.7 s, and the shrink at 2.5 s comes after the
    // last coin has gone at 2.35 s.
    if (hud && hud->moneyImage) Pulse(hud->moneyImage.Get(), 1.7f, 2.5f);
}

void ObjAnimCtrl::AddPropsAnim(const std::vector<eng::Ref<eng::Transform>>& origins) {
    MainPanel* hub = Hub();
    eng::GameObject* button = hub ? hub->addMoneyBtn.Get() : nullptr;
    float x = 0.8f;
    int i = 0;
    for (const auto& origin : origins) {
        // An empty origin still takes its step, because i advances before the test. The value
        // delays only the fade and the closing pulse; the copies themselves all leave at 0.75 s.
        // For the first entry x is 0.9, so its fade runs from 1.6 to 1.95 s, the moment it
        // arrives.
        x = 0.8f + 0.1f * static_cast<float>(i++ + 1);
        if (!origin) continue;
        eng::Ref<eng::GameObject> copy = CopyOnTop(origin->GetGameObject());
        eng::Transform* t = copy->GetTransform();
        const eng::Vector3 at = t->Position();
        eng::Sequence seq = eng::Tweens::NewSequence();
        seq.Insert(0, eng::Tweens::Move(t, {at.x + 0.2f, at.y + 0.2f, at.z}, 0.75f).SetEase(eng::Ease::OutBack));
        seq.Insert(0.75f, eng::Tweens::Move(t, WorldOf(button, at), 1.2f).SetEase(eng::Ease::InOutQuad));
        if (eng::Graphic* g = ImageOf(copy.Get())) seq.Insert(x + 0.7f, eng::Tweens::Fade(g, 0, 0.35f));
        seq.InsertCallback(0.75f + 1.2f, [copy] {
            if (copy) eng::Destroy(copy);
        });
    }
    // Here x still holds the last entry's value, so the pulse moves with the number of boosters:
    // three origins give x = 1.1, a swell at 1.5 s and the shrink at 2.1 s.
    if (!origins.empty()) Pulse(button, x + 0.4f, x + 1.0f);
}

void ObjAnimCtrl::MysteriousGiftAnim(const std::array<eng::Ref<eng::Image>, 2>& images,
                                     const std::vector<eng::Ref<eng::Image>>& lighting, eng::Image* BgLighting,
                                     eng::Transform* money, eng::Transform* prop, eng::Text* /*moneyText*/,
                                     eng::Text* /*propText*/) {
    namespace T = eng::Tweens;
    // One sequence carries the show, with absolute times: box and lid first, the rays from 0 to
    // 1.3 s, the rewards at 1.5 s. A null picture only drops its own steps and shifts nothing
    // else.
    eng::Sequence seq = T::NewSequence();
    if (eng::Image* box = images[0].Get()) {
        eng::Transform* b = box->GetTransform();
        seq.Insert(0, T::LocalMoveY(b, -30, 0.2f));
        seq.Insert(0, T::ScaleY(b, 0.7f, 0.2f));
        seq.Insert(0, T::ScaleX(b, 1.2f, 0.2f));
        seq.Insert(0.2f, T::Jump(b, {10, 1, 0}, 100, 1, 0.4f, true));
        seq.Insert(0.2f, T::ScaleX(b, 0.9f, 0.2f));
        seq.Insert(0.2f, T::ScaleY(b, 1.2f, 0.2f));
        seq.Insert(0.4f, T::LocalMoveY(b, -10, 0.2f));
        seq.Insert(0.4f, T::ScaleY(b, 0.9f, 0.2f));
        seq.Insert(0.4f, T::ScaleX(b, 1.1f, 0.2f));
        seq.Insert(0.6f, T::LocalMoveY(b, 10, 0.2f));
        seq.Insert(0.6f, T::ScaleY(b, 1.1f, 0.2f));
        seq.Insert(0.6f, T::ScaleX(b, 0.9f, 0.2f));
        seq.Insert(0.8f, T::LocalMoveY(b, 0, 0.2f));
        seq.Insert(0.8f, T::ScaleY(b, 1, 0.2f));
        seq.Insert(0.8f, T::ScaleX(b, 1, 0.2f));
        seq.Insert(1.0f, T::Fade(box, 0, 0.4f));
    }
    if (eng::Image* lid = images[1].Get()) {
        eng::Transform* l = lid->GetTransform();
        // Two yoyo loops of 0.2 s squash the lid and bring it back to its starting scale by 0.4 s,
        // already in the air since the jump starts at 0.2 s.
        seq.Insert(0, T::ScaleY(l, 0.7f, 0.2f).SetLoops(2, eng::LoopType::Yoyo));
        seq.Insert(0, T::ScaleX(l, 1.2f, 0.2f).SetLoops(2, eng::LoopType::Yoyo));
        seq.Insert(0, T::LocalMoveY(l, 40, 0.2f));
        seq.Insert(0.2f, T::Jump(l, {300, 200, 0}, 200, 1, 0.6f, true));
        seq.Insert(0.2f, T::LocalRotate(l, {0, 0, -60}, 0.6f));
        seq.Insert(0.2f, T::Fade(lid, 0, 0.6f));
    }
    for (size_t i = 0; i < lighting.size() && i < 6; ++i) {
        eng::Image* ray = lighting[i].Get();
        if (!ray) continue;
        const float at = 0.2f * static_cast<float>(i);
        // A fade of zero length switches the ray on at its turn. Ray 3 lights at 0.6 s, turns
        // until 0.8 s and is dark at 0.9 s, so neighbours overlap by 0.1 s. Entries past the sixth
        // are ignored.
        seq.Insert(at, T::Fade(ray, 1, 0));
        seq.Insert(at, T::LocalRotate(ray->GetTransform(), {0, 0, 30}, 0.2f));
        seq.Insert(at + 0.2f, T::Fade(ray, 0, 0.1f));
    }
    if (BgLighting) {
        // The endless spin stays outside the sequence, which has to come to an end. The beyond-360
        // mode makes it a full turn, as 360 degrees is otherwise the same angle as 0.
        T::LocalRotate(BgLighting->GetTransform(), {0, 0, 360}, 7, eng::RotateMode::FastBeyond360)
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1, eng::LoopType::Restart);
        seq.Insert(1.0f, T::Fade(BgLighting, 0, 0.4f));
    }
    if (money) seq.Insert(1.5f, T::Scale(money, {1.3f, 1.3f, 1}, 0.5f).SetEase(eng::Ease::OutBack));
    if (prop)
        seq.Insert(1.5f, T::Scale(prop, {0.8f, 0.8f, 1}, 0.5f).SetEase(eng::Ease::OutBack).OnComplete([] {
            // Runs at 2.0 s, when the booster has popped up. The panel is looked up afresh because
            // it may have been closed during the animation. This hangs on prop's tween, so with a
            // null prop the collect group is not shown from here.
            auto ui = MyUIManager::GetInstance();
            if (!ui || !ui->IsExist<MysteriousGiftPanel>()) return;
            auto panel = ui->GetPanel<MysteriousGiftPanel>();
            if (!panel) return;
            if (panel->collectBtnBGroup) panel->collectBtnBGroup->SetActive(true);
            if (panel->BGroupContent) panel->BGroupContent->SetActive(true);
        }));
}

// Plays one wiggle and books the next. The shaking flag is set before the hub is tested; without a
// hub or an icon the method returns before Invoke, which ends the chain.
void ObjAnimCtrl::PassIconAnim() {
    PassPanel::isIconShaking = true;
    MainPanel* hub = Hub();
    if (!hub || !hub->passIcon) return;
    eng::Image* icon = hub->passIcon.Get();
    if (PlayerInfo::GetInstance()->IsBuyPass()) icon->material = EntrancePanel::okFlashMaterial;
    eng::Transform* t = icon->GetTransform();
    // The turns are offsets from the resting angle and the last is 0, so the icon ends as it was
    // found. The wiggle lasts 1 s, well short of the 5 s repeat, which therefore reads a resting
    // angle again.
    const float z = t->LocalEulerAngles().z;
    eng::Sequence seq = eng::Tweens::NewSequence();
    const float turns[5] = {24, -18, 12, -6, 0};
    for (int i = 0; i < 5; ++i)
        seq.Insert(0.2f * static_cast<float>(i),
                   eng::Tweens::LocalRotate(t, {0, 0, z + turns[i]}, 0.2f).SetEase(eng::Ease::Linear));
    seq.SetId("PassIconWiggle");
    // The string must match the name registered in Declare, and the one CancelInvoke uses.
    Invoke("PassIconAnim", 5);
}

// The running wiggle is not cut off; it plays out and ends at its resting angle. The flag and the
// pending repeats are cleared even when the hub is gone.
void ObjAnimCtrl::PassIconAnimCancel() {
    if (MainPanel* hub = Hub(); hub && hub->passIcon) hub->passIcon->material.clear();
    PassPanel::isIconShaking = false;
    CancelInvoke("PassIconAnim");
}

}  // namespace game

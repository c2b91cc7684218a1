/*
 * Plays the tweened effects of the board and its panels through one shared controller. Start fills
 * two pools of sprite renderers, the Take methods hand them out by a running index, and
 * ClickMoneyAnim flies a small one and returns it to its resting state, so nothing has to be given
 * back. Start's order matters: the start-up work and the saved map come before the head is placed.
 * Effects that can be restarted on the same object first kill its running tweens, so that two of
 * them never drive one value.
 */
#include "game/animation/ObjAnimCtrl.h"

#include "game/ui/MyUIManager.h"
#include "game/ui/WinPanel.h"

#include <algorithm>
#include <string>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/BarSlider.h"
#include "game/ui/PlayPanel.h"
#include "game/events/PassPanel.h"

namespace game {

eng::Ref<ObjAnimCtrl> ObjAnimCtrl::instance;

// With no controller registered, a call creates a bare one on its own object, so callers use the
// result without a null check.
ObjAnimCtrl* ObjAnimCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("ObjAnimCtrl")->AddComponent<ObjAnimCtrl>();
    return instance.Get();
}

// A later controller replaces the registered one; the check in OnDestroy relies on this.
void ObjAnimCtrl::Awake() { instance = this; }

void ObjAnimCtrl::Start() {
    s = eng::Tweens::NewSequence();
    PlayerHeadStatic = eng::Tweens::NewSequence();
    playerHeadStay = eng::Tweens::NewSequence();
    PlayerHeadMove = eng::Tweens::NewSequence();
    FillPools();
    // The panel manager's start-up work prepares what the launch popups read;
    // it must be done before the head's placement below builds them.
    MyUIManager::GetInstance()->StartUpWork();
    // The notch's share of the screen, read by the head's edge guide.
    m_NotchScreenOffset = static_cast<float>(eng::Screen::Height()) - eng::Screen::SafeArea().height;
    // The saved map is built before the head and the world are placed on it.
    if (auto ui = MyUIManager::GetInstance(); ui->mainPanel) ui->mainPanel->SceneStart();
    PlayerHeadStaticAnim();
    Invoke("LevelAttractAnim", 5.f);
}

// Clears the registration only if it is still this object's, so an old controller destroyed after
// a new one has awoken does not unregister the new one.
void ObjAnimCtrl::OnDestroy() {
    if (instance == this) instance.Reset();
}

namespace {

// Clones the template under the parent, or makes an empty object when there is none. Either way
// the result carries a renderer, which is added if the clone lacks one.
eng::Ref<eng::SpriteRenderer> PoolEntry(const eng::Ref<eng::GameObject>& templ, eng::GameObject* parent,
                                        const char* name) {
    eng::Ref<eng::GameObject> go = templ ? eng::Instantiate(templ, parent, false) : eng::GameObject::Create(name, parent);
    auto r = go->GetComponent<eng::SpriteRenderer>();
    if (!r) r = go->AddComponent<eng::SpriteRenderer>();
    return r;
}

}  // namespace

// Entries in either list end the call at once, so Start and the Take methods can all call it
// without adding duplicates.
void ObjAnimCtrl::FillPools() {
    if (!MoneyObjPoolList.Empty() || !bigMoneyObjPoolList.Empty()) return;
    PlayPanel* panel = PlayPanel::GetInstance();
    // Without a pool object in the play panel, the entries hang under the controller itself.
    eng::GameObject* small = panel->moneyPool ? panel->moneyPool.Get() : GetGameObject();
    for (int i = 0; i < moneyObjPoolCount; ++i) {
        auto r = PoolEntry(preMoney, small, "money");
        r->GetTransform()->SetLocalPosition({0, 0, 0});
        r->GetGameObject()->SetActive(false);
        MoneyObjPoolList.Add(r);
    }
    eng::GameObject* big = bigMoneyPool ? bigMoneyPool.Get() : GetGameObject();
    for (int i = 0; i < bigMoneyObjPoolCount; ++i) {
        auto r = PoolEntry(preMoney2, big, "bigMoney");
        // Big entries rest at their parent's world position and keep their active state, while the
        // small ones are hidden until used.
        r->GetTransform()->SetPosition(big->GetTransform()->Position());
        bigMoneyObjPoolList.Add(r);
    }
}

// Hands out the entry at the index as it was before the setter moves it on. The entry stays in the
// list, and an index beyond the list gives null, which ClickMoneyAnim accepts.
eng::SpriteRenderer* ObjAnimCtrl::TakeMoney() {
    if (MoneyObjPoolList.Empty()) FillPools();
    const int i = currentMoneyPoolIndex;
    CurrentMoneyPoolIndex(i + 1);
    return i < MoneyObjPoolList.Count() ? MoneyObjPoolList[i].Get() : nullptr;
}

eng::SpriteRenderer* ObjAnimCtrl::TakeBigMoney() {
    if (bigMoneyObjPoolList.Empty()) FillPools();
    const int i = currentBigMoneyPoolIndex;
    CurrentBigMoneyPoolIndex(i + 1);
    return i < bigMoneyObjPoolList.Count() ? bigMoneyObjPoolList[i].Get() : nullptr;
}

// Floats a coin label up from a card; cards whose token factor is not Free show none.
void ObjAnimCtrl::ClickMoneyAnim(Card* card, eng::SpriteRenderer* genMoney) {
    if (!card || !genMoney || card->tokenFactor != TokenFactor::Free) return;
    eng::Ref<eng::SpriteRenderer> label(genMoney);
    eng::Transform* t = label->GetTransform();
    // A pooled label may still be rising or fading from an earlier hit. Its move is bound to the
    // transform and its fade to the renderer, so both targets need killing.
    eng::Tweens::KillTarget(t);
    eng::Tweens::KillTarget(label);
    label->GetGameObject()->SetActive(true);
    label->color = eng::Color::White();
    t->SetPosition(card->GetTransform()->Position());
    // The cubic ease keeps the label readable for most of its rise: halfway through, alpha is
    // still 1 - 0.125 = 0.875.
    eng::Tweens::To(
        label, [label] { return label->color.a; }, [label](float a) { label->color.a = a; }, 0.f, 1.f, "color.a")
        .SetEase(eng::Ease::InCubic);
    // Its number: the coins this hit paid.
    if (eng::Ref<eng::Text> text = label->GetGameObject()->GetComponentInChildren<eng::Text>(true)) {
        eng::Tweens::KillTarget(text);
        text->color = eng::Color::White();
        // The award plus the top of the combo stack, so 20 and 5 show "25". The empty check is
        // required because top() on an empty stack is undefined.
        if (StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get())
            text->text = std::to_string(streak->moneyAward + (streak->comboStack.empty() ? 0 : streak->comboStack.top()));
        eng::Tweens::To(
            text, [text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0.f, 1.f, "color.a")
            .SetEase(eng::Ease::InCubic);
    }
    // After rising 0.7 world units the label goes back to the resting state FillPools gave it,
    // hidden at its parent's origin, ready for the next take.
    eng::Tweens::MoveY(t, t->Position().y + 0.7f, 1.f).OnComplete([label] {
        label->GetTransform()->SetLocalPosition({0, 0, 0});
        label->GetGameObject()->SetActive(false);
    });
}

// Killing the earlier tween lets a new value take over from wherever the bar stands. The fill is
// fast at first: from 0 to 1 it has reached 0.875 after 0.35 s. The local s hides the member
// sequence of the same name.
void ObjAnimCtrl::SliderTween(BarSlider* slider, float value) {
    if (!slider) return;
    eng::Ref<BarSlider> s(slider);
    eng::Tweens::KillTarget(s);
    eng::Tweens::To(
        s, [s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, value, 0.7f)
        .SetEase(eng::Ease::OutCubic);
}

void ObjAnimCtrl::SliderTween(eng::Slider* slider, float value) {
    if (!slider) return;
    eng::Tweens::KillTarget(slider);
    eng::Tweens::Value(slider, value, 0.7f).SetEase(eng::Ease::OutCubic);
}

// Fits the task bar and its background to the current award type. Widths are applied as x scale,
// so they are true lengths only for graphics one unit wide. If the pivots are centred, the right
// edges hardly move and the bar grows leftwards: -475 + 375 / 2 = -287.5 for Money, -503 + 430 / 2
// = -288 for HandCard.
void ObjAnimCtrl::ClickTaskLengthAnim() {
    PlayPanel* panel = PlayPanel::GetInstance();
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    if (!streak) return;
    // Task bar x, background width, background x, bar width.
    float barX = 0, bgW = 0, bgX = 0, barW = 0;
    bool keep = false;
    switch (streak->curAwardType) {
        case AwardType::Money: barX = -475, bgW = 490, bgX = -360, barW = 375; break;
        case AwardType::HandCard:
        case AwardType::paint: barX = -503, bgW = 550, bgX = -387, barW = 430; break;
        case AwardType::WildCard: barX = -535, bgW = 600, bgX = -415, barW = 480; break;
        // An award type not listed shrinks the bar to nothing where it stands and leaves the
        // background alone.
        default: keep = true; break;
    }
    if (panel->clickTask) {
        eng::Transform* bar = panel->clickTask->GetTransform();
        if (!keep) eng::Tweens::LocalMoveX(bar, barX, 0.3f);
        eng::Tweens::ScaleX(bar, keep ? 0.f : barW, 0.3f);
    }
    if (panel->hitTaskBG && !keep) {
        eng::Transform* bg = panel->hitTaskBG->GetTransform();
        eng::Tweens::ScaleX(bg, bgW, 0.3f);
        eng::Tweens::LocalMoveX(bg, bgX, 0.3f);
    }
}

// Type 1 moves in world space and type 2 in local space, both ending at z 0; another type adds no
// move. With isDestory the object is also destroyed at the end.
void ObjAnimCtrl::objMove(int type, eng::Transform* t, eng::Vector2 pos, float time, float startTime,
                          bool isDestory) {
    if (!t) return;
    auto seq = eng::Tweens::NewSequence();
    const eng::Vector3 end{pos.x, pos.y, 0};
    if (type == 1)
        seq.Insert(startTime, eng::Tweens::Move(t, end, time));
    else if (type == 2)
        seq.Insert(startTime, eng::Tweens::LocalMove(t, end, time));
    if (!isDestory) return;
    eng::Ref<eng::GameObject> go(t->GetGameObject());
    eng::Ref<eng::Image> image = go->GetComponent<eng::Image>();
    if (image) {
        // The fade starts 0.4 s before the move would end and lasts 0.2 s. With time 1 and
        // startTime 0.5 it runs from 1.1 to 1.3 s, and the object is destroyed then, ahead of the
        // move's end at 1.5 s. Very short moves clamp the start to 0.
        const float fadeAt = std::max(0.f, time + startTime - 0.4f);
        auto fade = eng::Tweens::To(
            image, [image] { return image ? image->color.a : 0.f; },
            [image](float a) {
                if (image) image->color.a = a;
            },
            0.f, 0.2f);
        fade.OnComplete([go] {
            if (go) eng::Destroy(go);
        });
        seq.Insert(fadeAt, fade);
    } else {
        // With no image to fade, the object stays until the whole sequence is done.
        seq.OnComplete([go] {
            if (go) eng::Destroy(go);
        });
    }
}

}  // namespace game

namespace game {

namespace {

// Shared by both objFade overloads, for any graphic with a color member. Earlier tweens on the
// graphic are killed even when the alpha is set at once, otherwise a running fade would overwrite
// it.
template <class Graphic>
void FadeAlpha(Graphic* obj, float endValue, float time) {
    if (!obj) return;
    eng::Ref<Graphic> g(obj);
    eng::Tweens::KillTarget(g);
    if (time <= 0) {
        g->color.a = endValue;
        return;
    }
    eng::Tweens::To(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endValue, time, "color.a");
}

// A local y now (killing what moves it) or over time.
void SetLocalY(const eng::Ref<eng::GameObject>& go, float y, float time) {
    if (!go) return;
    eng::Transform* t = go->GetTransform();
    eng::Tweens::KillTarget(t);
    if (time <= 0) {
        eng::Vector3 p = t->LocalPosition();
        t->SetLocalPosition({p.x, y, p.z});
    } else {
        eng::Tweens::LocalMoveY(t, y, time);
    }
}

}  // namespace

void ObjAnimCtrl::objFade(eng::Image* obj, float endValue, float time) { FadeAlpha(obj, endValue, time); }
void ObjAnimCtrl::objFade(eng::SpriteRenderer* obj, float endValue, float time) { FadeAlpha(obj, endValue, time); }

// 0 slides the controls down over 0.5 s, for example wildCardBtn to -150, with the price image
// jumping at once; 1 puts the buttons, price image and slot at their upper places without a tween.
// Other values change nothing.
void ObjAnimCtrl::BtnListAnim(int i) {
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::Ref<eng::GameObject> slot;
    // The slot is held as a component, so its object is fetched here; if it is missing, the empty
    // reference is skipped by SetLocalY.
    if (panel->cardslot) slot = eng::Ref<eng::GameObject>(panel->cardslot->GetGameObject());
    if (i == 0) {
        SetLocalY(panel->functionList, -350, 0.5f);
        SetLocalY(panel->wildCardBtn, -150, 0.5f);
        SetLocalY(panel->revokeBtn, -110, 0.5f);
        SetLocalY(panel->wildCardMoneyImage, -290, 0);
        SetLocalY(slot, -150, 0.5f);
    } else if (i == 1) {
        SetLocalY(panel->wildCardBtn, 150, 0);
        SetLocalY(panel->revokeBtn, 110.5f, 0);
        SetLocalY(panel->wildCardMoneyImage, 19, 0);
        SetLocalY(slot, 128.6992f, 0);
    }
}

// Pops a pack up at originPos, holds it, then flies it to its parent's origin, so the parent
// decides where it lands. With a delay of 0.5 s it is full size at 1.1 s, leaves at 1.5 s and
// lands at 2.1 s.
void ObjAnimCtrl::CollectStampCardAnim(eng::Transform* stampPack, eng::Vector3 originPos, float delay) {
    if (!stampPack) return;
    eng::Ref<eng::Transform> t(stampPack);
    eng::Tweens::KillTarget(t);
    t->GetGameObject()->SetActive(true);
    t->SetLocalScale({0, 0, 0});
    t->SetPosition(originPos);
    eng::Sequence seq = eng::Tweens::NewSequence();
    // Binding the sequence to the transform lets the KillTarget above stop the whole run, waits
    // included, when the same pack is animated again.
    seq.SetTarget(t);
    seq.AppendInterval(delay);
    seq.Append(eng::Tweens::Scale(t, 1.f, 0.6f).SetEase(eng::Ease::OutBack));
    seq.AppendInterval(0.4f);
    seq.Append(eng::Tweens::LocalMove(t, {0, 0, 0}, 0.6f).SetEase(eng::Ease::InBack));
}

// Each 5 s loop turns to 180 degrees and restarts from the beginning, so the spin looks unbroken
// only for an image that is the same after half a turn.
void ObjAnimCtrl::HighLightAnim(eng::Image* image) {
    if (!image) return;
    eng::Tweens::LocalRotate(image->GetTransform(), {0, 0, 180}, 5.f)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Restart);
}

// Yoyo plays every second loop backwards, so alpha falls to 0 and returns in a 2 s pulse that
// repeats until the tween is killed.
void ObjAnimCtrl::HighLight2Anim(eng::Image* image) {
    if (!image) return;
    eng::Ref<eng::Image> g(image);
    eng::Tweens::To(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, 0.f, 1.f, "color.a")
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

}  // namespace game

namespace game {

}  // namespace game

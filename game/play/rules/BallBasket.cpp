/*
 * Runs a basket of balls that hold cards, from its idle swing and taps to the pops and the win
 * display. PushCard fills a ball and, when animated, reveals the basket; PopCard empties one,
 * jolts the basket and, after the last card, hides it and starts WinAni. The CanvasGroup flags set
 * by ShowBasket gate both the swing and the basket's taps through TakesTaps. Awake has to run
 * first, since it sizes the card slots and makes sure the group exists.
 */
#include "game/play/rules/BallBasket.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventInterfaces.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/DelayManager.h"
#include "game/play/board/Card.h"
#include "game/play/board/MatchRule.h"

namespace game {

namespace {

// A tap on a basket part, passed to the basket.
class BasketTap : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    eng::Ref<BallBasket> basket;
    bool win = false;
    void OnPointerClick(eng::PointerEventData& /*e*/) override {
        if (!basket) return;
        // The win display plays after ShowBasket(false) has switched the basket's taps off, so its
        // own taps must not depend on TakesTaps.
        if (win) basket->OnWinClick();
        else if (basket->TakesTaps()) basket->OnClick();
    }
    void VisitRefs(eng::RefVisitor& v) override { v(basket); }
};

void RotateZ(eng::Transform* t, float degrees) {
    if (t) t->SetLocalEulerAngles({0, 0, degrees});
}

eng::Tween TurnZ(eng::Transform* t, float degrees, float time, eng::Ease ease) {
    return eng::Tweens::LocalRotate(t, {0, 0, degrees}, time).SetEase(ease);
}

}  // namespace

void BallBasket::Awake() {
    basketForceRt = GetTransform();
    // Every jolt is measured from this resting x, so it has to be read before anything moves the
    // basket.
    basketForceRtX = GetTransform()->LocalPosition().x;
    cards.assign(ballCardPoss.size(), eng::Ref<Card>());
    boomPool.Clear();
    // ShowBasket at the end of Awake writes through cg without a check, so the group must exist by
    // then.
    if (!cg) cg = GetGameObject()->AddComponent<eng::CanvasGroup>();
    eng::Ref<BallBasket> self(this);
    if (basketRt) {
        auto tap = basketRt->GetGameObject()->AddComponent<BasketTap>();
        tap->basket = self;
    }
    if (basketWinRt) {
        auto tap = basketWinRt->GetGameObject()->AddComponent<BasketTap>();
        tap->basket = self;
        tap->win = true;
    }
    ShowBasket(false);
}

void BallBasket::OnDestroy() {
    eng::Tweens::KillTarget(this);
    // The win display and its bubble tag their sequences with their own transforms, so killing the
    // tweens of this object does not reach them.
    if (basketWinRt) eng::Tweens::KillTarget(basketWinRt);
    if (rewardWinRt) eng::Tweens::KillTarget(rewardWinRt);
}

bool BallBasket::TakesTaps() const { return cg && cg->blocksRaycasts && cg->interactable; }

void BallBasket::BaseAni(float v) {
    // A step past either end is reflected and turns the direction round: 1.03 becomes 0.97 heading
    // down, and -0.02 becomes 0.02 heading up.
    if (v > 1) {
        baseAni = 2 - v;
        baseAniDir = -1;
    } else if (v < 0) {
        baseAni = -v;
        baseAniDir = 1;
    } else {
        baseAni = v;
    }
    // A very long frame can leave the phase outside 0 to 1 even after reflection (2.5 gives -0.5),
    // so the pose uses a clamped copy. At p = 0.25 the default ranges give y = -10 + 0.25 * 20 =
    // -5 and a turn of -3 degrees.
    const float p = std::clamp(baseAni, 0.f, 1.f);
    if (basketRt) {
        eng::Vector3 pos = basketRt->LocalPosition();
        pos.y = basketYRange.x + p * (basketYRange.y - basketYRange.x);
        basketRt->SetLocalPosition(pos);
        RotateZ(basketRt.Get(), basketRRange.x + p * (basketRRange.y - basketRRange.x));
    }
    for (size_t i = 0; i < ballRts.size() && i < ballRRanges.size(); ++i)
        RotateZ(ballRts[i].Get(), ballRRanges[i].x + p * (ballRRanges[i].y - ballRRanges[i].x));
}

void BallBasket::Update() {
    if (!TakesTaps()) return;
    const float dt = eng::Time::DeltaTime();
    // The extra speed drains by 1 per second. After a pop sets it to 2, the default swing starts
    // near 2.35 phase units per second and is back at 0.35 two seconds later.
    if (force > 0) force = std::max(0.f, force - dt);
    BaseAni(baseAni + dt * (basketSpeed + force) * static_cast<float>(baseAniDir));
}

void BallBasket::LateUpdate() {
    for (const auto& r : pictures) {
        if (!r) continue;
        eng::Color c = r->color;
        // The group's opacity is written into each sprite every frame, so an alpha set on these
        // pictures elsewhere does not last.
        c.a = eng::GroupStateOf(r->GetGameObject()).alpha;
        r->color = c;
    }
}

void BallBasket::Scale(eng::Transform* t, float s) {
    if (t) t->SetLocalScale({s, s, 1});
}

void BallBasket::ShowBasket(bool show) {
    shown = show;
    if (show) {
        faded = false;
        // A fade still running from Fade would pull the alpha back towards 0, so it is killed
        // before the alpha is set.
        eng::Tweens::KillTarget(cg);
        cg->alpha = 1;
        cg->interactable = cg->blocksRaycasts = true;
        return;
    }
    eng::Tweens::KillTarget(cg);
    cg->alpha = 0;
    cg->interactable = cg->blocksRaycasts = false;
    if (basketRt) {
        // Rewinding comes before killing, because a killed tween would leave the body wherever it
        // had got to.
        eng::Tweens::Rewind(basketRt.Get());
        eng::Tweens::KillTarget(basketRt);
    }
    for (const auto& im : ballImRts) Scale(im.Get(), 0);
    // This only drops the references; the cards themselves are not destroyed here.
    for (auto& c : cards) c.Reset();
    Scale(basketWinRt.Get(), 0);
    Scale(rewardRt.Get(), 0);
}

void BallBasket::Fade() {
    faded = true;
    eng::CanvasGroup* group = cg.Get();
    eng::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.f, 0.5f, "alpha");
}

bool BallBasket::HasCard() const {
    for (const auto& c : cards)
        if (c) return true;
    return false;
}

eng::List<eng::Ref<Card>> BallBasket::PeekCards() const {
    eng::List<eng::Ref<Card>> held;
    for (const auto& c : cards)
        if (c) held.Add(c);
    return held;
}

void BallBasket::PushCard(Card* card, int index, bool ani) {
    if (index < 0 || index >= static_cast<int>(ballCardPoss.size())) {
        eng::Log::Error("BallBasket: no ball " + std::to_string(index) + " for card " +
                        std::to_string(card ? card->ID : -1));
        return;
    }
    const auto i = static_cast<size_t>(index);
    // Keeps cards[i] in range if ballCardPoss has grown since Awake sized the list.
    if (cards.size() < ballCardPoss.size()) cards.resize(ballCardPoss.size());
    eng::Transform* image = i < ballImRts.size() ? ballImRts[i].Get() : nullptr;
    if (ani) {
        if (!TakesTaps()) ShowBasket(true);
        // A win display left from the last time the basket emptied must not go on playing over a
        // refilled one, so its tweens stop and it shrinks to nothing.
        for (eng::Transform* t : {basketWinRt.Get(), rewardWinRt.Get()}) {
            if (!t) continue;
            eng::Tweens::KillTarget(t);
            Scale(t, 0);
        }
        if (image) eng::Tweens::Scale(image, 1.f, 0.3f);
    } else {
        Scale(image, 1);
    }
    cards[i] = card;
    if (card && ballCardPoss[i]) card->GetTransform()->SetParent(ballCardPoss[i]->GetTransform(), false);
}

void BallBasket::PopCard(Card* card) {
    int index = -1;
    for (size_t i = 0; i < cards.size(); ++i)
        if (card && cards[i].Get() == card) index = static_cast<int>(i);
    if (index < 0) {
        eng::Log::Error("BallBasket: no ball holds card " + std::to_string(card ? card->ID : -1));
        return;
    }
    const auto i = static_cast<size_t>(index);
    cards[i].Reset();

    // The pop effect at the ball's slot, back in the pool 0.8 s later.
    eng::Ref<eng::ParticleSystem> boom;
    // Pooled effects may have been destroyed in the meantime, so dead entries are thrown away
    // until a live one turns up or the pool runs out.
    while (!boom && !boomPool.Empty()) {
        boom = boomPool[boomPool.Count() - 1];
        boomPool.RemoveAt(boomPool.Count() - 1);
    }
    if (!boom && boomPbf) {
        // The effect goes beside the basket, not under it, so the jolt of the basket's transform
        // does not drag it along.
        eng::Transform* parent = GetTransform()->Parent();
        auto go = eng::Instantiate(boomPbf->GetGameObject(), parent ? parent->GetGameObject() : nullptr, false);
        boom = go->GetComponent<eng::ParticleSystem>();
    }
    if (boom) {
        if (i < ballCardPoss.size() && ballCardPoss[i])
            boom->GetTransform()->SetPosition(ballCardPoss[i]->GetTransform()->Position());
        boom->GetGameObject()->SetActive(true);
        boom->Play();
        eng::Ref<BallBasket> self(this);
        DelayManager::DelayCallBack(
            0.8f,
            [self, boom] {
                if (self && boom) self->boomPool.Add(boom);
            },
            self, boom);
    }

    if (i < ballImRts.size()) Scale(ballImRts[i].Get(), 0);
    // Balls 0, 2, 4 and so on jolt with left set, the odd ones without.
    BoomAni(index % 2 == 0);
    if (!HasCard()) {
        // Hiding must come first: ShowBasket(false) scales the win display to 0, which would undo
        // the starting size WinAni gives it.
        ShowBasket(false);
        WinAni();
    }
}

void BallBasket::BoomAni(bool left) {
    force = 2;
    eng::Transform* body = basketForceRt.Get();
    if (!body) return;
    eng::Transform* parts[3] = {};
    for (size_t k = 0; k < 3 && k < ballForceRts.size(); ++k) parts[k] = ballForceRts[k].Get();
    // The side only flips the tilt of the first part; the body and the other two parts move the
    // same way for every pop.
    const float turn0 = left ? 8.f : -8.f;

    eng::Sequence s = eng::Tweens::NewSequence();
    s.SetTarget(this);
    // Three stages of 0.3, 0.4 and 0.3 s make a one-second jolt. The targets are absolute, so with
    // a resting x of 100 the body goes to 80, then 110, then back to 100, wherever it was when the
    // jolt began.
    s.Append(eng::Tweens::LocalMoveX(body, basketForceRtX - 20, 0.3f));
    const float first[3] = {turn0, 10, -10};
    for (int k = 0; k < 3; ++k)
        if (parts[k]) s.Join(TurnZ(parts[k], first[k], 0.3f, eng::Ease::OutCubic));
    s.Append(eng::Tweens::LocalMoveX(body, basketForceRtX + 10, 0.4f));
    const float second[3] = {-turn0, -10, 10};
    for (int k = 0; k < 3; ++k)
        if (parts[k]) s.Join(TurnZ(parts[k], second[k], 0.4f, eng::Ease::InQuad));
    s.Append(eng::Tweens::LocalMoveX(body, basketForceRtX, 0.3f));
    for (int k = 0; k < 3; ++k)
        if (parts[k]) s.Join(TurnZ(parts[k], 0, 0.3f, eng::Ease::Linear));
}

void BallBasket::WinAni() {
    eng::Transform* win = basketWinRt.Get();
    if (!win) return;
    eng::Transform* text = basketWinCg ? basketWinCg->GetTransform() : nullptr;
    Scale(text, 0);
    for (const auto& t : basketWinTxRts) Scale(t.Get(), 0);
    // The display starts small at the body's place and angle, so that it seems to grow out of the
    // basket.
    Scale(win, 0.45f);
    if (basketRt) {
        win->SetPosition(basketRt->Position());
        win->SetRotation(basketRt->Rotation());
    }
    const float W = InterfaceCtrl::GetInstance()->canvasSize.x;

    eng::Sequence s = eng::Tweens::NewSequence();
    s.SetTarget(win);
    s.Append(eng::Tweens::LocalMove(win, {0, 0, 0}, 0.3f));
    s.Join(eng::Tweens::LocalRotate(win, {0, 0, 0}, 0.3f));
    s.Join(eng::Tweens::Scale(win, 1.f, 0.3f));
    eng::Ref<eng::ParticleSystem> burst = basketWinParticle;
    s.AppendCallback([burst] {
        if (burst) burst->Play();
    });
    if (text) s.Append(eng::Tweens::Scale(text, 1.f, 0.5f));
    if (eng::CanvasGroup* group = basketWinCg.Get()) {
        group->alpha = 0;
        s.Join(eng::Tweens::To(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.f, 0.3f, "alpha"));
    }
    if (eng::Transform* light = basketWinLightRt.Get())
        s.Join(eng::Tweens::LocalRotate(light, {0, 0, 60}, 1.f, eng::RotateMode::LocalAxisAdd).SetEase(eng::Ease::Linear));
    // These inserts use absolute times in the sequence, apart from the appended steps. Part k
    // grows from 0.5 + 0.05k for 0.4 s and, in the last loop, shrinks from 1.1 + 0.05k: part 2
    // grows from 0.6 to 1.0 s and shrinks from 1.2 to 1.6 s. Changing the length of an appended
    // step does not shift them.
    for (size_t k = 0; k < basketWinTxRts.size(); ++k)
        if (eng::Transform* part = basketWinTxRts[k].Get())
            s.Insert(0.5f + 0.05f * static_cast<float>(k),
                     eng::Tweens::Scale(part, 1.f, 0.4f).SetEase(eng::Ease::OutBack, 3));
    s.AppendInterval(0.2f);
    if (eng::CanvasGroup* group = basketWinCg.Get())
        s.Append(eng::Tweens::To(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.f, 0.4f, "alpha"));
    s.Append(eng::Tweens::Scale(win, 0.2f, 0.3f));
    // The x follows the canvas width to keep a fixed distance from the left edge; a width of 1920
    // gives -960 + 640 = -320.
    s.Join(eng::Tweens::LocalMove(win, {-W / 2 + 640, 470, 0}, 0.3f));
    for (size_t k = 0; k < basketWinTxRts.size(); ++k)
        if (eng::Transform* part = basketWinTxRts[k].Get())
            s.Insert(1.1f + 0.05f * static_cast<float>(k),
                     eng::Tweens::Scale(part, 0.f, 0.4f).SetEase(eng::Ease::InBack, 3));
}

void BallBasket::SetCoin(int coin) {
    for (eng::Text* t : {rewardTx.Get(), rewardWinTx.Get()})
        if (t) t->text = std::to_string(coin);
    eng::Ref<BallBasket> self(this);
    DelayManager::DelayCallBack(
        0.5f,
        [self] {
            // The basket may be destroyed during the half second, which the Ref shows as null.
            if (self) self->ShowCoin();
        },
        self);
}

void BallBasket::ShowCoin() {
    eng::Transform* bubble = rewardRt.Get();
    if (!bubble) return;
    eng::Sequence s = eng::Tweens::NewSequence();
    // Tagging the sequence with this object, not the bubble, is what lets OnClick find it running.
    // The bubble is up for 0.2 + 2.6 + 0.2 = 3 s.
    s.SetTarget(this);
    s.Append(eng::Tweens::Scale(bubble, 1.f, 0.2f));
    s.AppendInterval(2.6f);
    s.Append(eng::Tweens::Scale(bubble, 0.f, 0.2f));
}

void BallBasket::OnClick() {
    if (eng::Tweens::IsTweeningTarget(this)) {
        eng::Tweens::KillTarget(this);
        // The running sequence was killed at whatever size it had reached, so a separate tween
        // closes the bubble from there.
        if (rewardRt) eng::Tweens::Scale(rewardRt, 0.f, 0.2f);
        return;
    }
    ShowCoin();
}

void BallBasket::OnWinClick() {
    eng::Transform* bubble = rewardWinRt.Get();
    if (!bubble) return;
    // Taps are ignored until the win display has finished its flight.
    if (basketWinRt && eng::Tweens::IsTweeningTarget(basketWinRt)) return;
    if (eng::Tweens::IsTweeningTarget(bubble)) {
        eng::Tweens::KillTarget(bubble);
        eng::Tweens::Scale(bubble, 0.f, 0.2f);
        return;
    }
    eng::Sequence s = eng::Tweens::NewSequence();
    s.SetTarget(bubble);
    // WinAni leaves the display at scale 0.2, so anything under it needs scale 5 to appear at full
    // size: 0.2 * 5 = 1.
    s.Append(eng::Tweens::Scale(bubble, 5.f, 0.2f));
    s.AppendInterval(2.6f);
    s.Append(eng::Tweens::Scale(bubble, 0.f, 0.2f));
}

int BallBasket::GetRandomRank() const {
    eng::List<int> ranks;
    for (int r = 1; r <= 13; ++r) ranks.Add(r);
    // Two balls may hold the same rank; the second removal then finds nothing. Held ranks 3, 3 and
    // 7 leave eleven to draw from.
    for (const auto& c : cards)
        if (c) ranks.Remove(c->rank);
    // A basket holds at most 12 balls, so a rank is always left; never draw from nothing.
    if (ranks.Empty()) return 0;
    return ranks[eng::Random::Range(0, ranks.Count())];
}

eng::List<eng::Ref<Card>> BallBasket::GetMath(const Card* aimCard) const {
    eng::List<eng::Ref<Card>> found;
    if (!aimCard) return found;
    for (const auto& c : cards)
        if (c && MatchRule::Matches(*c, *aimCard)) found.Add(c);
    return found;
}

// Every Ref field of the class is passed on, the containers element by element; a new Ref field
// belongs here too.
void BallBasket::VisitRefs(eng::RefVisitor& v) {
    v(boomPbf);
    v(cg);
    for (auto& r : ballRts) v(r);
    for (auto& r : ballImRts) v(r);
    for (auto& p : ballCardPoss) v(p);
    for (auto& r : ballForceRts) v(r);
    v(basketRt);
    v(basketForceRt);
    for (auto& b : boomPool) v(b);
    v(basketWinRt);
    v(basketWinLightRt);
    v(basketWinParticle);
    v(basketWinCg);
    for (auto& r : basketWinTxRts) v(r);
    v(tipPos);
    v(rewardRt);
    v(rewardTx);
    v(rewardWinRt);
    v(rewardWinTx);
    for (auto& c : cards) v(c);
    for (auto& p : pictures) v(p);
}

}  // namespace game

// The streak awards' animations: the coin burst, the awarded cards' flight
// into the stock, the advance of the two award icons, and the coin burst of
// a reward-level card. They carry rules: a coin award credits 0.5 s into its
// burst, an awarded card takes its stock position mid-flight and its landing
// hands back to the win test. With speedUp the tweens marked fast run at
// time scale 5; the flights keep their times.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Num.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/ANAManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

StreakBonus* Streak() { return LevelManager::getinstance()->streakBonus.Get(); }

// The next coin of the big pool, stopped, shown and placed at pos; null when the pool is empty.
eng::Ref<eng::SpriteRenderer> TakeCoinAt(ObjAnimCtrl* objs, const eng::Vector3& pos) {
    // An empty pool gives a null coin, and callers skip it, so a burst may show fewer coins than
    // it asked for.
    eng::Ref<eng::SpriteRenderer> coin(objs->TakeBigMoney());
    if (!coin) return coin;
    // Moves are bound to the transform and fades to the renderer, so both targets are stopped; a
    // tween left from an earlier burst would otherwise keep pulling or fading the reused coin.
    eng::Tweens::KillTarget(coin->GetTransform());
    eng::Tweens::KillTarget(coin);
    coin->GetGameObject()->SetActive(true);
    // White also restores the alpha, which the coin burst leaves at 0.
    coin->color = eng::Color::White();
    coin->GetTransform()->SetPosition(pos);
    return coin;
}

float Fast(bool speedUp) { return speedUp ? 5.f : 1.f; }

void Sound(int i) { ANAManager::GetInstance()->PlayNativeHitsTaskAudio(i); }

// A missing anchor gives the world origin, so a flight aimed at it still runs instead of reading a
// null object.
eng::Vector3 WorldOf(const eng::Ref<eng::GameObject>& go) {
    return go ? go->GetTransform()->Position() : eng::Vector3{0, 0, 0};
}

void SetLocalXY(eng::Transform* t, float x, float y) {
    const eng::Vector3 p = t->LocalPosition();
    t->SetLocalPosition({x, y, p.z});
}

// A pooled coin goes back to its parking place.
void Park(const eng::Ref<eng::SpriteRenderer>& coin) {
    if (!coin) return;
    eng::Transform* t = coin->GetTransform();
    ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
    // The world position brings the coin to the pool, then its local y is zeroed while x and z
    // stay as the pool gave them. The coin stays active; TakeCoinAt resets its look on the next
    // use.
    t->SetPosition(WorldOf(objs->bigMoneyPool));
    const eng::Vector3 p = t->LocalPosition();
    t->SetLocalPosition({p.x, 0, p.z});
}

// The white overlay an awarded card is revealed from.
eng::Ref<eng::SpriteRenderer> MaskOn(Card& card) {
    // The mask goes under the face container when there is one, so it shares the face's transform;
    // otherwise it hangs on the card itself. The caller must destroy it, which the reveals do when
    // the fade ends.
    eng::GameObject* parent = card.cardContianer ? card.cardContianer.Get() : card.GetGameObject();
    CardCtrl* cards = CardCtrl::GetInstance();
    eng::Ref<eng::GameObject> go =
        cards->awardMask ? eng::Instantiate(cards->awardMask, parent, false) : eng::GameObject::Create("awardMask", parent);
    auto r = go->GetComponent<eng::SpriteRenderer>();
    // A mask without a renderer, such as the bare object made when there is no template, gets one
    // with the blank card sprite.
    if (!r) {
        r = go->AddComponent<eng::SpriteRenderer>();
        r->sprite = Model::GetInstance()->GetPlayPanelSprite("card/blank");
    }
    go->SetActive(true);
    r->color = eng::Color::White();
    r->GetTransform()->SetAsLastSibling();
    return r;
}

eng::Tween FadeTo(const eng::Ref<eng::SpriteRenderer>& r, float alpha, float time) {
    // The renderer is the tween's target, which is what lets TakeCoinAt stop a fade through
    // KillTarget on the coin. Only alpha changes; the other color channels are kept.
    return eng::Tweens::To(
        r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, time, "color.a");
}

// Each place in the stock lies 15 units further left, so index 3 rests at -45. Index 19 gives
// -285, and every deeper card shares that x, so the row stops growing there.
float StockX(int index) { return index >= 20 ? -285.f : -15.f * static_cast<float>(index); }

// The landing of one awarded card: untagged, the stock re-laid, the flag
// down, the win test.
void Landed(const eng::Ref<Card>& card) {
    // Runs once per landed card. If the card is gone, only the tag is skipped: the flag still
    // comes down and EndTweening is still called, so a lost card can't leave isAwardCarding
    // raised.
    if (card) card->GetGameObject()->SetTag("Untagged");
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    anim->HandCardAnim(0.6f);
    anim->isAwardCarding = false;
    MyGameManager::GetInstance()->EndTweening();
}

// The flight of a revealed award card into the stock at `index`, already inserted.
void FlyIntoStock(const eng::Ref<Card>& card, int index, bool landingSound) {
    // The card must already be in handCardList and under the stock holder, because the moves below
    // are local to its parent and index is its place in that list.
    eng::Transform* t = card->GetTransform();
    eng::Tweens::LocalRotate(t, {0, 0, 0}, 1.f);
    // This tween lasts 0.1 s longer than the moves, so the card changes from ToStock to Stock just
    // after its landing has been handled.
    eng::Tweens::Scale(t, 1.f, 1.1f).OnComplete([card] {
        if (card) card->tokenFactor = TokenFactor::Stock;
    });
    // The tilt swings the face, so it does not fight the turn of the card itself.
    if (card->cardContianer) {
        eng::Transform* face = card->cardContianer->GetTransform();
        // Two halves of 0.5 s tilt the face and bring it back level within the 1 s of the flight.
        eng::Tweens::LocalRotate(face, {-10, -10, 0}, 0.5f).SetEase(eng::Ease::Linear).OnComplete([card] {
            if (card && card->cardContianer)
                eng::Tweens::LocalRotate(card->cardContianer->GetTransform(), {0, 0, 0}, 0.5f).SetEase(eng::Ease::Linear);
        });
    }
    eng::Tweens::LocalMoveY(t, 0, 1.f).SetEase(eng::Ease::Linear);
    // Linear y against easing x bends the path into a curve. Both moves take 1 s, and only this
    // one carries the landing, so Landed runs once per flight.
    eng::Tweens::LocalMoveX(t, StockX(index), 1.f).SetEase(eng::Ease::OutQuad).OnComplete([card, landingSound] {
        if (landingSound) Sound(0);
        Landed(card);
    });
    // The children run opposite to the list: index 0 becomes the last child. With 10 children,
    // index 2 goes to sibling 7.
    if (eng::Transform* parent = t->Parent()) t->SetSiblingIndex(parent->ChildCount() - 1 - index);
}

void IntoStockHolder(Card& card) {
    PlayPanel* panel = PlayPanel::GetInstance();
    // The world pose is kept on the change of parent, so the card doesn't jump and the flight
    // starts from where it was revealed.
    if (panel->handCardField) card.GetTransform()->SetParent(panel->handCardField->GetTransform(), true);
}

}  // namespace

// Retires the used icon and brings up the next two. The icon is put at (200, -5) and scaled, and
// on completion StreakBonus refills its slots and the icons slide into place. Without an icon in
// slot 0 nothing happens, not even the refill.
void CardAnimCtrl::AwardImageHandle(AwardImages& awardImage, bool speedUp) {
    eng::Ref<eng::SpriteRenderer> icon = awardImage[0];
    if (!icon) return;
    const float ts = Fast(speedUp);
    SetLocalXY(icon->GetTransform(), 200, -5);
    eng::Tweens::Scale(icon->GetTransform(), 1.f, 0.4f).SetEase(eng::Ease::InExpo).SetTimeScale(ts).OnComplete(
        [ts] {
            StreakBonus* streak = Streak();
            if (!streak) return;
            streak->SetAwardImage();
            // The slots are read from StreakBonus after SetAwardImage, not taken from the
            // argument, so the slides act on the icons that call left there.
            eng::Ref<eng::SpriteRenderer> now = streak->awardImage[0], next = streak->awardImage[1];
            if (next) {
                next->GetTransform()->SetLocalScale({0.85f, 0.85f, 0.85f});
                eng::Tweens::LocalMoveX(next->GetTransform(), -58, 1.f).SetTimeScale(ts);
            }
            if (!now) return;
            eng::Tweens::LocalMoveX(now->GetTransform(), -174, 1.f).SetTimeScale(ts);
            // The pulse takes 0.5 s up to 1.1 and 0.5 s back to 0.85, together as long as the 1 s
            // slide. With speedUp both run at the same time scale and still end together.
            eng::Tweens::Scale(now->GetTransform(), 1.1f, 0.5f)
                .SetEase(eng::Ease::Linear)
                .SetTimeScale(ts)
                .OnComplete([now, ts] {
                    ObjAnimCtrl::GetInstance()->ClickTaskLengthAnim();
                    if (now)
                        eng::Tweens::Scale(now->GetTransform(), 0.85f, 0.5f).SetEase(eng::Ease::Linear).SetTimeScale(ts);
                });
        });
}

// The same advance as in AwardImageHandle, but without its opening scale tween: the card reveals
// have already put the old icon at (200, -5) when the mask began to fade. ClickTaskLengthAnim runs
// at once here, even when there is no StreakBonus.
void CardAnimCtrl::AwardImageHandleAnim(bool speedUp) {
    ObjAnimCtrl::GetInstance()->ClickTaskLengthAnim();
    StreakBonus* streak = Streak();
    if (!streak) return;
    const float ts = Fast(speedUp);
    streak->SetAwardImage();
    eng::Ref<eng::SpriteRenderer> now = streak->awardImage[0], next = streak->awardImage[1];
    if (next) {
        next->GetTransform()->SetLocalScale({0.85f, 0.85f, 0.85f});
        eng::Tweens::LocalMoveX(next->GetTransform(), -58, 1.f).SetTimeScale(ts);
    }
    if (!now) return;
    eng::Tweens::LocalMoveX(now->GetTransform(), -174, 1.f).SetTimeScale(ts);
    eng::Tweens::Scale(now->GetTransform(), 1.1f, 0.5f).SetEase(eng::Ease::Linear).SetTimeScale(ts).OnComplete([now, ts] {
        if (now) eng::Tweens::Scale(now->GetTransform(), 0.85f, 0.5f).SetEase(eng::Ease::Linear).SetTimeScale(ts);
    });
}

// Grows the current icon, then runs the burst. The argument serves only for that first step; the
// burst looks up StreakBonus again when it starts and ends quietly if the controller or the streak
// is gone by then.
void CardAnimCtrl::AwardMoneyAnim_new(AwardImages& awardImage, bool isDouble, bool speedUp) {
    const int count = isDouble ? 20 : 10;
    eng::Ref<CardAnimCtrl> self(this);
    auto burst = [self, count, isDouble, speedUp] {
        if (!self) return;
        StreakBonus* streak = Streak();
        if (!streak) return;
        Sound(3);
        PlayPanel* panel = PlayPanel::GetInstance();
        ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
        const eng::Vector3 from = WorldOf(panel->awardCardField);
        const eng::Vector3 to = WorldOf(panel->moneyImage);
        eng::Sequence seq = eng::Tweens::NewSequence();
        for (int i = 0; i < count; ++i) {
            eng::Ref<eng::SpriteRenderer> coin = TakeCoinAt(objs, from);
            if (!coin) continue;
            eng::Transform* t = coin->GetTransform();
            // Taken before the scatter starts, so the later dip is measured from the burst's
            // origin and not from the scattered spot.
            const float y0 = t->LocalPosition().y;
            const int dx = eng::Random::Range(-50, 50), dy = eng::Random::Range(-80, 50);
            // The scatter runs outside the sequence and takes 0.5 s, ending just as the first
            // coin's flight starts at 0.5 s.
            eng::Tweens::LocalMove(t, t->LocalPosition() + eng::Vector3{static_cast<float>(dx), static_cast<float>(dy), 0},
                                   0.5f);
            // Coins leave 0.01 s apart: coin 0 at 0.5 s, coin 19 of a double award at 0.69 s.
            const float s = 0.5f + 0.01f * static_cast<float>(i);
            const int r = eng::Random::Range(100, 200);
            // The coin dips at least 100 units below its origin in 0.6 s, then rises to the money
            // icon's height in another 0.6 s. The sum must match the 1.2 s of the horizontal move.
            seq.Insert(s, eng::Tweens::LocalMoveY(t, y0 - static_cast<float>(r), 0.6f)
                              .SetEase(eng::Ease::OutSine)
                              .OnComplete([coin, to] {
                                  if (coin) eng::Tweens::MoveY(coin->GetTransform(), to.y, 0.6f).SetEase(eng::Ease::InCubic);
                              }));
            seq.Insert(s, eng::Tweens::MoveX(t, to.x, 1.2f).SetEase(eng::Ease::Linear).OnComplete([coin] {
                if (!coin) return;
                // The horizontal move may finish before the rise does; a vertical tween still
                // running would drag the coin out of its parking place.
                eng::Tweens::KillTarget(coin->GetTransform());
                Park(coin);
            }));
            // The fade fills the last 0.05 s of the flight: for coin 0 it runs from 1.65 to 1.7 s,
            // when the horizontal move ends.
            seq.Insert(s + 1.15f, FadeTo(coin, 0, 0.05f).SetEase(eng::Ease::InCubic));
        }
        // The credit hangs on the sequence and not on a coin, so an empty pool doesn't cost the
        // player the award. It is 20% of the ticket, or 40% when doubled, cut to a whole number: a
        // ticket of 1003 gives 200 or 401.
        seq.InsertCallback(0.5f, [isDouble] {
            StreakBonus* st = Streak();
            if (!st) return;
            const int amount = eng::num::TruncToInt(st->ticket * (isDouble ? 0.4f : 0.2f));
            st->preClickHitAwardMoney = amount;
            PlayerInfo* player = PlayerInfo::GetInstance();
            player->StartRoutine(player->GetMoney(amount, player->Money(), false, false, false, 0, false));
            st->collectMoney += amount;
        });
        // The icons advance alongside the burst, not after it.
        self->AwardImageHandle(streak->awardImage, speedUp);
    };
    if (!awardImage[0]) {
        burst();
        return;
    }
    // With an icon the burst waits for this tween, so the credit falls 1 s after the call, or 0.6
    // s with speedUp, since the burst keeps its own times.
    eng::Tweens::Scale(awardImage[0]->GetTransform(), 1.f, 0.5f).SetTimeScale(Fast(speedUp)).OnComplete(burst);
}

// Works in three steps, each started by the end of the one before: the icon grows, the card is
// revealed from under the mask, and the card joins the stock and flies there. Without an icon the
// reveal starts at once.
void CardAnimCtrl::AwardCardAnim_new(Card* cardPtr, AwardImages& awardImage, bool speedUp) {
    if (!cardPtr) return;
    eng::Ref<Card> card(cardPtr);
    card->isHide = false;
    card->isLock = false;
    for (auto& r : card->GetGameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true))
        if (r && r != card->cardBg) r->color.a = 1;
    // Stays raised through reveal and flight until Landed lowers it.
    isAwardCarding = true;
    Sound(2);
    card->GetGameObject()->SetTag("AwardHandCard");
    const float ts = Fast(speedUp);
    eng::Ref<CardAnimCtrl> self(this);
    auto reveal = [self, card, ts, speedUp] {
        if (!self || !card) return;
        Model* model = Model::GetInstance();
        card->tokenFactor = TokenFactor::ToStock;
        // The place is drawn now but used only after the fade, when the stock may have shrunk.
        const int index = eng::Random::Range(0, model->handCardList.Count());
        StreakBonus* streak = Streak();
        if (streak && streak->awardImage[0]) SetLocalXY(streak->awardImage[0]->GetTransform(), 200, -5);
        eng::Ref<eng::SpriteRenderer> mask = MaskOn(*card);
        card->GetGameObject()->SetActive(true);
        FadeTo(mask, 0, 0.5f).SetEase(eng::Ease::InExpo).SetTimeScale(ts).OnComplete([self, card, mask, index, speedUp] {
            // The mask is destroyed before the checks, so it goes even when the controller or the
            // card no longer exists.
            if (mask) eng::Destroy(mask->GetGameObject());
            if (!self || !card) return;
            self->AwardImageHandleAnim(speedUp);
            Sound(1);
            IntoStockHolder(*card);
            Model* m = Model::GetInstance();
            // Removing first keeps the card from standing in the stock twice. The count is read
            // after that, and std::min turns an index past the end into an append.
            m->handCardList.Remove(card);
            m->handCardList.Insert(std::min(index, m->handCardList.Count()), card);
            FlyIntoStock(card, index, true);
        });
        if (card->cardBg) card->cardBg->color = eng::Color::White();
    };
    if (!awardImage[0]) {
        reveal();
        return;
    }
    eng::Tweens::Scale(awardImage[0]->GetTransform(), 1.f, 0.5f).SetTimeScale(ts).OnComplete(reveal);
}

void CardAnimCtrl::AwardCardAnim2_new(Card* cardPtr, AwardImages& awardImage, bool /*isDouble*/, Card* doubleCard,
                                      bool speedUp) {
    if (!cardPtr) return;
    eng::Ref<Card> card(cardPtr), second(doubleCard);
    card->GetGameObject()->SetTag("AwardHandCard");
    if (second) second->GetGameObject()->SetTag("AwardHandCard");
    isAwardCarding = true;
    Sound(2);
    eng::Ref<CardAnimCtrl> self(this);
    auto both = [self, card, second, speedUp] {
        if (!self) return;
        StreakBonus* streak = Streak();
        if (!streak) return;
        // The first card must start first: its callback stores index1, and the second card's place
        // is chosen from it.
        if (card) self->AwardCardHandleAnim(card.Get(), streak->awardImage, 0, false, speedUp);
        if (second) self->AwardCardHandleAnim(second.Get(), streak->awardImage, self->index1, true, speedUp);
    };
    if (!awardImage[0]) {
        both();
        return;
    }
    eng::Tweens::Scale(awardImage[0]->GetTransform(), 1.f, 0.5f).SetTimeScale(Fast(speedUp)).OnComplete(both);
}

// Reveals one card of a pair. What belongs to the award as a whole, that is the icon, the advance
// and the sounds, is done for the first card only, so the streak moves on once for two cards.
void CardAnimCtrl::AwardCardHandleAnim(Card* cardPtr, AwardImages& awardImage, int /*index*/, bool isDoubleCard,
                                       bool speedUp) {
    if (!cardPtr) return;
    eng::Ref<Card> card(cardPtr);
    card->tokenFactor = TokenFactor::ToStock;
    if (!isDoubleCard && awardImage[0]) SetLocalXY(awardImage[0]->GetTransform(), 200, -5);
    eng::Ref<eng::SpriteRenderer> mask = MaskOn(*card);
    eng::Ref<CardAnimCtrl> self(this);
    FadeTo(mask, 0, 0.5f)
        .SetEase(eng::Ease::InExpo)
        .SetTimeScale(Fast(speedUp))
        .OnComplete([self, card, mask, isDoubleCard, speedUp] {
            if (mask) eng::Destroy(mask->GetGameObject());
            if (!self || !card) return;
            if (!isDoubleCard) {
                self->AwardImageHandleAnim(speedUp);
                Sound(1);
            }
            IntoStockHolder(*card);
            Model* m = Model::GetInstance();
            m->handCardList.Remove(card);
            const int n = m->handCardList.Count();
            int index;
            if (!isDoubleCard) {
                index = eng::Random::Range(0, n);
                self->index1 = index;
            } else {
                // The second card goes somewhere below the first. If the first went to 4 and the
                // stock now holds 11, its place is drawn from 5 up. If the stock was empty, the
                // first takes 0, then low and n are both 1 and the second is appended at 1.
                const int low = self->index1 + 1;
                index = low < n ? eng::Random::Range(low, n) : low;
            }
            m->handCardList.Insert(std::min(index, m->handCardList.Count()), card);
            FlyIntoStock(card, index, !isDoubleCard);
        });
    if (card->cardBg) card->cardBg->color = eng::Color::White();
}

// The coins are booked in rewardCoins at once; the flight only makes the shown number catch up.
// Rules that read rewardCoins therefore see the new total before any coin lands.
void CardAnimCtrl::AwardCardMoney(Card* cardPtr) {
    if (!cardPtr) return;
    eng::Ref<Card> card(cardPtr);
    const int level = card->rewardLevel;
    const int count = level == 0 ? 4 : level == 1 ? 8 : level == 2 ? 12 : 11;
    MyGameManager* flow = MyGameManager::GetInstance();
    const int startCoins = flow->rewardCoins;
    StreakBonus* streak = Streak();
    const float ticket = streak ? streak->NowTicketPrice() : 0.f;
    // The share is 1% of the ticket plus 0.5% per level, cut to a whole number: a ticket of 1030
    // at level 2 adds 20. Without a StreakBonus the ticket counts as 0, and the coins fly without
    // adding anything.
    flow->rewardCoins += eng::num::TruncToInt(ticket * (0.01f + 0.005f * static_cast<float>(level)));
    const int endCoins = flow->rewardCoins;

    PlayPanel* panel = PlayPanel::GetInstance();
    ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
    const eng::Vector3 to = WorldOf(panel->rewardConisGo);
    eng::Sequence seq = eng::Tweens::NewSequence();
    for (int i = 0; i < count; ++i) {
        eng::Ref<eng::SpriteRenderer> coin = TakeCoinAt(objs, card->GetTransform()->Position());
        if (!coin) continue;
        eng::Transform* t = coin->GetTransform();
        const float a = eng::Random::Range(0.f, 360.f) * 3.14159265f / 180.f;
        // Coins start on a ring of radius 30 around the card: an angle of 0 puts one straight
        // above, 90 degrees straight to the left.
        t->SetLocalPosition(t->LocalPosition() + eng::Vector3{-30.f * std::sin(a), 30.f * std::cos(a), 0});
        const float start = eng::Random::Range(0.f, 0.3f);
        // The first coin gets the shortest flight, because its arrival starts the sound and the
        // count-up.
        const float time = i == 0 ? 1.f : eng::Random::Range(1.f, 1.5f);
        const bool first = i == 0;
        seq.Insert(start, eng::Tweens::Move(t, to, time).SetEase(eng::Ease::InCubic).OnComplete([coin, first, startCoins,
                                                                                               endCoins] {
            Park(coin);
            if (!first) return;
            ANAManager::GetInstance()->RewardLevelGetCoin();
            PlayPanel* p = PlayPanel::GetInstance();
            // Both ends were captured by value when the award was booked, so a later award doesn't
            // change the range of this count.
            eng::Tweens::To(
                p, [startCoins] { return startCoins; }, [p](int v) { p->UpdateRewardCoin(v); }, endCoins, 1.f);
        }));
    }
}

}  // namespace game

// The sweep of a drawn sweeper card: it spins off to the right and takes
// every free table card with it, each scored as a played card, and blows the
// current chain lock away. Three parts run side by side and the sweep ends
// once all three have counted themselves done in sweeperingRef.
#include <cmath>
#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/collections/AlbumCtrl.h"
#include "game/farm/FFLevel.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/LevelModel.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/Rope.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/ANAManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/Light.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/WaitPanel.h"

namespace game {

namespace {

// The level is still on screen; a sweep of a level left stops where it is.
bool HudOpen() { return PlayPanel::GetInstance()->isActiving; }

// Gives all the card's sprites one sorting order and keeps no record of the earlier ones; the
// caller sets 3 for the spin and 0 afterwards.
void SetLayer(Card& card, int order) {
    for (const auto& r : card.GetGameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true))
        if (r) r->sortingOrder = order;
}

// The face turns over as the container spins past 90 and 270 degrees; the
// back is shaded by the angle.
eng::Tween::Callback SpinFaceSwap(eng::Ref<Card> card) {
    // Each call makes its own remembered angle, so cards spinning side by side do not disturb each
    // other's crossings.
    auto last = std::make_shared<float>(0.f);
    return [card, last] {
        if (!card || !card->cardContianer) return;
        const float y = card->cardContianer->GetTransform()->EulerAngles().y;
        const float prev = *last;
        if ((prev < 90 && y > 90) || (prev >= 90 && prev < 270 && y > 270)) CardCtrl::GetInstance()->FlipCard(*card);
        *last = y;
        if (card->cardBg) {
            const float g = 0.7f + 0.3f * std::fabs(std::cos(y * 3.14159265f / 180.f));
            card->cardBg->color = {g, g, g, 1};
        }
    };
}

// Null when the HUD has no waste field; callers then leave the cards under their present parent.
eng::Transform* WasteArea() {
    PlayPanel* panel = PlayPanel::GetInstance();
    return panel->removeField ? panel->removeField->GetTransform() : nullptr;
}

// Counts direct children that carry a Card, so the ropes CardSweeperTableCardAnim moves onto the
// waste do not add to the number.
int CardObjectsOnWaste() {
    eng::Transform* waste = WasteArea();
    if (!waste) return 0;
    int n = 0;
    for (int i = 0; i < waste->ChildCount(); ++i)
        if (waste->GetChild(i)->GetGameObject()->GetComponent<Card>()) ++n;
    return n;
}

// The score bar and the stars after a scored card.
void RecountStars() {
    LevelManager* levels = LevelManager::getinstance();
    if (StreakBonus* s = levels->streakBonus.Get())
        ObjAnimCtrl::GetInstance()->SliderTween(PlayPanel::GetInstance()->markSlider.Get(), s->MarkPercent());
    MyGameManager* flow = MyGameManager::GetInstance();
    // One mode is served per call. Field mode comes first and does not fall through to the others
    // even without a current level; the challenge stars are reached just when there is no level
    // object.
    if (flow->isFertileFieldMode) {
        if (FFLevel* ff = FertileFieldCtrl::GetInstance()->currentFFLevel.Get()) ff->GetStar();
    } else if (Level* level = levels->currentLevelObj.Get()) {
        level->GetStar();
    } else if (flow->isChallenge) {
        WaitPanel::ChallengeStarHandle();
    }
}

// The first stock card is played onto the waste; an empty stock gives nothing.
void PlayFirstStockCard() {
    Model* model = Model::GetInstance();
    if (!model->handCardList.Empty() && model->handCardList[0])
        CardCtrl::GetInstance()->RemoveCard(model->handCardList[0].Get(), true);
}

}  // namespace

void CardAnimCtrl::CardSweeperUseAnim() { StartRoutine(CardSweeperUse()); }

// Runs the sweep and waits for its parts. The counter must be zero before the parts start, since
// each adds one when done and the loop at the end waits for three. The undo copies, the scoring
// and the table's bookkeeping belong to CardSweeperMoneyAnim; this routine moves the sweeper card
// and closes the sweep.
eng::Routine CardAnimCtrl::CardSweeperUse() {
    eng::Ref<CardAnimCtrl> self(this);
    sweeperingRef = 0;
    isSweepering = true;
    PlayPanel* panel = PlayPanel::GetInstance();
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // Kept in a reference of its own, because CardSweeperMoneyAnim can change the current card
    // while these tweens are still running.
    eng::Ref<Card> card = CardCtrl::GetInstance()->currentCard;
    // Shared on the heap, so the sequence's callback can still write it after this routine has
    // returned early.
    auto particlesGone = std::make_shared<bool>(false);

    eng::Ref<eng::GameObject> ps;
    if (sweeperPS) {
        ps = eng::Instantiate(sweeperPS, panel->GetGameObject(), true);
        ps->SetActive(true);
        if (auto sys = ps->GetComponent<eng::ParticleSystem>()) {
            sys->emissionRate = 30;
            sys->Play();
        }
    }
    ANAManager::GetInstance()->PlayDaoJuAudio(3);
    eng::Sequence s = eng::Tweens::NewSequence();
    if (card) {
        eng::Transform* t = card->GetTransform();
        eng::Transform* container = card->cardContianer ? card->cardContianer->GetTransform() : t;
        if (ps) ps->GetTransform()->SetPosition(t->Position());
        eng::Tweens::LocalRotate(t, {0, 0, 8}, 0.5f).SetEase(eng::Ease::Linear).SetTarget(card);
        SetLayer(*card, 3);
        t->SetAsFirstSibling();
        if (auto light = card->GetGameObject()->GetComponentInChildren<Light>(true)) light->SpeewerLight(1);
        s.SetTarget(card);
        auto swap = SpinFaceSwap(card);
        s.Insert(0, eng::Tweens::Scale(t, {2, 2, 1}, 1.f).SetEase(eng::Ease::Linear));
        // Eight turns in 2.8 s, speeding up towards the end. The card grows and moves to the
        // centre in the first second and slides right from 1.5 s to 3.5 s, so the spin ends during
        // the slide.
        s.Insert(0, eng::Tweens::LocalRotate(container, {0, 2880, 0}, 2.8f, eng::RotateMode::LocalAxisAdd)
                        .SetEase(eng::Ease::InSine)
                        .OnUpdate([swap, card, ps] {
                            swap();
                            if (ps && card) ps->GetTransform()->SetPosition(card->GetTransform()->Position());
                        })
                        .OnComplete([card, ps] {
                            // Looping stops 0.7 s before the particle object is destroyed, which
                            // lets the effect run out first.
                            if (ps)
                                if (auto sys = ps->GetComponent<eng::ParticleSystem>()) sys->loop = false;
                            if (card) SetLayer(*card, 0);
                        }));
        s.Insert(0, eng::Tweens::Move(t, {0, 0, 0}, 1.f));
        s.Insert(1.5f, eng::Tweens::LocalMoveX(t, layout->canvasSize.x, 2.f).SetEase(eng::Ease::InSine));
        s.Insert(1.5f, eng::Tweens::LocalRotate(t, {0, 0, -8}, 0.5f).SetEase(eng::Ease::Linear));
    }
    // The particles go 3.5 s in, with or without a card to follow.
    s.InsertCallback(3.5f, [ps, particlesGone] {
        if (ps) eng::Destroy(ps);
        *particlesGone = true;
    });

    // Chosen once, before any card moves or changes state. Both parts get the same cards, and the
    // member stays readable for RemoveIceCardAnim, which compares its count with the cards on the
    // waste.
    cardSweeperCanRemoveList = GetCardSweeperCanRemoveList(SweeperAimList());
    StartRoutine(CardSweeperTableCardAnim(cardSweeperCanRemoveList));
    StartRoutine(CardSweeperMoneyAnim(cardSweeperCanRemoveList));
    eng::Ref<Lock> lock = LockCtrl::GetInstance()->currentBigLock;
    if (lock && !lock->isHide)
        StartRoutine(CardSweeperRemoveLockAnim(lock));
    else
        ++sweeperingRef;

    double at = 0;
    for (double next : {0.2, 0.4, 0.6, 0.75, 0.9, 1.05}) {
        // The list holds times from the start, so each wait is the difference to the previous one:
        // three of 0.2 s, then three of 0.15 s.
        co_await eng::Seconds(next - at);
        at = next;
        if (!self || !HudOpen()) co_return;
        AudioManager::PlaySweeperCardRotateAudio();
    }
    // Each frame from here: done once the particles are gone and all three parts are.
    while (!(*particlesGone && sweeperingRef >= 3)) {
        co_await eng::NextFrame{};
        if (!self || !HudOpen()) co_return;
    }
    // The ropes can go now: the last table cards leave at 0.85 s and slide until 0.75 + 1.8 s
    // later, which is 3.4 s, just before the particles end at 3.5 s.
    for (const auto& c : cardSweeperCanRemoveList)
        if (c && c->cordLock && c->cordLock->rope) c->cordLock->rope->Hide();
    isSweepering = false;
    if (StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get()) streak->sweeperComboSpeedUp = false;
    MyGameManager::GetInstance()->EndTweening();
}

// Sends the chosen cards off one after another. The list is taken by value because the routine
// outlives the call that started it and needs its own copy across the waits.
eng::Routine CardAnimCtrl::CardSweeperTableCardAnim(eng::List<eng::Ref<Card>> list) {
    eng::Ref<CardAnimCtrl> self(this);
    co_await eng::Seconds(0.1);
    if (!self || !HudOpen()) co_return;
    double at = 0.1;
    const float canvasX = InterfaceCtrl::GetInstance()->canvasSize.x;
    for (int k = 0; k < list.Count(); ++k) {
        // The first seven go 0.1 s apart from 0.2 s, the rest together at 0.85 s.
        const double start = k < 7 ? 0.2 + 0.1 * k : 0.85;
        // Waits just for the time still missing. Card 6 starts at 0.8 s and card 7 waits 0.05 s
        // more; from card 8 on the start equals the time reached, so there is no wait.
        if (start > at) {
            co_await eng::Seconds(start - at);
            at = start;
            if (!self || !HudOpen()) co_return;
        }
        eng::Ref<Card> card = list[k];
        if (!card) continue;
        eng::Transform* waste = WasteArea();
        if (card->cordLock) {
            // When both tied cards are swept, this runs once for each of them and the second pass
            // sets the same parent again. The rope goes to the front of the child order before its
            // card does, so the card ends up ahead of it in that order.
            if (eng::Ref<Rope> rope = card->cordLock->rope) {
                rope->UpdateAni = true;
                if (waste) {
                    rope->GetTransform()->SetParent(waste, true);
                    rope->GetTransform()->SetAsFirstSibling();
                }
            }
        }
        eng::Transform* t = card->GetTransform();
        if (waste) {
            t->SetParent(waste, true);
            t->SetAsFirstSibling();
        }
        eng::Transform* container = card->cardContianer ? card->cardContianer->GetTransform() : t;
        // Read after the change of parent, since the local position is now measured from the
        // waste; the slide's target is built on it.
        const float x = t->LocalPosition().x;
        eng::Sequence s = eng::Tweens::NewSequence();
        s.SetTarget(card);
        s.Insert(0, eng::Tweens::LocalRotate(container, {0, 720, 0}, 1.2f, eng::RotateMode::LocalAxisAdd)
                        .SetEase(eng::Ease::InSine)
                        .SetLoops(2, eng::LoopType::Restart)
                        .OnUpdate(SpinFaceSwap(card)));
        // The target lies a canvas width plus 200 to the right of the start. On a canvas 1920
        // wide, a card at -300 ends at 1820.
        s.Insert(0.75f, eng::Tweens::LocalMoveX(t, x + canvasX + 200, 1.8f).SetEase(eng::Ease::InSine));
        s.Insert(0.8f, eng::Tweens::LocalRotate(t, {0, 0, static_cast<float>(eng::Random::RangeInclusive(-10, 9))}, 0.5f)
                           .SetEase(eng::Ease::Linear));
        s.OnComplete([card] {
            // A card that the spin leaves with faceUp 0 is flipped once more at the end.
            if (card && card->faceUp == 0) CardCtrl::GetInstance()->FlipCard(*card);
        });
        if (card->stampPackLevel > 0) {
            // The stamp pack it carried flies to the pack counter; the album
            // credits it (no album while its bundle is closed).
            PlayPanel* panel = PlayPanel::GetInstance();
            if (AlbumCtrl* album = AlbumCtrl::Instance()) {
                album->GameStampPackLevel = card->stampPackLevel;
                if (panel->stampPackImage) {
                    if (auto image = panel->stampPackImage->GetComponent<eng::SpriteRenderer>())
                        image->sprite = album->GetStampPackSprite(card->stampPackLevel);
                    ObjAnimCtrl::GetInstance()->CollectStampCardAnim(panel->stampPackImage->GetTransform(),
                                                                     t->Position(), 0.8f);
                }
            }
            // Cleared once it has been handed on, so the same pack is not collected again.
            card->stampPackLevel = 0;
        }
    }
    // Counted when the last card has been sent off, not when it has arrived; the wait for the
    // particles covers the rest of the flight.
    ++sweeperingRef;
}

// Scores the swept cards, settles the waste top and then takes the cards off the table, in that
// order. With 20 cards and no award it needs 20 times 0.1 s, then 1 s and twice 0.5 s, 4 s in all,
// and so outlasts the particles.
eng::Routine CardAnimCtrl::CardSweeperMoneyAnim(eng::List<eng::Ref<Card>> list) {
    eng::Ref<CardAnimCtrl> self(this);
    Model* model = Model::GetInstance();
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    if (streak) {
        int extra = -1;
        switch (streak->nextAwardType) {
            case AwardType::Money: extra = 4; break;
            case AwardType::HandCard: extra = 5; break;
            case AwardType::WildCard: extra = 6; break;
            default: break;
        }
        // The combo speeds up when the sweep is long enough for the coming award. With HITSUM at 5
        // and a money award next, 9 cards are needed; other award types leave extra at -1 and the
        // flag false.
        streak->sweeperComboSpeedUp = extra >= 0 && list.Count() >= streak->HITSUM + extra;
    }
    // All undo copies are pushed before scoring starts and before the last loop marks the cards as
    // waste.
    for (const auto& c : list)
        if (c) model->revokeCardStack.Add(CardCtrl::CopyCard(*c));

    for (const auto& c : list) {
        if (!c) continue;
        if (streak) streak->HitClickHandle(c.Get());
        RecountStars();
        // A hit index of 0 right after a scored card is taken as a finished streak, and the next
        // card waits 0.6 s instead of 0.1 s.
        const bool awarded = streak && streak->currentHitsIndex == 0;
        co_await eng::Seconds(awarded ? 0.6 : 0.1);
        if (!self || !HudOpen()) co_return;
    }
    co_await eng::Seconds(1);
    if (!self || !HudOpen()) co_return;

    // The waste top after the sweep: the card under the swept ones, or a new
    // draw when the waste holds nothing else.
    CardCtrl* cards = CardCtrl::GetInstance();
    // Equal numbers mean the waste holds nothing but swept cards: 6 swept and 6 found there call
    // for a stock card. This relies on CardSweeperTableCardAnim having moved them all, which it
    // does by 0.85 s, while this point comes after 1 s at the earliest.
    if (model->removeCard.Count() > 1 && CardObjectsOnWaste() == list.Count()) {
        PlayFirstStockCard();
        model->ClearRemoveCard();
    } else if (model->removeCard.Count() > 1) {
        cards->SetCurrentCard(cards->GetRemoveFieldLastCard());
    } else {
        PlayFirstStockCard();
    }

    co_await eng::Seconds(0.5);
    if (!self || !HudOpen()) co_return;
    const bool ladder = LevelManager::getinstance()->levelModel == LevelModel::Ladder;
    PlayPanel* panel = PlayPanel::GetInstance();
    // The loop walks the routine's own list, so taking cards out of the table and the board does
    // not disturb it. Until here the swept cards have stayed in the table's lists.
    for (const auto& c : list) {
        if (!c) continue;
        model->tableCard.Remove(c);
        cards->RemoveCardFromList(*c);
        cards->CancelCover(c.Get());
        model->removeCard.Add(c);
        panel->ShowRevokeBtn();
        // In ladder mode the card also stands in its row of the board and must leave it there; the
        // bounds check skips cards whose list is not on the board.
        if (ladder && c->listID >= 0 && c->listID < model->board.Count()) {
            model->board[c->listID]->Remove(c);
            if (c->isLadder) ObstacleCardCtrl::GetInstance()->LadderCardRemove(c.Get());
        }
        c->GetGameObject()->SetTag("SweeperRemoveCard");
        // GetCardSweeperCanRemoveList accepts free cards alone, so a card marked as waste is not
        // picked by a later sweep.
        c->SetTokenFactor(TokenFactor::Waste);
    }
    co_await eng::Seconds(0.5);
    if (!self || !HudOpen()) co_return;
    ++sweeperingRef;
}

// Blows the lock off to the right, starting 0.1 s before the sweeper card begins its own slide.
// The lock is kept rather than destroyed, because CardSweeperRevokeLockAnim may bring it back.
eng::Routine CardAnimCtrl::CardSweeperRemoveLockAnim(eng::Ref<Lock> lock) {
    eng::Ref<CardAnimCtrl> self(this);
    co_await eng::Seconds(1.4);
    if (!self || !lock || !HudOpen()) co_return;
    eng::Transform* hud = PlayPanel::GetInstance()->GetTransform();
    const float dx = InterfaceCtrl::GetInstance()->canvasSize.x;
    eng::Transform* lt = lock->GetTransform();
    lt->SetParent(hud, true);
    // The distance is added to the position under the new parent, so the change of parent has to
    // come first.
    eng::Tweens::LocalMoveX(lt, lt->LocalPosition().x + dx, 2.5f).SetEase(eng::Ease::InSine).SetTarget(lock);
    eng::Tweens::LocalRotate(lt, {0, 0, -10}, 2.5f).SetTarget(lock);
    if (lock->cloud) {
        eng::Transform* ct = lock->cloud->GetTransform();
        ct->SetParent(hud, true);
        eng::Tweens::LocalMoveX(ct, ct->LocalPosition().x + dx, 2.5f).SetEase(eng::Ease::InSine).SetTarget(lock->cloud);
    }
    lock->isSwiperRemove = true;
    // The lock counts as complete from now on, whatever its small locks say, and has to be marked
    // so before LockFunction runs.
    lock->isComplete = true;
    LockCtrl* locks = LockCtrl::GetInstance();
    locks->LockFunction(1);
    // Pushed at the back and taken from the back, so undo returns the lock removed last.
    locks->bigLocksStack.push_back(lock);
    // Done as soon as the lock is released; its flight goes on by itself until 1.4 + 2.5 = 3.9 s.
    ++sweeperingRef;
}

// Undoes CardSweeperRemoveLockAnim for the latest swept lock. An empty stack does nothing, and an
// entry whose lock no longer exists is dropped without touching the locks before it.
void CardAnimCtrl::CardSweeperRevokeLockAnim() {
    LockCtrl* locks = LockCtrl::GetInstance();
    if (locks->bigLocksStack.empty()) return;
    eng::Ref<Lock> lock = locks->bigLocksStack.back();
    locks->bigLocksStack.pop_back();
    if (!lock) return;
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // The lock returns to the first field; without one it keeps its present parent and still
    // slides back.
    eng::Transform* field = layout->fields.empty() || !layout->fields[0] ? nullptr : layout->fields[0]->GetTransform();
    eng::Transform* lt = lock->GetTransform();
    if (field) lt->SetParent(field, true);
    lock->isSwiperRemove = false;
    // The sweep had forced isComplete to true. One existing small lock that is still unfinished
    // sets it back to false; if all of them were finished, it stays true.
    for (const auto& sl : lock->smallLocks)
        if (sl && sl->isExist && !sl->isComplete) lock->isComplete = false;
    eng::Tweens::LocalMoveX(lt, lock->pos.x, 1.f).SetTarget(lock);
    if (lock->cloud) {
        eng::Transform* ct = lock->cloud->GetTransform();
        if (field) ct->SetParent(field, true);
        // The cloud's resting place is 500 to the right of the lock's own stored x.
        eng::Tweens::LocalMoveX(ct, lock->pos.x + 500, 1.f).SetTarget(lock->cloud);
    }
    // The cards' hidden state and the lock's effect are worked out again after the one-second
    // return, when the lock is back in place.
    eng::Tweens::LocalRotate(lt, {0, 0, 0}, 1.f).SetTarget(lock).OnComplete([] {
        CardCtrl::GetInstance()->NotifyAllCardsIsHide();
        LockCtrl::GetInstance()->LockFunction(1);
    });
    // Set at once, without waiting for the return tweens, so a sweep started meanwhile finds this
    // lock as the current one.
    locks->currentBigLock = lock;
}

}  // namespace game

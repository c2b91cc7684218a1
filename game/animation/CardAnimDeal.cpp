// The deal (pre-deal pose, stock rise, start flips, first draw) and the card
// flip with the automatic plays that a revealed card starts.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/play/rules/LockCtrl.h"
#include "game/animation/CardAnimTween.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/Frame.h"
#include "game/play/rules/PropCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/TipsPanel.h"
#include "game/services/UpdateChecker.h"

namespace game {

namespace {

// LicensingAnimGetready counts with this test and FlipTableCardAtStart flips with it. Both must
// keep using the same one, otherwise flipCardCount would not reach zero with the last start flip.
bool TurnsAtStart(const Card& c) {
    // Open cards never turn, and add-N cards never do either: counting them
    // would leave the deal waiting for a flip that never ends.
    return c.tokenFactor == TokenFactor::Free && c.type != CardType::OpenCard && c.type != CardType::AddNCard;
}

// The offset multiplies on the right, so it turns the card about its own, already rotated axes and
// not about its parent's.
eng::Quaternion AddEuler(eng::Quaternion q, eng::Vector3 e) { return q * eng::Quaternion::Euler(e); }

}  // namespace

// Puts the board into the pose from which LicensingAnim and FlipTableCardAtStart start. The state
// must become Licensing first, because the immediate flips below read it to keep the frames hidden
// and to start no automatic play.
void CardAnimCtrl::LicensingAnimGetready() {
    MyGameManager::GetInstance()->TurnGameState(GameState::Licensing);
    Model* model = Model::GetInstance();
    for (const auto& c : model->handCardList) {
        if (!c) continue;
        eng::Transform* t = c->GetTransform();
        eng::Vector3 p = t->LocalPosition();
        // LicensingAnim adds exactly these 300 units back, so both numbers must change together.
        // The tilt below needs no such match, as the rise turns from whatever rotation it finds to
        // upright.
        t->SetLocalPosition({p.x, p.y - 300, 0});
        t->SetLocalRotation(AddEuler(t->LocalRotation(), {0, 0, -45}));
    }
    flipCardCount = 0;
    for (const auto& c : model->tableCard) {
        if (!c || !TurnsAtStart(*c)) continue;
        // With zero duration and zero start the face has changed before the call returns. Passing
        // false for isStartLevel keeps AfterTableFlip from taking this flip off the count that is
        // being built here.
        FlipCardAnim(c.Get(), 0, 0, false);
        ++flipCardCount;
    }
}

// The stock cards rise one after another, and the last one to finish starts the table flips. It
// relies on LicensingAnimGetready having lowered and tilted them.
void CardAnimCtrl::LicensingAnim() {
    Model* model = Model::GetInstance();
    const int n = model->handCardList.Count();
    if (n == 0) {
        // Nothing rises: the start flips follow at once.
        FlipTableCardAtStart();
        return;
    }
    // Shared by the end callbacks of all the rises. Whichever brings it to zero goes on with the
    // deal, so no order of finishing is assumed.
    auto left = std::make_shared<int>(n);
    eng::Ref<CardAnimCtrl> self(this);
    float t = 0;
    for (int k = 0; k < n; ++k) {
        // Counts down from the end of the list, so index 0, the card FlipFristHandCard draws,
        // rises last.
        eng::Ref<Card> card = model->handCardList[n - 1 - k];
        // The starts are spread over half a second whatever the stock size. With 10 cards they lie
        // 0.05 s apart, the first at 0 and the last at 0.45 s.
        if (k > 0) t += 0.5f / static_cast<float>(n);
        if (!card) {
            // An empty slot counts as finished at once. Without this the counter could not reach
            // zero and the deal would stop here.
            if (--*left == 0) FlipTableCardAtStart();
            continue;
        }
        eng::Transform* tr = card->GetTransform();
        const float fromY = tr->LocalPosition().y;
        const eng::Quaternion fromR = tr->LocalRotation();
        StartRoutine(cardanim::Over(
            t, t + 0.3f, [card, self] { return card && self; },
            [card, fromY, fromR](float u) {
                eng::Transform* x = card->GetTransform();
                // Only the height is driven. x is read afresh every frame, so a sideways move made
                // elsewhere during the rise is kept.
                eng::Vector3 p = x->LocalPosition();
                x->SetLocalPosition({p.x, fromY + 300 * u, 0});
                x->SetLocalRotation(eng::Quaternion::Slerp(fromR, eng::Quaternion::Identity(), u));
            },
            [self, left] {
                if (--*left == 0 && self) self->FlipTableCardAtStart();
            }));
    }
}

// Flips the table cards that LicensingAnimGetready counted. With none there is no flip whose end
// could finish the deal, so EndOfDeal is called directly.
void CardAnimCtrl::FlipTableCardAtStart() {
    const int c = flipCardCount;
    if (c <= 0) {
        EndOfDeal();
        return;
    }
    float s = 0;
    // Copy: a start flip ends in frames to come, never inside this loop.
    CardList table = Model::GetInstance()->tableCard;
    for (const auto& card : table) {
        if (!card || !TurnsAtStart(*card)) continue;
        // The step is added before the call, so even the first flip gets a start above zero. With
        // 7 cards the starts run from 0.05 s to 0.35 s.
        s += 0.35f / static_cast<float>(c);
        FlipCardAnim(card.Get(), 0.5f, s, true);
    }
    LockCtrl::GetInstance()->IsBigLocksHide();
}

// Reached from FlipTableCardAtStart when no card turns, otherwise from the AfterTableFlip call
// that brings flipCardCount to zero.
void CardAnimCtrl::EndOfDeal() {
    // The pre-level boosters play their effects first; each starts only after
    // the ones before it and the last one ends in the first draw, which this
    // deal starts at once when none was chosen.
    const auto chosen = LevelManager::getinstance()->isUseDaoJu;
    PropCtrl* props = PropCtrl::GetInstance();
    if (chosen[0]) props->UseCardSweeper();
    if (chosen[2]) props->UseCardSlot();
    // The wild fall runs on its own clock from level load; its end goes on with the chain.
    if (!chosen[0] && !chosen[1] && !chosen[2]) FlipFristHandCard();
    // Every deal counts towards the update prompt's interval.
    if (UpdateChecker::instance) UpdateChecker::instance->AddInterval();
}

// Opens play: the state becomes Gaming and the top stock card is drawn as the first waste card. It
// does nothing when the play panel is not active. With an empty stock there is no draw, but the
// tips still come.
void CardAnimCtrl::FlipFristHandCard() {
    PlayPanel* panel = PlayPanel::GetInstance();
    if (!panel->isActiving) return;
    MyGameManager* flow = MyGameManager::GetInstance();
    // The state must leave Licensing before a card is played. As long as it lasts, AfterTableFlip
    // starts no automatic play and turned cards keep their frames hidden.
    flow->TurnGameState(GameState::Gaming);
    CardCtrl* cardCtrl = CardCtrl::GetInstance();
    cardCtrl->NotifyAllCardsIsHide();
    flow->gameStart = true;
    Model* model = Model::GetInstance();
    if (!model->handCardList.Empty() && model->handCardList[0]) {
        Card* first = model->handCardList[0].Get();
        // Set before RemoveCard runs, so the card is already known as the first draw during that
        // call.
        cardCtrl->firRemoveCard = first;
        cardCtrl->RemoveCard(first, true);
        SetPanel::isOnSettingPanel = false;
    }
    ShowFirstTimeTips();
}

void CardAnimCtrl::ShowFirstTimeTips() {
    TipsPanel* tips = TipsPanel::GetInstance();
    // This mode shows its own tip at most and returns, so the level tips below do not appear in
    // it.
    if (MyGameManager::GetInstance()->isFertileFieldMode) {
        if (!TaskDate::GetInstance()->IsFerTileFieldChallengeTips()) tips->ShowFertileFieldChallengeTips();
        return;
    }
    LevelManager* levels = LevelManager::getinstance();
    const int level = levels->currentLevel;
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // An index outside the list reads as -1, so a level without an entry counts as not yet won and
    // its tip is shown.
    auto mark = [&](int i) { return i >= 0 && i < marks.Count() ? marks[i] : -1; };
    if (level == 1 && mark(1) < 0) tips->ShowTip("TipsON");
    if (levels->isBall) tips->ShowTip("BallLevelTips");
    // Each feature's first level shows its tip until that level is won.
    static constexpr std::pair<int, const char*> kFeatureTips[] = {
        {31, "RollLevelTips"}, {42, "ReflectionCardStartTips"}, {58, "RopeCardStartTips"}, {51, "NumberCardTips"},
        {95, "BoomCardTips"},  {111, "ColorCardTips"},          {132, "LadderTips"},        {74, "LockTips"},
        {193, "IceCardTips1"}, {201, "IceCardTips2"},           {393, "RandomCardTips"}};
    // The marks are read from zero here: level 31 looks at entry 30. Both 0 and the -1 of a
    // missing entry show the tip.
    for (const auto& [at, name] : kFeatureTips)
        if (level == at && mark(at - 1) <= 0) tips->ShowTip(name);
    const auto slot = PlayPanel::GetInstance()->cardslot;
    const auto flags = TaskDate::GetInstance()->IsHaveDaoJuTips();
    // A flag list of three entries or fewer has no entry 3, which counts as the tip not having
    // been seen. The size test must stay in front of the access.
    if (slot && slot->GetGameObject()->ActiveSelf() && (flags.Count() <= 3 || !flags[3])) tips->CardSlotTips2();
}

// ---- Flips ----

namespace {

// An empty waste pile gives false, so a wild card revealed then is played like one over an
// ordinary card.
bool WasteTopIsWild() {
    Card* top = CardCtrl::GetInstance()->currentCard.Get();
    return top && CardCtrl::IsWildCard(*top);
}

}  // namespace

// Takes one of three ways: a tip-over for cards off the table, an immediate face change for the
// pre-deal pose, or a timed full turn. The two timed ways return at once and finish in later
// frames, so a caller must not expect the new face yet.
void CardAnimCtrl::FlipCardAnim(Card* card, float duraingTime, float startTime, bool isStartLevel) {
    if (!card || card->type == CardType::AddNCard || card->type == CardType::OpenCard) return;
    card->cardState = CardState::filping;
    eng::Ref<Card> ref(card);
    eng::Ref<CardAnimCtrl> self(this);
    // Decided once at the call. A card that changes its field while the flip waits or runs still
    // finishes the way it began.
    const bool onTable = card->tokenFactor == TokenFactor::Covered || card->tokenFactor == TokenFactor::Free;

    auto faceChange = [ref] {
        // FlipCard must come first, because the lines below read faceUp as the side that shows
        // after the turn.
        CardCtrl::GetInstance()->FlipCard(*ref);
        if (ref->type == CardType::RandomCard && ref->RandomCardType == RandomCardType::AddNCard && ref->addNNumsImage) {
            Model* model = Model::GetInstance();
            const bool up = ref->faceUp == 1;
            ref->addNNumsImage->GetGameObject()->SetActive(up);
            // The rank is part of the sprite name, so a card of rank 3 asks for the sprite ending
            // in +3. The names must match the panel's sprites exactly.
            if (up) ref->addNNumsImage->sprite = model->GetPlayPanelSprite("特殊玩法-加牌+" + std::to_string(ref->rank));
            if (ref->cardBg) ref->cardBg->sprite = model->GetPlayPanelSprite(up ? "特殊玩法-加牌牌底-new2+2px" : "随机牌");
        }
    };

    if (!onTable) {
        // Stock, waste and ball cards tip over in 0.3 s whatever the duration.
        auto flipped = std::make_shared<bool>(false);
        // Read at the call and not at the start of the motion, so a rotation set during the start
        // delay is overwritten by the first step.
        const eng::Quaternion from = card->GetTransform()->LocalRotation();
        StartRoutine(cardanim::Over(
            startTime, 0.3f, [ref] { return static_cast<bool>(ref); },
            [ref, flipped, faceChange, from](float u) {
                eng::Transform* t = ref->GetTransform();
                if (u < 0.5f) {
                    t->SetLocalRotation(eng::Quaternion::Slerp(from, eng::Quaternion::Euler({20, 90, 10}), u * 2));
                } else {
                    // Many frames fall into the second half. The shared flag lets the face change
                    // in the first of them only, as each further change would turn it back.
                    if (!*flipped) {
                        *flipped = true;
                        faceChange();
                        t->SetLocalScale({1, 1, 1});
                    }
                    t->SetLocalRotation(
                        eng::Quaternion::Slerp(eng::Quaternion::Euler({20, 90, 10}), eng::Quaternion::Identity(), u * 2 - 1));
                }
            },
            [ref] { ref->cardState = CardState::none; }));
        return;
    }

    auto edgeOn = [ref, faceChange] {
        MyGameManager* flow = MyGameManager::GetInstance();
        if (ref->frame) {
            // The frame belongs to free cards only. During the deal it stays hidden even on those.
            const bool show = ref->tokenFactor == TokenFactor::Free && flow->gameState != GameState::Licensing;
            ref->frame->GetGameObject()->SetActive(show);
        }
        faceChange();
    };
    auto end = [ref, self, isStartLevel] {
        // Cleared before AfterTableFlip, which may play this very card. Clearing it afterwards
        // could wipe out the state that the play has just set.
        ref->cardState = CardState::none;
        if (!self) return;
        self->AfterTableFlip(ref.Get(), isStartLevel);
    };

    // Both times must be zero. A zero duration with a delay still goes through the routine below.
    if (duraingTime <= 0 && startTime <= 0) {
        // The pre-deal pose: the face changes at once and nothing is counted.
        edgeOn();
        end();
        return;
    }
    const eng::Quaternion from = card->GetTransform()->LocalRotation();
    auto flipped = std::make_shared<bool>(false);
    StartRoutine(cardanim::Over(
        startTime, duraingTime, [ref] { return static_cast<bool>(ref); },
        [ref, from, flipped, edgeOn](float u) {
            // A full turn about the vertical axis; the face changes edge-on.
            if (u >= 0.5f && !*flipped) {
                *flipped = true;
                edgeOn();
            }
            // At the end 0 stands in for 360, so the card lands exactly on the rotation it had and
            // no rounding error builds up over repeated flips.
            ref->GetTransform()->SetLocalRotation(AddEuler(from, {0, u >= 1 ? 0.f : 360.f * u, 0}));
        },
        end));
}

// Counts down the start flips during the deal. In play it sends a newly revealed wild or add-N
// card off by itself.
void CardAnimCtrl::AfterTableFlip(Card* card, bool isStartLevel) {
    MyGameManager* flow = MyGameManager::GetInstance();
    if (isStartLevel && flow->gameState == GameState::Licensing) {
        if (--flipCardCount == 0) {
            EndOfDeal();
            // EndOfDeal may already have turned the state to Gaming. Without this return the last
            // card would pass the Licensing test below and could start a play of its own beside
            // the first draw.
            return;
        }
    }
    if (!card || card->faceUp != 1 || card->tokenFactor != TokenFactor::Free) return;
    CardCtrl* cardCtrl = CardCtrl::GetInstance();
    if (flow->gameState == GameState::Licensing) return;
    if (card->type == CardType::WildCard) {
        // Only one wild card is played at a time, and a plain one also waits for cards in flight.
        // The end of a jump calls RemoveRandomAddNWild when the landed card is wild, which gives
        // waiting cards another chance.
        if (isJumping || isDoubleWildCarding) return;
        // Over a wild waste top the card is not played directly; the choice goes to
        // RemoveRandomAddNWild.
        if (!WasteTopIsWild()) {
            removingWildCard.Add(card->ID);
            cardCtrl->RemoveCard(card, false);
            isDoubleWildCarding = true;
        } else {
            cardCtrl->RemoveRandomAddNWild();
        }
    } else if (card->type == CardType::RandomCard && card->RandomCardType == RandomCardType::AddNCard) {
        // An add-N card does not care what lies on the waste pile. It only holds back while
        // another addition is being animated.
        if (!isAddCardTweening) cardCtrl->RemoveCard(card, false);
    } else if (card->type == CardType::RandomCard && card->RandomCardType == RandomCardType::WildCard) {
        if (isDoubleWildCarding) return;
        if (!WasteTopIsWild()) {
            cardCtrl->RemoveCard(card, false);
            isDoubleWildCarding = true;
            removingWildCard.Add(card->ID);
        } else {
            cardCtrl->RemoveRandomAddNWild();
        }
    }
}

}  // namespace game

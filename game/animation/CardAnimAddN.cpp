// Cards entering the stock during play: an add-N card pulsing at the board
// centre while its new cards fly into the stock one after another (and the
// tap that hurries it), the +3/+5 booster cards rising from below, the stock
// layout every stock change ends with, and the slide of the out-of-cards
// button panel.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/CardAnimTween.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/PropCtrl.h"
#include "game/services/ANAManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// Start of a sprite name; the number of cards still to come is added to it, so two to come looks
// up the name ending in "+2".
constexpr const char* kAddNBadge = "特殊玩法-加牌+";

// A card drawn above the board while it flies (its own layer at order 3), or
// back on the board's layer.
void SetCardLayer(Card& card, int order) {
    for (const auto& r : card.GetGameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true))
        if (r) r->sortingOrder = order;
}

// The add-N card's badge: the cards still to come after this one, hidden at none.
void ShowAddNBadge(Card& card, int toCome) {
    if (!card.addNNumsImage) return;
    if (toCome > 0) {
        card.addNNumsImage->GetGameObject()->SetActive(true);
        card.addNNumsImage->sprite = Model::GetInstance()->GetPlayPanelSprite(kAddNBadge + std::to_string(toCome));
    } else {
        card.addNNumsImage->GetGameObject()->SetActive(false);
    }
}

// The add-N card comes to rest out of sight once it has given its cards.
void AddNCleanUp(const eng::Ref<Card>& card) {
    // The card can be destroyed while its closing tweens run.
    if (!card) return;
    SetCardLayer(*card, 0);
    eng::Transform* t = card->GetTransform();
    if (PlayPanel* panel = PlayPanel::GetInstance(); panel->propRemoveField)
        t->SetParent(panel->propRemoveField->GetTransform(), true);
    if (card->cardBg) card->cardBg->color = eng::Color::White();
    // Undoes what the closing animation left behind: a transparent background, scale 0 and a half
    // turn. The position is reset after the change of parent, so it is the origin of the new
    // field.
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(eng::Quaternion::Identity());
    t->SetLocalPosition({0, 0, 0});
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    anim->EndIsCardTweening();
    CardCtrl::GetInstance()->IsHaveTwoRandomWildCard();
}

eng::Tween FadeBg(const eng::Ref<Card>& card, float to, float duration) {
    eng::Ref<eng::SpriteRenderer> bg = card->cardBg;
    // Without a background a plain timer of the same length stands in, so a clean-up hung on
    // OnComplete still runs at the right time.
    if (!bg) return eng::Tweens::Timer(duration);
    return eng::Tweens::To(
        bg, [bg] { return bg->color.a; }, [bg](float a) { bg->color.a = a; }, to, duration, "color.a");
}

}  // namespace

// Slides each stock card from where it is to the slot of its list index, in half the given time:
// 0.6 moves the cards for 0.3 s. It does nothing in the Account state.
void CardAnimCtrl::HandCardAnim(float time) {
    if (MyGameManager::GetInstance()->gameState == GameState::Account) return;
    Model* model = Model::GetInstance();
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::Transform* field = panel->handCardField ? panel->handCardField->GetTransform() : nullptr;
    Card* wasteTop = CardCtrl::GetInstance()->currentCard.Get();
    // A newer layout takes over the cards an older one still moves.
    const int generation = ++handCardLayoutGeneration;
    eng::Ref<CardAnimCtrl> self(this);
    for (int i = 0; i < model->handCardList.Count(); ++i) {
        eng::Ref<Card> card = model->handCardList[i];
        if (!card || card.Get() == wasteTop) continue;
        const std::string& tag = card->GetGameObject()->Tag();
        // A skipped card still uses up its index, so its slot stays empty and the others do not
        // close up.
        if (tag == "AwardHandCard" || tag == "RemoveCard" || tag == "DontFixHandCard") continue;
        eng::Transform* t = card->GetTransform();
        // Must come before the local position is read, because both ends of the slide are in the
        // field's space.
        if (field && t->Parent() != field) t->SetParent(field, true);
        const eng::Vector3 from = t->LocalPosition();
        const eng::Vector3 to = StockSlot(i);
        StartRoutine(cardanim::Over(
            0, time * 0.5f,
            [card, self, generation] {
                // The number was captured when this layout began. Once a later call raises the
                // shared one, the condition fails and this slide gives way; it also fails if the
                // card has left the stock meanwhile.
                return card && self && self->handCardLayoutGeneration == generation &&
                       card->tokenFactor == TokenFactor::Stock;
            },
            [card, from, to](float u) {
                // The default ease: out-quad.
                const float e = 1 - (1 - u) * (1 - u);
                // Fast at first, then slowing: halfway through the time the card has covered 0.75
                // of the way.
                card->GetTransform()->SetLocalPosition(from + (to - from) * e);
            },
            nullptr));
    }
    // Index 0 ends on top of the pile.
    for (int i = 0; i < model->handCardList.Count(); ++i)
        if (const auto& card = model->handCardList[i]) card->GetTransform()->SetAsFirstSibling();
}

// Each index lies 15 units further left, up to index 19 at -285; later cards share that place,
// which bounds the width of the pile.
eng::Vector3 CardAnimCtrl::StockSlot(int index) {
    return {std::max(-15.f * static_cast<float>(index), -285.f), 0, 0};
}

// ---- Add-N ----

void CardAnimCtrl::AddNCardAnim(Card* card) {
    if (!card) return;
    const int n = card->rank;
    // The card and its remaining count are kept in members so that AddCardSpeedUp can carry on
    // from whatever has been given so far.
    currentAddNCard = card;
    addNTimes = n;
    isAddCardTweening = true;
    isAddCardTweenEnding = false;
    ++isAddCardCount;
    SetCardLayer(*card, 3);

    eng::Ref<Card> ref(card);
    eng::Ref<CardAnimCtrl> self(this);
    eng::Transform* t = card->GetTransform();
    addCardS = eng::Tweens::NewSequence();
    // KillAddCardTweens finds tweens by this id. Those started later inside callbacks are not part
    // of the sequence, so they are given the id themselves.
    addCardS.SetId("AddNCardAnim").SetTarget(ref);
    addCardS.Insert(0, eng::Tweens::Rotate(t, {0, 0, 0}, 0.6f));
    addCardS.Insert(0, eng::Tweens::Scale(t, 1.3f, 0.6f));
    addCardS.Insert(0, eng::Tweens::Move(t, {0, 0, 0}, 0.6f));
    // The first new card starts as the card arrives.
    addCardS.InsertCallback(0.6f, [self, ref] {
        if (self && ref) self->AddCardToHandCardAnim(ref.Get(), self->addNTimes);
    });
    // One pulse of 0.26 s per card given.
    if (n > 0) addCardS.Insert(0.6f, eng::Tweens::Scale(t, 1.6f, 0.13f).SetLoops(2 * n, eng::LoopType::Yoyo));
    // For n = 3 the pulses run from 0.6 to 1.38 s, and the card is put away at about 1.88 s.
    addCardS.InsertCallback(0.6f + 0.26f * static_cast<float>(std::max(n, 0)), [self, ref] {
        if (!self || !ref) return;
        FadeBg(ref, 0, 0.5f).SetId("AddNCardAnim");
        eng::Tweens::Scale(ref->GetTransform(), 0.f, 0.5f).SetEase(eng::Ease::InSine).SetId("AddNCardAnim");
        self->isAddCardTweenEnding = true;
        // The fade, shrink and turn last 0.5 s each and run together; the clean-up hangs on the
        // turn alone.
        eng::Tweens::Rotate(ref->GetTransform(), {0, 0, -180}, 0.5f, eng::RotateMode::FastBeyond360)
            .SetEase(eng::Ease::Linear)
            .SetId("AddNCardAnim")
            .OnComplete([ref] { AddNCleanUp(ref); });
    });
}

void CardAnimCtrl::AddCardToHandCardAnim(Card* addCard, int leftTime) {
    // Ends the chain when no cards are left, or when a tap has handed the rest to the fast
    // version. The test is on addNTimes; leftTime is just passed along.
    if (!addCard || addNTimes <= 0 || isAddCardSpeedUp) return;
    StartAddedCard(addCard, addNTimes, leftTime, true);
    // Lowered after the start, so the card being started is still counted in the number passed on.
    --addNTimes;
}

// One new stock card from the add-N card: `toCome` counts it and those after it.
void CardAnimCtrl::StartAddedCard(Card* addCard, int toCome, int leftTime, bool chain) {
    // Opened for each flying card and closed by EndIsAddCarding when that card lands.
    isAddCarding = true;
    ++isAddHandCardCount;
    // For three cards the badge shows 2, then 1, then is hidden.
    ShowAddNBadge(*addCard, toCome - 1);
    ANAManager::GetInstance()->PlayNativeAddNCardAudio(toCome - 1);

    Model* model = Model::GetInstance();
    PlayPanel* panel = PlayPanel::GetInstance();
    Card* added = model->GenerateHandCard(CardType::NormalCard, 0, 0, 0, 0);
    eng::Transform* t = added->GetTransform();
    if (panel->handCardField) t->SetParent(panel->handCardField->GetTransform(), true);
    // The world origin is also where the add-N card is sent, so the new card appears to come out
    // of it.
    t->SetPosition({0, 0, 0});
    // It joins the stock only when it lands.
    model->handCardList.Remove(eng::Ref<Card>(added));
    t->SetAsLastSibling();
    SetCardLayer(*added, 3);

    eng::Ref<Card> ref(added);
    eng::Ref<Card> source(addCard);
    eng::Ref<CardAnimCtrl> self(this);
    // Local x 0 is the slot of index 0, the place this card takes on landing. The slide lasts 0.9
    // s, as long as the two turns below; the rise and fall take 0.76 s.
    eng::Tweens::LocalMoveX(t, 0, 0.9f).SetId("AddCardToHandCard").SetTarget(ref);
    const float y = t->LocalPosition().y;
    eng::Tweens::LocalMoveY(t, y + 400, 0.26f)
        .SetId("AddCardToHandCard")
        .SetTarget(ref)
        .OnComplete([ref, source, self, leftTime, chain] {
            if (!ref) return;
            eng::Tweens::LocalMoveY(ref->GetTransform(), 0, 0.5f).SetId("AddCardToHandCard").SetTarget(ref);
            // The next card starts when this one reaches its peak, 0.26 s after its start, which
            // matches the length of one pulse of the add-N card.
            if (chain && self && source) self->AddCardToHandCardAnim(source.Get(), leftTime - 1);
        });
    eng::Sequence spin = eng::Tweens::NewSequence();
    spin.SetId("AddCardToHandCard").SetTarget(ref);
    spin.Append(eng::Tweens::Rotate(t, {0, 0, -180}, 0.3f, eng::RotateMode::FastBeyond360));
    // The turn stops a degree short of full; the landing step then sets the rotation to upright.
    spin.Append(eng::Tweens::Rotate(t, {0, 0, -359}, 0.6f, eng::RotateMode::FastBeyond360));
    spin.OnComplete([ref, self] {
        if (!ref || !self) return;
        // Inserted before the layout call, so that the layout counts it: the new card takes slot 0
        // and each older one moves on by one.
        Model::GetInstance()->handCardList.Insert(0, ref);
        self->HandCardAnim(0.6f);
        ref->GetTransform()->SetRotation(eng::Quaternion::Identity());
        ref->rotate = 0;
        PropCtrl::GetInstance()->isAddCard = false;
        // Back to the board's layer now that it no longer flies above the other cards.
        SetCardLayer(*ref, 0);
        self->EndIsAddCarding();
    });
}

// Takes over a running add-N animation. Cards already in the air finish their own flight, while
// those not yet started go to the faster sequence.
void CardAnimCtrl::AddCardSpeedUp() {
    if (!currentAddNCard) return;
    EndIsCardTweening();
    // Stops the old sequence, with its pulses and closing callback, from working on the card
    // alongside the new one.
    addCardS.Pause();
    // Set before the fast version starts, so that a normal card still rising cannot chain another
    // one and give a card twice.
    isAddCardSpeedUp = true;
    AddNCardAnimSpeedUp(currentAddNCard.Get(), 0.7f);
}

void CardAnimCtrl::AddNCardAnimSpeedUp(Card* card, float duration) {
    if (!card) return;
    isAddCardTweening = true;
    ++isAddCardCount;
    // More cards get a longer move: rank 3 with 0.7 gives (0.15 + 0.5) * 0.7 = 0.455 s.
    const float T = (static_cast<float>(card->rank) * 0.05f + 0.5f) * duration;
    // Shared, because the update callback outlives this call and must keep adding to the same
    // number.
    auto timer = std::make_shared<float>(0.f);
    eng::Ref<Card> ref(card);
    eng::Ref<CardAnimCtrl> self(this);
    eng::Transform* t = card->GetTransform();

    addCardS = eng::Tweens::NewSequence();
    addCardS.SetTarget(ref);
    addCardS.Append(eng::Tweens::Move(t, {0, 0, 0}, T).OnUpdate([self, ref, timer] {
        if (!self || !ref) return;
        *timer += eng::Time::DeltaTime();
        // The first card starts after 0.15 s. Each start takes 0.05 s back off the timer, so the
        // next follows about 0.05 s later, with at most one per frame.
        if (*timer > 0.15f && self->addNTimes > 0) {
            self->AddCardToHandCardAnimSpeedUp(ref.Get(), self->addNTimes);
            --self->addNTimes;
            *timer -= 0.05f;
        }
    }));
    // Slow frames may leave cards unstarted when the move ends: they all start now.
    addCardS.AppendCallback([self, ref] {
        if (!self || !ref) return;
        while (self->addNTimes > 0) {
            self->AddCardToHandCardAnimSpeedUp(ref.Get(), self->addNTimes);
            --self->addNTimes;
        }
    });
    addCardS.Insert(0, eng::Tweens::Rotate(t, {0, 0, 0}, T));
    // A card still on its way to the centre first grows to 1.3 and fades after that. One whose x
    // is already 0 fades at once, while the remaining cards are given out.
    if (t->Position().x != 0) {
        addCardS.Insert(0, eng::Tweens::Scale(t, 1.3f, T).OnComplete([self, ref] {
            if (!self || !ref) return;
            self->isAddCardTweenEnding = true;
            FadeBg(ref, 0, 0.5f).SetEase(eng::Ease::Linear).OnComplete([ref] { AddNCleanUp(ref); });
            eng::Tweens::Scale(ref->GetTransform(), 0.f, 0.5f).SetEase(eng::Ease::Linear);
        }));
    } else {
        FadeBg(ref, 0, T).SetEase(eng::Ease::Linear).OnComplete([ref] { AddNCleanUp(ref); });
        eng::Tweens::Scale(t, 0.f, 0.5f).SetEase(eng::Ease::Linear);
    }
}

void CardAnimCtrl::AddCardToHandCardAnimSpeedUp(Card* addCard, int times) {
    if (!addCard || times <= 0) return;
    // Chaining is off, as the timer and the final loop decide when the next card starts and lower
    // addNTimes themselves.
    StartAddedCard(addCard, times, 0, false);
}

// ---- The +3/+5 boosters ----

void CardAnimCtrl::AddCardToHandCardAnim2(Card* card, int /*cardSum*/, float time) {
    if (!card) return;
    IsAdd5proping = true;
    // Several booster cards can rise at once; the flag stays up until the last of them has brought
    // this count back to 0.
    ++IsAdd5propingCount;
    eng::Ref<Card> ref(card);
    eng::Ref<CardAnimCtrl> self(this);
    eng::Transform* t = card->GetTransform();
    eng::Tweens::LocalMoveY(t, t->LocalPosition().y + 300, time).SetId("AddCardToHandCardAnim2").SetTarget(ref);
    eng::Tweens::LocalRotate(t, {0, 0, 0}, time)
        .SetId("AddCardToHandCardAnim2")
        .SetTarget(ref)
        .OnComplete([ref, self] {
            // From here on HandCardAnim no longer passes over the card because of its tag.
            if (ref) ref->GetGameObject()->SetTag("Card");
            // Counted down even if the card itself is gone, or the flag would stay up.
            if (self && --self->IsAdd5propingCount <= 0) self->IsAdd5proping = false;
        });
}

void CardAnimCtrl::AddCardBtnAnim(eng::GameObject* propPanel, int eventCode) {
    // Code 2 slides the panel to -400 and code 1 back to 0; other codes are ignored.
    if (!propPanel || (eventCode != 1 && eventCode != 2)) return;
    eng::Tweens::LocalMoveY(propPanel->GetTransform(), eventCode == 2 ? -400.f : 0.f, 0.5f);
}

void CardAnimCtrl::KillAddCardTweens() {
    // Killed through its handle, because the sequence of the fast version carries no id.
    addCardS.Kill();
    eng::Tweens::Kill("AddNCardAnim");
    eng::Tweens::Kill("AddCardToHandCard");
    eng::Tweens::Kill("AddCardToHandCardAnim2");
    // Reset directly here instead of waiting for the cards to count down.
    IsAdd5proping = false;
    IsAdd5propingCount = 0;
    // Makes the slides of a layout still running give way, as a new layout would, but without
    // starting one.
    ++handCardLayoutGeneration;
}

}  // namespace game

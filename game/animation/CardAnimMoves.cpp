// The moves onto the waste pile: a played card's jump, the rope partner's
// slide and the stock draw. The model
// has changed when each starts; each end hands back to play.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/CardAnimTween.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Rope.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/TipsPanel.h"

namespace game {

namespace {

// Null when the panel has no waste field. The jumps then take their own start as the target, and
// SettleOnWaste leaves the parent alone.
eng::Transform* WasteArea() {
    PlayPanel* panel = PlayPanel::GetInstance();
    return panel->removeField ? panel->removeField->GetTransform() : nullptr;
}

// Where a card flies while it leaves the board: the waste area, or the play
// screen itself while an undo runs.
eng::Transform* FlightParent() {
    PlayPanel* panel = PlayPanel::GetInstance();
    if (CardCtrl::GetInstance()->isRevoking) return panel->GetTransform();
    return WasteArea();
}

// Must follow the raising of the card, otherwise the card would be drawn over its rope.
void RopeOnTop(Card& card) {
    if (card.cordLock && card.cordLock->rope) card.cordLock->rope->GetTransform()->SetAsLastSibling();
}

// The card comes to rest as the top card of the waste pile.
void SettleOnWaste(Card& card) {
    eng::Transform* t = card.GetTransform();
    t->SetLocalRotation(eng::Quaternion::Identity());
    // The parent is changed without keeping the world position, and the zero that follows is
    // measured in the waste area. Set before the change of parent, it would refer to the old one.
    if (eng::Transform* waste = WasteArea()) t->SetParent(waste, false);
    t->SetLocalPosition({0, 0, 0});
    t->SetAsLastSibling();
}

bool IsWildKind(const Card& c) { return CardCtrl::IsWildCard(c); }

}  // namespace

// A played card leaves its field for the flight layer, on top, counted as jumping.
eng::Transform* CardAnimCtrl::BeginJump(Card& card) {
    card.cardState = CardState::removing;
    card.isJumping = true;
    isJumping = true;
    // A count beside the flag, because jumps can overlap. Each BeginJump needs one EndIsJumping at
    // the end of its flight, as both jumps below do.
    ++isJumpingCardCount;
    eng::Transform* t = card.GetTransform();
    if (eng::Transform* parent = FlightParent()) t->SetParent(parent, true);
    t->SetAsLastSibling();
    RopeOnTop(card);
    return t;
}

// The played card flies in an arc to the waste pile while it spins upright. Its end settles it and
// then starts what follows: waiting wild or add-N cards, the tip for an empty stock and the rope
// partner.
void CardAnimCtrl::GetCardAnim(Card* card) {
    if (!card) return;
    eng::Transform* t = BeginJump(*card);
    // Add-N and wild cards leave both Flip and its stack as they are; other cards reset the value
    // and push a zero.
    if (card->type != CardType::AddNCard && card->type != CardType::WildCard) {
        PlayPanel* panel = PlayPanel::GetInstance();
        panel->Flip = 0;
        panel->FlipStack.push(0);
    }
    t->SetLocalScale({1, 1, 1});

    eng::Transform* waste = WasteArea();
    const eng::Vector3 from = t->Position();
    const eng::Vector3 to = waste ? waste->Position() : from;
    // Cards left of the waste spin by a negative turn, the others by a positive one. Taking the
    // tilt off makes the end upright: a card tilted 15 on the left spins -375, and 15 - 375 is
    // -360.
    const float spin = (from.x < to.x ? -360.f : 360.f) - card->rotate;
    const float startZ = card->rotate;
    eng::Ref<Card> ref(card);
    eng::Ref<CardAnimCtrl> self(this);
    // The spin (0.4 s) runs inside the jump (0.5 s).
    StartRoutine(cardanim::Over(
        0, 0.5f, [ref] { return static_cast<bool>(ref); },
        [ref, from, to, spin, startZ](float u) {
            eng::Transform* x = ref->GetTransform();
            // A parabola on top of the straight path: 0 at both ends, 4.125 at a quarter and its
            // peak of 5.5 halfway.
            const float h = 5.5f * 4 * u * (1 - u);
            x->SetPosition({from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * u + h, from.z});
            const float s = std::min(1.f, u / 0.8f);
            x->SetLocalEulerAngles({0, 0, startZ + spin * s});
        },
        [ref, self] {
            // The jump is closed before anything below can start another one, so the next
            // BeginJump counts from a finished state.
            if (self) self->EndIsJumping();
            InterfaceCtrl::GetInstance()->Move();
            PlayPanel::GetInstance()->ShowRevokeBtn();
            ref->cardState = CardState::none;
            ref->isJumping = false;
            const bool wild = IsWildKind(*ref);
            if (wild && self) self->EndIsDoubleWildCarding(ref.Get());
            // Settling makes this card the last sibling, so it has to happen before the partner
            // starts. Done later, it would put this card above the partner in flight.
            SettleOnWaste(*ref);
            CardCtrl* cardCtrl = CardCtrl::GetInstance();
            if (wild) cardCtrl->RemoveRandomAddNWild();
            if (Model::GetInstance()->handCardList.Empty()) TipsPanel::GetInstance()->CheckAdd5Tips();
            if (ref->cordLock) {
                Card* partner = ref->cordLock->OtherCard();
                // The partner may have left the table by now; the test keeps it from being removed
                // a second time.
                if (partner && Model::GetInstance()->tableCard.Contains(eng::Ref<Card>(partner)))
                    cardCtrl->RemovePairCard(partner);
            }
        }));
}

// The partner's slide is straight, without arc or spin, and takes 0.3 s. It ends the pair: the
// rope is hidden and no further partner is looked for.
void CardAnimCtrl::GetCardPairAnim(Card* card) {
    if (!card) return;
    eng::Transform* t = BeginJump(*card);
    t->SetLocalScale({1, 1, 1});
    eng::Transform* waste = WasteArea();
    const eng::Vector3 from = t->Position();
    const eng::Vector3 to = waste ? waste->Position() : from;
    // World rotation, unlike the local angle of the played card's jump, so the card turns upright
    // on the screen whatever its parent's rotation.
    const eng::Quaternion fromR = t->Rotation();
    eng::Ref<Card> ref(card);
    eng::Ref<CardAnimCtrl> self(this);
    StartRoutine(cardanim::Over(
        0, 0.3f, [ref] { return static_cast<bool>(ref); },
        [ref, from, to, fromR](float u) {
            eng::Transform* x = ref->GetTransform();
            x->SetPosition({from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * u, from.z});
            x->SetRotation(eng::Quaternion::Slerp(fromR, eng::Quaternion::Identity(), u));
        },
        [ref, self] {
            if (self) self->EndIsJumping();
            InterfaceCtrl::GetInstance()->Move();
            PlayPanel::GetInstance()->ShowRevokeBtn();
            ref->cardState = CardState::none;
            ref->isJumping = false;
            if (IsWildKind(*ref) && self) self->EndIsDoubleWildCarding(ref.Get());
            SettleOnWaste(*ref);
            if (ref->cordLock && ref->cordLock->rope) ref->cordLock->rope->Hide();
        }));
}

// A draw is not counted as a jump but marked by isFlopingHandCard. The card turns its face halfway
// over, and play goes on only from the end callback.
void CardAnimCtrl::FlopCardAnim(Card* card) {
    if (!card) return;
    isFlopingHandCard = true;
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::Transform* t = card->GetTransform();
    if (panel->handCardFieldTop) t->SetParent(panel->handCardFieldTop->GetTransform(), true);
    eng::Transform* waste = WasteArea();
    const eng::Vector3 from = t->Position();
    const eng::Vector3 to = waste ? waste->Position() : from;
    const eng::Quaternion fromR = t->Rotation();
    const eng::Quaternion edge = eng::Quaternion::Euler({20, 90, 10});
    auto turned = std::make_shared<bool>(false);
    eng::Ref<Card> ref(card);
    eng::Ref<CardAnimCtrl> self(this);
    StartRoutine(cardanim::Over(
        0, 0.3f, [ref] { return static_cast<bool>(ref); },
        [ref, from, to, fromR, edge, turned](float u) {
            eng::Transform* x = ref->GetTransform();
            // A hop of 0.2 above the waste's height and back while x slides over.
            const float hop = u < 0.5f ? u * 2 : 2 - u * 2;
            // At the halfway point the height is the waste's plus 0.2, then it falls back to the
            // starting height. SettleOnWaste sets the final place.
            const float y = from.y + (to.y + 0.2f - from.y) * hop;
            x->SetPosition({from.x + (to.x - from.x) * u, y, from.z});
            if (u < 0.5f) {
                x->SetRotation(eng::Quaternion::Slerp(fromR, edge, u * 2));
            } else {
                if (!*turned) {
                    *turned = true;
                    CardCtrl::GetInstance()->FlipCard(*ref);
                    x->SetLocalScale({1, 1, 1});
                }
                x->SetRotation(eng::Quaternion::Slerp(edge, eng::Quaternion::Identity(), u * 2 - 1));
            }
        },
        [ref, self, turned] {
            // On a slow frame the slide can end without a step in its second half. The face is
            // then turned here, so a drawn card does not land with the wrong side up.
            if (!*turned) CardCtrl::GetInstance()->FlipCard(*ref);
            SettleOnWaste(*ref);
            if (!self) return;
            // The remaining stock is laid out again only now that the drawn card has left it for
            // the waste area.
            self->HandCardAnim(0.6f);
            self->isFlopingHandCard = false;
            PlayPanel::GetInstance()->ShowRevokeBtn();
            // Comes after the flag is cleared, so a waiting wild or add-N card finds the draw
            // finished.
            CardCtrl::GetInstance()->RemoveRandomAddNWild();
            // The sweep begins once the sweeper card lies on the waste pile.
            if (ref->type == CardType::SweeperCard) self->CardSweeperUseAnim();
            if (Model::GetInstance()->handCardList.Empty()) TipsPanel::GetInstance()->CheckAdd5Tips();
        }));
}

}  // namespace game

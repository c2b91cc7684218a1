/*
 * Turns pointer input into card moves and fertile-field page turns. On a tap, Update collects the
 * colliders under the pointer, cuts short running animations and hands the hits to CardChoose,
 * which picks the top card and passes it through Choose to CardCtrl. Click reaches the same Choose
 * from a card's own pointer event, so both routes share the stock rule and the wait for a flipping
 * card. The swipe is a small state machine on fingerTouchState that Update advances each frame
 * while control is allowed.
 */
#include "game/play/input/RayDemo.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/core/Ctrl.h"
#include "game/farm/FertileFieldPanel.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/SetPanel.h"

namespace game {

namespace {

// Climbs from the collider through its parents to the nearest Card, since the collider may sit on
// a child object. Null when the root is passed without finding one.
Card* CardOf(const eng::Collider2D& collider) {
    for (eng::Transform* t = collider.GetTransform(); t; t = t->Parent())
        if (auto c = t->GetGameObject()->GetComponent<Card>()) return c.Get();
    return nullptr;
}

// The first queued automatic card is turning over: taps wait for it.
bool QueueFrontFlipping() {
    const auto& queue = CardAnimCtrl::GetInstance()->AddNWildRemoveSortIDList;
    if (queue.Empty()) return false;
    Card* c = Model::GetInstance()->GetCardById(queue[0]);
    return c && c->cardState == CardState::filping;
}

// A tap on any stock card plays the front one of the hand list, whichever the pointer met. The
// card must not be null; both callers check that.
void Choose(Card* card) {
    Model* model = Model::GetInstance();
    if (card->tokenFactor == TokenFactor::Stock && !model->handCardList.Empty() && model->handCardList[0])
        card = model->handCardList[0].Get();
    CardCtrl::GetInstance()->ChangeChooseCard(card);
}

}  // namespace

void RayDemo::Start() {
    // A swipe must cover 15 percent of the screen width, so 162 pixels on a width of 1080. The
    // width is read once, here.
    fingerActionSensitivity = 0.15f * static_cast<float>(eng::Screen::Width());
    fingerBeginX = fingerCurrentX = fingerSegmentX = 0;
    fingerTouchState = FINGER_STATE_NULL;
}

void RayDemo::Update() {
    if (!Ctrl::GetInstance()->Control()) return;
    MyGameManager* flow = MyGameManager::GetInstance();
    if (eng::Input::PointerDown() && flow->gameState == GameState::Gaming && !SetPanel::isOnSettingPanel) {
        // Cleared before the camera test, so that without a camera CardChoose finds no hits rather
        // than those of an earlier tap.
        hit.clear();
        eng::Camera* camera = eng::Camera::Main();
        if (camera) {
            eng::Vector2 p = eng::Input::PointerPosition();
            eng::Vector3 w = camera->ScreenToWorldPoint({p.x, p.y, 0});
            hit = eng::Physics2D::OverlapPointAll({w.x, w.y});
        }
        CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
        // The deal is sped up at most once, and not in its ending phase. This and the paint finish
        // come before CardChoose, so the move is offered after both.
        if (anim->isAddCardTweening && !anim->isAddCardTweenEnding && !anim->isAddCardSpeedUp) anim->AddCardSpeedUp();
        if (anim->isPainting) anim->EndBrushAnimRightNow();
        CardChoose();
    }
    // The fertile-field swipe is followed only while its panel is open with
    // nothing over it; a touch turns at most one page.
    auto ui = MyUIManager::GetInstance();
    FertileFieldPanel* field = eng::GameObject::FindObjectOfType<FertileFieldPanel>(true).Get();
    if (!field || !field->isActiving || (ui && ui->panelState != 0)) {
        fingerTouchState = FINGER_STATE_NULL;
        return;
    }
    if (eng::Input::PointerDown() && fingerTouchState == FINGER_STATE_NULL) {
        fingerTouchState = FINGER_STATE_TOUCH;
        fingerBeginX = eng::Input::PointerPosition().x;
    }
    if (fingerTouchState == FINGER_STATE_TOUCH) {
        fingerCurrentX = eng::Input::PointerPosition().x;
        fingerSegmentX = fingerCurrentX - fingerBeginX;
        // At a threshold of 162, a drag from x 300 to 500 gives 200 and turns to the previous map;
        // a drag the other way turns to the next. The ADD state then blocks further turns until
        // the pointer is released.
        if (std::abs(fingerSegmentX) > fingerActionSensitivity) {
            fingerTouchState = FINGER_STATE_ADD;
            if (fingerSegmentX > 0) field->PreMapBtnClick();
            else field->NextMapBtnClick();
        }
    }
    // Comes after the distance test, so movement in the release frame still counts.
    if (eng::Input::PointerUp()) fingerTouchState = FINGER_STATE_NULL;
}

void RayDemo::CardChoose() {
    if (hit.empty()) return;
    if (QueueFrontFlipping()) return;
    nowColliderCard = GetMaxCardIdByRay(hit);
    if (!nowColliderCard) return;
    Choose(nowColliderCard.Get());
}

// The first tagged hit sets the card to beat, and the second pass replaces it only on a strictly
// greater sibling index: 4, 9, 9 gives the first 9.
Card* RayDemo::GetMaxCardIdByRay(const std::vector<eng::Ref<eng::Collider2D>>& hits) {
    tempCard.Reset();
    for (const auto& h : hits)
        if (h && h->GetGameObject()->Tag() == cardColliderTag) {
            tempCard = CardOf(*h);
            break;
        }
    if (!tempCard) return nullptr;
    for (const auto& h : hits) {
        if (!h || h->GetGameObject()->Tag() != cardColliderTag) continue;
        Card* c = CardOf(*h);
        if (c && c->GetTransform()->SiblingIndex() > tempCard->GetTransform()->SiblingIndex()) tempCard = c;
    }
    return tempCard.Get();
}

void Click::OnPointerDown(eng::PointerEventData& /*e*/) {
    if (MyGameManager::GetInstance()->gameState != GameState::Gaming || SetPanel::isOnSettingPanel) return;
    if (QueueFrontFlipping() || !card) return;
    Choose(card.Get());
}

}  // namespace game

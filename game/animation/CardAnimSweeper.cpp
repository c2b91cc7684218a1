// The card sweeper booster's drop: the sweeper card falls spinning from above
// the screen, turns over and slides into the stock; the booster chain then
// goes on to the card slot or the first draw.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/PropCtrl.h"
#include "game/services/ANAManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/Light.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// Brings the sweeper card into play as one timed routine: two seconds of falling, one of settling,
// one of turning and sliding into the stock. The tweens run by themselves and the routine's waits
// are matched to their lengths, so a changed duration needs its wait changed too. After each wait
// the routine checks that the controller, the card and the HUD are still there before it goes on.
// The helpers in between choose the stock place and the table cards that a later sweep may take.
constexpr float kCanvasHeight = 1080.f;

bool HudOpen() { return PlayPanel::GetInstance()->isActiving; }

// The face turns over as the spin passes 90 and 270 degrees; the back is
// shaded by the angle.
eng::Tween::Callback FaceSwap(eng::Ref<Card> card) {
    // The previous angle lives on the heap, shared by the copies of the callback, so a crossing is
    // noticed once. Going from 80 to 100 flips the card, from 100 to 120 does not, and from 260 to
    // 280 flips it again.
    auto last = std::make_shared<float>(0.f);
    return [card, last] {
        if (!card || !card->cardContianer) return;
        const float y = card->cardContianer->GetTransform()->EulerAngles().y;
        const float prev = *last;
        if ((prev < 90 && y > 90) || (prev >= 90 && prev < 270 && y > 270)) CardCtrl::GetInstance()->FlipCard(*card);
        *last = y;
        if (card->cardBg) {
            // Flat to the viewer gives 1 and edge-on gives 0.7; at 60 degrees the cosine is 0.5
            // and the shade 0.85.
            const float g = 0.7f + 0.3f * std::fabs(std::cos(y * 3.14159265f / 180.f));
            card->cardBg->color = {g, g, g, 1};
        }
    };
}

}  // namespace

int CardAnimCtrl::SweeperStockIndex(bool firstUse, int stockCount) {
    // A short stock takes the card at its end on the first use.
    if (firstUse) return std::min(5, std::max(0, stockCount - 1));
    // Later uses land in the middle of the stock: with 20 cards the range is 5 to 14.25, so the
    // index is 5 to 14. For very small stocks the bounds cross, and the clamp then keeps the
    // result between 0 and the last index.
    const float r = eng::Random::Range(static_cast<float>(stockCount) * 0.25f, static_cast<float>(stockCount - 1) * 0.75f);
    return std::clamp(static_cast<int>(r), 0, std::max(0, stockCount - 1));
}

eng::List<eng::Ref<Card>> CardAnimCtrl::GetCardSweeperCanRemoveList(const eng::List<eng::Ref<Card>>& aimList) {
    auto open = [](const Card& c) { return c.tokenFactor == TokenFactor::Free && !c.isLock && !c.isHide; };
    eng::List<eng::Ref<Card>> out;
    for (const auto& c : aimList) {
        if (!c || !open(*c)) continue;
        // Two cards tied by a cord go together or stay together: if the partner is locked, hidden
        // or not free, this card is skipped too.
        if (c->cordLock) {
            Card* partner = c->cordLock->OtherCard();
            if (!partner || !open(*partner)) continue;
        }
        out.Add(c);
    }
    // Left to right, and top to bottom where x is equal. CardSweeperTableCardAnim sends the cards
    // off in this order.
    out.Sort([](const eng::Ref<Card>& a, const eng::Ref<Card>& b) {
        const eng::Vector3 pa = a->GetTransform()->LocalPosition(), pb = b->GetTransform()->LocalPosition();
        if (pa.x != pb.x) return pa.x < pb.x;
        return pa.y > pb.y;
    });
    return out;
}

const eng::List<eng::Ref<Card>>& CardAnimCtrl::SweeperAimList() {
    Model* model = Model::GetInstance();
    // In ladder mode a sweep reaches just the list in play. An index out of range or an empty
    // entry falls back to the whole table. The result refers to the model's own list, so a caller
    // that changes the table must copy it first.
    if (LevelManager::getinstance()->levelModel == LevelModel::Ladder) {
        const int id = InterfaceCtrl::GetInstance()->currentListID;
        if (id >= 0 && id < model->board.Count() && model->board[id]) return *model->board[id];
    }
    return model->tableCard;
}

void CardAnimCtrl::CardSweeperDownAnim() { StartRoutine(CardSweeperDown()); }

eng::Routine CardAnimCtrl::CardSweeperDown() {
    Model* model = Model::GetInstance();
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::Ref<CardAnimCtrl> self(this);
    eng::Ref<Card> card(model->GenerateHandCard(CardType::SweeperCard, 100, 1, 13, 0));
    card->SetFaceUp(1);
    model->ShowCardUI(*card);
    eng::Transform* t = card->GetTransform();
    if (model->cardPoolObj) t->SetParent(model->cardPoolObj->GetTransform(), true);
    // Half the canvas height plus 218 is 758, which the factor 0.01 turns into 7.58 world units.
    t->SetPosition({0, (kCanvasHeight * 0.5f + 218) * 0.01f, 0});
    t->SetLocalScale({2, 2, 1});

    eng::Sequence drop = eng::Tweens::NewSequence();
    drop.SetTarget(card);
    // Three full turns in the two seconds of the fall, with FaceSwap changing the face on the way.
    drop.Insert(0, eng::Tweens::LocalRotate(t, {0, 1080, 0}, 2.f, eng::RotateMode::LocalAxisAdd).OnUpdate(FaceSwap(card)));
    drop.Insert(0, eng::Tweens::LocalMoveY(t, -30, 2.f));
    drop.Insert(2, eng::Tweens::LocalMoveY(t, 0, 1.f).SetEase(eng::Ease::Linear));
    for (int k = 0; k < 5; ++k)
        drop.InsertCallback(0.25f * static_cast<float>(k), [] { AudioManager::PlaySweeperCardRotateAudio(); });
    ANAManager::GetInstance()->PlayDaoJuAudio(0);

    // The card leaves with the level: each step first checks the HUD is still open.
    auto gone = [card] {
        if (HudOpen()) return false;
        if (!card) return true;
        Model* m = Model::GetInstance();
        m->handCardList.Remove(card);
        m->fieldCard.Remove(card);
        m->DeleteCard(card.Get());
        return true;
    };

    co_await eng::Seconds(2);
    if (!self || !card || gone()) co_return;
    if (card->cardContianer) {
        // The light stays in the card for the sweep.
        eng::Ref<Light> light;
        if (sweeperLight) {
            eng::Ref<eng::GameObject> copy = eng::Instantiate(sweeperLight, card->cardContianer.Get(), false);
            copy->SetActive(true);
            copy->GetTransform()->SetLocalPosition({0, 0, 0});
            light = copy->GetComponent<Light>();
        }
        if (light) light->SpeewerLight(1);
    }

    co_await eng::Seconds(1);
    if (!self || !card || gone()) co_return;
    // Into the stock at its drawn place.
    const int index = SweeperStockIndex(isFristUseCardSweeper, model->handCardList.Count());
    // Taken out first so the card cannot stand in the stock twice. That can shorten the list after
    // the index was chosen, hence the second bound: with 4 cards including this one the index is
    // 3, and it is then added behind the remaining 3.
    model->handCardList.Remove(card);
    model->handCardList.Insert(std::min(index, model->handCardList.Count()), card);
    if (panel->handCardField) {
        eng::Transform* field = panel->handCardField->GetTransform();
        t->SetParent(field, true);
        // Children run opposite to the list: stock index 0 is the last child. With 20 children,
        // index 5 becomes child 14.
        t->SetSiblingIndex(std::max(0, field->ChildCount() - 1 - index));
    }
    card->GetGameObject()->SetTag("DontFixHandCard");
    eng::Sequence turn = eng::Tweens::NewSequence();
    turn.SetTarget(card);
    // The face changes at the end of the first quarter turn, when the card is edge-on, and the
    // second tween completes the half turn.
    turn.Append(eng::Tweens::LocalRotate(t, {10, 90, 10}, 0.5f, eng::RotateMode::LocalAxisAdd)
                    .SetEase(eng::Ease::Linear)
                    .OnComplete([card] {
                        if (card) CardCtrl::GetInstance()->FlipCard(*card);
                    }));
    turn.Append(eng::Tweens::LocalRotate(t, {0, 180, 0}, 0.5f).SetEase(eng::Ease::Linear));
    eng::Tweens::LocalMoveY(t, 0, 1.f).SetEase(eng::Ease::Linear).SetTarget(card);
    eng::Tweens::LocalMoveX(t, StockSlot(index).x, 1.f).SetEase(eng::Ease::OutBack).SetTarget(card);
    eng::Tweens::Scale(t, {1, 1, 1}, 1.f).SetTarget(card);
    HandCardAnim(0.6f);

    co_await eng::Seconds(0.5);
    if (!self || !card || gone()) co_return;

    // The two half-second waits together cover the one-second turn and slide; splitting them lets
    // a closed HUD be noticed halfway.
    co_await eng::Seconds(0.5);
    if (!self || !card || gone()) co_return;
    card->GetGameObject()->SetTag("Untagged");
    LevelManager* levels = LevelManager::getinstance();
    // This booster is marked as done before the chain goes on. The first draw is started by the
    // method's name in a string, so renaming that method means changing the string as well.
    levels->isUseDaoJu[0] = false;
    if (levels->isUseDaoJu[2])
        PropCtrl::GetInstance()->UseCardSlot();
    else
        Invoke("FlipFristHandCard", 0.5f);
}

}  // namespace game

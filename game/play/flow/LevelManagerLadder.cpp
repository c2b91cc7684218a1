// Ladder levels: the board lists are played one after another. The active
// list's ladder cards are counted; collecting the last one slides the board
// on to the next list, and an undo may slide it back.
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/ANAManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// Takes a ladder level through its board lists, with currentListID as the shared position and
// ladderList as what is left to collect. CheckLadderCount refills ladderList and the counter.
// CheckLadderPass moves forward once ladderList is empty and CheckLadderLevelBack returns after an
// undo; both slide the panel and count again. The pass check relies on ladderLastLevelCount, which
// the deal sets.
constexpr const char* kLadderCount = "梯子-计数";

CardList* BoardListAt(int i) {
    Model* model = Model::GetInstance();
    return i >= 0 && i < model->board.Count() ? model->board[i] : nullptr;
}

bool HasCards(int i) {
    const CardList* list = BoardListAt(i);
    return list && !list->Empty();
}

eng::SpriteRenderer* PictureOf(eng::GameObject* go) { return go ? go->GetComponent<eng::SpriteRenderer>().Get() : nullptr; }

void FadePicture(eng::SpriteRenderer* r, float alpha, float time) {
    if (!r) return;
    // The fade starts from the picture's present alpha and leaves its other colour channels alone.
    eng::Tweens::To(
        r, [r] { return r->color.a; },
        [r](float a) {
            eng::Color c = r->color;
            c.a = a;
            r->color = c;
        },
        alpha, time, "color.a");
}

}  // namespace

void LevelManager::SetLadderCounter(int n) {
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::SpriteAtlas* atlas = Model::GetInstance()->atlasPlayPanelUI.Get();
    const std::string name = kLadderCount + std::to_string(n);
    if (!panel->ladderCount || !atlas || !atlas->Has(name)) return;
    panel->ladderCount->sprite = atlas->GetSprite(name);
    // Sprites are one pixel per board unit: scale 1 is the native size.
    panel->ladderCount->GetTransform()->SetLocalScale({1, 1, 1});
}

// For a list number outside the board, ladderList ends up empty and the counter keeps its picture.
void LevelManager::CheckLadderCount(int listNum) {
    ladderList.Clear();
    const CardList* list = BoardListAt(listNum);
    if (!list) return;
    for (const auto& c : *list) {
        if (!c || !c->isLadder || ladderList.Contains(c) || c->tokenFactor < TokenFactor::Covered) continue;
        ladderList.Add(c);
        // The counter is set after each added card, so three ladder cards show 1, 2 and finally 3.
        // A list without any leaves the old number standing.
        SetLadderCounter(ladderList.Count());
    }
}

void LevelManager::CheckLadderPass() {
    if (levelModel != LevelModel::Ladder) return;
    // Stored before the early return, so the flag is up to date even while the slide has to wait.
    isPassLadder = ladderList.Empty();
    // A running booster, award or jump calls again when it ends.
    if (MyGameManager::GetInstance()->isTweening() || CardAnimCtrl::GetInstance()->isJumping) return;
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // The last list has no successor: with ladderLastLevelCount 3 and currentListID 2, both sides
    // are 3 and the board stays.
    if (isPassLadder && ladderLastLevelCount != layout->currentListID + 1) {
        layout->currentListID += 1;
        if (!HasCards(layout->currentListID)) return;
        layout->LadderPanelMove(1);
        PlayPanel::GetInstance()->PlayLeavesPS();
        CheckLadderCount(layout->currentListID);
        ANAManager::GetInstance()->PlayUnlockAudio();
    }
    // After a slide ladderList already holds the new list's cards, so this tells whether that list
    // is empty, not the one just finished.
    ObjAnimCtrl::GetInstance()->LadderBgGetOut(ladderList.Empty());
}

void LevelManager::CheckLadderLevelBack(Card* card) {
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // List 0 has nothing before it, and an empty previous list is not returned to.
    if (layout->currentListID == 0 || !HasCards(layout->currentListID - 1)) return;
    // An add-N card does not step back, so the board stays on the active list.
    if (card && card->type == CardType::AddNCard) return;
    layout->LadderPanelMove(-1);
    layout->currentListID -= 1;
    // The count must follow the change of currentListID, or it would refill ladderList from the
    // list just left.
    CheckLadderCount(layout->currentListID);
    ObjAnimCtrl::GetInstance()->LadderBgGetIn();
}

void LevelManager::LadderHide(bool b) {
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::GameObject* parts[3] = {panel->ladderBg.Get(), panel->ladderCount ? panel->ladderCount->GetGameObject() : nullptr,
                                 panel->ladderPassImage.Get()};
    if (b) {
        for (eng::GameObject* go : parts) {
            if (!go) continue;
            go->SetActive(true);
            if (eng::SpriteRenderer* r = PictureOf(go)) {
                // A fade still running from an earlier LadderHide(false) would go on lowering the
                // alpha after the colour is reset.
                eng::Tweens::KillTarget(r);
                r->color = eng::Color::White();
            }
        }
        return;
    }
    FadePicture(PictureOf(parts[0]), 0, 1);
    FadePicture(PictureOf(parts[1]), 0, 1);
    // The callback runs a second later, so it holds references and tests each one again before
    // hiding it.
    eng::Ref<eng::GameObject> bg(parts[0]), count(parts[1]), pass(parts[2]);
    auto hide = [bg, count, pass] {
        for (const auto* go : {&bg, &count, &pass})
            if (*go) (*go)->SetActive(false);
    };
    eng::SpriteRenderer* passPicture = PictureOf(parts[2]);
    if (!passPicture) {
        // With no pass picture there is no fade to wait for, so a timer of the same length hides
        // the parts.
        eng::Tweens::Timer(1).OnComplete(hide);
        return;
    }
    eng::Tweens::To(
        passPicture, [passPicture] { return passPicture->color.a; },
        [passPicture](float a) {
            eng::Color c = passPicture->color;
            c.a = a;
            passPicture->color = c;
        },
        0.f, 1.f, "color.a")
        .OnComplete(hide);
}

void LevelManager::LadderClear() {
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    layout->currentListID = 0;
    ObjAnimCtrl::GetInstance()->LadderBgGetIn();
}

}  // namespace game

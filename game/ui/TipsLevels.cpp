// The scripted tips of levels 1 to 4, the card hint arrows of levels 1 and 2,
// the entry dialog's hint line and the wild-button hint.
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/play/board/Card.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/TipsPanel.h"

namespace game {

namespace {

int CurLevel() { return LevelManager::getinstance()->currentLevel; }

// A level is won once the level after it is open.
bool Won(int level) {
    // Levels count from 1 and the list from 0, so marks[level] is the entry of the following
    // level: Won(1) reads the second entry. A level of -1 or one past the list counts as not won.
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return level >= 0 && level < marks.Count() && marks[level] >= 0;
}

// While the undo tip is running, other tips are held back; index 6, the undo tip itself, is let
// through.
bool UndoTipRuns(const TipsPanel& t) { return t.isRevoking && t.tipsIndex != 6; }

}  // namespace

void TipsPanel::TipsActive() {
    if (UndoTipRuns(*this)) return;
    isTips = true;
    const int level = CurLevel();
    if (level >= 1 && level <= 3) {
        TipsCardOFF();
        TipsON();
    } else if (level == 4) {
        auto streak = LevelManager::getinstance()->streakBonus;
        // On level 4 the tip waits until the streak list holds exactly four suits, and is skipped
        // once it has been completed.
        if (streak && streak->hitsSuitList && streak->hitsSuitList->Count() == 4 && !isTipsIndex4Complete) {
            CardAnimCtrl::GetInstance()->WildCardBtnAnim();
            TipsON();
        }
    }
}

void TipsPanel::TipsON() {
    MyGameManager* flow = MyGameManager::GetInstance();
    if (!isTips || flow->gameState == GameState::Licensing || UndoTipRuns(*this)) return;
    // The undo tip goes before the level tips. Cancelling every pending call first keeps a
    // scheduled level tip from appearing over it.
    if (tipsIndex == 6 && !isRevokeTipsOn) {
        CancelInvoke();
        TipsInstructionsON();
        return;
    }
    const int level = CurLevel();
    auto resetArrow = [this] {
        // An earlier tip may have left the arrow turned.
        if (tipsArrow) tipsArrow->GetTransform()->SetLocalEulerAngles({0, 0, 0});
    };
    if (level == 4) {
        tipsIndex = isTipsIndex4Complete ? 5 : 4;
        CancelInvoke("TipsInstructionsON");
        if (tipsIndex == 5) {
            resetArrow();
            CancelInvoke();
            if (ShowTipAt(5, "TipsON")) TipsInstructionsON();
        } else {
            CancelInvoke();
            if (ShowTipAt(4, "TipsON")) InvokeTipsInstructionsON(0.5f);
        }
        flow->gameState = GameState::Tips;
    } else if (level == 3) {
        CancelInvoke();
        Invoke("TipsCardON", 2);
        // The flag is set when tip 3 is really displayed, so a later call does not show it again.
        if (!is3levelTipsOn && ShowTipAt(3, "TipsON")) {
            resetArrow();
            CancelInvoke();
            InvokeTipsInstructionsON(0.5f);
        }
    } else if (level == 2 && !Model::GetInstance()->tableCard.Empty()) {
        Model* model = Model::GetInstance();
        // The check has to run before the next line, which reads the list of playable cards.
        model->CheckCanRemoveCard(CardCtrl::GetInstance()->currentCard.Get(), false);
        const bool playable = !CardAnimCtrl::GetInstance()->CanRemoveCardList.Empty();
        // The flip tip makes sense when no table card can be played and the hand still has a card
        // to turn. Otherwise, or if it was shown before, the index goes to -1, meaning no tip.
        if (TaskDate::GetInstance()->IsFlopTips() || playable || model->handCardList.Empty()) tipsIndex = -1;
        else FlopTips();
        CancelInvoke("TipsInstructionsON");
        CancelInvoke("TipsCardON");
        CancelInvoke("WildCardTips");
        // Cancelled just above and started afresh, so the card arrows wait a full 2 seconds from
        // the latest call.
        Invoke("TipsCardON", 2);
    }
}

void TipsPanel::FlopTips() {
    if (!ShowTipAt(1, "FlopTips")) return;
    TipsInstructionsON();
    // Saved before the arrow is made, so the tip counts as shown even if the early return below is
    // taken.
    TaskDate::GetInstance()->IsFlopTips(true);
    Model* model = Model::GetInstance();
    PlayPanel* hud = PlayPanel::GetInstance();
    if (!arrow || model->handCardList.Empty() || !model->handCardList[0]) return;
    eng::Transform* first = model->handCardList[0]->GetTransform();
    eng::Transform* under = hud->GetTransform();
    auto hint = eng::Instantiate(arrow, under);
    hint->SetActive(true);
    const eng::Vector3 at = first->Position();
    // World units: a first hand card at (3, 1) gets its arrow at (2.95, 3), above it.
    hint->GetTransform()->SetPosition({at.x - 0.05f, at.y + 2.0f, at.z});
    hint->GetTransform()->SetLocalEulerAngles({0, 0, 270});
    if (auto sprite = hint->GetComponent<eng::SpriteRenderer>()) {
        sprite->color.a = 0;
        // The hint can be destroyed while the fade is running, so both callbacks test the sprite
        // before touching it.
        eng::Tweens::To(hint, [sprite] { return sprite ? sprite->color.a : 0.f; },
                        [sprite](float a) { if (sprite) sprite->color.a = a; }, 1.f, 0.5f);
    }
    // Registered so that ClearTipsFrame can find and destroy it later.
    tips.Add(hint);
    if (preTipsFrame) {
        auto frame = eng::Instantiate(preTipsFrame, under);
        frame->SetActive(true);
        frame->GetTransform()->SetPosition(at);
        frame->GetTransform()->SetLocalEulerAngles({0, 0, 270});
        if (auto sprite = frame->GetComponent<eng::SpriteRenderer>()) {
            sprite->color.a = 0;
            eng::Tweens::To(frame, [sprite] { return sprite ? sprite->color.a : 0.f; },
                            [sprite](float a) { if (sprite) sprite->color.a = a; }, 1.f, 1.f)
                .SetLoops(-1, eng::LoopType::Yoyo);
        }
        tips.Add(frame);
    }
}

void TipsPanel::TipsCardON() {
    const int level = CurLevel();
    // The arrows serve levels 1 and 2 until they are won, and stay away while a tip is on screen.
    if ((level != 1 && level != 2) || Won(level) || isActiving || !arrow) return;
    Model* model = Model::GetInstance();
    model->CheckCanRemoveCard(CardCtrl::GetInstance()->currentCard.Get(), false);
    eng::Transform* under = PlayPanel::GetInstance()->GetTransform();
    for (const auto& card : CardAnimCtrl::GetInstance()->CanRemoveCardList) {
        if (!card) continue;
        auto hint = eng::Instantiate(arrow, under);
        hint->SetActive(true);
        eng::Transform* t = hint->GetTransform();
        // The arrows are children of the HUD, so the card's world position is converted into the
        // HUD's local space.
        const eng::Vector3 cardAt = under->InverseTransformPoint(card->GetTransform()->Position());
        const eng::Vector3 at{cardAt.x + 8, cardAt.y - 206, 0};
        t->SetLocalPosition(at);
        // Normally the arrow sits below the card and bobs vertically. If that spot is too low near
        // the middle of the screen, it goes to the card's left instead. A card at (0, -50) gives
        // (8, -256), so the arrow starts at (-170, -50) and swings to -200; a card at (0, 100)
        // keeps its arrow at (8, -106).
        if (at.y < -200 && at.x > -450 && at.x < 450) {
            t->SetLocalEulerAngles({0, 0, 0});
            t->SetLocalPosition({cardAt.x - 170, cardAt.y, 0});
            eng::Tweens::LocalMoveX(t, cardAt.x - 200, 0.5f).SetLoops(-1, eng::LoopType::Yoyo).SetTarget(hint);
        } else {
            eng::Tweens::LocalMoveY(t, at.y - 30, 0.5f).SetLoops(-1, eng::LoopType::Yoyo).SetTarget(hint);
        }
        tips.Add(hint);
    }
}

void TipsPanel::TipsCardOFF() {
    const int level = CurLevel();
    if (!isTips || level > 3 || level == -1) return;
    ClearTipsFrame();
    if ((level == 1 || level == 2) && !Won(level)) {
        // Clearing the hints restarts the 2 second wait, so the arrows return after a pause.
        CancelInvoke("TipsCardON");
        Invoke("TipsCardON", 2);
    }
}

void TipsPanel::ClearTipsFrame() {
    for (auto& t : tips)
        if (t) {
            // The hints' tweens can loop forever, so they are stopped before their object goes.
            eng::Tweens::KillTarget(t);
            eng::Destroy(t.Get());
        }
    tips.Clear();
}

void TipsPanel::CheckMainPanelTipsOn() {
    EntrancePanel* entry = EntrancePanel::GetInstance();
    if (!entry->mainPanelTips) return;
    static constexpr const char* kKeys[] = {"主页面提示1", "主页面提示2", "主页面提示3", "主页面提示4"};
    const int level = CurLevel();
    const bool hint = level >= 2 && level <= 5 && !Won(level);
    entry->mainPanelTips->GetGameObject()->SetActive(hint);
    // Levels 2 to 5 map to keys 0 to 3; level 3 takes the second one.
    if (hint)
        if (LocalizationManager* loc = LocalizationManager::GetInstance())
            entry->mainPanelTips->text = loc->GetValue(kKeys[level - 2]);
}

void TipsPanel::WildCardTips() {
    // Tip 4 has already started the same animation, so it is not started again while that tip is
    // up.
    if (MyGameManager::GetInstance()->gameState == GameState::Tips && tipsIndex == 4) return;
    const int level = CurLevel();
    if (level >= 1 && level <= 3 && !Won(level)) return;
    CardAnimCtrl::GetInstance()->WildCardTipsAnim();
}

}  // namespace game

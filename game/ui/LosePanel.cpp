// The lose screen: the board's clean-up, the coins of a map or fertile-field
// loss (credited and saved when decided; the count-ups only show them), the
// doubling while a x2 reward lasts, replay and the ways back.
#include "game/ui/LosePanel.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/FFLevel.h"
#include "game/farm/FFTip.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/Frame.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/Mirror.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/FirstPurPanel.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

// Every sprite under the object fades to alpha 0 in 1 s.
void FadeSprites(const eng::Ref<eng::GameObject>& go) {
    if (!go) return;
    for (auto& r : go->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        eng::Ref<eng::SpriteRenderer> ref(r);
        // An earlier tween on the same sprite is ended first, so that two of them do not set its
        // alpha in turn.
        eng::Tweens::KillTarget(ref);
        eng::Tweens::To(
            ref, [ref] { return ref->color.a; }, [ref](float a) { ref->color.a = a; }, 0.f, 1.f, "color.a");
    }
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Zero or negative amounts start nothing. The routine runs on the player object rather than on
// this screen, so the screen may close while the coins are still counting up.
void Credit(int count, float delay) {
    if (count <= 0) return;
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->StartRoutine(player->GetMoney(count, player->Money(), true, false, true, delay, false));
}

// May be null, so callers test it before use.
StreakBonus* Streak() { return LevelManager::getinstance()->streakBonus.Get(); }

}  // namespace

eng::Ref<LosePanel> LosePanel::instance;

// Looks in three places: the registered instance, the UI manager's panels, then a bare new object.
// The instance is tested again after the lookup, in case an Awake run in the meantime has
// registered one. A bare object has no UI attached, which is why the methods test their
// references.
LosePanel* LosePanel::GetInstance() {
    if (instance) return instance.Get();
    if (auto made = MyUIManager::GetInstance()->GetPanel<LosePanel>()) return made.Get();
    if (!instance) instance = eng::GameObject::Create("LosePanel")->AddComponent<LosePanel>();
    return instance.Get();
}

void LosePanel::Awake() {
    instance = this;
    if (!losePanel) losePanel = GetComponent<eng::PanelAnimation>();
}

void LosePanel::OnDestroy() {
    // A newer screen that has registered since keeps its place.
    if (instance == this) instance.Reset();
}

void LosePanel::VisitRefs(eng::RefVisitor& v) {
    v(losePanel);
    v(ccUI);
    v(lcUI);
    v(sumUI);
    v(challengeUI);
    v(lcRow);
    v(challengeRow);
    v(text_tryAgain);
    v(clearText);
    v(fertileFieldObj);
    v(tipsContainer);
    v(noFinishText);
    v(cheng2);
    v(bg);
    v(bgRt);
    v(winInfo);
    v(line);
    for (auto& t : tipsObj) v(t);
}

void LosePanel::ShowText(const eng::Ref<eng::Text>& ui, const std::string& text) {
    if (ui) ui->text = text;
}

// ---- the board ----

void LosePanel::LoseHideObject() {
    // Keeps the board from taking taps during the clean-up. The quit confirmation also calls this
    // method without ever showing the lose screen, so nothing here may rely on the screen being
    // open.
    SetPanel::isOnSettingPanel = true;
    ObjAnimCtrl::GetInstance()->BtnListAnim(0);
    // The booster cards in play and the waste below its top go back to the pool.
    Model* model = Model::GetInstance();
    CardCtrl* cards = CardCtrl::GetInstance();
    // Walks a copy, so that changes RecoveryCard may make to the model's list cannot upset the
    // loop.
    const auto boosters = model->propCard;
    for (const auto& card : boosters)
        if (card) model->RecoveryCard(card.Get());
    PlayPanel* hud = PlayPanel::GetInstance();
    if (hud->removeField) {
        auto* waste = hud->removeField->GetTransform();
        // The last child is the top card and stays. With five children, last is 4 and the loop
        // runs from 3 down to 0; going downwards, a card that leaves does not shift those still to
        // be visited. The current card is also kept if it lies deeper.
        const int last = waste->ChildCount() - 1;
        for (int i = last - 1; i >= 0; --i) {
            auto card = waste->GetChild(i)->GetGameObject()->GetComponent<Card>();
            if (card && card.Get() != cards->currentCard.Get()) model->RecoveryCard(card.Get());
        }
    }
    // On the board: bomb counters that did not go off, frames, mirrors and ice hide.
    for (auto& card : model->tableCard) {
        if (!card) continue;
        if (card->type == CardType::BoomCard) card->ShowTheBoomCtrl(false);
        if (card->frame) card->frame->GetGameObject()->SetActive(false);
        if (card->mirror) card->mirror->Show(false);
        if (card->ice && card->ice->icesObj) card->ice->icesObj->SetActive(false);
    }
    LevelManager* levels = LevelManager::getinstance();
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    switch (levels->levelModel) {
        case LevelModel::Roll:
            ObjAnimCtrl::GetInstance()->TreeShowOff();
            FadeSprites(layout->endPointImage);
            break;
        case LevelModel::RollLock:
            // With isLockNoMove set, the tree and the end point stay as they are; the big locks
            // and their clouds fade in either case.
            if (!layout->isLockNoMove) {
                ObjAnimCtrl::GetInstance()->TreeShowOff();
                FadeSprites(layout->endPointImage);
            }
            for (auto& lock : LockCtrl::GetInstance()->bigLocks) {
                if (!lock) continue;
                FadeSprites(lock->GetGameObject());
                FadeSprites(lock->cloud);
            }
            break;
        case LevelModel::Ladder:
            levels->LadderHide(false);
            break;
        default:
            break;
    }
    MyGameManager::GetInstance()->CheatValueHandle();
    TipsPanel::GetInstance()->ClearTipsFrame();
}

// ---- showing ----

void LosePanel::ShowLosePanel() {
    Model* model = Model::GetInstance();
    auto& flurry = PlayerInfo::GetInstance()->levelFlurry;
    // Taken before the screen opens, because LOSE_PANEL_ACTIVE runs the clean-up that returns
    // cards to the pool.
    flurry.left_hands = model->handCardList.Count();
    flurry.left_cards = model->tableCard.Count();
    LOSE_PANEL_ACTIVE(true);
}

// Showing fills in the texts and layout for the current mode, then cleans the board, sets the
// result to 0 and offers the gift and the booster pack. Hiding closes the booster offer too and
// ends in OutAnimComplete, directly or after the animation.
void LosePanel::LOSE_PANEL_ACTIVE(bool b) {
    auto mask = MyUIManager::GetInstance()->maskPanel();
    if (!b) {
        // Kept before the flag is cleared; both the animation and the direct call to
        // OutAnimComplete depend on it.
        const bool shown = isShowing;
        isShowing = false;
        // A screen that never showed is not animated out.
        setPanelActive(shown ? losePanel : eng::Ref<eng::PanelAnimation>(), false, panelID);
        if (mask) mask->MASK_PANEL_ACTIVE(false);
        if (auto* end = EndPropBuyPanel::Existing(); end && end->isShowing) end->PANEL_ACTIVE_Hide();
        // A screen that never showed (the quit's way to the map) has no hide animation to end.
        if (!losePanel || !shown) OutAnimComplete();
        return;
    }
    isShowing = true;
    // Only a fertile-field loss sets this again. On a farm loss it stays 0, and GetDoubleMoney
    // then doubles just the collected coins.
    lossCoins = 0;
    // Done once per screen object: the factor multiplies the current position and scale, so a
    // second pass would shrink them again.
    if (!scaled) {
        scaled = true;
        // Smaller on screens squarer than 16:9: 0.8 on 4:3.
        const float aspect = AspectP();
        if (aspect > 0 && bgRt) {
            // An AspectP of 0.5 gives 0.9 and 1 gives 0.8; larger values are capped at 1, so the
            // factor never drops below 0.8.
            const float k = 1.f - 0.2f * std::min(aspect, 1.f);
            bgRt->SetAnchoredPosition(bgRt->AnchoredPosition() * k);
            bgRt->SetLocalScale(bgRt->LocalScale() * k);
        }
        Show(challengeRow, false);
    }
    setPanelActive(losePanel, true, panelID);
    if (mask) mask->MASK_PANEL_ACTIVE(true);
    if (MyGameManager::GetInstance()->isFertileFieldMode) {
        SetFertileFieldWinText();
        FertileFieldMode();
    } else {
        SetWinText();
        NormalMode();
    }
    LoseHideObject();
    PlayerInfo::GetInstance()->levelFlurry.win = 0;
    LevelManager* levels = LevelManager::getinstance();
    levels->SameLevelLostGift();
    // The doubling mark starts at scale 0, out of sight, until GetDoubleMoney makes it pop up.
    if (cheng2) cheng2->SetLocalScale({0, 0, 0});
    // The booster pack offer's background of a loss.
    levels->TryShowGameEndIAP(1);
}

// Opens the same screen for a fertile-field challenge that was won with the level unfinished. The
// flag is set first; the quit confirmation reads it too, and reports the same code, -3.
void LosePanel::NoFinishChallengeWin() {
    FertileFieldCtrl::GetInstance()->isNoFinishChallengeWin = true;
    isShowing = true;
    lossCoins = 0;
    setPanelActive(losePanel, true, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(true);
    FertileFieldMode();
    LoseHideObject();
    PlayerInfo::GetInstance()->levelFlurry.win = -3;
    LevelManager* levels = LevelManager::getinstance();
    levels->SameLevelLostGift();
    if (cheng2) cheng2->SetLocalScale({0, 0, 0});
    SetFertileFieldWinText();
    levels->TryShowGameEndIAP(1);
}

void LosePanel::NormalMode() {
    if (bgRt) bgRt->SetSizeDelta({1158, 800});
    Show(lcRow, true);
    Show(text_tryAgain, true);
    Show(fertileFieldObj, false);
    if (winInfo) winInfo->SetAnchoredPosition({0, -369});
}

void LosePanel::SetWinText() {
    // A farm loss earns no level coins: that row reads 0 and the sum equals the collected coins.
    // Nothing is credited here; only a running double reward adds coins, 1.5 s later.
    StreakBonus* streak = Streak();
    const int collected = streak ? streak->collectMoney : 0;
    ccText = Model::numberHandle(std::to_string(collected));
    lcText = "0";
    sumText = ccText;
    ShowText(ccUI, ccText);
    ShowText(lcUI, lcText);
    ShowText(sumUI, sumText);
    if (TaskDate::GetInstance()->DoubleMoneyTimes() > 0) Invoke("GetDoubleMoney", 1.5f);
}

// Destroys the copied target icons and empties the list, so a later showing does not add to the
// old ones.
void LosePanel::ClearTargets() {
    for (auto& copy : tipsObj)
        if (copy) eng::Destroy(copy);
    tipsObj.clear();
}

void LosePanel::FertileFieldMode() {
    if (bgRt) bgRt->SetSizeDelta({1158, 860});
    Show(text_tryAgain, false);
    Show(fertileFieldObj, true);
    if (winInfo) winInfo->SetAnchoredPosition({0, -416});
    FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
    const bool met = ff->isChallengeComplete;
    // The rows swap with the result: a met challenge shows its reward and the clear text, an unmet
    // one shows the level coins and copies of its targets.
    Show(lcRow, !met);
    Show(tipsContainer, !met);
    Show(clearText, met);
    Show(challengeRow, met);
    noFinishKey = met ? "FertileField未收完牌" : "FertileField挑战未完成";
    if (noFinishText) noFinishText->Key(noFinishKey);
    ClearTargets();
    int targets = 0;
    if (!met) {
        for (const auto& tip : ff->challengeTipsList) {
            if (!tip) continue;
            // Counted before the container is tested, so the line gets its width even where no
            // icons can be placed.
            ++targets;
            if (!tipsContainer) continue;
            auto copy = eng::Instantiate(tip->GetGameObject(), tipsContainer.Get());
            copy->GetTransform()->SetLocalScale({1, 1, 0});
            tipsObj.push_back(copy);
        }
    }
    // An unmet challenge gets 110 per target plus 110: three targets give 440, none gives 110. A
    // met one has a fixed width of 500.
    if (line) line->SetSizeDelta(met ? eng::Vector2{500, 24} : eng::Vector2{targets * 110.f + 110.f, 24});
}

// Works out the coins of a fertile-field loss, shows them and credits them. Without a streak bonus
// it leaves texts and coins untouched.
void LosePanel::SetFertileFieldWinText() {
    StreakBonus* streak = Streak();
    if (!streak) return;
    const int collected = streak->collectMoney;
    const bool cardsLeft = !Model::GetInstance()->tableCard.Empty();
    const bool met = FertileFieldCtrl::GetInstance()->isChallengeComplete;
    // Level coins are given only for an empty board. With cards left they are 0, and the stored
    // levelCpMoney is cleared to match.
    const int level = cardsLeft ? 0 : streak->SetLevelCompleteMoneyLose();
    if (cardsLeft) streak->levelCpMoney = 0;
    int coins = level;
    ccText = Model::numberHandle(std::to_string(collected));
    lcText = Model::numberHandle(std::to_string(level));
    if (met) {
        const int challenge = streak->SetChallengeMoneyLose();
        challengeMoneyText = Model::numberHandle(std::to_string(challenge));
        coins += challenge;
    }
    // Shows the collected coins too, but only the loss's own coins are credited below. With 200
    // collected, 100 for the level and 50 for the challenge, the sum reads 350 while coins and
    // lossCoins are 150.
    sumText = Model::numberHandle(std::to_string(coins + collected));
    ShowText(ccUI, ccText);
    ShowText(lcUI, lcText);
    ShowText(challengeUI, challengeMoneyText);
    ShowText(sumUI, sumText);
    lossCoins = coins;
    const bool doubling = TaskDate::GetInstance()->DoubleMoneyTimes() > 0;
    // Credited and saved now; the HUD counts up after the delay.
    if (met) {
        Credit(coins, 1.5f);
        if (doubling) Invoke("GetDoubleMoney", 2.5f);
    } else if (cardsLeft) {
        // An unmet challenge with cards left has earned 0 coins, so there is nothing to credit and
        // the doubling comes 1 s sooner than in the other cases.
        if (doubling) Invoke("GetDoubleMoney", 1.5f);
    } else {
        Credit(coins, 0);
        if (doubling) Invoke("GetDoubleMoney", 2.5f);
    }
}

// Invoked by name after a delay while a double reward lasts. With 200 collected and 150 from this
// loss, the total becomes 2 * 350 = 700 and the second 350 is credited here. It relies on
// lossCoins, so that has to be set before the delay ends.
void LosePanel::GetDoubleMoney() {
    StreakBonus* streak = Streak();
    const int collected = streak ? streak->collectMoney : 0;
    // The doubled total is what is credited in all: the collected coins and
    // this loss's own coins once more.
    const int total = 2 * (collected + lossCoins);
    sumText = Model::numberHandle(std::to_string(total));
    if (sumUI) StartRoutine(WinPanel::StartNumberAnim(sumUI, collected, total, collected));
    Credit(collected + lossCoins, 0);
    if (cheng2) eng::Tweens::Scale(cheng2.Get(), 1.2f, 1.f).SetEase(eng::Ease::OutBack, 5.f);
}

// ---- leaving ----

void LosePanel::ReplayBtnBtnClick() {
    MyGameManager* flow = MyGameManager::GetInstance();
    LevelManager* levels = LevelManager::getinstance();
    if (flow->isFertileFieldMode) {
        // The fertile field goes back to its map first; the current level then loads itself again
        // 1 s later.
        EndFF_level();
        if (auto ffLevel = FertileFieldCtrl::GetInstance()->currentFFLevel) ffLevel->Invoke("LoadLevel", 1.f);
        return;
    }
    levels->endLevelOperation = EndLevelOperation::Retry;
    EventQueue::EventOnBackMain(-1);
    // Copied now because the queued step runs later, when the managers may already hold other
    // values.
    const bool challenge = flow->isChallenge;
    const int level = levels->currentLevel;
    eng::Ref<Level> button = levels->chooseLevel;
    // Added behind the steps that EventOnBackMain queues. It reopens the challenge, else the level
    // button that was chosen, else the entry dialog by level number.
    EventQueue::AddLast([challenge, level, button] {
        if (challenge) MyGameManager::GetInstance()->ChallengeLevelBtnClick();
        else if (button) button->LoadLevel();
        else EntrancePanel::OpenForLevel(level);
    });
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(true);
    FirstPurPanel::toMapTimes += 1;
    flow->TurnGameState(GameState::Selecting);
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
    // Comes last because its end calls Dequeue, at once or after the animation, and by then the
    // replay step must be in the queue.
    LOSE_PANEL_ACTIVE(false);
}

void LosePanel::ToMapBtnClick() {
    MyGameManager* flow = MyGameManager::GetInstance();
    if (flow->isFertileFieldMode) {
        EndFF_level();
        return;
    }
    LevelManager::getinstance()->endLevelOperation = EndLevelOperation::ToMap;
    EventQueue::EventOnBackMain(0);
    // With steps waiting only the HUD is hidden and the queue leads on; with none, the UI manager
    // goes back to the map directly.
    if (EventQueue::EventCount() > 0) PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
    else MyUIManager::GetInstance()->BACK_TO_MAP();
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(true);
    FirstPurPanel::toMapTimes += 1;
    // When the quit confirmation invoked this, the screen was never shown, so the hide ends at
    // once and the queue starts within this call.
    LOSE_PANEL_ACTIVE(false);
    flow->TurnGameState(GameState::Selecting);
}

// Used by replay and the map button, and invoked by name from the quit confirmation. Unlike the
// farm's way back, it queues no events and does not turn on the input blocker.
void LosePanel::EndFF_level() {
    MyUIManager::GetInstance()->BACK_TO_MAP();
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
    LOSE_PANEL_ACTIVE(false);
}

void LosePanel::OutAnimComplete() {
    ++hideEnds;
    // The target copies go only now, so they stay visible while the screen animates out.
    if (MyGameManager::GetInstance()->isFertileFieldMode) ClearTargets();
    EventQueue::Dequeue();
    // The queue's first step releases the input blocker; an empty queue releases it here.
    if (EventQueue::EventCount() == 0 && TopCanvas::Instance) TopCanvas::Instance->ActiveMask(false);
}

// Hides just the panel and marks the way to the map; unlike LOSE_PANEL_ACTIVE(false), it leaves
// the dim layer and the booster offer as they are.
void LosePanel::BACK_TO_MAP() {
    isShowing = false;
    setPanelActive(losePanel, false, panelID);
    LevelManager::getinstance()->endLevelOperation = EndLevelOperation::ToMap;
}

void LosePanel::REPLAY_CLICK() { PlayPanel::GetInstance()->REPLAY_CLICK(); }

}  // namespace game

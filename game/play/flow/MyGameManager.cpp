/*
 * Drives a level's outcome and the screens around it. TurnGameState stores a state and runs its
 * screen reaction; JudgeIsWin tests for the win, moves the state to Account, values the leftover
 * stock and schedules its sweep. The challenge and fertile-field flags are shared by these steps
 * and redirect them: a fertile-field win leaves the main progress alone, and a challenge win opens
 * no next level. Later steps are often started by name through Invoke, so those names must match
 * the registered methods. The remaining code handles resuming the app, the three-star hunt, the
 * scene reload and the back key.
 */
#include "game/play/flow/MyGameManager.h"
#include "game/events/PurchaseGoldSucceedPanel.h"

#include "game/collections/AlbumCtrl.h"
#include "game/events/GoldGuidePanel.h"
#include "game/events/MissionPanel.h"
#include "game/events/PassPanel.h"
#include "game/events/PassTipsPanel.h"
#include "game/play/map/Level.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/configs.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/AdjustManager.h"
#include "game/shop/ADManager.h"
#include "game/events/GiftCodePanel.h"
#include "game/ui/EndPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/BoomPanel.h"
#include "game/ui/LockLosePanel.h"
#include "game/services/FaceBookPanel.h"
#include "game/services/MailPanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PanelState.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ScoreProgressBar.h"
#include "game/ui/WinPanel.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/DelayManager.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/farm/CropManager.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/rules/BallBasket.h"
#include "game/ui/FlowPanels.h"
#include "game/core/data/Date.h"
#include "game/events/GiftCodePanel.h"
#include "game/farm/BarnPanel.h"
#include "game/farm/Harvest2Panel.h"
#include "game/services/AudioManager.h"
#include "game/services/LoadTimeTest.h"
#include "game/shop/ADManager.h"
#include "engine/tween/Tweens.h"
#include "game/ui/SetPanel.h"

namespace game {

eng::Ref<MyGameManager> MyGameManager::instance;

MyGameManager* MyGameManager::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("MyGameManager")->AddComponent<MyGameManager>();
    return instance.Get();
}

// The newest controller to wake becomes the registered one. OnDestroy therefore clears the
// reference only if it still points to the object being destroyed, so an older controller that
// goes late does not unregister its successor.
void MyGameManager::Awake() { instance = this; }

void MyGameManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

void MyGameManager::CancelGiftCodeRequest() {
    // The routine is stopped before the request is aborted, so it cannot wake up and treat the
    // abort as an answer. With no request running, the call ends after resetting the handle.
    StopRoutine(giftCodeRoutine);
    giftCodeRoutine = {};
    if (!giftCodeRequest) return;
    giftCodeRequest->Abort();
    giftCodeRequest.reset();
}

bool MyGameManager::isTweening() const {
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    return anim->isSweepering || anim->isAwardCarding || anim->isAddCarding;
}

void MyGameManager::Update() {
    if (eng::Input::KeyDown(eng::Key::Escape)) {
        // While Ctrl refuses control the key press is dropped, and that frame also skips the
        // steering step below.
        if (!Ctrl::GetInstance()->Control()) return;
        BackBtn();
    }
    // The steering values are refreshed on every fifth frame, not on each one.
    if (eng::App::Current().time.frameCount % 5 == 0) CheatValueHandle();
}

namespace {

// The dim layer's image goes on while a level loads and its dialog waits.
void ShowMaskImage() {
    if (auto mask = MyUIManager::GetInstance()->maskPanel(); mask && mask->maskImage) mask->maskImage->SetActive(true);
}

}  // namespace

void MyGameManager::TurnGameState(GameState s) {
    // The state is stored before the reaction runs, so code called from the cases below already
    // sees the new state. Without a UI manager or main panel, the map reactions are skipped.
    gameState = s;
    auto ui = MyUIManager::GetInstance();
    MainPanel* map = ui ? ui->mainPanel.Get() : nullptr;
    ObjAnimCtrl* objAnim = ObjAnimCtrl::GetInstance();
    switch (s) {
        case GameState::Selecting:
            if (map) map->OnSelecting();
            // The map's idle attraction starts when no music plays.
            if (!AudioManager::IsBgPlaying()) objAnim->Invoke("LevelAttractAnim", 3.f);
            break;
        case GameState::Loading:
            if (map) {
                map->OffSelecting();
                map->MainPanelInteractable(false);
            }
            ShowMaskImage();
            break;
        case GameState::Waiting:
            if (map) map->Invoke("EnterDocument", 0.2f);
            ShowMaskImage();
            break;
        case GameState::Gaming:
            objAnim->BtnListAnim(1);
            break;
        case GameState::Win:
            // Clearing a fertile-field table is a full win only when its challenge is complete
            // too. Otherwise the lose panel shows its variant for an unfinished challenge. The
            // Account and AccountStar cases make the same test.
            if (!isFertileFieldMode || FertileFieldCtrl::GetInstance()->isChallengeComplete)
                WinPanel::GetInstance()->WIN_PANEL_ACTIVE(true);
            else
                LosePanel::GetInstance()->NoFinishChallengeWin();
            objAnim->BtnListAnim(0);
            break;
        case GameState::Account: {
            objAnim->BtnListAnim(0);
            if (!isFertileFieldMode || FertileFieldCtrl::GetInstance()->isChallengeComplete)
                AudioManager::PlayAppauseAudio();
            BallBasket* basket = InterfaceCtrl::GetInstance()->ballBasket.Get();
            if (LevelManager::getinstance()->isBall && basket && basket->HasCard()) basket->Fade();
            break;
        }
        case GameState::AccountStar:
            // The star animation runs for a full win. An unfinished fertile-field challenge has no
            // stars to show, so the flow goes straight on to Win, whose case then picks the lose
            // panel.
            if (!isFertileFieldMode || FertileFieldCtrl::GetInstance()->isChallengeComplete)
                StartRoutine(objAnim->StarAnim());
            else
                GetInstance()->TurnGameState(GameState::Win);
            break;
        case GameState::AccountMapStar:
            // In challenge mode the next step is drawing a challenge level, so no map stars are
            // collected from a chosen button.
            if (isChallenge) Invoke("ChallengeLevelBtnClick", 1.f);
            else if (Level* chosen = LevelManager::getinstance()->chooseLevel.Get()) chosen->Invoke("GetMapStar", 1.f);
            // Otherwise the chosen button's map stars fly 1 s later.
            if (map) map->OffSelecting();
            break;
        case GameState::Harvest1:
            Harvest1Panel::GetInstance()->ShowHarvestPanel();
            break;
        default:
            break;
    }
}

// Can be called after a move or at an animation's end, since it returns without effect until the
// table is empty, the state is Gaming and no blocking animation runs. The win steps below thus run
// once per level: the first thing that passes the test also moves the state away from Gaming.
void MyGameManager::JudgeIsWin() {
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    // A running animation may still bring cards to the table or change the stock, so an empty
    // table is not yet final. EndTweening repeats the test when such an animation ends.
    if (isTweening() || anim->isJumping || anim->isAddCarding || anim->isAddCardTweening) return;
    // No win while the bonus bar opens; the end of its opening tests again.
    if (PlayPanel* panel = PlayPanel::GetInstance(); panel->upgradeBar && panel->upgradeBar->isTweening) return;
    Model* model = Model::GetInstance();
    if (!model->tableCard.Empty() || gameState != GameState::Gaming) return;
    isWin = true;
    PlayPanel* panel = PlayPanel::GetInstance();
    panel->PlayPanelInteractable(false);
    gameStart = false;
    // Stored directly first, so that a second call in the same frame stops above.
    gameState = GameState::Account;
    LevelManager* levels = LevelManager::getinstance();
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    if (layout->endPointImage) {
        // The end-point marker fades out and goes.
        eng::Ref<eng::GameObject> marker = layout->endPointImage;
        // The callback holds its own reference and tests it again, because the marker may be gone
        // after the second has passed. The layout's reference is dropped at once, so the marker is
        // not scheduled twice.
        DelayManager::DelayCallBack(1.f, [marker] { if (marker) eng::Destroy(marker); }, marker);
        layout->endPointImage.Reset();
    }
    if (levels->levelModel == LevelModel::Ladder) levels->LadderHide(false);
    if (!isFertileFieldMode) {
        if (levels->currentLevel == 1) panel->HideTips1();
        if (!isChallenge) {
            LevelDate* progress = LevelDate::GetInstance();
            // Marks are indexed from 0 while levels count from 1: level 12 has mark 11. A mark of
            // 0 means open but without stars, so winning it now counts as new.
            const int index = levels->currentLevel - 1;
            WinPanel::GetInstance()->newWin =
                index >= 0 && index < progress->levelStarMark.Count() && progress->levelStarMark[index] == 0;
            OpennNextLevel(levels->currentLevel);
        }
    }
    // The lists are filled here, ahead of the stock sweep that starts 0.7 s later.
    MoneyCalcul();
    // The state already holds Account from the direct store above; this call is what runs the
    // reaction of that state.
    TurnGameState(GameState::Account);
    Invoke("StartCardAccount", 0.7f);
    if (!isFertileFieldMode) {
        if (levels->currentLevel == 190) CropManager::GetInstance()->currentDevelopCrop = 10;
        if (levels->currentLevel == 4) panel->wildCardBtnAlpha = 1.f;
        EntrancePanel::GetInstance()->ClearFail();
    }
    panel->Fail = 0;
    auto& flurry = PlayerInfo::GetInstance()->levelFlurry;
    flurry.left_hands = model->handCardList.Count();
    flurry.left_cards = model->tableCard.Count();
}

// The id serves directly as the index of the following level's mark: winning level 12 tests and
// sets mark 12, which belongs to level 13. The last level has no successor, so it returns at the
// range check, before the content downloads at the end.
void MyGameManager::OpennNextLevel(int levelId) {
    if (levelId >= LevelDate::LEVEL_COUNT || levelId < 1) return;
    LevelDate* progress = LevelDate::GetInstance();
    // A negative mark means the next level is still locked. On a replay the mark is 0 or more, so
    // the stamp pack, the crop check and the level event are not repeated.
    if (levelId < progress->levelStarMark.Count() && progress->levelStarMark[levelId] < 0) {
        // The first win of the level.
        progress->firstTry = true;
        progress->levelStarMark[levelId] = 0;
        AdjustManager::Instance()->LevelCompleteEvent(levelId);
        // A map stamp pack on the won level is credited and the next one placed.
        if (auto* album = AlbumCtrl::Instance()) album->CollectPackFromLevel(levelId);
        // A crop ripening here from level 50 on opens the bottom row of its fertile field.
        if (levelId >= 50 && CropManager::IsHarvestLevel(levelId))
            for (int c = 0; c < static_cast<int>(configs::cropConfig.CropKeys.Count()); ++c)
                if (CropManager::HarvestLevel(c) == levelId) {
                    // The argument moves in steps of 15 per crop: crop index 3 gives 0, index 4
                    // gives 15 and index 5 gives 30.
                    FertileFieldCtrl::GetInstance()->OpenNextFieldFFLevel(c * 15 - 45);
                    break;
                }
    }
    // The album and jigsaw content may now be due.
    if (auto bundles = LoadAssetBundle::GetInstance()) {
        bundles->TryStartDownloadOrLoadAlbum();
        bundles->TryStartDownloadOrLoadJigsaw();
    }
}

// Fills two running lists, one entry per stock card. With a ticket of 2500 the unit is 25, so
// three cards give 25, 50 and 75; if the third is wild, its entry is 150. The doubling affects
// that entry alone, and the running total stays 75. The marks for the same cards are 200, 300 and
// 400, followed by a closing 500.
void MyGameManager::MoneyCalcul() {
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    const int price = streak ? static_cast<int>(streak->ticket) : 0;
    // Tickets between -99 and 99 would divide down to 0, so they count as 1 coin per card; this
    // also covers play without a streak bonus. Larger ones are truncated: 250 gives 2.
    const int unit = price >= -99 && price <= 99 ? 1 : price / 100;
    handCardMoneyCount = 0;
    handCardMarkCount = 100;
    for (const auto& c : Model::GetInstance()->handCardList) {
        handCardMoneyCount += unit;
        handCardMarkCount += 100;
        const bool wild = c && c->type == CardType::WildCard;
        if (streak) {
            streak->handCardMoneyList.Add(wild ? handCardMoneyCount * 2 : handCardMoneyCount);
            streak->handCardMarkList.Add(handCardMarkCount);
        }
    }
    // One more mark entry than there are cards is stored, so an empty stock still leaves a single
    // entry of 200.
    handCardMarkCount += 100;
    if (streak) streak->handCardMarkList.Add(handCardMarkCount);
}

void MyGameManager::StartCardAccount() { CardAnimCtrl::GetInstance()->HandCardAccount(); }

void MyGameManager::EndTweening() {
    // The win test held back by the animation is repeated first; the ladder check and the layout
    // move follow whether or not it was a win.
    JudgeIsWin();
    LevelManager* levels = LevelManager::getinstance();
    if (levels->isPassLadder) levels->CheckLadderPass();
    InterfaceCtrl::GetInstance()->Move();
}

void MyGameManager::EndLevel() {
    // Storing Lose at once makes JudgeIsWin refuse from here on, although the panel itself appears
    // a second later.
    gameState = GameState::Lose;
    LosePanel* lose = LosePanel::GetInstance();
    lose->LoseHideObject();
    lose->Invoke("ShowLosePanel", 1.f);
}

// Reports a loss when the lock is still in force but the model finds that the cards listed for its
// ID are all removed. A lock that is complete, hidden or being swept away cannot cause a loss, and
// while a lock is being cut the verdict waits.
bool MyGameManager::CheckIsLockLose(Lock* currentBigLock) {
    if (!currentBigLock) return false;
    if (currentBigLock->isComplete || currentBigLock->isHide || currentBigLock->isSwiperRemove) return false;
    if (LockCtrl::GetInstance()->isCutingLock) return false;
    return Model::GetInstance()->IsListCardAllRemove(currentBigLock->ID);
}

void MyGameManager::ChallengeLevelBtnClick() {
    LevelManager* levels = LevelManager::getinstance();
    // A retry keeps the level drawn before; a negative randomlevel means none is drawn yet, so
    // even a retry draws then. CancelChallenge restores that value.
    if (levels->endLevelOperation != EndLevelOperation::Retry || randomlevel < 0) {
        // Half the draws come from the first two maps; the others from past the
        // second-to-last harvest level up to the last level, or from the first
        // two maps again when that range is empty.
        int low = 60, high = 390;
        if (eng::Random::Range(0, 100) >= 50) {
            const auto& crops = configs::cropConfig.mapLastCropHarvestLevel;
            // The range must hold at least one level. If the second-to-last harvest level is 450,
            // the draw runs from 451 to level_Count, both ends included.
            if (crops.Count() >= 2 && crops[crops.Count() - 2] + 1 <= configs::filesConfig.level_Count) {
                low = crops[crops.Count() - 2] + 1;
                high = configs::filesConfig.level_Count;
            }
        }
        randomlevel = eng::Random::RangeInclusive(low, high);
    }
    isChallenge = true;
    // Only the choice is stored here; this method does not load the level.
    levels->currentLevel = randomlevel;
}

void MyGameManager::Start() { isCheat = true; }

void MyGameManager::OnApplicationPause(bool paused) {
    auto ui = MyUIManager::GetInstance();
    if (paused) {
        if (ui) ui->isBarnSave = false;
        return;
    }
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // Mark 85 belongs to level 86, so the barn is left alone on resume until that level is open.
    if (marks.Count() > 85 && marks[85] >= 0) {
        ADManager* ads = Ctrl::GetInstance()->adManager.Get();
        // Coming back from an ad, from a fertile field or with the start-up barn switched off only
        // refreshes a barn that is already open. In the remaining cases the barn is opened,
        // provided the main panel is in front.
        if ((ads && ads->isPlayingAD) || !(ui && ui->IsShowBarnPanelAtStart()) || isFertileFieldMode) {
            if (BarnPanel::IsOpen()) BarnPanel::GetInstance()->RefreshUI();
        } else if (ui && ui->panelState == PanelState::mainPanel) {
            BarnPanel::ShowPanel();
        }
    }
    // The launch link is read again; a gift code in it queues the gift-code entry.
    MyDeepLinkActivated();
    if (isGiftCode) QueueGiftCodeStep();
}

void MyGameManager::NextNoThreeStarLevel() {
    isNoThreeStar = true;
    noThreeStarLevelIndex = -1;
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // The first level whose mark is not 3 is taken, and locked levels with a negative mark count
    // as well: marks 3, 3, 1 give level 3, and so do 3, 3, -1. If each level has three stars, the
    // index stays -1 and nothing is loaded.
    for (int level = 1; level <= LevelDate::LEVEL_COUNT && level <= marks.Count(); ++level)
        if (marks[level - 1] != 3) {
            noThreeStarLevelIndex = level;
            break;
        }
    if (noThreeStarLevelIndex < 0) return;
    LevelManager* levels = LevelManager::getinstance();
    const int map = LevelManager::GetMapNum(noThreeStarLevelIndex);
    if (map == Date::GetInstance()->MapNum()) {
        levels->LoadMapLevel(noThreeStarLevelIndex);
    } else {
        // The map switch comes with the map; the level is entered 5 s later on the new map.
        Date::GetInstance()->MapNum(map);
        levels->Invoke("NoThreeStarLoadLevelInvoke", 5.f);
    }
}

eng::Routine MyGameManager::ReloadScene() {
    PlayerInfo::GetInstance()->FixData(true);
    // Running tweens are ended before the scene goes, so that none keeps working on objects of the
    // old scene.
    eng::Tweens::KillAll();
    LoadTimeTest::ClearAll();
    LevelDate* progress = LevelDate::GetInstance();
    int target = progress->lastLevel;
    // The downloaded progress may have fewer open levels than the stored last level. With last
    // level 40 and 35 open, both the stored value and the target become 35, and the map is chosen
    // from that.
    if (progress->OpenLevelCount() < progress->lastLevel) {
        progress->LastLevel(progress->OpenLevelCount());
        target = progress->OpenLevelCount();
    }
    Date::GetInstance()->MapNum(LevelManager::GetMapNum(target));
    co_await eng::Seconds(2.0);
    eng::SceneManager::LoadScene("mainScene");
}

void MyGameManager::CancelChallenge() {
    isChallenge = false;
    randomlevel = -1;
}

void MyGameManager::BackBtn() {
    // A tutorial tip closes as if handled, whatever panels are open.
    TipsPanel* tips = TipsPanel::GetInstance();
    // The tip takes the key press for itself, so one press never closes a tip and a panel
    // together.
    if (tips->isActiving) {
        tips->TipsOFF(true);
        return;
    }
    auto ui = MyUIManager::GetInstance();
    const int panel = ui ? ui->panelState : 0;
    EndPanel* end = EndPanel::GetInstance();
    // On the map, or on the play screen during play, the key toggles the end panel: the first
    // press shows it and the next hides it. On the play screen in another state, such as Account,
    // the key does nothing, so the win sequence is not interrupted.
    if (panel == PanelState::mainPanel || (panel == PanelState::playPanel && gameState == GameState::Gaming)) {
        if (end->isShowing) {
            end->HideEndPanel();
            return;
        }
        end->ShowEndPanel();
        end->isBackBtnOn = true;
    } else if (panel == PanelState::winPanel) {
        // A fertile-field win stays on its field: no after-level popups there.
        if (isFertileFieldMode)
            WinPanel::GetInstance()->OKBtnClick(EndLevelOperation::Next);
        else
            WinPanel::GetInstance()->BtnClick(EndLevelOperation::Next);
    } else if (panel == PanelState::losePanel) {
        LosePanel::GetInstance()->ReplayBtnBtnClick();
    } else if (panel == PanelState::boomPanel) {
        BoomPanel::GetInstance()->ToMapBtnClick();
    } else if (panel == PanelState::lockPanel) {
        ui->lockLosePanel()->ToMapBtnClick();
    } else if (panel == PanelState::endPanel) {
        end->HideEndPanel();
    } else if (panel == PanelState::entrancePanel) {
        // The entrance dialog ignores the key while isRandomDaoJuing is set.
        if (!isRandomDaoJuing) EntrancePanel::GetInstance()->CloseBtnClick();
    } else if (panel == PanelState::barnPanel) {
        if (BarnPanel* barn = BarnPanel::GetInstance()) barn->CloseBtnClick();
    } else if (panel == PanelState::harvest1Panel) {
        Harvest1Panel::GetInstance()->CloseBtnClick();
    } else if (panel == PanelState::harvest2Panel) {
        // The harvest panel closes by the back key only while a crop is developing.
        if (Harvest2Panel* harvest = Harvest2Panel::Current(); harvest && CropManager::GetInstance()->currentDevelopCrop != 0)
            harvest->HARVEST2_PANEL_ACTIVE(false);
    } else if (panel == 29) {
        if (PassPanel* pass = PassPanel::Get()) pass->CloseBtnClick();
    } else if (panel == 30) {
        if (auto missions = ui->GetPanel<MissionPanel>()) missions->CloseBtnClick();
    } else if (panel == 31) {
        // Closing the tips through their close path lets the popup queue go on.
        if (auto tips = ui->GetPanel<PassTipsPanel>()) tips->CloseBtnClick();
    } else if (panel == 32) {
        if (auto upsell = ui->GetPanel<GoldGuidePanel>()) upsell->CloseBtnClick();
    } else if (panel == PanelState::purchaseGoldSucceedPanel) {
        if (auto confirm = ui->GetPanel<PurchaseGoldSucceedPanel>()) confirm->purchaseGoldSucceedPanelActive(false);
    } else if (panel == PanelState::faceBookPanel) {
        if (auto account = ui->faceBookPanel()) account->BackKey();
    } else if (panel == PanelState::mailPanel) {
        if (MailPanel* popup = MailPanel::GetInstance()) popup->CloseBtnClick();
    } else if (panel == GiftCodePanel::PanelID) {
        // After a successful code the key does not close the panel; in the other gift-code states
        // it does.
        if (auto gift = ui->giftCodePanel(); gift && GiftCodePanel::giftCodeState != GiftCodeState::Succeed)
            gift->CloseBtnClick();
    }
}

// Adds the ad conditions to the offer rule: an ad manager must exist and must not report that it
// has no ads. The offer rule is evaluated last, only when both hold.
bool MyGameManager::ShouldShowAdd3RewardBtn() const {
    auto ads = Ctrl::GetInstance()->adManager;
    return ads && !ads->thereIsNoAds && ShouldShowAdd3RewardBtnWithoutAd();
}

}  // namespace game

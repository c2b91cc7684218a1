#include "game/play/flow/MyGameManager.h"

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
#include "game/play/rules/StreakBonus.h"
#include "game/events/GiftCodePanel.h"
#include "game/ui/EndPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PanelState.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

eng::Ref<MyGameManager> MyGameManager::instance;

MyGameManager* MyGameManager::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("MyGameManager")->AddComponent<MyGameManager>();
    return instance.Get();
}

void MyGameManager::Awake() { instance = this; }

void MyGameManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

int MyGameManager::GetBallCardMatchValue() {
    // A value drawn from the whole deck: the suit index first, then the rank index.
    const int suit = eng::Random::Range(0, 4);
    const int rank = eng::Random::Range(0, 13);
    return suit * 13 + rank;
}

void MyGameManager::CancelGiftCodeRequest() {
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
        if (!Ctrl::GetInstance()->Control()) return;
        BackBtn();
    }
    if (eng::App::Current().time.frameCount % 5 == 0) CheatValueHandle();
}

void MyGameManager::TurnGameState(GameState s) {
    gameState = s;
    switch (s) {
        case GameState::Win:
            WinPanel::GetInstance()->WIN_PANEL_ACTIVE(true);
            break;
        case GameState::AccountStar:
            // The stars fly on the win screen's own timeline; the screen follows.
            TurnGameState(GameState::Win);
            break;
        default:
            break;
    }
}

void MyGameManager::JudgeIsWin() {
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    if (isTweening() || anim->isJumping || anim->isAddCarding || anim->isAddCardTweening) return;
    Model* model = Model::GetInstance();
    if (!model->tableCard.Empty() || gameState != GameState::Gaming) return;
    isWin = true;
    gameStart = false;
    // Stored directly first, so that a second call in the same frame stops above.
    gameState = GameState::Account;
    LevelManager* levels = LevelManager::getinstance();
    if (!isChallenge) {
        WinPanel::GetInstance()->newWin = LevelDate::GetInstance()->levelStarMark.Count() >= levels->currentLevel &&
                                          levels->currentLevel >= 1 &&
                                          LevelDate::GetInstance()->levelStarMark[levels->currentLevel - 1] == 0;
        OpennNextLevel(levels->currentLevel);
    }
    MoneyCalcul();
    TurnGameState(GameState::Account);
    Invoke("StartCardAccount", 0.7f);
    PlayPanel::GetInstance()->Fail = 0;
    auto& flurry = PlayerInfo::GetInstance()->levelFlurry;
    flurry.left_hands = model->handCardList.Count();
    flurry.left_cards = model->tableCard.Count();
}

void MyGameManager::OpennNextLevel(int levelId) {
    LevelDate* progress = LevelDate::GetInstance();
    if (levelId >= LevelDate::LEVEL_COUNT || levelId < 1 || levelId >= progress->levelStarMark.Count()) return;
    if (progress->levelStarMark[levelId] < 0) {
        progress->firstTry = true;
        progress->levelStarMark[levelId] = 0;
    }
}

void MyGameManager::MoneyCalcul() {
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    const int price = streak ? static_cast<int>(streak->ticket) : 0;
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
    handCardMarkCount += 100;
    if (streak) streak->handCardMarkList.Add(handCardMarkCount);
}

void MyGameManager::StartCardAccount() { CardAnimCtrl::GetInstance()->HandCardAccount(); }

void MyGameManager::EndTweening() {
    JudgeIsWin();
    LevelManager* levels = LevelManager::getinstance();
    if (levels->isPassLadder) levels->CheckLadderPass();
    InterfaceCtrl::GetInstance()->Move();
}

void MyGameManager::EndLevel() {
    gameState = GameState::Lose;
    LosePanel* lose = LosePanel::GetInstance();
    lose->LoseHideObject();
    lose->Invoke("ShowLosePanel", 1.f);
}

bool MyGameManager::CheckIsLockLose(Lock* currentBigLock) {
    if (!currentBigLock) return false;
    if (currentBigLock->isComplete || currentBigLock->isHide || currentBigLock->isSwiperRemove) return false;
    return Model::GetInstance()->IsListCardAllRemove(currentBigLock->ID);
}

void MyGameManager::ChallengeLevelBtnClick() {
    LevelManager* levels = LevelManager::getinstance();
    if (levels->endLevelOperation != EndLevelOperation::Retry || randomlevel < 0) {
        // Half the draws come from the first two maps; the others from past the
        // second-to-last harvest level up to the last level, or from the first
        // two maps again when that range is empty.
        int low = 60, high = 390;
        if (eng::Random::Range(0, 100) >= 50) {
            const auto& crops = configs::cropConfig.mapLastCropHarvestLevel;
            if (crops.Count() >= 2 && crops[crops.Count() - 2] + 1 <= configs::filesConfig.level_Count) {
                low = crops[crops.Count() - 2] + 1;
                high = configs::filesConfig.level_Count;
            }
        }
        randomlevel = eng::Random::RangeInclusive(low, high);
    }
    isChallenge = true;
    levels->currentLevel = randomlevel;
}

void MyGameManager::CancelChallenge() {
    isChallenge = false;
    randomlevel = -1;
}

void MyGameManager::BackBtn() {
    auto ui = MyUIManager::GetInstance();
    const int panel = ui ? ui->panelState : 0;
    EndPanel* end = EndPanel::GetInstance();
    if (panel == PanelState::mainPanel || (panel == PanelState::playPanel && gameState == GameState::Gaming)) {
        if (end->isShowing) {
            end->HideEndPanel();
            return;
        }
        end->ShowEndPanel();
        end->isBackBtnOn = true;
    } else if (panel == PanelState::winPanel) {
        WinPanel::GetInstance()->BtnClick(EndLevelOperation::Next);
    } else if (panel == PanelState::losePanel) {
        LosePanel::GetInstance()->ReplayBtnBtnClick();
    } else if (panel == PanelState::endPanel) {
        end->HideEndPanel();
    } else if (panel == GiftCodePanel::PanelID) {
        if (auto gift = ui->giftCodePanel(); gift && GiftCodePanel::giftCodeState != GiftCodeState::Succeed)
            gift->CloseBtnClick();
    }
}

}  // namespace game

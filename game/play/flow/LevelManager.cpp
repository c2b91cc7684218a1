#include "game/play/flow/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Model.h"
#include "game/play/board/PushConfigTest.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SetPanel.h"

namespace game {

eng::Ref<LevelManager> LevelManager::_instance;

LevelManager* LevelManager::getinstance() {
    if (!_instance) _instance = eng::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    return _instance.Get();
}

void LevelManager::Awake() { _instance = this; }

void LevelManager::OnDestroy() {
    if (_instance == this) _instance.Reset();
}


void LevelManager::LoadLevel(const PushConfigTest& obj, bool isChallenge, bool isFixed) {
    isFixedLevel = isFixed;
    LevelDate* progress = LevelDate::GetInstance();
    const int index = currentLevel - 1;
    const bool open = index >= 0 && index < progress->levelStarMark.Count() && progress->levelStarMark[index] == 0;
    const bool firstTry = open && progress->firstTry;
    if (firstTry) progress->firstTry = false;
    GenerateCards(obj, isChallenge, firstTry);
    InitLevelObj(isFixed);
    ConsumeBoosters();
}

void LevelManager::LoadFF_Level(const PushConfigTest& obj) {
    GenerateCards(obj, false, false);
    InitLevelObj(false);
}

void LevelManager::ConsumeBoosters() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    for (int k = 0; k < 3; ++k) {
        if (!isUseDaoJu[static_cast<size_t>(k)]) continue;
        switch (k) {
            case 0:
                if (player->CardswiperMoney() >= 1)
                    player->CardswiperMoney(0);
                else
                    player->CardSweeperCount(player->CardSweeperCount() - 1);
                player->levelFlurry.cardswiper = 1;
                break;
            case 1:
                if (player->WildfallMoney() >= 1)
                    player->WildfallMoney(0);
                else
                    player->WildFallCount(player->WildFallCount() - 1);
                player->levelFlurry.wildfall = 1;
                break;
            default:
                if (player->CardslotMoney() >= 1)
                    player->CardslotMoney(0);
                else
                    player->CardSlotCount(player->CardSlotCount() - 1);
                player->levelFlurry.cardslot = 1;
                break;
        }
        eng::List<bool> used = player->IsHavedUseDaoJu();
        if (k < used.Count() && !used[k]) {
            used[k] = true;
            player->IsHavedUseDaoJu(used);
            if (k == 0) CardAnimCtrl::GetInstance()->isFristUseCardSweeper = true;
        }
    }
}

void LevelManager::InitLevelObj(bool isFixed) {
    PlayPanel* panel = PlayPanel::GetInstance();
    if (panel->revokeBtn) panel->revokeBtn->SetActive(false);
    // Taps on the board wait for the first draw.
    SetPanel::isOnSettingPanel = true;
    CardAnimCtrl::GetInstance()->LicensingAnimGetready();
    panel->TestDataClear();
    MyGameManager::GetInstance()->SetMatchProbability(isFixed);
    auto& flurry = PlayerInfo::GetInstance()->levelFlurry;
    flurry = {};
    flurry.left_cards_first = -1;
    flurry.oriLeftCard = -1;
}

void LevelManager::Clear() {
    if (streakBonus) streakBonus->Clear();
    ladderList.Clear();
    documentLength = 0;
    IsUseDaoJuClear();
}

int LevelManager::GetNoThreeStarLevel() {
    noThreeStarLevelIndex.Clear();
    for (int i = 0; i < levelButtonStars.Count(); ++i)
        if (levelButtonStars[i] != 3) noThreeStarLevelIndex.Add(i + 1);
    if (noThreeStarLevelIndex.Empty()) return -1;
    return noThreeStarLevelIndex[eng::Random::Range(0, noThreeStarLevelIndex.Count())];
}

void LevelManager::SetEndLevelOperation(EndLevelOperation value) {
    endLevelOperation = value;
    if (auto hub = MyUIManager::GetInstance()->mainPanel)
        hub->MainPanelInteractable(value == EndLevelOperation::ToMap || value == EndLevelOperation::None);
}

}  // namespace game

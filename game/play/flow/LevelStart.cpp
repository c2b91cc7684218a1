#include "game/play/flow/LevelStart.h"

#include "engine/core/Log.h"
#include "game/core/Jsons.h"
#include "game/play/board/LevelFile.h"
#include "game/play/board/Model.h"
#include "game/play/board/PushConfigTest.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/PlayPanel.h"

namespace game {

void LevelStart::Refuse() {
    NoAdsPanel* notice = NoAdsPanel::GetInstance();
    notice->tipsType = TipsType::NoNetToDown;
    notice->NOADS_PANEL_ACTIVE(true);
}

void LevelStart::Begin(int level, const PushConfigTest& document, bool isChallenge, bool isFixed) {
    Model* model = Model::GetInstance();
    if (!model->fieldCard.Empty()) model->Clear();
    LevelManager::getinstance()->currentLevel = level;
    MyGameManager::GetInstance()->TurnGameState(GameState::Gaming);
    Jsons::GetInstance()->LoadReadLevel(level, document, isChallenge, isFixed);
    PlayPanel::GetInstance()->OpenForLevel();
}

bool LevelStart::Enter(int level, bool isChallenge) {
    PushConfigTest document;
    bool isFixed = false;
    if (!Jsons::GetInstance()->ReadLevelFile(std::to_string(level), isChallenge, document, isFixed)) {
        Refuse();
        return false;
    }
    Begin(level, document, isChallenge, isFixed);
    return true;
}

bool LevelStart::EnterWithText(int level, const std::string& text, bool isChallenge) {
    PushConfigTest document;
    const std::string name = "Level" + std::to_string(level);
    if (text.empty() || !LevelFile::Read(text, name, document)) {
        if (text.empty()) eng::Log::Error("Level file " + name + " is missing");
        Refuse();
        return false;
    }
    Begin(level, document, isChallenge, false);
    return true;
}

}  // namespace game

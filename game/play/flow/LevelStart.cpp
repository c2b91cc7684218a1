/*
 * Takes a level from its file to the deal in two phases. The read phase fills a local
 * PushConfigTest and can fail; the begin phase clears the old board, turns the state to Gaming and
 * loads the document. Enter and EnterWithText join the phases through Begin, while the fertile
 * field has its own pair of steps. Since the begin steps return no result, a document must have
 * passed its read first.
 */
#include "game/play/flow/LevelStart.h"

#include "engine/core/Log.h"
#include "game/core/Jsons.h"
#include "game/farm/FFLevel.h"
#include "game/farm/FertileFieldCtrl.h"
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

void LevelStart::Build(int level, const PushConfigTest& document, bool isChallenge, bool isFixed) {
    Model* model = Model::GetInstance();
    // Cards of the previous level go before the new ones are loaded; an empty field has nothing to
    // clear.
    if (!model->fieldCard.Empty()) model->Clear();
    LevelManager::getinstance()->currentLevel = level;
    MyGameManager::GetInstance()->TurnGameState(GameState::Gaming);
    Jsons::GetInstance()->LoadReadLevel(level, document, isChallenge, isFixed);
}

void LevelStart::BeginFertileField(const PushConfigTest& document) {
    Model* model = Model::GetInstance();
    if (!model->fieldCard.Empty()) model->Clear();
    MyGameManager::GetInstance()->TurnGameState(GameState::Gaming);
    LevelManager::getinstance()->LoadFF_Level(document);
}

bool LevelStart::Read(int level, bool isChallenge, PushConfigTest& out, bool& isFixed) {
    if (Jsons::GetInstance()->ReadLevelFile(std::to_string(level), isChallenge, out, isFixed)) return true;
    Refuse();
    return false;
}

bool LevelStart::ReadFertileField(PushConfigTest& out) {
    if (Jsons::GetInstance()->ReadFertileFieldFile(out)) return true;
    Refuse();
    return false;
}

void LevelStart::Begin(int level, const PushConfigTest& document, bool isChallenge, bool isFixed) {
    Build(level, document, isChallenge, isFixed);
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(true);
}

bool LevelStart::Enter(int level, bool isChallenge) {
    PushConfigTest document;
    bool isFixed = false;
    if (!Read(level, isChallenge, document, isFixed)) return false;
    Begin(level, document, isChallenge, isFixed);
    return true;
}

bool LevelStart::EnterFertileField(int id) {
    FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
    PushConfigTest document;
    if (!Jsons::ReadFertileFieldFile(id, document)) return false;
    // No field button was pressed on this path, so an FFLevel object is created to serve as the
    // current one. Its levelIndex repeats every 15 ids: id 1 gives 0, id 15 gives 14, id 16 gives
    // 0 again.
    auto button = eng::GameObject::Create("FFLevel" + std::to_string(id))->AddComponent<FFLevel>();
    button->ID = id;
    button->levelIndex = (id - 1) % 15;
    ff->currentFFLevel = button;
    ff->isChallengeComplete = false;
    ff->isNoFinishChallengeWin = false;
    MyGameManager::GetInstance()->isFertileFieldMode = true;
    BeginFertileField(document);
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(true);
    return true;
}

bool LevelStart::EnterWithText(int level, const std::string& text, bool isChallenge) {
    PushConfigTest document;
    const std::string name = "Level" + std::to_string(level);
    // The empty test comes first, so the parser does not run on empty text. Both failures show the
    // notice, but this function logs just the missing file.
    if (text.empty() || !LevelFile::Read(text, name, document)) {
        if (text.empty()) eng::Log::Error("Level file " + name + " is missing");
        Refuse();
        return false;
    }
    Begin(level, document, isChallenge, false);
    return true;
}

}  // namespace game

#include "game/play/flow/LevelStart.h"

#include "engine/app/Application.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/Assets.h"
#include "engine/core/Log.h"
#include "game/play/board/LevelFile.h"
#include "game/play/board/Model.h"
#include "game/play/board/PushConfigTest.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

eng::AssetBundle* LocalLevels() {
    const std::string path = eng::Application::StreamingAssetsPath() + "/locallevel.ab";
    for (const auto& b : eng::AssetBundle::AllLoaded())
        if (b && b->FilePath() == path) return b.Get();
    static eng::Ref<eng::AssetBundle> opened;
    if (!opened) opened = eng::AssetBundle::LoadFromFile(path);
    return opened.Get();
}

}  // namespace

bool LevelStart::ReadLevelText(int level, std::string& text) {
    eng::AssetBundle* bundle = LocalLevels();
    if (!bundle) return false;
    auto asset = bundle->LoadAsset<eng::TextAsset>("Level" + std::to_string(level));
    if (!asset) {
        eng::Log::Error("Level file Level" + std::to_string(level) + " is not in the local level bundle");
        return false;
    }
    text = asset->Text();
    return true;
}

bool LevelStart::Enter(int level, bool isChallenge) {
    std::string text;
    ReadLevelText(level, text);
    return EnterWithText(level, text, isChallenge);
}

bool LevelStart::EnterWithText(int level, const std::string& text, bool isChallenge) {
    PushConfigTest document;
    const std::string name = "Level" + std::to_string(level);
    if (text.empty() || !LevelFile::Read(text, name, document)) {
        if (text.empty()) eng::Log::Error("Level file " + name + " is missing");
        NoAdsPanel* notice = NoAdsPanel::GetInstance();
        notice->tipsType = TipsType::NoNetToDown;
        notice->NOADS_PANEL_ACTIVE(true);
        return false;
    }
    Model* model = Model::GetInstance();
    if (!model->fieldCard.Empty()) model->Clear();
    LevelManager* levels = LevelManager::getinstance();
    levels->currentLevel = level;
    MyGameManager::GetInstance()->TurnGameState(GameState::Gaming);
    levels->LoadLevel(document, isChallenge, false);
    PlayPanel::GetInstance()->OpenForLevel();
    return true;
}

}  // namespace game

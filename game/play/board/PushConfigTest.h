#pragma once
// A level file: board geometry, mode and counts, and the cards.
#include "engine/json/JsonFields.h"
#include "game/play/board/GameDocuments.h"
#include "game/play/board/GameSetting.h"
#include "game/play/board/PanelSettingTest.h"

namespace game {

struct PushConfigTest {
    game::PanelSettingTest PanelSetting;
    game::GameSetting GameSetting;
    game::GameDocuments GameDocuments;
};
ENG_JSON_FIELDS(PushConfigTest, PanelSetting, GameSetting, GameDocuments)

}  // namespace game

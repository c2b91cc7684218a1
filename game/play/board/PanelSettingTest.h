#pragma once
// Board geometry of a level file.
#include "engine/json/JsonFields.h"

namespace game {

struct PanelSettingTest {
    float PanelWidth = 0;  // width of a Roll board in board units; truncated when used
};
ENG_JSON_FIELDS(PanelSettingTest, PanelWidth)

}  // namespace game

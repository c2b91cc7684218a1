#pragma once
// The HUD's buttons on the play screen: wild card, give up, settings, the
// out-of-cards function list (+5, +3 for a video, the timed +5 sale), the
// wild hint and the first level's hint. Their pictures are painted in code
// with their localized labels.
#include "engine/core/GameObject.h"

namespace game {

class PlayPanel;

void BuildHudButtons(eng::GameObject* hud, PlayPanel& panel);
// Paints the buttons' labels again in the current language.
void RepaintHudLabels(eng::GameObject* hud);

}  // namespace game

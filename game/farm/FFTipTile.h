#pragma once
// The challenge-target tile built in code, and the HUD row that holds the
// running level's tiles.
#include "engine/containers/List.h"
#include "engine/core/GameObject.h"
#include "game/farm/FFTip.h"

namespace game {
class PlayPanel;
}

namespace game::ffhud {

// A tile under parent: a copy of the template when there is one, else a new tile.
eng::Ref<FFTip> MakeTile(eng::GameObject* parent, const FFTip* templ);
// The HUD's target row (made on first use).
eng::GameObject* Targets(PlayPanel* panel);
// Places tiles side by side, centred, `step` apart.
void LayoutRow(const eng::List<eng::Ref<FFTip>>& tiles, float step);

}  // namespace game::ffhud

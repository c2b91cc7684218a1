#pragma once
// The challenge-target tiles made from the "FFTip" template, and the HUD row that holds the
// running level's tiles.
#include "engine/containers/List.h"
#include "engine/core/GameObject.h"
#include "game/farm/FFTip.h"

namespace game {
class PlayPanel;
}

namespace game::ffhud {

// The challenge banner: its place below the top edge and its layer in place
// and while it moves in or is away.
constexpr float kBannerY = -86.99996f;
constexpr int kBannerOrder = 3;
constexpr int kBannerMovingOrder = 30;

// A tile under parent: a copy of the scene's tile when there is one, else one from the "FFTip" template.
eng::Ref<FFTip> MakeTile(eng::GameObject* parent, const FFTip* templ);
// The HUD's target row (made on first use).
eng::GameObject* Targets(PlayPanel* panel);
// Places tiles side by side, centred, `step` apart.
void LayoutRow(const eng::List<eng::Ref<FFTip>>& tiles, float step);

}  // namespace game::ffhud

#pragma once
// The rows and the list scroll that the leaderboard and the season-end popup share.
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/events/RubyRush.h"

namespace game::RubyRushBoard {

struct Rows {
    std::vector<eng::Ref<eng::Text>>& names;
    std::vector<eng::Ref<eng::Text>>& gems;
    std::vector<eng::Ref<eng::Image>>& images;
    const eng::SpritePtr& playerSp;
    const std::vector<eng::Color>& colors;  // 0 other rows, 1 the player's row
};

// Names and gems of every place; from `styledFrom` on, the player's row gets
// the player sprite and colour 1 and the others no override and colour 0.
void Fill(const Rows& rows, const std::vector<RubyRush::IPlayer*>& rank, int playerIndex, int styledFrom);

// H, V and D = H - V of the list.
struct Extent {
    float H = 0, V = 0, D = 0;
};
Extent Measure(const eng::ScrollRect* scroll);
// (f - 0.5) × D for the scroll fraction f clamped to 0..1.
void Place(eng::ScrollRect* scroll, float f);
// The fraction that centres the row at `rowCentre` (in rows from the top,
// over `rows` rows of height H / rows); 0 when the content fits the viewport.
float Fraction(const Extent& e, float rowCentre, float rows);

}  // namespace game::RubyRushBoard

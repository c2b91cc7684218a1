/*
 * Turns a ranking into row texts and a list position, keeping nothing between calls. Callers fill
 * the rows, measure the list, turn the wanted row into a fraction and pass that to Place.
 */
#include "game/events/RubyRushBoard.h"

#include <algorithm>
#include <string>

namespace game::RubyRushBoard {

void Fill(const Rows& rows, const std::vector<RubyRush::IPlayer*>& rank, int playerIndex, int styledFrom) {
    for (size_t i = 0; i < rank.size(); ++i) {
        if (i < rows.names.size() && rows.names[i]) rows.names[i]->text = rank[i]->Name();
        if (i < rows.gems.size() && rows.gems[i]) rows.gems[i]->text = std::to_string(rank[i]->Gems());
        if (static_cast<int>(i) < styledFrom) continue;
        const bool own = static_cast<int>(i) == playerIndex;
        if (i < rows.images.size() && rows.images[i]) rows.images[i]->overrideSprite = own ? rows.playerSp : nullptr;
        const size_t c = own ? 1 : 0;
        if (c < rows.colors.size() && i < rows.names.size() && rows.names[i]) rows.names[i]->color = rows.colors[c];
    }
}

Extent Measure(const eng::ScrollRect* scroll) {
    Extent e;
    if (!scroll || !scroll->content) return e;
    e.H = scroll->content->GetRect().height;
    if (const eng::RectTransform* view = scroll->ViewRect()) e.V = view->GetRect().height;
    e.D = e.H - e.V;
    return e;
}

float Fraction(const Extent& e, float rowCentre, float rows) {
    if (e.D == 0) return 0;
    // With 30 rows, H 3000 and V 600, a row centre of 15.5 lies 1550 down, so the fraction is
    // (1550 - 300) / 2400, about 0.52. The clamp keeps the first and last rows from pulling the
    // list past its ends.
    return std::clamp((rowCentre * e.H / rows - e.V / 2) / e.D, 0.f, 1.f);
}

void Place(eng::ScrollRect* scroll, float f) {
    if (!scroll || !scroll->content) return;
    const Extent e = Measure(scroll);
    scroll->StopMovement();
    // Fraction 0 gives -D/2, the top of the list, 0.5 gives 0 and 1 gives D/2.
    scroll->content->SetAnchoredPosition({0, (std::clamp(f, 0.f, 1.f) - 0.5f) * e.D});
}

}  // namespace game::RubyRushBoard

/*
 * Supplies the tournament popups' sprites by name. A request first tries the loaded UI atlas and,
 * when that has no such sprite, goes to an atlas painted from the table of small drawing functions
 * here. Each table entry ties one name to a painter with its colours or label filled in, so a new
 * picture needs its own entry.
 */
#include "game/events/RubyRushSprites.h"

#include "engine/app/Resources.h"
#include "engine/render/Paint.h"
#include "engine/render/SpriteAtlas.h"
#include "game/ui/PaintedAtlas.h"

namespace game {

namespace {

using eng::render::Hex;
using eng::render::Paint;

// The rim is painted first over the whole area and the fill is inset by 4 on each side (760 - 8 =
// 752, 64 - 8 = 56), which leaves a 4-pixel border.
Paint Row(const char* fill, const char* rim) {
    Paint p(760, 64);
    p.FillRoundRect({0, 0, 760, 64}, 18, Hex(rim));
    p.FillRoundRect({4, 4, 752, 56}, 15, Hex(fill));
    return p;
}

// Points are fractions of the size, so the shape scales; the smaller, lighter kite goes on second
// and leaves the dark one as an edge.
Paint Gem(float size) {
    Paint p(static_cast<int>(size), static_cast<int>(size));
    const float s = size;
    p.FillPolygon({{s * 0.5f, s * 0.02f}, {s * 0.95f, s * 0.38f}, {s * 0.5f, s * 0.98f}, {s * 0.05f, s * 0.38f}}, Hex("#C2185B"));
    p.FillPolygon({{s * 0.5f, s * 0.12f}, {s * 0.78f, s * 0.38f}, {s * 0.5f, s * 0.8f}, {s * 0.22f, s * 0.38f}}, Hex("#F06292"));
    return p;
}

// The closed lid spans y 30 to 70 and overlaps the body's top at 50. The open lid is lifted to 0
// to 40, and the circle, painted last, covers the gap between them.
Paint Box(bool open) {
    Paint p(180, 160);
    p.FillRoundRect({10, 50, 160, 106}, 14, Hex("#6A1B9A"));
    p.FillRect({80, 50, 20, 106}, Hex("#FDD835"));
    if (open) {
        p.FillRoundRect({0, 0, 180, 40}, 12, Hex("#8E24AA"));
        p.FillCircle({90, 60}, 26, Hex("#F06292"));
    } else {
        p.FillRoundRect({0, 30, 180, 40}, 12, Hex("#8E24AA"));
    }
    return p;
}

Paint Mark(const char* label) {
    Paint p(120, 120);
    p.FillCircle({60, 60}, 58, Hex("#FFF3E0"));
    p.FillCircle({60, 60}, 50, Hex("#FFB300"));
    p.DrawText(label, {60, 60}, 34, Hex("#FFFFFF"), true);
    return p;
}

// The table is built on the first call and then kept, so the returned reference stays valid.
const PainterTable& Painters() {
    static const PainterTable painters = [] {
        PainterTable t;
        t["rubyrush_row"] = [] { return Row("#FFF8E1", "#D7CCC8"); };
        t["rubyrush_row_player"] = [] { return Row("#FFE082", "#FB8C00"); };
        t["rubyrush_box"] = [] { return Box(false); };
        t["rubyrush_box_open"] = [] { return Box(true); };
        t["rubyrush_gem"] = [] { return Gem(64); };
        t["rubyrush_mark_600"] = [] { return Mark("600"); };
        t["rubyrush_mark_1200"] = [] { return Mark("1200"); };
        t["rubyrush_mark_1800"] = [] { return Mark("1800"); };
        return t;
    }();
    return painters;
}

}  // namespace

eng::SpritePtr RubyRushSprite(const std::string& name) {
    // The check is made for each name, so a loaded atlas with only some of these pictures still
    // gets the rest painted.
    if (auto* loaded = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", "atlasUI")))
        if (loaded->Has(name)) return loaded->GetSprite(name);
    eng::SpriteAtlas* atlas = PaintedAtlas("atlasUIRubyRush", "atlasUI", Painters());
    return atlas ? atlas->GetSprite(name) : eng::SpritePtr{};
}

}  // namespace game

/*
 * Paints the entry dialog's pictures in code and hands them out by name. Painters maps a picture
 * name to a function that draws it on a new Paint, with Button, Round and Booster supplying the
 * shared shapes. EntranceSprite passes that table to PaintedAtlas and asks the atlas it gets back
 * for the sprite. A new picture needs an entry in the table, under the name callers will pass.
 */
#include "game/ui/EntranceSprites.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/app/Resources.h"
#include "engine/render/Paint.h"
#include "engine/render/SpriteAtlas.h"
#include "game/ui/PaintedAtlas.h"

namespace game {

namespace {

using eng::render::Hex;
using eng::render::Paint;

Paint Button(const char* dark, const char* light) {
    Paint p(360, 120);
    p.FillRoundRect({0, 0, 360, 120}, 36, Hex(dark));
    // The face is inset 6 at the left, right and top but only 100 high, so 14 of the dark colour
    // (120 - 6 - 100) stay visible below it as a lip.
    p.FillRoundRect({6, 6, 348, 100}, 32, Hex(light));
    return p;
}

Paint Round(const char* color) {
    Paint p(72, 72);
    p.FillCircle({36, 36}, 35, Hex("#FFFFFF"));
    // Smaller by 4 in radius than the white disc under it, which leaves a white rim; the order of
    // the two fills matters.
    p.FillCircle({36, 36}, 31, Hex(color));
    return p;
}

// A booster's tile: a rounded square in its colour with its mark.
Paint Booster(const char* color, const std::function<void(Paint&)>& mark) {
    Paint p(140, 140);
    p.FillRoundRect({0, 0, 140, 140}, 24, Hex("#5D4037"));
    p.FillRoundRect({6, 6, 128, 128}, 20, Hex(color));
    // The mark goes on last, over frame and tile, in the coordinates of the 140 by 140 picture,
    // centre {70, 70}.
    mark(p);
    return p;
}

const std::map<std::string, std::function<Paint()>>& Painters() {
    // Built once, on the first call; it holds functions, so building the table paints nothing.
    static const std::map<std::string, std::function<Paint()>> painters = {
        {"star",
         [] {
             Paint p(96, 96);
             std::vector<eng::Vector2> points;
             for (int i = 0; i < 10; ++i) {
                 // Ten corners 36 degrees apart, alternating between radius 46 (tips) and 19
                 // (notches), starting straight up: i = 0 gives {48, 4}.
                 const float r = i % 2 ? 19.f : 46.f, a = -1.5707963f + 0.62831853f * static_cast<float>(i);
                 points.push_back({48 + r * std::cos(a), 50 + r * std::sin(a)});
             }
             p.FillPolygon(points, Hex("#FFC107"));
             return p;
         }},
        {"ball",
         [] {
             Paint p(120, 120);
             p.FillCircle({60, 60}, 58, Hex("#1565C0"));
             p.FillCircle({60, 60}, 50, Hex("#42A5F5"));
             p.FillCircle({44, 42}, 14, Hex("#E3F2FD"));
             return p;
         }},
        {"coin",
         [] {
             Paint p(72, 72);
             p.FillCircle({36, 36}, 35, Hex("#E65100"));
             p.FillCircle({36, 36}, 29, Hex("#FFC107"));
             return p;
         }},
        {"绿色按钮-通用", [] { return Button("#2E7D32", "#4CAF50"); }},
        {"蓝色按钮-通用", [] { return Button("#1565C0", "#42A5F5"); }},
        {"i图标",
         [] {
             Paint p = Round("#1E88E5");
             p.FillRoundRect({32, 30, 8, 28}, 3, Hex("#FFFFFF"));
             p.FillCircle({36, 20}, 5, Hex("#FFFFFF"));
             return p;
         }},
        {"下箭头图标",
         [] {
             Paint p = Round("#1E88E5");
             p.FillPolygon({{20, 28}, {52, 28}, {36, 50}}, Hex("#FFFFFF"));
             return p;
         }},
        {"风车牌道具",
         [] {
             // A pinwheel of four blades.
             return Booster("#FFB300", [](Paint& p) {
                 // The same triangle turned by a quarter about the centre each time: {70, 22}
                 // becomes {118, 70}, then {70, 118}, then {22, 70}.
                 for (auto blade : {std::vector<eng::Vector2>{{70, 70}, {70, 22}, {104, 40}},
                                    std::vector<eng::Vector2>{{70, 70}, {118, 70}, {100, 104}},
                                    std::vector<eng::Vector2>{{70, 70}, {70, 118}, {36, 100}},
                                    std::vector<eng::Vector2>{{70, 70}, {22, 70}, {40, 36}}})
                     p.FillPolygon(blade, Hex("#FFFFFF"));
             });
         }},
        {"桌⾯面Wild牌道具",
         [] {
             // Cards falling, the front one marked wild.
             return Booster("#7E57C2", [](Paint& p) {
                 p.FillRoundRect({30, 24, 56, 80}, 8, Hex("#D1C4E9"));
                 p.FillRoundRect({52, 38, 56, 80}, 8, Hex("#FFFFFF"));
                 p.DrawText("W", {80, 78}, 40, Hex("#7E57C2"), true);
             });
         }},
        {"手牌框道具",
         [] {
             // An empty card slot.
             return Booster("#26A69A", [](Paint& p) {
                 p.StrokeRoundRect({38, 26, 64, 88}, 10, 7, Hex("#FFFFFF"));
                 p.DrawText("+1", {70, 70}, 34, Hex("#FFFFFF"), true);
             });
         }},
    };
    return painters;
}

}  // namespace

eng::SpritePtr EntranceSprite(const std::string& name) {
    eng::SpriteAtlas* atlas = PaintedAtlas("entranceAtlas", "entranceAtlas", Painters());
    // Has is asked first, so an unknown name gives an empty pointer without reaching GetSprite; a
    // null atlas ends the same way.
    return atlas && atlas->Has(name) ? atlas->GetSprite(name) : eng::SpritePtr();
}

}  // namespace game

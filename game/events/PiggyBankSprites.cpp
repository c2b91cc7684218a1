/*
 * Supplies the piggy bank's pictures by name. PiggyBankSprite asks the loaded UI atlas first and
 * turns to the painters below only for a picture that atlas cannot give, so real art takes over by
 * name with no change at the callers.
 */
#include "game/events/PiggyBankSprites.h"

#include "engine/app/Resources.h"
#include "engine/render/Paint.h"
#include "engine/render/SpriteAtlas.h"
#include "game/ui/PaintedAtlas.h"

namespace game {

namespace {

using eng::render::Hex;
using eng::render::Paint;

const PainterTable& Painters() {
    // Built on the first call and kept; each entry pairs a sprite name with the function that
    // paints it. The names must match those the templates ask for.
    static const PainterTable painters = {
        {"存钱罐-小猪",
         [] {
             Paint p(240, 180);
             p.FillCircle({120, 96}, 78, Hex("#F48FB1"));
             p.FillCircle({196, 100}, 26, Hex("#F06292"));
             p.FillCircle({190, 96}, 5, Hex("#880E4F"));
             p.FillCircle({202, 96}, 5, Hex("#880E4F"));
             p.FillCircle({150, 66}, 8, Hex("#3E2723"));
             p.FillPolygon({{70, 30}, {100, 24}, {86, 56}}, Hex("#F06292"));
             p.FillRoundRect({96, 20, 52, 10}, 4, Hex("#5D4037"));  // the coin slot
             // The y axis runs downwards: the slot sits at 20, the feet at 150 to 178 of 180.
             for (float x : {66.f, 96.f, 144.f, 174.f}) p.FillRoundRect({x - 10, 150, 22, 28}, 6, Hex("#F06292"));
             return p;
         }},
        {"存钱罐-锤子",
         [] {
             Paint p(60, 160);
             p.FillRoundRect({24, 40, 12, 120}, 5, Hex("#8D6E63"));
             p.FillRoundRect({0, 0, 60, 44}, 8, Hex("#546E7A"));
             return p;
         }},
        {"存钱罐-彩带",
         [] {
             Paint p(490, 65);
             p.FillPolygon({{0, 10}, {60, 10}, {60, 55}, {0, 55}, {22, 32}}, Hex("#C62828"));
             p.FillPolygon({{490, 10}, {430, 10}, {430, 55}, {490, 55}, {468, 32}}, Hex("#C62828"));
             // Painted after the tails, covering their inner 20 units so that no seam shows.
             p.FillRoundRect({40, 0, 410, 60}, 10, Hex("#E53935"));
             return p;
         }},
        {"存钱罐-进度条",
         [] {
             Paint p(450, 22);
             // A radius of half the height makes the ends round.
             p.FillRoundRect({0, 0, 450, 22}, 11, Hex("#43A047"));
             p.FillRoundRect({4, 3, 442, 6}, 3, Hex("#81C784"));
             return p;
         }},
    };
    return painters;
}

}  // namespace

eng::SpritePtr PiggyBankSprite(const std::string& name) {
    // A missing atlas and an atlas without this name both fall through to the painted one.
    if (auto* loaded = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", "atlasUI")))
        if (loaded->Has(name)) return loaded->GetSprite(name);
    eng::SpriteAtlas* atlas = PaintedAtlas("atlasUIPiggyBank", "atlasUI", Painters());
    return atlas && atlas->Has(name) ? atlas->GetSprite(name) : eng::SpritePtr();
}

}  // namespace game

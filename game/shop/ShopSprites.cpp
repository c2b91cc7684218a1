/*
 * Supplies the shop's pictures by name, from the loaded UI atlas when it has them and otherwise
 * from an atlas painted in code. The fallback is driven by a map from picture name to paint
 * function, so a new picture needs one new entry there. The shape helpers lay a smaller rounded
 * rectangle over a larger one, and what stays uncovered is the rim.
 */
#include "game/shop/ShopSprites.h"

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

// The face is inset by 8 on each side (360 - 16 = 344, 260 - 16 = 244), which leaves a rim 8 wide.
Paint Card(const char* rim, const char* face) {
    Paint p(360, 260);
    p.FillRoundRect({0, 0, 360, 260}, 28, Hex(rim));
    p.FillRoundRect({8, 8, 344, 244}, 24, Hex(face));
    return p;
}

Paint Badge(const char* rim, const char* face) {
    Paint p(120, 48);
    p.FillRoundRect({0, 0, 120, 48}, 20, Hex(rim));
    p.FillRoundRect({4, 4, 112, 40}, 16, Hex(face));
    return p;
}

// A background block of the end-of-level pack offer.
Paint Backdrop(const char* rim, const char* face) {
    Paint p(300, 200);
    p.FillRoundRect({0, 0, 300, 200}, 30, Hex(rim));
    p.FillRoundRect({10, 10, 280, 180}, 24, Hex(face));
    return p;
}

// A round reward icon with its mark.
Paint Icon(const char* rim, const char* face, const std::string& mark) {
    // A corner radius of half the side, 60 of 120, makes the square a circle; the face does the
    // same with 52 of 104.
    Paint p(120, 120);
    p.FillRoundRect({0, 0, 120, 120}, 60, Hex(rim));
    p.FillRoundRect({8, 8, 104, 104}, 52, Hex(face));
    p.DrawText(mark, {60, 60}, 48, Hex("#FFFFFF"), true);
    return p;
}

const std::map<std::string, std::function<Paint()>>& Painters() {
    // Built on the first call and kept, which makes the returned reference valid for later calls.
    static const std::map<std::string, std::function<Paint()>> painters = {
        {"商店-内容底大蓝", [] { return Card("#1565C0", "#64B5F6"); }},
        {"商店-内容底大黄", [] { return Card("#F57F17", "#FFD54F"); }},
        {"商店-内容数字底蓝", [] { return Badge("#0D47A1", "#1E88E5"); }},
        {"商店-内容数字底", [] { return Badge("#E65100", "#FB8C00"); }},
        {"endprop_bg1", [] { return Backdrop("#6D4C41", "#FFF3E0"); }},
        {"endprop_bg2", [] { return Backdrop("#1565C0", "#E3F2FD"); }},
        {"endprop_bg3", [] { return Backdrop("#2E7D32", "#E8F5E9"); }},
        {"通用-金币76", [] { return Icon("#F57F17", "#FFCA28", "$"); }},
        {"+5道具", [] { return Icon("#C62828", "#EF5350", "+5"); }},
        {"视频页-奖励icon-new", [] { return Icon("#6A1B9A", "#AB47BC", "W"); }},
    };
    return painters;
}

}  // namespace

eng::SpritePtr ShopSprite(const std::string& name) {
    // A loaded UI atlas that has the picture wins; else the painted set.
    if (auto* loaded = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", "atlasUI")))
        if (loaded->Has(name)) return loaded->GetSprite(name);
    // Has is asked before GetSprite, so an unknown name ends as a null sprite.
    eng::SpriteAtlas* atlas = PaintedAtlas("atlasUIShop", "atlasUI", Painters());
    return atlas && atlas->Has(name) ? atlas->GetSprite(name) : eng::SpritePtr();
}

}  // namespace game

/*
 * Paints the basket sprites, the digits and the reward pictures in code and gathers them in one
 * atlas. Names lists the sprite names without painting anything, while Atlas paints on its first
 * call, gives the result to Resources under a fixed key and finds it there on later calls. The two
 * build their names separately from the same tables, so a sprite added in one has to be added in
 * the other.
 */
#include "game/farm/BasketArt.h"

#include <memory>

#include "engine/app/Resources.h"
#include "engine/render/Paint.h"
#include "engine/render/ProceduralSprites.h"
#include "game/ui/PaintedAtlas.h"

namespace game::BasketArt {

namespace {

using eng::render::Hex;
using eng::render::Paint;

// The three grade tables share one index, 0 for wooden to 4 for mega, and Atlas loops to a fixed
// 5. The panel's own grades run one higher, since 0 there means none.
const char* const kGrades[] = {"wooden", "steel", "golden", "ruby", "mega"};
// Body and rim colours per grade; the closed basket is plain wicker.
const char* const kBody[] = {"#A1887F", "#90A4AE", "#FFC107", "#E53935", "#8E24AA"};
const char* const kRim[] = {"#5D4037", "#455A64", "#FF8F00", "#B71C1C", "#4A148C"};

// A basket of w x h: a handle, a tapering body with weave bands, a rim, and a lid when closed.
Paint PaintBasket(int w, int h, const char* body, const char* rim, bool lid) {
    Paint p(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // The handle goes first because the body covers its lower part: at h = 100 it spans y 5 to 65
    // and the body starts at 42.
    p.StrokeRoundRect({W * 0.22f, H * 0.05f, W * 0.56f, H * 0.6f}, W * 0.25f, W * 0.05f, Hex(rim));
    p.FillPolygon({{W * 0.06f, H * 0.42f}, {W * 0.94f, H * 0.42f}, {W * 0.8f, H * 0.97f}, {W * 0.2f, H * 0.97f}},
                  Hex(body));
    for (int band = 1; band <= 3; ++band) {
        // At h = 100 the bands start at y 55, 68 and 81, all below the rim, which ends at 46.
        const float y = H * (0.42f + 0.13f * static_cast<float>(band));
        p.FillRect({W * 0.12f, y, W * 0.76f, H * 0.025f}, Hex(rim));
    }
    p.FillRoundRect({W * 0.02f, H * 0.36f, W * 0.96f, H * 0.1f}, H * 0.04f, Hex(rim));
    if (lid) p.FillRoundRect({W * 0.04f, H * 0.24f, W * 0.92f, H * 0.14f}, H * 0.06f, Hex(body));
    return p;
}

Paint PaintDigit(const std::string& n) {
    Paint p(64, 64);
    p.FillCircle({32, 32}, 30, Hex("#FFF8E1"));
    p.DrawText(n, {32, 32}, 34, Hex("#5D4037"), true, 56);
    return p;
}

const char* const kRewards[] = {"奖励-免费券", "奖励-加5",        "奖励-撤回",       "奖励-金币",
                                "奖励-wild",   "奖励-风车牌道具", "奖励-桌⾯面Wild牌道具", "奖励-手牌框道具"};

}  // namespace

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"有盖篮子", "wooden有盖篮子"};
        for (const char* g : kGrades)
            for (const char* part : {"篮子完整-迷你", "篮子里面", "篮子外面"}) n.push_back(std::string(g) + part);
        for (int i = 0; i <= 20; ++i) n.push_back(std::to_string(i));
        for (const char* r : kRewards) n.push_back(r);
        return n;
    }();
    return names;
}

eng::SpriteAtlas* Atlas() {
    if (auto* kept = eng::Resources::Cached("atlas", "basketAtlas")) return static_cast<eng::SpriteAtlas*>(kept);
    auto atlas = std::make_unique<eng::SpriteAtlas>();
    atlas->SetName("basketAtlas");
    atlas->Add("有盖篮子", ToSprite(PaintBasket(120, 100, "#BCAAA4", "#6D4C41", true)));
    atlas->Add("wooden有盖篮子", ToSprite(PaintBasket(120, 100, kBody[0], kRim[0], true)));
    for (int g = 0; g < 5; ++g) {
        const std::string grade = kGrades[g];
        atlas->Add(grade + "篮子完整-迷你", ToSprite(PaintBasket(120, 100, kBody[g], kRim[g], false)));
        // The inside takes the rim colour for its body as well, so it looks darker than the
        // outside of the same grade.
        atlas->Add(grade + "篮子里面", ToSprite(PaintBasket(360, 300, kRim[g], kRim[g], false)));
        atlas->Add(grade + "篮子外面", ToSprite(PaintBasket(360, 300, kBody[g], kRim[g], false)));
    }
    for (int i = 0; i <= 20; ++i) atlas->Add(std::to_string(i), ToSprite(PaintDigit(std::to_string(i))));
    for (const char* r : kRewards) {
        eng::render::Picture pic = eng::render::PaintSprite(r);
        auto tex = std::make_shared<eng::Texture2D>(pic.width, pic.height);
        // Only the pixel buffer is moved out; width and height stay readable for the sprite's
        // rectangle below.
        tex->Pixels() = std::move(pic.rgba);
        tex->Apply();
        atlas->Add(r, eng::Sprite::Create(tex, {0, 0, static_cast<float>(pic.width), static_cast<float>(pic.height)}));
    }
    return static_cast<eng::SpriteAtlas*>(eng::Resources::Keep("atlas", "basketAtlas", std::move(atlas)));
}

}  // namespace game::BasketArt

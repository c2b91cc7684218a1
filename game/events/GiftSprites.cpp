#include "game/events/GiftSprites.h"

#include "engine/app/Resources.h"
#include "engine/render/Paint.h"
#include "engine/render/SpriteAtlas.h"
#include "game/events/GiftCodeButtons.h"
#include "game/play/board/Model.h"
#include "game/ui/PaintedAtlas.h"

namespace game::GiftSprites {

namespace {

using eng::render::Hex;
using eng::render::Paint;

// Body, ribbon and lid colours of the three boxes.
struct Look {
    const char *body, *ribbon, *lid;
};
const Look kLooks[3] = {{"#E53935", "#FFD54F", "#C62828"},
                        {"#1E88E5", "#FFFFFF", "#1565C0"},
                        {"#8E24AA", "#FFCA28", "#6A1B9A"}};

Paint Box(const Look& look) {
    Paint p(200, 170);
    p.FillRoundRect({0, 0, 200, 170}, 14, Hex(look.body));
    p.FillRect({84, 0, 32, 170}, Hex(look.ribbon));
    p.StrokeRoundRect({2, 2, 196, 166}, 12, 4, Hex("#00000040"));
    return p;
}

Paint Lid(const Look& look) {
    Paint p(230, 110);
    // The bow above the lid.
    p.FillCircle({88, 34}, 30, Hex(look.ribbon));
    p.FillCircle({142, 34}, 30, Hex(look.ribbon));
    p.FillCircle({115, 44}, 14, Hex(look.lid));
    p.FillRoundRect({0, 50, 230, 60}, 12, Hex(look.lid));
    p.FillRect({99, 50, 32, 60}, Hex(look.ribbon));
    return p;
}

Paint UndoIcon() {
    Paint p(120, 120);
    p.FillCircle({60, 60}, 58, Hex("#1565C0"));
    p.FillCircle({60, 60}, 50, Hex("#42A5F5"));
    // A curved-back arrow: a thick arc drawn as a ring with its lower left cut, and its head.
    p.FillCircle({64, 64}, 30, Hex("#FFFFFF"));
    p.FillCircle({64, 64}, 18, Hex("#42A5F5"));
    p.FillRect({26, 64, 38, 40}, Hex("#42A5F5"));
    p.FillPolygon({{18, 64}, {52, 64}, {35, 86}}, Hex("#FFFFFF"));
    return p;
}

Paint FreeTicket() {
    Paint p(200, 90);
    p.FillRoundRect({0, 0, 200, 90}, 16, Hex("#2E7D32"));
    p.FillRoundRect({6, 6, 188, 78}, 12, Hex("#66BB6A"));
    p.DrawText("FREE", {100, 45}, 44, Hex("#FFFFFF"), true, 180);
    return p;
}

Paint CoinPile() {
    Paint p(150, 150);
    const eng::Vector2 coins[] = {{50, 98}, {100, 98}, {75, 56}};
    for (const auto& c : coins) {
        p.FillCircle(c, 40, Hex("#F57F17"));
        p.FillCircle(c, 33, Hex("#FFCA28"));
        p.DrawText("$", c, 40, Hex("#F57F17"), true);
    }
    return p;
}

// A clock face with "2h": the two-hour harvest speed-up.
Paint SpeedUpClock() {
    Paint p(130, 130);
    p.FillCircle({65, 65}, 63, Hex("#0277BD"));
    p.FillCircle({65, 65}, 54, Hex("#E1F5FE"));
    p.DrawText("2h", {65, 67}, 50, Hex("#0277BD"), true, 100);
    return p;
}

const PainterTable& BoxPainters() {
    static const PainterTable t = [] {
        PainterTable t;
        for (int n = 1; n <= 3; ++n) {
            const Look& look = kLooks[n - 1];
            t[BoxName(n)] = [look] { return Box(look); };
            t[LidName(n)] = [look] { return Lid(look); };
        }
        return t;
    }();
    return t;
}

// The model's atlas in `field`: the one it holds, else a loaded one of that name, else an empty painted one;
// then every picture of `painters` it lacks is painted into it.
void Fill(eng::Ref<eng::SpriteAtlas>& field, const std::string& name, const PainterTable& painters) {
    if (!field) {
        auto* atlas = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", name));
        if (!atlas) atlas = PaintedAtlas(name + "Gift", name, {});
        field = eng::Ref<eng::SpriteAtlas>(atlas);
    }
    for (const auto& [sprite, paint] : painters)
        if (!field->Has(sprite)) field->Add(sprite, ToSprite(paint()));
}

}  // namespace

std::string BoxName(int n) { return "礼物盒" + std::to_string(n); }
std::string LidName(int n) { return "礼物盖" + std::to_string(n); }

void Prepare() {
    Model* model = Model::GetInstance();
    Fill(model->atlasUI2, "atlasUI2", BoxPainters());
    Fill(model->atlasUI, "atlasUI", {{Undo, UndoIcon}});
    // The button atlas is the gift-code panel's, painted there while none is loaded.
    GiftCodeButtons::Atlas();
    Fill(model->atlasButton, "atlasButton", {{Free, FreeTicket}});
}

eng::SpritePtr SpeedUpSprite() {
    eng::SpriteAtlas* atlas = PaintedAtlas("charityIcons", "charityIcons", {{"speedUp", SpeedUpClock}});
    return atlas ? atlas->GetSprite("speedUp") : eng::SpritePtr();
}

eng::SpritePtr ComebackCoinsSprite() {
    if (auto* loaded = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", "atlasmainPanelUI")))
        if (loaded->Has(ComebackCoins)) return loaded->GetSprite(ComebackCoins);
    eng::SpriteAtlas* atlas = PaintedAtlas("atlasmainPanelUIComeback", "atlasmainPanelUI", {{ComebackCoins, CoinPile}});
    return atlas ? atlas->GetSprite(ComebackCoins) : eng::SpritePtr();
}

}  // namespace game::GiftSprites

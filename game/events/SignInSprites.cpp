/*
 * Supplies the daily sign-in pictures by name, from the loaded UI atlas when it has them and
 * otherwise from pictures painted in code. SignInIconName and SignInCountName turn a reward into a
 * picture name, and SignInSprite turns that name into a sprite. Fixed pictures come from a painter
 * table built once, while count pictures are painted on demand and added to the painted atlas. The
 * two count prefixes are shared by the naming and the parsing side, so both must change together.
 */
#include "game/events/SignInSprites.h"

#include "engine/app/Resources.h"
#include "engine/render/Paint.h"
#include "engine/render/SpriteAtlas.h"
#include "game/ui/PaintedAtlas.h"

namespace game {

namespace {

using eng::render::Hex;
using eng::render::Paint;

const char* const kCoinCount = "签到窗口金币";
const char* const kItemCount = "签到-奖励-乘";

// Card colours by week day (0 to 6) and the seventh day (7).
const char* const kTagColors[8] = {"#8E24AA", "#1E88E5", "#43A047", "#FB8C00", "#E53935", "#00ACC1", "#6D4C41", "#FDD835"};

Paint Tag(const char* color) {
    Paint p(200, 56);
    p.FillRoundRect({0, 0, 200, 56}, 20, Hex(color));
    return p;
}

// The same colour goes to Tag and Back for a given index, so a card's border matches its title
// tag. The border is inset by 2 and its radius is 26 - 2 = 24, which keeps the corners concentric.
Paint Back(const char* color) {
    Paint p(220, 300);
    p.FillRoundRect({0, 0, 220, 300}, 26, Hex("#FFF8E1"));
    p.StrokeRoundRect({2, 2, 216, 296}, 24, 6, Hex(color));
    return p;
}

// The face radius of 50 inside the rim radius of 58 leaves a ring 8 wide.
Paint Icon(const char* rim, const char* face, const char* mark) {
    Paint p(120, 120);
    p.FillCircle({60, 60}, 58, Hex(rim));
    p.FillCircle({60, 60}, 50, Hex(face));
    if (mark[0]) p.DrawText(mark, {60, 60}, 48, Hex("#FFFFFF"), true);
    return p;
}

Paint Count(const std::string& text, bool coins) {
    Paint p(coins ? 200 : 120, 60);
    p.DrawText(text, {p.Width() / 2.f, 30}, 48, Hex(coins ? "#F9A825" : "#5D4037"), true);
    return p;
}

const PainterTable& Painters() {
    static const PainterTable painters = [] {
        PainterTable t;
        for (int i = 0; i < 8; ++i) {
            const char* color = kTagColors[i];
            // The lambda keeps a copy of the pointer, which stays valid because the colour strings
            // are literals.
            t["签到-内容底上" + std::to_string(i)] = [color] { return Tag(color); };
            t["签到-内容底下" + std::to_string(i)] = [color] { return Back(color); };
        }
        t["商店-金币图2"] = [] { return Icon("#F57F17", "#FFCA28", "$"); };
        t["商店-道具-免费券"] = [] { return Icon("#2E7D32", "#66BB6A", "T"); };
        t["商店-道具-撤回"] = [] { return Icon("#1565C0", "#42A5F5", "U"); };
        t["商店-道具-wild-new"] = [] { return Icon("#6A1B9A", "#AB47BC", "W"); };
        t["商店-道具-加5new"] = [] { return Icon("#C62828", "#EF5350", "+5"); };
        return t;
    }();
    return painters;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::string SignInIconName(DayType type) {
    switch (type) {
        case DayType::Money: return "商店-金币图2";
        case DayType::FreePlay: return "商店-道具-免费券";
        case DayType::Undo: return "商店-道具-撤回";
        case DayType::WildCard: return "商店-道具-wild-new";
        case DayType::Add5: return "商店-道具-加5new";
        default: return "";
    }
}

// For 3 undos the name ends in "3", which SignInSprite paints as "x3"; 500 coins are painted as
// plain "500".
std::string SignInCountName(DayType type, int count) {
    return (type == DayType::Money ? kCoinCount : kItemCount) + std::to_string(count);
}

eng::SpritePtr SignInSprite(const std::string& name) {
    if (name.empty()) return {};
    if (auto* loaded = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", "atlasUI")))
        if (loaded->Has(name)) return loaded->GetSprite(name);
    eng::SpriteAtlas* atlas = PaintedAtlas("atlasUISignIn", "atlasUI", Painters());
    if (!atlas) return {};
    if (atlas->Has(name)) return atlas->GetSprite(name);
    // Count pictures are painted the first time an amount is asked for.
    const bool coins = StartsWith(name, kCoinCount);
    if (coins || StartsWith(name, kItemCount)) {
        const std::string digits = name.substr(std::string(coins ? kCoinCount : kItemCount).size());
        // A bare prefix or a suffix with anything but digits, such as "-5", is not painted and
        // falls through to the plain lookup below.
        if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
            return atlas->Add(name, ToSprite(Count(coins ? digits : "x" + digits, coins)));
    }
    return atlas->GetSprite(name);
}

}  // namespace game

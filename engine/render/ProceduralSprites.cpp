/*
 * Paints card faces, badges, coins and other sprites in code, choosing the picture from the
 * sprite's name alone. PaintSprite tries the name against card faces, then the fixed special
 * names, then prefix-and-number patterns, and falls back to a coloured label showing the name, so
 * a name always yields a picture. Sizes are written in design units and multiplied by the scale.
 * The name lists here are meant to be fed to ProceduralAtlas, which paints each name once and adds
 * it to an atlas as a sprite.
 */
#include "engine/render/ProceduralSprites.h"

#include <cmath>
#include <cstdint>
#include <set>

#include "engine/render/CardArt.h"
#include "engine/render/Paint.h"
#include "engine/text/Utf8.h"

namespace eng::render {

namespace {
const std::string kAddBadge = "特殊玩法-加牌+";
const std::string kCoin = "奖励金币";

Picture ToPicture(Paint&& p) {
    Picture out;
    out.width = p.Width();
    out.height = p.Height();
    // Takes the pixel buffer without copying, so the Paint must not be drawn on afterwards.
    out.rgba = std::move(p.Pixels());
    return out;
}

// The number after `prefix` when the rest of the name is 1 to 3 digits.
bool NumberAfter(const std::string& name, const std::string& prefix, int& n) {
    // The limit of three digits keeps n at 999 or less, so it cannot overflow. The prefix alone,
    // with no digits, does not match.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 3 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    n = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        // Leading zeros are accepted: "r07" after the prefix "r" gives 7.
        n = n * 10 + (name[i] - '0');
    }
    return true;
}

bool FaceName(const std::string& name, int& suit, int& rank) {
    // The length check comes first because the tests after it index up to name[6].
    if (name.size() < 8 || name.compare(0, 5, "card/") != 0 || name[6] != '/') return false;
    if (name[5] < '1' || name[5] > '4') return false;
    suit = name[5] - '0';
    // The prefix includes the suit, so "card/3/12" gives suit 3 and rank 12. Comparing the rank's
    // text with the name rejects leading zeros such as "card/3/07", leaving one valid name per
    // face.
    return NumberAfter(name, name.substr(0, 7), rank) && rank >= 1 && rank <= 13 && std::to_string(rank) == name.substr(7);
}

Paint Sized(int w, int h, float s) {
    return Paint(static_cast<int>(std::lround(w * s)), static_cast<int>(std::lround(h * s)));
}

// Breaks a long label near its middle (at '-', '_', '/' or a space when there is one).
std::string TwoLines(const std::string& label) {
    int n = text::Length(label);
    if (n <= 10) return label;
    std::vector<std::string> cps;
    for (int i = 0; i < n; ++i) cps.push_back(text::Substring(label, i, 1));
    // Any separator beats the plain middle, as bestDistance starts at n; of two equally near, the
    // earlier wins.
    int best = n / 2, bestDistance = n;
    // Starting at 1 keeps the first line from being empty.
    for (int i = 1; i < n; ++i)
        if ((cps[i] == "-" || cps[i] == "_" || cps[i] == "/" || cps[i] == " ") && std::abs(i - n / 2) < bestDistance) {
            best = i;
            bestDistance = std::abs(i - n / 2);
        }
    std::string a, b;
    // The separator goes to the second line: "abcdef-ghijk" becomes "abcdef" and "-ghijk". A space
    // there is dropped below so that it does not shift the centred text.
    for (int i = 0; i < n; ++i) (i < best ? a : b) += cps[i];
    if (b.size() > 1 && b[0] == ' ') b.erase(0, 1);
    return a + "\n" + b;
}

Paint Placeholder(const std::string& name, float s) {
    // The colour comes from a hash of the name's bytes, so a name keeps its colour between runs.
    // Unsigned overflow wraps, which the hash relies on.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    float hue = static_cast<float>(hash % 360) / 360;
    // A muted colour from the hue: readable under white text.
    auto channel = [&](float offset) {
        float t = std::fmod(hue + offset, 1.f);
        float v = std::fabs(t * 6 - 3) - 1;
        // Each channel stays between 0.30 and 0.60. Hue 0 gives 0.60, 0.30, 0.30, a muted red.
        return 0.30f + 0.30f * std::clamp(v, 0.f, 1.f);
    };
    Color fill{channel(0), channel(2.f / 3), channel(1.f / 3), 1};
    Paint p = Sized(160, 80, s);
    Rect all{0, 0, static_cast<float>(p.Width()), static_cast<float>(p.Height())};
    p.FillRoundRect(all, 10 * s, Color::Lerp(fill, Color::Black(), 0.4f));
    // Drawn over the darker shape with a 3-unit inset, which leaves that shape visible as a
    // border.
    p.FillRoundRect({3 * s, 3 * s, all.width - 6 * s, all.height - 6 * s}, 8 * s, fill);
    p.DrawText(TwoLines(name), {80 * s, 40 * s}, 22 * s, Color::White(), false, 148 * s);
    return p;
}

// Paints the names that have fixed art. The result counts only when known comes back true;
// otherwise it is a 1 x 1 dummy.
Paint Special(const std::string& name, float s, bool& known) {
    known = true;
    if (name == "card/back") return CardArt::Back(s);
    if (name == "card/blank") return CardArt::SpecialFace(Hex("#FFFDF7"), Hex("#9E9E9E"), "", s);
    if (name == "card/addN" || name == "特殊玩法-加牌牌底-new2+2px")
        return CardArt::SpecialFace(Hex("#F57C00"), Color::White(), "+N", s);
    if (name == "card/wild" || name == "游戏中-功能牌-wild-new2+2px")
        return CardArt::SpecialFace(Hex("#6A1B9A"), Hex("#FFD54F"), "WILD", s);
    if (name == "card/double") return CardArt::SpecialFace(Hex("#FFF3E0"), Hex("#5D4037"), "2x", s);
    if (name == "card/mirror") return CardArt::SpecialFace(Hex("#B3E5FC"), Hex("#01579B"), "MIRROR", s);
    if (name == "虫子牌") return CardArt::SpecialFace(Hex("#388E3C"), Color::White(), "BUG", s);
    if (name == "小鸟牌") return CardArt::SpecialFace(Hex("#0288D1"), Color::White(), "BIRD", s);
    if (name == "随机牌") return CardArt::LabelledBack(Hex("#4A148C"), "?", s);
    if (name == "风车牌") return CardArt::SpecialFace(Hex("#00897B"), Color::White(), "MILL", s);
    if (name == "风车牌牌背") return CardArt::LabelledBack(Hex("#00695C"), "MILL", s);
    known = false;
    return Paint(1, 1);
}
}  // namespace

// Builds the form that FaceName parses, so the two must change together.
std::string CardFaceName(int suit, int rank) { return "card/" + std::to_string(suit) + "/" + std::to_string(rank); }

std::vector<std::string> CardFaceNames() {
    std::vector<std::string> out;
    for (int s = 1; s <= 4; ++s)
        for (int r = 1; r <= 13; ++r) out.push_back(CardFaceName(s, r));
    return out;
}

std::vector<std::string> CardBackgroundNames() {
    return {"card/back", "card/blank", "card/addN", "card/wild", "card/double", "card/mirror"};
}

// PaintSprite has a picture for each name listed here, so none ends up as a placeholder. A new
// name needs a matching branch there or in Special.
std::vector<std::string> BoardPartNames() {
    std::vector<std::string> out;
    for (int r = 1; r <= 13; ++r)
        for (const char* p : {"r", "b", "sr", "sb"}) out.push_back(p + std::to_string(r));
    for (int s = 1; s <= 4; ++s) {
        out.push_back("s" + std::to_string(s));
        out.push_back("bs" + std::to_string(s));
    }
    for (int n = 1; n <= 5; ++n) out.push_back(kAddBadge + std::to_string(n));
    for (int i = 0; i <= 2; ++i) out.push_back(kCoin + std::to_string(i));
    for (const char* n : {"特殊玩法-加牌牌底-new2+2px", "游戏中-功能牌-wild-new2+2px", "虫子牌", "小鸟牌", "随机牌",
                          "风车牌", "风车牌牌背"})
        out.push_back(n);
    return out;
}

Picture PaintSprite(const std::string& name, float s) {
    // Written as a negation so that NaN is caught along with zero and negative scales.
    if (!(s > 0)) s = 1;
    int suit = 0, rank = 0, n = 0;
    if (FaceName(name, suit, rank)) return ToPicture(CardArt::Face(suit, rank, s));
    bool known = false;
    Paint special = Special(name, s, known);
    if (known) return ToPicture(std::move(special));
    // The digits must follow the prefix directly, so "sr5" cannot match "s" and "bs3" cannot match
    // "b"; the order of these tests does not matter. Numbers out of range, such as "r14", fall
    // through to the placeholder.
    for (auto [prefix, red] : {std::pair{"sr", true}, std::pair{"sb", false}})
        if (NumberAfter(name, prefix, n) && n >= 1 && n <= 13) return ToPicture(CardArt::RankGlyph(n, red, 28, 32, s));
    for (auto [prefix, red] : {std::pair{"r", true}, std::pair{"b", false}})
        if (NumberAfter(name, prefix, n) && n >= 1 && n <= 13) return ToPicture(CardArt::RankGlyph(n, red, 44, 52, s));
    if (NumberAfter(name, "bs", n) && n >= 1 && n <= 4) {
        Paint p = Sized(84, 84, s);
        CardArt::DrawSuit(p, n, {4 * s, 4 * s, 76 * s, 76 * s}, CardArt::SuitColor(n));
        return ToPicture(std::move(p));
    }
    if (NumberAfter(name, "s", n) && n >= 1 && n <= 4) {
        Paint p = Sized(32, 32, s);
        CardArt::DrawSuit(p, n, {2 * s, 2 * s, 28 * s, 28 * s}, CardArt::SuitColor(n));
        return ToPicture(std::move(p));
    }
    // Takes any number of up to three digits, not just the ones BoardPartNames lists; the width
    // limit of 60 shrinks longer text to fit the badge.
    if (NumberAfter(name, kAddBadge, n)) {
        Paint p = Sized(72, 44, s);
        // A radius of half the height makes the ends round. The lighter shape on top is inset by 3
        // units with its radius reduced to match, leaving an even rim.
        p.FillRoundRect({0, 0, 72 * s, 44 * s}, 22 * s, Hex("#E65100"));
        p.FillRoundRect({3 * s, 3 * s, 66 * s, 38 * s}, 19 * s, Hex("#FB8C00"));
        p.DrawText("+" + std::to_string(n), {36 * s, 22 * s}, 30 * s, Color::White(), true, 60 * s);
        return ToPicture(std::move(p));
    }
    if (NumberAfter(name, kCoin, n)) {
        Paint p = Sized(48, 48, s);
        p.FillCircle({24 * s, 24 * s}, 23 * s, Hex("#E65100"));
        p.FillCircle({24 * s, 24 * s}, 19 * s, Hex("#FFC107"));
        p.DrawText(std::to_string(n), {24 * s, 24 * s}, 26 * s, Hex("#6D4C00"), true, 30 * s);
        return ToPicture(std::move(p));
    }
    return ToPicture(Placeholder(name, s));
}

void PaintPlaceholder(const std::string& name, int& width, int& height, std::vector<unsigned char>& rgba) {
    // Goes through PaintSprite, so a name with its own art gets that art, and only unknown names
    // get the label.
    Picture p = PaintSprite(name, 1);
    width = p.width;
    height = p.height;
    rgba = std::move(p.rgba);
}

std::unique_ptr<SpriteAtlas> ProceduralAtlas(const std::string& atlasName, const std::vector<std::string>& names,
                                             float scale) {
    if (!(scale > 0)) scale = 1;
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->SetName(atlasName);
    for (auto& name : names) {
        // Checked before painting, so a repeated name costs nothing and the first sprite is kept.
        if (atlas->Has(name)) continue;
        Picture pic = PaintSprite(name, scale);
        auto tex = std::make_shared<Texture2D>(pic.width, pic.height);
        tex->Pixels() = std::move(pic.rgba);
        tex->SetName(name);
        // The last argument grows with the scale, so the ratio of pixels to it holds: a 160-wide
        // picture gives 160 / 100 at scale 1 and 320 / 200 at scale 2. The pivot is the centre.
        atlas->Add(name, Sprite::Create(tex, {0, 0, static_cast<float>(pic.width), static_cast<float>(pic.height)},
                                        {0.5f, 0.5f}, 100 * scale));
    }
    return atlas;
}

}  // namespace eng::render

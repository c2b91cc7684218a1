/*
 * Parses text into styled characters, breaks them into lines, measures the lines and places the
 * glyphs. Lines hold indices into the parsed characters, so wrapping moves integers and the styles
 * stay put. Y points up: lines are stacked downwards from the top of the rect. BestFit runs the
 * whole layout once per size it tries and reads only the fits flag.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/text/Utf8.h"

namespace eng {
namespace TextLayout {

namespace {
constexpr float kLineHeight = 1.2f;
// Slack for float rounding, so a line whose advances add up to the rect's width still counts as
// fitting.
constexpr float kEps = 1e-3f;

// The digits are checked first because strtol would accept a sign or stop early without an error.
// "#ff8000" gives 1, 0.502, 0 and alpha 1; eight digits set the alpha too.
bool ParseHexColor(const std::string& v, Color& out) {
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    for (size_t i = 1; i < v.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
    auto byte = [&](size_t at) { return std::strtol(v.substr(at, 2).c_str(), nullptr, 16) / 255.f; };
    out = {byte(1), byte(3), byte(5), v.size() == 9 ? byte(7) : 1.f};
    return true;
}

bool NamedColor(const std::string& name, Color& out) {
    static const std::map<std::string, std::string> names = {
        {"aqua", "#00ffff"},      {"black", "#000000"},  {"blue", "#0000ff"},   {"brown", "#a52a2a"},
        {"cyan", "#00ffff"},      {"darkblue", "#0000a0"}, {"fuchsia", "#ff00ff"}, {"green", "#008000"},
        {"grey", "#808080"},      {"gray", "#808080"},   {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
        {"magenta", "#ff00ff"},   {"maroon", "#800000"}, {"navy", "#000080"},   {"olive", "#808000"},
        {"orange", "#ffa500"},    {"purple", "#800080"}, {"red", "#ff0000"},    {"silver", "#c0c0c0"},
        {"teal", "#008080"},      {"white", "#ffffff"},  {"yellow", "#ffff00"}};
    auto it = names.find(name);
    return it != names.end() && ParseHexColor(it->second, out);
}

std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

// The whole string must be a number, so "12px" fails and its tag stays text. Writing the test as
// !(f > 0) turns away NaN along with zero and negatives.
bool ParseSize(const std::string& v, float& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    if (end != v.c_str() + v.size() || !(f > 0) || !std::isfinite(f)) return false;
    out = f;
    return true;
}

// One stack per style, so tags of different kinds may close in any order: after <b><i></b> italic
// is still on. The top colour and size apply; bold and italic hold while their stack is not empty.
struct Styles {
    std::vector<bool> bold, italic;
    std::vector<Color> color;
    std::vector<float> size;
};

// Applies the tag `tag` (the text between < and >); false leaves it as text.
bool ApplyTag(const std::string& tag, Styles& st, bool& lineBreak) {
    if (tag == "b") return st.bold.push_back(true), true;
    if (tag == "i") return st.italic.push_back(true), true;
    if (tag == "br" || tag == "br/") return lineBreak = true, true;
    // With nothing open, && stops before pop_back and yields false, so the stray closing tag is
    // shown as text.
    if (tag == "/b") return !st.bold.empty() && (st.bold.pop_back(), true);
    if (tag == "/i") return !st.italic.empty() && (st.italic.pop_back(), true);
    if (tag == "/color") return !st.color.empty() && (st.color.pop_back(), true);
    if (tag == "/size") return !st.size.empty() && (st.size.pop_back(), true);
    if (tag.rfind("color=", 0) == 0) {
        std::string v = Unquote(tag.substr(6));
        Color c;
        if (!ParseHexColor(v, c) && !NamedColor(v, c)) return false;
        st.color.push_back(c);
        return true;
    }
    if (tag.rfind("size=", 0) == 0) {
        float s;
        if (!ParseSize(Unquote(tag.substr(5)), s)) return false;
        st.size.push_back(s);
        return true;
    }
    return false;
}
}  // namespace

bool IsWide(uint32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Newline is absent because breaks travel in the lineBreak flag. Carriage return is included, so
// in CRLF text it draws nothing and is trimmed from the line's width.
bool IsWhitespace(uint32_t c) { return c == ' ' || c == '\t' || c == 0xA0 || c == 0x3000 || c == '\r'; }

float Advance(uint32_t c, float size) {
    if (c == 0x3000) return size;
    return IsWide(c) ? size : size * 0.5f;
}

std::vector<StyledChar> Parse(const std::string& text, bool rich, float baseSize) {
    std::vector<StyledChar> out;
    Styles st;
    auto emit = [&](uint32_t cp, bool lineBreak) {
        StyledChar ch;
        ch.codePoint = cp;
        ch.lineBreak = lineBreak;
        ch.size = st.size.empty() ? baseSize : st.size.back();
        ch.bold = !st.bold.empty();
        ch.italic = !st.italic.empty();
        ch.colored = !st.color.empty();
        if (ch.colored) ch.color = st.color.back();
        out.push_back(ch);
    };
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            // A second '<' before the '>' makes the first one plain text: in "a < b <i>" only <i>
            // is taken as a tag.
            if (close != std::string::npos && (nextOpen == std::string::npos || nextOpen > close)) {
                bool lineBreak = false;
                // When the tag is refused, control falls through and emits just the '<'; the rest
                // of the tag follows as ordinary characters.
                if (ApplyTag(text.substr(i + 1, close - i - 1), st, lineBreak)) {
                    if (lineBreak) emit('\n', true);
                    i = close + 1;
                    continue;
                }
            }
        }
        auto d = text::utf8::DecodeAt(text, i);
        // The loop relies on DecodeAt reporting at least one byte; otherwise i would stand still.
        i += d.bytes;
        emit(d.codePoint, d.codePoint == '\n');
    }
    return out;
}

TextLayoutResult Layout(const TextSettings& s, Rect rect, float size) {
    TextLayoutResult r;
    r.fontSize = size;
    // Characters outside a size tag get the size passed in, not s.fontSize. Sizes from tags are
    // absolute, so BestFit does not shrink them.
    auto chars = Parse(s.text, s.richText, size);

    // Break into lines of character indices.
    struct Pending {
        std::vector<int> idx;
    };
    std::vector<Pending> lines(1);
    float lineWidth = 0;
    int breakAt = -1;  // position in the current line where a wrap may start the next one
    auto widthOf = [&](const std::vector<int>& idx, size_t from, size_t to) {
        float w = 0;
        for (size_t k = from; k < to; ++k) w += Advance(chars[idx[k]].codePoint, chars[idx[k]].size);
        return w;
    };
    for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
        const StyledChar& ch = chars[i];
        if (ch.lineBreak) {
            // The break character stays on the line it ends. Text ending in a newline therefore
            // has an empty last line, which still takes up height.
            lines.back().idx.push_back(i);
            lines.emplace_back();
            lineWidth = 0;
            breakAt = -1;
            continue;
        }
        float adv = Advance(ch.codePoint, ch.size);
        auto& cur = lines.back().idx;
        bool space = IsWhitespace(ch.codePoint);
        // Whitespace never starts a new line; it may run past the edge and is left out of the
        // width later. A character wider than the rect stays on an empty line, so no blank line is
        // put before it.
        if (s.wrap && !space && !cur.empty() && lineWidth + adv > rect.width + kEps) {
            if (IsWide(ch.codePoint)) breakAt = static_cast<int>(cur.size());
            std::vector<int> carry;
            // Moves the unfinished word to the new line. With a rect 30 wide and size 10, narrow
            // characters advance 5: in "abc defg" the f would reach 35, breakAt is 4, so "de" is
            // carried and the lines become "abc " and "defg".
            if (breakAt > 0 && breakAt <= static_cast<int>(cur.size())) {
                carry.assign(cur.begin() + breakAt, cur.end());
                cur.resize(breakAt);
            } else {
                r.fits = false;  // a word wider than the rect is broken
            }
            lines.emplace_back();
            lines.back().idx = carry;
            lineWidth = widthOf(lines.back().idx, 0, lines.back().idx.size());
            // The carried part begins at the last possible break, so it contains no other.
            breakAt = -1;
        }
        auto& line = lines.back().idx;
        // A wide character allows a break on both sides, before it here and after it below, so CJK
        // text can wrap between characters without spaces.
        if (IsWide(ch.codePoint) && !line.empty()) breakAt = static_cast<int>(line.size());
        line.push_back(i);
        lineWidth += adv;
        if (space || IsWide(ch.codePoint)) breakAt = static_cast<int>(line.size());
    }

    // Measure lines.
    std::vector<float> em(lines.size(), size);
    for (size_t l = 0; l < lines.size(); ++l) {
        TextLine tl;
        float maxSize = 0;
        size_t end = lines[l].idx.size();
        while (end > 0 && (IsWhitespace(chars[lines[l].idx[end - 1]].codePoint) || chars[lines[l].idx[end - 1]].lineBreak))
            --end;
        // Trailing spaces count here although the width omits them, so a large space still makes
        // its line taller. A line with no characters uses the base size.
        for (int i : lines[l].idx)
            if (!chars[i].lineBreak) maxSize = std::max(maxSize, chars[i].size);
        em[l] = maxSize > 0 ? maxSize : size;
        tl.width = widthOf(lines[l].idx, 0, end);
        tl.height = kLineHeight * em[l] * s.lineSpacing;
        r.lines.push_back(tl);
    }

    // Drop lines below the rect when truncating.
    size_t keep = r.lines.size();
    float total = 0;
    for (size_t l = 0; l < r.lines.size(); ++l) {
        if (total + r.lines[l].height > rect.height + kEps) {
            r.fits = false;
            if (s.truncate) {
                keep = l;
                break;
            }
        }
        total += r.lines[l].height;
    }
    r.lines.resize(keep);
    // Summed again over the kept lines, so the reported block and the alignment below ignore
    // dropped ones.
    total = 0;
    for (auto& l : r.lines) {
        total += l.height;
        r.width = std::max(r.width, l.width);
        if (l.width > rect.width + kEps) r.fits = false;
    }
    r.height = total;

    // Place glyphs.
    float h = HorizontalAlignment(s.alignment), v = VerticalAlignment(s.alignment);
    // Hands the share v of the spare height to the space above the text: rect height 100, text 24
    // and v 0.5 start 38 below the top. If the text is taller than the rect the spare is negative,
    // and 0.5 lets it overhang equally at both ends.
    float top = rect.YMax() - (rect.height - total) * v;
    for (size_t l = 0; l < r.lines.size(); ++l) {
        TextLine& tl = r.lines[l];
        tl.firstGlyph = static_cast<int>(r.glyphs.size());
        float x = rect.x + (rect.width - tl.width) * h;
        // Uses the line's largest size without line spacing. All glyphs of the line share this
        // bottom edge, so mixed sizes line up below.
        float baseline = top - em[l];
        for (int i : lines[l].idx) {
            const StyledChar& ch = chars[i];
            if (ch.lineBreak) continue;
            float adv = Advance(ch.codePoint, ch.size);
            TextGlyph g;
            g.codePoint = ch.codePoint;
            g.rect = {x, baseline, adv, ch.size};
            g.size = ch.size;
            g.bold = ch.bold;
            g.italic = ch.italic;
            // A tag replaces the colour but its alpha is multiplied by the text's, so fading the
            // text fades tagged parts too: 0.5 and 0.5 give 0.25.
            g.color = ch.colored ? Color{ch.color.r, ch.color.g, ch.color.b, ch.color.a * s.color.a} : s.color;
            g.visible = !IsWhitespace(ch.codePoint);
            g.line = static_cast<int>(l);
            r.glyphs.push_back(g);
            x += adv;
        }
        tl.glyphCount = static_cast<int>(r.glyphs.size()) - tl.firstGlyph;
        top -= tl.height;
    }
    return r;
}

// Tries the largest size first, then bisects the steps below it. Returns minSize when nothing
// fits, so the result alone does not prove that the text fits.
float BestFit(const TextSettings& s, Rect rect, float minSize, float maxSize, float step) {
    if (step <= 0) step = 1;
    if (maxSize < minSize) maxSize = minSize;
    TextSettings probe = s;
    probe.truncate = false;
    auto fits = [&](float size) { return Layout(probe, rect, size).fits; };
    if (fits(maxSize)) return maxSize;
    // Sizes minSize + k * step below maxSize; fitting is taken as monotone.
    long lo = 0, hi = static_cast<long>(std::floor((maxSize - minSize) / step - 1e-6));
    if (hi < 0 || !fits(minSize)) return minSize;
    while (lo < hi) {
        // Throughout, the size at lo is known to fit. Rounding up is required: with lo 4 and hi 5,
        // rounding down would try 4 again and never finish.
        long mid = (lo + hi + 1) / 2;
        if (fits(minSize + mid * step))
            lo = mid;
        else
            hi = mid - 1;
    }
    return minSize + lo * step;
}

}  // namespace TextLayout
}  // namespace eng

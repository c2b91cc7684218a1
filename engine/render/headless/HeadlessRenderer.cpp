/*
 * Records draw items instead of drawing them and prints them as text that stays stable enough to
 * compare. Draw fills one list, EndFrame publishes it as the last complete frame, and Dump writes
 * that frame line by line through DumpLine.
 */
#include "engine/render/headless/HeadlessRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {
std::string Number(float v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    std::string s = buf;
    // Only text with a decimal point is trimmed, so "1.500" becomes "1.5" and "1.000" becomes "1",
    // while a whole "100" keeps its zeros.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // Tiny negative values print as "-0", which would make equal frames differ in text.
    if (s == "-0") s = "0";
    return s;
}

std::string Whole(Rect r) {
    return Number(std::round(r.x), 0) + "," + Number(std::round(r.y), 0) + "," + Number(std::round(r.width), 0) + "," +
           Number(std::round(r.height), 0);
}

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}
}  // namespace

void HeadlessRenderer::BeginFrame(Color c) {
    current.clear();
    clear = c;
}

void HeadlessRenderer::EndFrame() {
    // Swapping hands the frame over without copying and lets both lists keep their storage.
    last.swap(current);
    current.clear();
    lastClear = clear;
    ++frames;
}

std::string HeadlessRenderer::DumpLine(const DrawItem& item) {
    std::string line = item.path + " " + item.component;
    if (!item.sprite.empty()) line += " sprite=" + item.sprite;
    line += " rect=" + Whole(item.Bounds());
    float rot = std::round(item.Rotation());
    // Tested after rounding, so 359.7 becomes 360 and is left out just like 0.
    if (rot != 0 && rot != 360) line += " rot=" + Number(rot, 0);
    const Color& c = item.color;
    line += " color=" + Number(c.r, 3) + "," + Number(c.g, 3) + "," + Number(c.b, 3) + "," + Number(c.a, 3);
    if (!item.material.empty()) line += " material=" + item.material;
    if (item.clipped) line += " clip=" + Whole(item.clip);
    if (item.kind == DrawItem::Kind::Text) {
        std::string text;
        float size = 0;
        for (size_t l = 0; l < item.text.lines.size(); ++l) {
            if (l > 0) text += "\n";
            for (auto& run : item.text.lines[l].runs) {
                text += run.text;
                // One size stands for the whole text: that of its largest run, or 0 without runs.
                size = std::max(size, run.size);
            }
        }
        line += " text=" + Quoted(text) + " size=" + Number(size, 2);
    }
    return line;
}

std::string HeadlessRenderer::Dump() const {
    std::string out;
    for (auto& item : last) out += DumpLine(item) + "\n";
    return out;
}

}  // namespace eng

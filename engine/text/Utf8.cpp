/*
 * Decodes and encodes UTF-8, and builds code point counting and slicing on top. The string
 * functions walk forward from the start with DecodeAt, directly or through ByteOffset, so their
 * cost grows with the distance walked. An invalid byte decodes as one unit one byte long, which
 * keeps each walk moving and lets slices copy such bytes unchanged.
 */
#include "engine/text/Utf8.h"

#include "engine/core/Exceptions.h"

namespace eng::text {

namespace utf8 {

// Gets the payload bits and the number of continuation bytes from the lead byte, then shifts in
// six bits per continuation byte. E2 82 AC starts with 2, becomes 0x82, then 0x20AC. A failure
// reports one byte only, so the byte after it is decoded afresh.
Decoded DecodeAt(std::string_view s, size_t pos) {
    const auto b = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t lead = b(pos);
    if (lead < 0x80) return {lead, 1, true};
    int need;
    uint32_t cp;
    uint32_t min;
    // C0 and C1 could only begin overlong forms of ASCII, so they fall through to the invalid
    // case, as do stray continuation bytes and leads above F4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1, cp = lead & 0x1Fu, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2, cp = lead & 0x0Fu, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3, cp = lead & 0x07u, min = 0x10000;
    } else {
        return {0xFFFD, 1, false};
    }
    if (pos + static_cast<size_t>(need) >= s.size()) return {0xFFFD, 1, false};  // cut short
    for (int i = 1; i <= need; ++i) {
        const uint8_t c = b(pos + static_cast<size_t>(i));
        if ((c & 0xC0u) != 0x80u) return {0xFFFD, 1, false};
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // min catches overlong forms that the lead byte lets through, such as E0 80 80, which decodes
    // to 0. Surrogates and values past 0x10FFFF are not valid UTF-8 either.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0xFFFD, 1, false};
    return {cp, need + 1, true};
}

// Picks the length from the size of the value: 0xE9 needs two bytes and becomes C3 A9.
void Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// An index equal to the code point count gives s.size(), not npos, so a slice may start or end
// exactly at the end. For "a" followed by a two-byte character, index 2 gives 3 and index 3 gives
// npos.
size_t ByteOffset(std::string_view s, int index) {
    size_t pos = 0;
    for (int i = 0; i < index; ++i) {
        if (pos >= s.size()) return std::string_view::npos;
        pos += static_cast<size_t>(DecodeAt(s, pos).bytes);
    }
    return pos;
}

}  // namespace utf8

int Length(std::string_view s) {
    int n = 0;
    for (size_t pos = 0; pos < s.size(); pos += static_cast<size_t>(utf8::DecodeAt(s, pos).bytes)) ++n;
    return n;
}

std::string Substring(std::string_view s, int start, int length) {
    if (start < 0 || length < 0) throw ArgumentOutOfRange("Substring: negative start or length");
    const size_t from = utf8::ByteOffset(s, start);
    if (from == std::string_view::npos) throw ArgumentOutOfRange("Substring: start is past the end");
    // Measured from the start of the slice, so the result is a byte count and can go straight to
    // substr.
    const size_t to = utf8::ByteOffset(s.substr(from), length);
    if (to == std::string_view::npos) throw ArgumentOutOfRange("Substring: start + length is past the end");
    return std::string(s.substr(from, to));
}

std::string Substring(std::string_view s, int start) {
    if (start < 0) throw ArgumentOutOfRange("Substring: negative start");
    const size_t from = utf8::ByteOffset(s, start);
    if (from == std::string_view::npos) throw ArgumentOutOfRange("Substring: start is past the end");
    return std::string(s.substr(from));
}

// Walks from the front and remembers where the last code point began, so a multi-byte character is
// removed whole and an invalid final byte alone.
std::string DropLastChar(std::string_view s) {
    if (s.empty()) throw ArgumentOutOfRange("DropLastChar: the string is empty");
    size_t pos = 0, last = 0;
    while (pos < s.size()) {
        last = pos;
        pos += static_cast<size_t>(utf8::DecodeAt(s, pos).bytes);
    }
    return std::string(s.substr(0, last));
}

}  // namespace eng::text

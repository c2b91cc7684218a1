/*
 * Composite format strings are expanded in one pass from left to right: plain characters are
 * copied, doubled braces become one, and each placeholder is parsed, checked against the argument
 * count, turned into text and padded. FormatArg::ToText chooses by the argument's kind; for
 * numbers it tries the short standard patterns first and hands other non-empty patterns to Custom.
 * A malformed placeholder throws, so no partial text is returned.
 */
#include "engine/text/Format.h"

#include <cstdlib>

#include "engine/core/Exceptions.h"
#include "engine/text/NumberText.h"
#include "engine/text/SpanFormat.h"
#include "engine/text/Utf8.h"

namespace eng::text {

namespace {

[[noreturn]] void Bad(std::string_view format, const std::string& why) {
    throw FormatError("Format \"" + std::string(format) + "\": " + why);
}

// "N2" -> ('N', 2); false when the pattern is not a standard one.
bool Standard(std::string_view pattern, char& letter, int& places) {
    // One letter and at most two digits, so places cannot exceed 99. Whatever is refused here is
    // treated as a custom pattern by ToText.
    if (pattern.empty() || pattern.size() > 3) return false;
    // Clearing this bit folds ASCII lower case to upper, so "n2" works like "N2".
    letter = static_cast<char>(pattern[0] & ~0x20);
    if (letter != 'N' && letter != 'F' && letter != 'D') return false;
    // -1 means that no count was given: "N" and "F" then use 2 places, and "D" adds no zeros.
    places = -1;
    if (pattern.size() > 1) {
        places = 0;
        for (char c : pattern.substr(1)) {
            if (c < '0' || c > '9') return false;
            places = places * 10 + (c - '0');
        }
    }
    return true;
}

std::string PadInteger(int64_t v, int width) {
    const bool negative = v < 0;
    std::string digits = std::to_string(negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
    // The width counts digits without the sign, so -5 with "D3" gives "-005".
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

}  // namespace

std::string FormatArg::ToText(std::string_view pattern) const {
    char letter;
    int places;
    switch (kind) {
        case Kind::Text:
            return text;
        case Kind::Bool:
            return integer ? "True" : "False";
        case Kind::Span:
            return SpanFormatTicks(integer, pattern);
        case Kind::Integer:
            if (pattern.empty()) return std::to_string(integer);
            if (Standard(pattern, letter, places)) {
                if (letter == 'D') return PadInteger(integer, places);
                const double v = static_cast<double>(integer);
                if (places < 0) places = 2;
                // This path formats the integer itself and keeps every digit, while the next line
                // goes through a double and its 15 significant digits.
                if (places == 0 && letter == 'N') return N0(integer);
                return letter == 'N' ? N(v, places) : Fixed(v, places);
            }
            return Custom(integer, pattern);
        case Kind::Float:
        case Kind::Double: {
            const bool single = kind == Kind::Float;
            if (pattern.empty()) return single ? FloatText(static_cast<float>(real)) : DoubleText(real);
            if (Standard(pattern, letter, places)) {
                if (letter == 'D') throw FormatError("\"D\" formats integers only");
                if (places < 0) places = 2;
                if (single) {
                    // The float was widened when stored; narrowing it restores the same value and
                    // selects the 7-digit overload. Formatted as a double, 0.1f would show as
                    // 0.100000001490116 under "0.###############".
                    const float f = static_cast<float>(real);
                    return letter == 'N' ? N(f, places) : Fixed(f, places);
                }
                return letter == 'N' ? N(real, places) : Fixed(real, places);
            }
            return single ? Custom(static_cast<float>(real), pattern) : Custom(real, pattern);
        }
    }
    return text;
}

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            Bad(format, "a lone '}'");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first '}' ends the placeholder, so a pattern cannot contain one, not even in quotes.
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) Bad(format, "a '{' without its '}'");
        const std::string_view body = format.substr(i + 1, close - i - 1);
        // The colon is split off before the comma is looked for, so the comma in "{0:#,##0}" stays
        // in the pattern and is not read as a width. "{1,-8:0.00}" gives head "1,-8" and pattern
        // "0.00". When a separator is absent, find returns npos and substr takes the whole text.
        const size_t colon = body.find(':');
        const std::string_view head = body.substr(0, colon);
        const std::string_view pattern = colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
        const size_t comma = head.find(',');
        const std::string_view indexText = head.substr(0, comma);
        // The limit of six digits keeps atoi within the range of int; signs and spaces are
        // refused.
        if (indexText.empty() || indexText.size() > 6 || indexText.find_first_not_of("0123456789") != std::string_view::npos)
            Bad(format, "'{" + std::string(body) + "}' is not a placeholder");
        const size_t index = static_cast<size_t>(std::atoi(std::string(indexText).c_str()));
        if (index >= args.size())
            Bad(format, "placeholder {" + std::string(indexText) + "} has no argument (" + std::to_string(args.size()) +
                            " given)");
        int width = 0;
        if (comma != std::string_view::npos) {
            std::string_view w = head.substr(comma + 1);
            const bool left = !w.empty() && w[0] == '-';
            if (left) w.remove_prefix(1);
            if (w.empty() || w.size() > 4 || w.find_first_not_of("0123456789") != std::string_view::npos)
                Bad(format, "'{" + std::string(body) + "}' has a bad width");
            // The sign carries the alignment, negative for left, and abs recovers the width below.
            width = std::atoi(std::string(w).c_str()) * (left ? -1 : 1);
        }
        std::string piece = args[index].ToText(pattern);
        // A piece that already fills the width makes pad zero or negative and is kept whole, never
        // cut. Width 0 therefore adds nothing.
        const int pad = std::abs(width) - Length(piece);
        if (pad > 0) {
            if (width > 0)
                piece.insert(0, static_cast<size_t>(pad), ' ');
            else
                piece.append(static_cast<size_t>(pad), ' ');
        }
        out += piece;
        // The loop's ++i then steps past the closing brace.
        i = close;
    }
    return out;
}

}  // namespace eng::text

/*
 * Every format here takes a number to a Decimal first and then lays out its digits, so no locale
 * setting affects the separators. Floating values are screened by Special, cut to their
 * significant digits, and passed to General, Places or ApplyPattern; integers go straight to the
 * last two. Custom patterns are parsed completely before any digit is written, because the
 * position of the first digit depends on how many placeholders follow it.
 */
#include "engine/text/NumberText.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/text/Decimal.h"

namespace eng::text {

using detail::Decimal;

namespace {

// These limits apply before any rounding to places, so digits beyond them are lost:
// N0(16777216.0f) gives "16,777,220".
constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;

// Must run before FromFloating, which would take the letters of "nan" or "inf" for digits.
bool Special(double value, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    return false;
}

std::string General(double value, int significant) {
    std::string out;
    if (Special(value, out)) return out;
    const Decimal d = detail::FromFloating(value, significant);
    if (d.IsZero()) return "0";
    if (d.negative) out += '-';
    // The stored form is 0.digits, so the scientific exponent is one less than point. For a float,
    // 1234567 has exponent 6 and stays plain, while 10000000 has 7 and becomes "1E+07".
    const int exponent = d.point - 1;
    if (exponent >= significant || exponent < -5) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const std::string e = std::to_string(std::abs(exponent));
        // Exponents have at least two digits and may have three, as in "1E+100".
        if (e.size() < 2) out += '0';
        out += e;
    } else if (d.point <= 0) {
        // A point below zero stands for zeros after the decimal point: 0.05 is "5" with point -1,
        // which gives "0." + "0" + "5".
        out += "0." + std::string(static_cast<size_t>(-d.point), '0') + d.digits;
    } else if (d.point >= static_cast<int>(d.digits.size())) {
        out += detail::IntegerDigits(d);
    } else {
        out += d.digits.substr(0, static_cast<size_t>(d.point)) + "." + d.digits.substr(static_cast<size_t>(d.point));
    }
    return out;
}

std::string Group(const std::string& integer) {
    std::string out;
    const size_t n = integer.size();
    for (size_t i = 0; i < n; ++i) {
        out += integer[i];
        // Counting the digits still to come places the commas from the right: in "1234567" they
        // follow the 1, with 6 left, and the 4, with 3 left.
        const size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Standard fixed-point forms: "N" (grouped) and "F".
std::string Places(const Decimal& value, int decimals, bool grouped) {
    const Decimal d = detail::RoundDecimals(value, decimals);
    std::string out;
    // The sign is decided after rounding, so -0.004 to two places is "0.00" and not "-0.00".
    if (d.negative && !d.IsZero()) out += '-';
    std::string integer = detail::IntegerDigits(d);
    if (integer.empty()) integer = "0";
    out += grouped ? Group(integer) : integer;
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += detail::FractionDigit(d, i);
    }
    return out;
}

std::string PlacesOf(double value, int significant, int decimals, bool grouped) {
    std::string out;
    if (Special(value, out)) return out;
    // Two roundings happen in order. The double 1.005 lies slightly below its decimal value, but
    // 15 digits restore 1.005, and two places then give 1.01.
    return Places(detail::FromFloating(value, significant), decimals, grouped);
}

// One piece of a parsed custom pattern.
struct Token {
    enum Kind { Literal, Digit, Point } kind;
    char placeholder = 0;  // '0' or '#'
    std::string text;
};

// The result of one pass over the pattern. Integer placeholders are counted from the left, and the
// counts are final only after Parse returns.
struct Pattern {
    std::vector<Token> tokens;
    int integerPlaceholders = 0;
    int firstIntegerZero = -1;  // index among integer placeholders; -1 for none
    int decimals = 0;
    int lastFractionZero = -1;  // index among fraction placeholders
    bool grouped = false;
};

Pattern Parse(std::string_view p) {
    Pattern pat;
    bool afterPoint = false;
    bool sawPlaceholder = false;
    // Joins neighbouring literal characters into one token.
    const auto literal = [&](std::string text) {
        if (!pat.tokens.empty() && pat.tokens.back().kind == Token::Literal)
            pat.tokens.back().text += text;
        else
            pat.tokens.push_back({Token::Literal, 0, std::move(text)});
    };
    for (size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '0' || c == '#') {
            sawPlaceholder = true;
            if (afterPoint) {
                if (c == '0') pat.lastFractionZero = pat.decimals;
                ++pat.decimals;
            } else {
                // Only the first '0' matters, since every integer place from there to the point is
                // zero-filled, even at a '#'. "#,##0" stores 3.
                if (c == '0' && pat.firstIntegerZero < 0) pat.firstIntegerZero = pat.integerPlaceholders;
                ++pat.integerPlaceholders;
            }
            pat.tokens.push_back({Token::Digit, c, {}});
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            pat.tokens.push_back({Token::Point, 0, {}});
        } else if (c == ',' && !afterPoint && sawPlaceholder && i + 1 < p.size() && (p[i + 1] == '0' || p[i + 1] == '#')) {
            // One such comma groups the whole integer part and leaves no token. A comma in another
            // position is copied as a literal, as is a second '.'.
            pat.grouped = true;
        } else if (c == '\\' && i + 1 < p.size()) {
            literal(std::string(1, p[++i]));
        } else if (c == '\'' || c == '"') {
            const size_t end = p.find(c, i + 1);
            // A quote without its partner runs to the end of the pattern.
            const size_t stop = end == std::string_view::npos ? p.size() : end;
            literal(std::string(p.substr(i + 1, stop - i - 1)));
            i = stop;
        } else {
            literal(std::string(1, c));
        }
    }
    return pat;
}

std::string ApplyPattern(const Decimal& value, std::string_view patternText) {
    const Pattern pat = Parse(patternText);
    // With no fraction placeholder this rounds to a whole number.
    const Decimal d = detail::RoundDecimals(value, pat.decimals);
    const std::string integer = detail::IntegerDigits(d);
    const int digitCount = static_cast<int>(integer.size());
    // Fraction digits to show: through the last '0', or further while significant.
    int fractionShown = pat.lastFractionZero + 1;
    // Trailing zeros under '#' stay hidden: "0.0#" shows 2.5 as "2.5" and 2.25 as "2.25". A zero
    // before a later nonzero digit is kept, because the last nonzero place sets the count.
    for (int i = fractionShown; i < pat.decimals; ++i)
        if (detail::FractionDigit(d, i) != '0') fractionShown = i + 1;

    std::string out;
    // The minus precedes literals too, so -3 with "(0)" gives "-(3)".
    if (d.negative && !d.IsZero()) out += '-';
    // power is the digit's distance from the units place, so a comma follows the thousands,
    // millions and so on.
    const auto emitGroupAfter = [&](int power) {
        if (pat.grouped && power > 0 && power % 3 == 0) out += ',';
    };
    // Tokens do not record their side of the point. Integer placeholders all come first, so once
    // integerIndex reaches their count, the remaining ones belong to the fraction.
    int integerIndex = 0, fractionIndex = 0;
    for (const Token& t : pat.tokens) {
        if (t.kind == Token::Literal) {
            out += t.text;
        } else if (t.kind == Token::Point) {
            // Without an integer placeholder the whole part would be lost, so it is written here:
            // ".00" shows 12.5 as "12.50".
            if (pat.integerPlaceholders == 0) out += pat.grouped ? Group(integer) : integer;
            // The point vanishes with its digits, so "0.##" shows 3 as "3".
            if (fractionShown > 0) out += '.';
        } else if (fractionIndex > 0 || integerIndex >= pat.integerPlaceholders) {
            // a fraction placeholder
            if (fractionIndex < fractionShown) out += detail::FractionDigit(d, fractionIndex);
            ++fractionIndex;
        } else {
            const int power = pat.integerPlaceholders - 1 - integerIndex;
            // For 1234567 and "#,##0" the first placeholder has power 3. The loop writes powers 6
            // to 4 as "1,23", and the code below adds "4," for the placeholder itself, so no digit
            // is dropped when the number is longer than the pattern.
            if (integerIndex == 0) {
                // Digits beyond the placeholders all go at the first one.
                for (int p = digitCount - 1; p > power; --p) {
                    out += integer[static_cast<size_t>(digitCount - 1 - p)];
                    emitGroupAfter(p);
                }
            }
            // The number has a digit at this place. Otherwise a zero is written only from the
            // first '0' on: 5 with "#00" gives "05". Zero has no integer digits at all, so "#"
            // shows it as empty text.
            if (power < digitCount) {
                out += integer[static_cast<size_t>(digitCount - 1 - power)];
                emitGroupAfter(power);
            } else if (pat.firstIntegerZero >= 0 && integerIndex >= pat.firstIntegerZero) {
                out += '0';
                emitGroupAfter(power);
            }
            ++integerIndex;
        }
    }
    return out;
}

std::string CustomOf(double value, int significant, std::string_view pattern) {
    std::string out;
    if (Special(value, out)) return out;
    return ApplyPattern(detail::FromFloating(value, significant), pattern);
}

}  // namespace

std::string FloatText(float value) { return General(value, FloatDigits); }
std::string DoubleText(double value) { return General(value, DoubleDigits); }

// Integers bypass Special and the significant-digit limits, so all their digits are exact.
std::string N0(int value) { return Places(detail::FromInteger(value), 0, true); }
std::string N0(int64_t value) { return Places(detail::FromInteger(value), 0, true); }
std::string N0(float value) { return PlacesOf(value, FloatDigits, 0, true); }
std::string N0(double value) { return PlacesOf(value, DoubleDigits, 0, true); }
std::string N(float value, int decimals) { return PlacesOf(value, FloatDigits, decimals, true); }
std::string N(double value, int decimals) { return PlacesOf(value, DoubleDigits, decimals, true); }
std::string Fixed(float value, int decimals) { return PlacesOf(value, FloatDigits, decimals, false); }
std::string Fixed(double value, int decimals) { return PlacesOf(value, DoubleDigits, decimals, false); }

std::string Custom(int value, std::string_view pattern) { return ApplyPattern(detail::FromInteger(value), pattern); }
std::string Custom(int64_t value, std::string_view pattern) {
    return ApplyPattern(detail::FromInteger(value), pattern);
}
std::string Custom(float value, std::string_view pattern) { return CustomOf(value, FloatDigits, pattern); }
std::string Custom(double value, std::string_view pattern) { return CustomOf(value, DoubleDigits, pattern); }

}  // namespace eng::text

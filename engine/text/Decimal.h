#pragma once
// A number as decimal digits, the common ground of the number formats.
#include <cstdint>
#include <string>

namespace eng::text::detail {

// value = (negative ? -1 : 1) * 0.digits * 10^point; digits carry no leading
// or trailing zeros, so zero is the empty string.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
    bool IsZero() const { return digits.empty(); }
};

// The value rounded to `significant` digits (to nearest, as the C library does).
Decimal FromFloating(double value, int significant);
Decimal FromInteger(int64_t value);
// Rounded to `decimals` places after the point, half away from zero.
Decimal RoundDecimals(Decimal d, int decimals);
// Digits before the point ("" for none) and the i-th digit after it.
std::string IntegerDigits(const Decimal& d);
char FractionDigit(const Decimal& d, int i);

}  // namespace eng::text::detail

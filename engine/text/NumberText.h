#pragma once
// Number to text, the same in every culture. A float is first taken to 7
// significant digits and a double to 15; rounding to the places a format
// shows is then half away from zero.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::text {

// The default float text: up to 7 significant digits, trailing zeros dropped,
// exponent form below 1e-5 and from 1e7 ("1E+07"). Also "NaN", "Infinity", "-Infinity".
std::string FloatText(float value);
// The same with up to 15 significant digits.
std::string DoubleText(double value);

// Whole number with "," thousands groups: "1,234,567", "-1,234".
std::string N0(int value);
std::string N0(int64_t value);
std::string N0(float value);
std::string N0(double value);
// Grouped with `decimals` places: N(1234.5f, 2) == "1,234.50".
std::string N(float value, int decimals);
std::string N(double value, int decimals);
// Fixed places without groups: Fixed(2.5f, 2) == "2.50".
std::string Fixed(float value, int decimals);
std::string Fixed(double value, int decimals);

// A custom pattern: '0' a digit that is always shown, '#' one shown when
// significant, '.' the decimal point, ',' between integer placeholders
// groups by thousands; '\' escapes the next character, text in quotes is
// copied; everything else is copied as it is ("+0", "× 0", "0.00").
std::string Custom(int value, std::string_view pattern);
std::string Custom(int64_t value, std::string_view pattern);
std::string Custom(float value, std::string_view pattern);
std::string Custom(double value, std::string_view pattern);

}  // namespace eng::text

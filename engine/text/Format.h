#pragma once
// Composite formatting: "{0}", "{1:0.00}", "{0,6}" (right-aligned in 6; -6 left),
// "{{" and "}}" for braces. A placeholder without an argument, or a malformed
// one, throws FormatError.
//
// Arguments: integers, float (FloatText), double (DoubleText), bool ("True",
// "False"), strings, TimeSpan (SpanFormat), and any type with a ToString()
// member. Number patterns: "N<k>", "F<k>", "D<k>" or a custom pattern (Custom).
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/time/TimeSpan.h"

namespace eng::text {

class FormatArg {
public:
    enum class Kind { Integer, Float, Double, Bool, Text, Span };

    template <typename T>
        requires std::is_integral_v<T> && (!std::is_same_v<T, bool>) && (!std::is_same_v<T, char>)
    FormatArg(T v) : kind(Kind::Integer), integer(static_cast<int64_t>(v)) {}
    FormatArg(bool v) : kind(Kind::Bool), integer(v) {}
    FormatArg(float v) : kind(Kind::Float), real(v) {}
    FormatArg(double v) : kind(Kind::Double), real(v) {}
    FormatArg(char c) : kind(Kind::Text), text(1, c) {}
    FormatArg(const char* s) : kind(Kind::Text), text(s ? s : "") {}
    FormatArg(std::string_view s) : kind(Kind::Text), text(s) {}
    FormatArg(const std::string& s) : kind(Kind::Text), text(s) {}
    FormatArg(TimeSpan span) : kind(Kind::Span), integer(span.Ticks()) {}
    template <typename T>
        requires requires(const T& t) {
            { t.ToString() } -> std::convertible_to<std::string>;
        }
    FormatArg(const T& v) : kind(Kind::Text), text(v.ToString()) {}

    std::string ToText(std::string_view pattern) const;

private:
    Kind kind;
    int64_t integer = 0;
    double real = 0;
    std::string text;
};

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace eng::text

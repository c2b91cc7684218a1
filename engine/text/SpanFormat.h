#pragma once
// A duration as text by a custom pattern, the same in every culture:
// d..dddddddd days, h/hh hours 0-23, m/mm minutes, s/ss seconds, f..fffffff
// fraction digits, F..FFFFFFF the same without trailing zeros; '\' escapes the
// next character and quoted text is copied. Components are absolute; no sign
// is written. "c" (or an empty pattern) gives [-][d.]hh:mm:ss[.fffffff].
// Any other character throws FormatError.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace eng::text {

std::string SpanFormatTicks(int64_t ticks, std::string_view pattern);

inline std::string SpanFormat(TimeSpan span, std::string_view pattern) {
    return SpanFormatTicks(span.Ticks(), pattern);
}

}  // namespace eng::text

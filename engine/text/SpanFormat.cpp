/*
 * Writes a tick count as text in one of two ways. An empty pattern or "c" goes to the constant
 * form, which writes its own minus sign; other patterns are walked run by run, a run being one
 * character repeated. Both work on the unsigned magnitude and take each component by division and
 * remainder. A bad pattern throws part way, so no partial text is returned.
 */
#include "engine/text/SpanFormat.h"

#include <cstdio>

#include "engine/core/Exceptions.h"

namespace eng::text {

namespace {

constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
constexpr int64_t TicksPerMinute = TimeSpan::TicksPerMinute;
constexpr int64_t TicksPerHour = TimeSpan::TicksPerHour;
constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;

// Negates in unsigned arithmetic because INT64_MIN has no positive int64_t counterpart; it gives
// 2^63 here.
uint64_t Abs(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// The width is a minimum: 5 at width 2 gives "05", while 123 at width 2 stays "123".
std::string Padded(uint64_t value, size_t width) {
    std::string s = std::to_string(value);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

[[noreturn]] void Bad(std::string_view pattern) {
    throw FormatError("Not a valid duration pattern: \"" + std::string(pattern) + "\"");
}

// Days appear only when non-zero and the fraction only when non-zero, then with its full 7 digits:
// minus 1 day 2:03:04.5 gives "-1.02:03:04.5000000".
std::string Constant(int64_t ticks) {
    const uint64_t t = Abs(ticks);
    std::string out = ticks < 0 ? "-" : "";
    const uint64_t days = t / TicksPerDay;
    if (days > 0) out += std::to_string(days) + ".";
    out += Padded(t / TicksPerHour % 24, 2) + ":" + Padded(t / TicksPerMinute % 60, 2) + ":" +
           Padded(t / TicksPerSecond % 60, 2);
    const uint64_t fraction = t % TicksPerSecond;
    if (fraction > 0) out += "." + Padded(fraction, 7);
    return out;
}

}  // namespace

std::string SpanFormatTicks(int64_t ticks, std::string_view pattern) {
    if (pattern.empty() || pattern == "c") return Constant(ticks);
    const uint64_t t = Abs(ticks);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'd':
                if (run > 8) Bad(pattern);
                out += Padded(t / TicksPerDay, run);
                break;
            case 'h':
                if (run > 2) Bad(pattern);
                out += Padded(t / TicksPerHour % 24, run);
                break;
            case 'm':
                if (run > 2) Bad(pattern);
                out += Padded(t / TicksPerMinute % 60, run);
                break;
            case 's':
                if (run > 2) Bad(pattern);
                out += Padded(t / TicksPerSecond % 60, run);
                break;
            case 'f':
            case 'F': {
                if (run > 7) Bad(pattern);
                // Pads to 7 digits before cutting, so leading zeros count and the rest is
                // truncated, not rounded: 1,230,000 ticks give "12" for ff and "123" for FFFF.
                std::string digits = Padded(t % TicksPerSecond, 7).substr(0, run);
                if (c == 'F')
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                out += digits;
                break;
            }
            case '\\':
                if (i + 1 >= pattern.size()) Bad(pattern);
                out += pattern[i + 1];
                // Replaces the counted run, so that four backslashes read as two escaped pairs.
                run = 2;
                break;
            case '\'':
            case '"': {
                const size_t end = pattern.find(c, i + 1);
                if (end == std::string_view::npos) Bad(pattern);
                out += pattern.substr(i + 1, end - i - 1);
                // Steps over both quotes and the text between them.
                run = end - i + 1;
                break;
            }
            default:
                Bad(pattern);
        }
        i += run;
    }
    return out;
}

}  // namespace eng::text

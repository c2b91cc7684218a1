/*
 * Case conversion walks the text one code point at a time: Convert decodes it, the map finds its
 * counterpart by binary search in a table, and the result is appended as UTF-8. The output may
 * differ in byte length from the input, so the reserved size is only a starting guess.
 */
#include "engine/text/Case.h"

#include <algorithm>
#include <iterator>

#include "engine/text/CaseTable.h"
#include "engine/text/Utf8.h"

namespace eng::text {

namespace {

template <size_t N>
uint32_t Lookup(const detail::CaseMapping (&table)[N], uint32_t cp) {
    // The search needs the table sorted by ascending from. It stops at the first entry not below
    // cp, which may be another code point or the end, so both are checked.
    const auto it = std::lower_bound(std::begin(table), std::end(table), cp,
                                     [](const detail::CaseMapping& m, uint32_t c) { return m.from < c; });
    return it != std::end(table) && it->from == cp ? it->to : cp;
}

template <typename Map>
std::string Convert(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        const utf8::Decoded d = utf8::DecodeAt(s, pos);
        if (d.valid)
            utf8::Append(out, map(d.codePoint));
        else
            out += s[pos];  // keep a stray byte as it is
        pos += static_cast<size_t>(d.bytes);
    }
    return out;
}

}  // namespace

uint32_t ToUpperInvariant(uint32_t cp) { return Lookup(detail::UpperMappings, cp); }
uint32_t ToLowerInvariant(uint32_t cp) { return Lookup(detail::LowerMappings, cp); }

std::string ToUpperInvariant(std::string_view s) {
    return Convert(s, [](uint32_t cp) { return ToUpperInvariant(cp); });
}

std::string ToLowerInvariant(std::string_view s) {
    return Convert(s, [](uint32_t cp) { return ToLowerInvariant(cp); });
}

}  // namespace eng::text

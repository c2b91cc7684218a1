/*
 * Tests text against fixed character sets and lengths, giving a plain yes or no without changing
 * or storing anything. Lengths are counted in bytes, not characters. Only IsUserId goes beyond
 * ASCII, walking the text one UTF-8 sequence at a time through Utf8LetterLength.
 */
#include "server/InputRules.h"

#include <algorithm>
#include <cstdint>

namespace server::InputRules {
namespace {

bool IsAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Length of the well-formed UTF-8 sequence at text[i] naming a code point of
// U+00A1 or above (no surrogates, no overlong forms); 0 when there is none.
size_t Utf8LetterLength(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (n == 0 || lead > 0xF4 || i + n > text.size()) return 0;
    // The mask keeps the lead byte's payload bits and each continuation byte adds six. For C3 A9,
    // n is 2, the mask 0x1F, and 3 << 6 | 0x29 gives 0xE9.
    std::uint32_t cp = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by n: a value that fits a shorter sequence is overlong. C1 81 decodes to 0x41, below
    // 0x80, and is refused.
    static constexpr std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    // Drops the C1 controls and the no-break space, then the line and paragraph separators and the
    // byte order mark.
    if (cp < 0xA1 || cp == 0x2028 || cp == 0x2029 || cp == 0xFEFF) return 0;
    return n;
}

}  // namespace

bool IsUserId(std::string_view text) {
    if (text.empty() || text.size() > 128) return false;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsAsciiAlnum(c) || c == '_' || c == '-' || c == '.' || c == '@' || c == '+') {
            ++i;
            continue;
        }
        size_t n = Utf8LetterLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool IsRandomId(std::string_view text) {
    return !text.empty() && text.size() <= 64 &&
           std::all_of(text.begin(), text.end(), [](char c) { return IsAsciiAlnum(static_cast<unsigned char>(c)); });
}

bool IsGiftCode(std::string_view text) {
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsVersionCode(std::string_view text) {
    // Nine digits reach at most 999999999, which fits a 32-bit int.
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsUploadMode(std::string_view text) { return text == "manual" || text == "auto"; }

bool IsPathSegment(std::string_view text) {
    // The leading dot rule refuses "." and ".."; "/" is not in the accepted set.
    if (text.empty() || text.size() > 128 || text.front() == '.') return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return IsAsciiAlnum(u) || c == '.' || c == '_' || c == '+' || c == '-';
    });
}

}  // namespace server::InputRules

/*
 * Regular expressions run on PCRE2's 8-bit library, with each pattern compiled once in the
 * constructor and used by all later calls. PCRE2 works in byte offsets; Match converts its start
 * position to bytes, and MakeMatch converts results back to counts from CodePoints. Finding
 * nothing is a normal result, while other PCRE2 errors become FormatError. Each matching call
 * makes its own match data, so no search state stays in the Regex.
 */
#include "engine/text/Regex.h"

// Must precede the include: it makes the unsuffixed pcre2 names refer to the 8-bit functions,
// where lengths and offsets are bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/core/Exceptions.h"
#include "engine/text/Utf8.h"

namespace eng::text {

// Owns the compiled pattern, which is freed when the last shared_ptr to it goes.
struct Regex::Code {
    pcre2_code* re = nullptr;
    ~Code() { pcre2_code_free(re); }
};

namespace {

std::string ErrorText(int code) {
    PCRE2_UCHAR buf[256];
    if (pcre2_get_error_message(code, buf, sizeof buf) < 0) return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buf);
}

// Frees the match data on every path.
struct MatchData {
    // Sized from the pattern, so there is room for the whole match and every capture group.
    explicit MatchData(const pcre2_code* re) : data(pcre2_match_data_create_from_pattern(re, nullptr)) {
        if (!data) throw std::bad_alloc();
    }
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* data;
};

int CodePoints(std::string_view s) { return Length(s); }

RegexMatch MakeMatch(std::string_view input, const MatchData& md, int groups) {
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.data);
    RegexMatch m;
    m.Success = true;
    for (int g = 0; g < groups; ++g) {
        const PCRE2_SIZE a = ov[2 * g], b = ov[2 * g + 1];
        // A group that took no part in the match has no offsets and becomes an empty string, which
        // keeps group numbers aligned with the pattern.
        m.Groups.push_back(a == PCRE2_UNSET ? std::string() : std::string(input.substr(a, b - a)));
    }
    m.Value = m.Groups[0];
    // Counted from the start of the input, even when the search began later.
    m.Index = CodePoints(input.substr(0, ov[0]));
    m.Length = CodePoints(m.Value);
    return m;
}

}  // namespace

Regex::Regex(std::string_view p, RegexOptions options) : pattern(p) {
    // The UTF flag makes a code point the unit of matching, and UCP lets classes such as \w follow
    // Unicode properties. With MATCH_INVALID_UTF, malformed bytes in the input do not fail the
    // call; they simply match nothing.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (static_cast<int>(options) & static_cast<int>(RegexOptions::IgnoreCase)) flags |= PCRE2_CASELESS;
    if (static_cast<int>(options) & static_cast<int>(RegexOptions::Multiline)) flags |= PCRE2_MULTILINE;
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* re = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &error,
                                   &offset, nullptr);
    if (!re)
        throw FormatError("Bad regular expression \"" + pattern + "\" at " + std::to_string(offset) + ": " +
                          ErrorText(error));
    auto c = std::make_shared<Code>();
    c->re = re;
    code = std::move(c);
}

bool Regex::IsMatch(std::string_view input) const { return Match(input).Success; }

RegexMatch Regex::Match(std::string_view input, int startAt) const {
    if (startAt < 0) throw ArgumentOutOfRange("Regex start before the input");
    // The whole input is still passed along with this offset, so lookbehinds and \b can see the
    // text before it.
    const size_t start = utf8::ByteOffset(input, startAt);
    if (start == std::string_view::npos) throw ArgumentOutOfRange("Regex start past the input");
    MatchData md(code->re);
    const int rc = pcre2_match(code->re, reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), start, 0, md.data,
                               nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) return {};
    if (rc < 0) throw FormatError("Regex \"" + pattern + "\" failed: " + ErrorText(rc));
    uint32_t groups = 0;
    pcre2_pattern_info(code->re, PCRE2_INFO_CAPTURECOUNT, &groups);
    // The extra one is group 0, the whole match.
    return MakeMatch(input, md, static_cast<int>(groups) + 1);
}

std::vector<RegexMatch> Regex::Matches(std::string_view input) const {
    std::vector<RegexMatch> out;
    MatchData md(code->re);
    uint32_t groups = 0;
    pcre2_pattern_info(code->re, PCRE2_INFO_CAPTURECOUNT, &groups);
    PCRE2_SIZE start = 0;
    // Nonzero flags mean that the last match was empty and that the same position is being retried
    // for a non-empty one. For "a*" on "baac" the results are "", "aa", "" and "".
    uint32_t flags = 0;
    // Equality is allowed so that an empty match at the end, or in empty input, is found.
    while (start <= input.size()) {
        const int rc = pcre2_match(code->re, reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), start, flags,
                                   md.data, nullptr);
        if (rc == PCRE2_ERROR_NOMATCH) {
            // An unrestricted search failed, so nothing is left in the rest of the input.
            if (flags == 0) break;
            // No non-empty match here after an empty one: step one code point on.
            if (start >= input.size()) break;
            start += static_cast<PCRE2_SIZE>(utf8::DecodeAt(input, start).bytes);
            flags = 0;
            continue;
        }
        if (rc < 0) throw FormatError("Regex \"" + pattern + "\" failed: " + ErrorText(rc));
        out.push_back(MakeMatch(input, md, static_cast<int>(groups) + 1));
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.data);
        start = ov[1];
        // After an empty match start has not moved, and an unrestricted search would find the same
        // match forever. These flags demand a non-empty match at exactly this position.
        flags = ov[0] == ov[1] ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
    }
    return out;
}

std::string Regex::Replace(std::string_view input, std::string_view replacement) const {
    // OVERFLOW_LENGTH makes a buffer that is too small report the size needed, and UNSET_EMPTY
    // inserts nothing for a group that did not take part.
    const uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | PCRE2_SUBSTITUTE_UNSET_EMPTY;
    std::string out(input.size() + replacement.size() + 16, '\0');
    // The first try uses a guessed size; a second follows only when PCRE2 has reported the real
    // one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        const int rc = pcre2_substitute(code->re, reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), 0,
                                        options, nullptr, nullptr, reinterpret_cast<PCRE2_SPTR>(replacement.data()),
                                        replacement.size(), reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (rc == PCRE2_ERROR_NOMEMORY) {
            out.resize(length);  // the size it needs
            continue;
        }
        if (rc < 0)
            throw FormatError("Regex replace \"" + std::string(replacement) + "\" failed: " + ErrorText(rc));
        // On success length excludes the terminating zero, so this cuts off that zero and any
        // slack.
        out.resize(length);
        return out;
    }
    throw FormatError("Regex replace did not fit");
}

// The static forms compile the pattern on each call; a Regex object avoids that cost for repeated
// use.
bool Regex::IsMatch(std::string_view input, std::string_view p) { return Regex(p).IsMatch(input); }
RegexMatch Regex::Match(std::string_view input, std::string_view p) { return Regex(p).Match(input); }
std::string Regex::Replace(std::string_view input, std::string_view p, std::string_view replacement) {
    return Regex(p).Replace(input, replacement);
}

}  // namespace eng::text

#pragma once
// Regular expressions over PCRE2 in UTF and Unicode-property mode: \w, \d and
// [[:alpha:]] take in letters and digits of every script. Patterns are
// case-sensitive unless IgnoreCase is given. Subjects that are not valid
// UTF-8 are matched as far as they are valid, never rejected.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::text {

struct RegexMatch {
    bool Success = false;
    std::string Value;
    int Index = 0;   // in code points
    int Length = 0;  // in code points
    std::vector<std::string> Groups;  // Groups[0] is Value; an unset group is ""
};

enum class RegexOptions { None = 0, IgnoreCase = 1, Multiline = 2 };
constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<int>(a) | static_cast<int>(b));
}

class Regex {
public:
    // A pattern that does not compile throws FormatError with PCRE2's reason.
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None);

    bool IsMatch(std::string_view input) const;
    // The first match at or after code point startAt.
    RegexMatch Match(std::string_view input, int startAt = 0) const;
    std::vector<RegexMatch> Matches(std::string_view input) const;
    // Every match replaced; the replacement may use $0, $1, ${name} and $$.
    std::string Replace(std::string_view input, std::string_view replacement) const;

    static bool IsMatch(std::string_view input, std::string_view pattern);
    static RegexMatch Match(std::string_view input, std::string_view pattern);
    static std::string Replace(std::string_view input, std::string_view pattern, std::string_view replacement);

    const std::string& Pattern() const { return pattern; }

private:
    struct Code;
    std::string pattern;
    std::shared_ptr<const Code> code;
};

}  // namespace eng::text

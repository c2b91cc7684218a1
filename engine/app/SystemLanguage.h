#pragma once
// The device's language as an English language name, and the mapping from
// POSIX locale codes ("fr_FR.UTF-8", "zh_TW") to it.
#include <optional>
#include <string>

namespace eng {

enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, ChineseSimplified, ChineseTraditional,
    Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hindi, Hungarian,
    Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
    Unknown
};

// "French", "ChineseSimplified", "Unknown".
std::string ToString(SystemLanguage language);
// The language of that exact name, if any.
std::optional<SystemLanguage> SystemLanguageFromName(const std::string& name);
// A locale code ("pt_BR.UTF-8@euro", "zh_HK", "nb"); "", "C" and "POSIX" read as
// English, codes without a language of their own as Unknown.
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

}  // namespace eng

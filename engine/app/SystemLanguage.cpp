/*
 * Two constant tables drive the conversions by linear search: one serves both directions between
 * language value and English name, the other maps lower-case language codes to values. A locale
 * string is first cut into language and territory, with letter case evened out, and then looked
 * up. Chinese is settled by its territory and never reaches the code table.
 */
#include "engine/app/SystemLanguage.h"

#include <array>
#include <cctype>
#include <utility>

namespace eng {
namespace {
using enum SystemLanguage;

// The stated size has to match the rows. A surplus element would be zero-filled, and its null name
// would break the string comparison in SystemLanguageFromName.
constexpr std::array<std::pair<SystemLanguage, const char*>, 44> kNames{{
    {Afrikaans, "Afrikaans"}, {Arabic, "Arabic"}, {Basque, "Basque"}, {Belarusian, "Belarusian"},
    {Bulgarian, "Bulgarian"}, {Catalan, "Catalan"}, {Chinese, "Chinese"}, {ChineseSimplified, "ChineseSimplified"},
    {ChineseTraditional, "ChineseTraditional"}, {Czech, "Czech"}, {Danish, "Danish"}, {Dutch, "Dutch"},
    {English, "English"}, {Estonian, "Estonian"}, {Faroese, "Faroese"}, {Finnish, "Finnish"}, {French, "French"},
    {German, "German"}, {Greek, "Greek"}, {Hebrew, "Hebrew"}, {Hindi, "Hindi"}, {Hungarian, "Hungarian"},
    {Icelandic, "Icelandic"}, {Indonesian, "Indonesian"}, {Italian, "Italian"}, {Japanese, "Japanese"},
    {Korean, "Korean"}, {Latvian, "Latvian"}, {Lithuanian, "Lithuanian"}, {Norwegian, "Norwegian"},
    {Polish, "Polish"}, {Portuguese, "Portuguese"}, {Romanian, "Romanian"}, {Russian, "Russian"},
    {SerboCroatian, "SerboCroatian"}, {Slovak, "Slovak"}, {Slovenian, "Slovenian"}, {Spanish, "Spanish"},
    {Swedish, "Swedish"}, {Thai, "Thai"}, {Turkish, "Turkish"}, {Ukrainian, "Ukrainian"},
    {Vietnamese, "Vietnamese"}, {Unknown, "Unknown"},
}};

// ISO 639-1 codes; Chinese is decided by the territory below.
constexpr std::array<std::pair<const char*, SystemLanguage>, 44> kCodes{{
    {"af", Afrikaans}, {"ar", Arabic},      {"eu", Basque},       {"be", Belarusian}, {"bg", Bulgarian},
    {"ca", Catalan},   {"cs", Czech},       {"da", Danish},       {"nl", Dutch},      {"en", English},
    {"et", Estonian},  {"fo", Faroese},     {"fi", Finnish},      {"fr", French},     {"de", German},
    {"el", Greek},     {"he", Hebrew},      {"hi", Hindi},        {"hu", Hungarian},  {"is", Icelandic},
    {"id", Indonesian}, {"it", Italian},    {"ja", Japanese},     {"ko", Korean},     {"lv", Latvian},
    {"lt", Lithuanian}, {"pl", Polish},     {"pt", Portuguese},   {"ro", Romanian},   {"ru", Russian},
    {"sk", Slovak},    {"sl", Slovenian},   {"es", Spanish},      {"sv", Swedish},    {"th", Thai},
    {"tr", Turkish},   {"uk", Ukrainian},   {"vi", Vietnamese},   {"nb", Norwegian},  {"nn", Norwegian},
    {"no", Norwegian}, {"sr", SerboCroatian}, {"hr", SerboCroatian}, {"bs", SerboCroatian},
}};
}  // namespace

std::string ToString(SystemLanguage language) {
    for (auto& [l, name] : kNames)
        if (l == language) return name;
    // Reached only for a value outside the enumerators, since Unknown has a row of its own.
    return "Unknown";
}

// The match is case-sensitive. The name "Unknown" gives the value Unknown, while a name not in the
// table gives no value.
std::optional<SystemLanguage> SystemLanguageFromName(const std::string& name) {
    for (auto& [l, n] : kNames)
        if (name == n) return l;
    return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX") return English;
    // For "zh_TW.UTF-8", end is 2 and lang is "zh"; stop is then 5, so the territory is the two
    // characters from 3, "TW". Without a separator the whole string is the language.
    size_t end = locale.find_first_of("_-.@");
    std::string lang = locale.substr(0, end);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string territory;
    // Only '_' or '-' introduces a territory; in "de.UTF-8" the rest is an encoding, so the
    // territory stays empty.
    if (end != std::string::npos && (locale[end] == '_' || locale[end] == '-')) {
        size_t stop = locale.find_first_of(".@", end + 1);
        territory = locale.substr(end + 1, stop == std::string::npos ? std::string::npos : stop - end - 1);
        for (char& c : territory) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (lang == "zh") {
        if (territory == "CN" || territory == "SG") return ChineseSimplified;
        if (territory == "TW" || territory == "HK") return ChineseTraditional;
        return Chinese;
    }
    for (auto& [code, l] : kCodes)
        if (lang == code) return l;
    return Unknown;
}

}  // namespace eng

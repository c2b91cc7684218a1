/*
 * Rescues key and value pairs from damaged dictionary text. The text is cut into lines, each line
 * is scanned for innermost brace pairs, and each such piece is parsed as JSON by itself. The
 * number of pieces read is then compared with how often the key member name occurs, which tells
 * which lines lost an item.
 */
#include "game/core/localization/DictionaryRecovery.h"

#include "engine/json/Json.h"

namespace game {

namespace {

// How often the member name "key" appears in the line: one per item meant.
int ItemsMeant(const std::string& line) {
    int n = 0;
    // The step of 5 is the length of the name with its two quotes, so the search resumes just
    // after each match.
    for (size_t at = line.find("\"key\""); at != std::string::npos; at = line.find("\"key\"", at + 5)) ++n;
    return n;
}

bool ReadItem(const std::string& candidate, LocalizationItem& out) {
    eng::json::Value j;
    if (!eng::json::TryParse(candidate, j, nullptr) || !j.is_object()) return false;
    auto key = j.find("key");
    auto value = j.find("value");
    // Both members must be strings; out is written only after this check, so a failed read leaves
    // it untouched.
    if (key == j.end() || value == j.end() || !key->is_string() || !value->is_string()) return false;
    out.key = key->get<std::string>();
    out.value = value->get<std::string>();
    return true;
}

// The objects of one line that hold no object themselves, string-aware.
void ScanLine(const std::string& line, std::vector<LocalizationItem>& items, int& read) {
    size_t start = line.find('{');
    while (start != std::string::npos) {
        bool inString = false, escaped = false;
        size_t end = start + 1;
        size_t restart = std::string::npos;
        for (; end < line.size(); ++end) {
            const char c = line[end];
            // Braces inside a string are text, not structure, and an escaped quote does not end
            // the string.
            if (inString) {
                if (escaped) escaped = false;
                else if (c == '\\') escaped = true;
                else if (c == '"') inString = false;
                continue;
            }
            if (c == '"') {
                inString = true;
            } else if (c == '{') {
                // An inner brace makes the scan start over from it. In
                // {"a":[{"key":"k","value":"v"}]} the scan from 0 stops at 6 and reads the item
                // there.
                restart = end;
                break;
            } else if (c == '}') {
                break;
            }
        }
        if (restart != std::string::npos) {
            start = restart;
            continue;
        }
        // The line ended before a closing brace; items read earlier on it are kept.
        if (end >= line.size()) return;
        LocalizationItem item;
        if (ReadItem(line.substr(start, end - start + 1), item)) {
            items.push_back(std::move(item));
            ++read;
        }
        start = line.find('{', end + 1);
    }
}

}  // namespace

DictionaryRecovery RecoverDictionaryItems(const std::string& text) {
    DictionaryRecovery out;
    size_t begin = 0;
    int number = 0;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(begin, end - begin);
        ++number;
        int read = 0;
        ScanLine(line, out.items, read);
        // A line with two key names and one readable object gives 1 < 2 and is reported, though
        // its good item stays in the list.
        if (read < ItemsMeant(line)) out.brokenLines.push_back(number);
        // Leaves after the last line; without it, text with no final newline would go on past its
        // end. Empty text still counts as one line.
        if (end == text.size()) break;
        begin = end + 1;
    }
    return out;
}

}  // namespace game

#pragma once
// The key inventory (content/localization/keys.json) and the English texts
// (English.json): every key listed once with its parameter count, every key
// with a text, and the dictionary "LocalizationTXT/English" in inventory
// order. Data keys (the crop keys) follow, with their English names.
#include <string>
#include <utility>
#include <vector>

#include "tools/content/Tables.h"

namespace content {

struct KeyEntry {
    std::string key, area, notes;
    int params = 0;
};

bool ParseKeys(const std::string& text, std::vector<KeyEntry>& out, std::vector<std::string>& dataSources, std::string& error);

// The number of distinct {n} placeholders in a text, or -1 when they are not 0..n-1.
int PlaceholderCount(const std::string& text);

// Builds the dictionary; problems go to `errors`. Table keys (the album's
// titles and captions) follow the crop keys and may equal no other key.
std::string EnglishDictionary(const std::vector<KeyEntry>& keys, const std::string& englishText, const std::vector<Crop>& crops,
                              std::vector<std::string>& errors,
                              const std::vector<std::pair<std::string, std::string>>& tableKeys = {});

}  // namespace content

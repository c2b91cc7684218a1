/*
 * Turns the key list, the English texts, the crops and the table keys into one dictionary text,
 * and adds a line of error for each disagreement between them. ParseKeys runs first and supplies
 * the entries; EnglishDictionary then uses PlaceholderCount to compare each text with its declared
 * parameters. One set of keys seen so far runs through the inventory, crop and table passes, so
 * their order matters. A bad key does not stop the work, and the dictionary is returned even when
 * errors were added.
 */
#include "tools/content/Localization.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace content {

using Json = nlohmann::ordered_json;

// Returns false with the reason in `error`. A wrong outer shape leaves `out` alone, but a bad
// entry further on leaves it holding the entries read before it, so use `out` only after true.
bool ParseKeys(const std::string& text, std::vector<KeyEntry>& out, std::vector<std::string>& dataSources, std::string& error) {
    auto j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
        error = "keys: expected an object with a \"keys\" list";
        return false;
    }
    out.clear();
    // Only "key" is required: at() throws when it is missing, while value() falls back to a
    // default but still throws on a wrong type. Both end in the catch below.
    try {
        for (auto& k : j["keys"]) {
            KeyEntry e;
            e.key = k.at("key").get<std::string>();
            e.area = k.value("area", "");
            e.params = k.value("params", 0);
            e.notes = k.value("notes", "");
            out.push_back(e);
        }
        dataSources = j.value("data", std::vector<std::string>{});
    } catch (const std::exception& e) {
        error = std::string("keys: ") + e.what();
        return false;
    }
    return true;
}

int PlaceholderCount(const std::string& text) {
    std::set<int> seen;
    for (size_t i = 0; i + 2 < text.size() + 1; ++i) {
        if (text[i] != '{') continue;
        size_t j = i + 1;
        int n = 0;
        bool digits = false;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            n = n * 10 + (text[j] - '0');
            ++j;
            digits = true;
        }
        if (digits && j < text.size() && text[j] == '}') seen.insert(n);
    }
    int count = static_cast<int>(seen.size());
    // "{0} of {0}, {1}" gives the numbers 0 and 1 and returns 2; "{0} {2}" also gives two numbers,
    // but 1 is not among them, so the result is -1.
    for (int k = 0; k < count; ++k)
        if (!seen.count(k)) return -1;
    return count;
}

std::string EnglishDictionary(const std::vector<KeyEntry>& keys, const std::string& englishText, const std::vector<Crop>& crops,
                              std::vector<std::string>& errors,
                              const std::vector<std::pair<std::string, std::string>>& tableKeys) {
    auto english = Json::parse(englishText, nullptr, false);
    if (english.is_discarded() || !english.is_object()) {
        errors.push_back("English.json: not a JSON object");
        return {};
    }
    std::set<std::string> listed, cropKeys;
    for (auto& c : crops) cropKeys.insert(c.key);
    Json items = Json::array();
    for (auto& k : keys) {
        if (!listed.insert(k.key).second) errors.push_back("localization: key " + k.key + " is listed twice");
        if (cropKeys.count(k.key)) errors.push_back("localization: key " + k.key + " is also a crop key");
        // Old downloads use crop keys followed by "2"; those never enter the dictionary.
        if (!k.key.empty() && k.key.back() == '2' && cropKeys.count(k.key.substr(0, k.key.size() - 1)))
            errors.push_back("localization: key " + k.key + " is a crop key's \"2\" form");
        if (!english.contains(k.key) || !english[k.key].is_string()) {
            errors.push_back("localization: key " + k.key + " has no English text");
            continue;
        }
        std::string value = english[k.key].get<std::string>();
        int found = PlaceholderCount(value);
        if (found != k.params)
            errors.push_back("localization: key " + k.key + " declares " + std::to_string(k.params) + " parameters, its text has " +
                             (found < 0 ? std::string("a gap in its {n}") : std::to_string(found)));
        // The harvest upgrade rewrites the info text's "2000" and "50"; each must stand there exactly once.
        if (k.key == "收获说明") {
            auto count = [&value](const std::string& part) {
                int n = 0;
                // Stepping by one character also finds the part inside longer numbers: "2000, 50,
                // 500" counts "50" twice and is refused.
                for (size_t at = value.find(part); at != std::string::npos; at = value.find(part, at + 1)) ++n;
                return n;
            };
            if (count("2000") != 1 || count("50") != 1)
                errors.push_back("localization: key 收获说明 must hold \"2000\" and \"50\" exactly once each");
        }
        items.push_back({{"key", k.key}, {"value", value}});
    }
    // Runs before the crop and table keys join `listed`, so an English.json text for one of those
    // is reported as unlisted.
    for (auto& [key, value] : english.items())
        if (!listed.count(key)) errors.push_back("localization: English.json has a text for the unlisted key " + key);
    for (auto& c : crops) {
        // A crop key already in the set is passed over without a second line; a clash with the
        // inventory was reported above, and CropConfigJson reports a repeated crop.
        if (!listed.insert(c.key).second) continue;
        items.push_back({{"key", c.key}, {"value", c.name}});
    }
    for (auto& [key, value] : tableKeys) {
        if (!listed.insert(key).second) {
            errors.push_back("localization: table key " + key + " is also another key");
            continue;
        }
        items.push_back({{"key", key}, {"value", value}});
    }
    Json out;
    out["LocalizationItemList"] = items;
    return out.dump();
}

}  // namespace content

/*
 * Names the reward tables and tests the text of one table against their rules. The name alone
 * selects which rules apply, so CheckPassTable needs it spelled as in PassTableNames. A missing
 * list ends the check at once; after that each row is judged by itself, except that effect codes
 * are remembered across rows to find repeats.
 */
#include "tools/content/PassTables.h"

#include <nlohmann/json.hpp>
#include <set>

namespace content {

const std::vector<std::string>& PassTableNames() {
    static const std::vector<std::string> names = {"missionAwardFreeConfig2", "missionAwardFreeConfig3",
                                                   "missionAwardGoldConfig2", "missionAwardGoldConfig3",
                                                   "missionAwardGoldConfig4"};
    return names;
}

std::vector<std::string> CheckPassTable(const std::string& name, const std::string& json) {
    std::vector<std::string> errors;
    const auto j = nlohmann::json::parse(json, nullptr, false);
    // A failed parse gives a discarded value, which is not an object, so broken JSON ends here
    // too.
    if (!j.is_object() || !j.contains("missionAwards") || !j["missionAwards"].is_array()) {
        errors.push_back(name + " has no list missionAwards");
        return errors;
    }
    const auto& rows = j["missionAwards"];
    if (rows.size() != 30) errors.push_back(name + " has " + std::to_string(rows.size()) + " rows, not 30");
    const bool gold = name.find("Gold") != std::string::npos;
    const bool album = name == "missionAwardFreeConfig3" || name == "missionAwardGoldConfig4";
    std::set<int> effects;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string where = name + " grade " + std::to_string(r + 1);
        const auto& row = rows[r];
        if (!row.is_object() || !row.contains("type") || !row["type"].is_number_integer() || !row.contains("count") ||
            !row["count"].is_string()) {
            errors.push_back(where + ": a row is {\"type\": int, \"count\": text}");
            continue;
        }
        const int type = row["type"].get<int>();
        const std::string count = row["count"].get<std::string>();
        if (type < 0 || type > 19 || type == 15 || type == 16) {
            errors.push_back(where + ": reward code " + std::to_string(type) + " grants nothing");
            continue;
        }
        if (type >= 9 && type <= 14) {
            if (!gold) errors.push_back(where + ": effect code " + std::to_string(type) + " belongs on a gold table");
            if (!effects.insert(type).second)
                errors.push_back(where + ": effect code " + std::to_string(type) + " repeats on the track");
            // The count of an effect row must be text, but its content is not looked at, so even
            // an empty one passes.
            continue;
        }
        if (type >= 17 && !album) errors.push_back(where + ": stamp packs belong on the album tables");
        // At most nine digits, so the largest count, 999999999, fits a 32-bit long. stol below
        // runs only when this holds. Signs, spaces and "0" are refused.
        bool digits = !count.empty() && count.size() < 10;
        for (char c : count) digits = digits && c >= '0' && c <= '9';
        if (!digits || std::stol(count) <= 0) errors.push_back(where + ": count \"" + count + "\" is no positive integer");
    }
    return errors;
}

}  // namespace content

/*
 * Turns the two album tables into ready configuration texts and reports many problems in a single
 * pass. Both texts are parsed first; then the packs with their cards are walked, and after them
 * the star center's offers. A pack's name is the root from which its thumbnail, card sprites and
 * localization keys are formed, so the output lists stay in step with one another. Problems go to
 * the caller's list while the walk continues with default values, which means the output counts
 * only when the result is true.
 */
#include "tools/content/Album.h"

#include <nlohmann/json.hpp>
#include <set>

namespace content {

using Json = nlohmann::ordered_json;

namespace {

// True only for a present field holding a whole number, so 3.0 and "3" both fail, as does a field
// asked of something that is not an object. Testing this first keeps get from throwing on a text
// value.
bool IsInt(const Json& j, const char* field) { return j.contains(field) && j[field].is_number_integer(); }

}  // namespace

bool BuildAlbumTables(const std::string& albumText, const std::string& starText, AlbumTables& out,
                      std::vector<std::string>& errors) {
    // The caller's list may already hold problems from other tables; comparing with this count
    // makes the result depend on the album's own problems alone.
    const size_t before = errors.size();
    auto err = [&](const std::string& e) { errors.push_back("album: " + e); };
    out = {};
    // With false as the third argument a syntax error gives a discarded value instead of an
    // exception, so both texts can be judged before either is used.
    auto album = Json::parse(albumText, nullptr, false);
    auto star = Json::parse(starText, nullptr, false);
    if (album.is_discarded() || !album.is_object()) err("tables/album.json is not a JSON object");
    if (star.is_discarded() || !star.is_object()) err("tables/star_center.json is not a JSON object");
    if (errors.size() != before) return false;

    // The album.
    for (int g = 1; g <= 5; ++g) out.albumSprites.push_back("卡包图标" + std::to_string(g));
    for (const char* frame : {"底框123", "底框4", "底框5"}) out.albumSprites.push_back(frame);
    Json config = Json::object();
    if (!IsInt(album, "albumCoinReward") || album["albumCoinReward"].get<long long>() < 0)
        err("albumCoinReward must be a whole number of 0 or more");
    else
        config["albumCoinReward"] = album["albumCoinReward"];
    config["stampPackConfigs"] = Json::array();
    const Json packs = album.value("packs", Json::array());
    if (!packs.is_array() || packs.empty()) err("the album has no pack");
    std::set<std::string> names;
    // Indexed by the grade itself, so slot 0 stays unused. A grade that no card has marked after
    // the walk is a problem.
    bool graded[6] = {};
    for (const auto& pack : packs.is_array() ? packs : Json::array()) {
        const std::string name = pack.value("stampName", "");
        if (name.empty()) {
            err("a pack has no stampName");
            continue;
        }
        // A repeated name is reported, yet its pack is still walked so that its other problems
        // show in the same run.
        if (!names.insert(name).second) err("pack " + name + " is named twice");
        if (!IsInt(pack, "coinReward") || pack["coinReward"].get<long long>() < 0)
            err("pack " + name + ": coinReward must be a whole number of 0 or more");
        const std::string title = pack.value("title", "");
        if (title.empty()) err("pack " + name + " has no title");
        out.keys.emplace_back(name, title);
        out.albumSprites.push_back(name + "_thumb");
        Json cards = Json::array();
        const Json list = pack.value("cards", Json::array());
        if (!list.is_array() || list.empty()) err("pack " + name + " has no card");
        int k = 0;
        for (const auto& card : list.is_array() ? list : Json::array()) {
            // Cards are numbered from 1 in list order: the second card of a pack named Farm
            // becomes Farm_2, which serves as sprite name and as caption key. Moving a card within
            // the table therefore changes both.
            const std::string sprite = name + "_" + std::to_string(++k);
            const std::string caption = card.value("caption", "");
            if (caption.empty()) err("card " + sprite + " has no caption");
            // A missing or non-integer level becomes 0, which the range test below refuses.
            const int level = IsInt(card, "level") ? card["level"].get<int>() : 0;
            if (level < 1 || level > 5) err("card " + sprite + " has grade " + std::to_string(level) + ", outside 1..5");
            else graded[level] = true;
            out.keys.emplace_back(sprite, caption);
            out.cardSprites.push_back(sprite);
            cards.push_back({{"sprite", sprite}, {"level", level}});
        }
        config["stampPackConfigs"].push_back({{"coinReward", pack.value("coinReward", 0)},
                                              {"stampName", name},
                                              {"thumbnail", name + "_thumb"},
                                              {"stampCards", cards}});
    }
    for (int g = 1; g <= 5; ++g)
        if (!graded[g]) err("no card has grade " + std::to_string(g));
    // Pack names and card names share one key space. A pack Farm with one card yields Farm_1, so
    // another pack called Farm_1 clashes although the two pack names differ.
    std::set<std::string> keys;
    for (const auto& [key, text] : out.keys)
        if (!keys.insert(key).second) err("key " + key + " is made twice (a pack name equals a card name)");
    out.albumConfigJson = config.dump();

    // The star center.
    Json shelf = Json::array();
    const Json items = star.value("starCenterItemConfigs", Json::array());
    if (!items.is_array() || items.empty()) err("the star center has no offer");
    int i = 0;
    for (const auto& item : items.is_array() ? items : Json::array()) {
        const std::string where = "offer " + std::to_string(++i);
        if (!IsInt(item, "starsCost") || item["starsCost"].get<long long>() < 1) err(where + ": starsCost is below 1");
        Json rewards = Json::array();
        const Json list = item.value("rewardData", Json::array());
        if (!list.is_array() || list.empty()) err(where + " has no reward");
        for (const auto& r : list.is_array() ? list : Json::array()) {
            if (!IsInt(r, "rewardAmount") || r["rewardAmount"].get<long long>() < 1) err(where + ": rewardAmount is below 1");
            // A missing or non-integer type becomes -1 and is reported by the same range test as a
            // wrong one.
            const int type = IsInt(r, "rewardType") ? r["rewardType"].get<int>() : -1;
            if (type < 0 || type > 4) err(where + ": rewardType " + std::to_string(type) + " is outside 0..4");
            rewards.push_back({{"rewardAmount", r.value("rewardAmount", 0)}, {"rewardType", type}});
        }
        shelf.push_back({{"starsCost", item.value("starsCost", 0)}, {"rewardData", rewards}});
    }
    out.starCenterJson = Json{{"starCenterItemConfigs", shelf}}.dump();
    return errors.size() == before;
}

}  // namespace content

// The JSON mapping: whatever text reads into a record writes back as text
// that reads again into the same record, and writes the same text again.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/containers/Dictionary.h"
#include "engine/containers/HashSet.h"
#include "engine/containers/List.h"
#include "engine/json/Json.h"
#include "fuzz/QuietLog.h"

namespace {

struct Prize {
    std::string item;
    int count = 0;
    float weight = 0;
};
ENG_JSON_FIELDS(Prize, item, count, weight)

enum class Kind { None, Gold, Silver };

struct Doc {
    int coins = 0;
    int64_t ticks = 0;
    uint32_t seed = 0;
    float price = 0;
    double ratio = 0;
    bool vip = false;
    std::string name;
    Prize prize;
    std::vector<Prize> prizes;
    std::vector<std::vector<int>> grid;
    std::optional<float> bonus;
    std::map<std::string, std::set<std::string>> album;
    Kind kind = Kind::None;
    eng::List<float> speeds;
    eng::Dictionary<int, int> missions;
    eng::Dictionary<std::string, eng::HashSet<std::string>> stickers;
    std::vector<std::pair<int, double>> pairs;
    eng::json::Value extra;
};
ENG_JSON_FIELDS(Doc, coins, ticks, seed, price, ratio, vip, name, prize, prizes, grid, bonus, album, kind, speeds,
                missions, stickers, pairs, extra)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::json::Value any;
    if (eng::json::TryParse(text, any, nullptr)) (void)eng::json::ToJson(any);

    Doc doc;
    if (!eng::json::FromJson(text, doc, nullptr)) return 0;
    // Every value read is finite, so the writer never refuses it.
    const std::string first = eng::json::ToJson(doc);
    Doc again;
    std::string error;
    if (!eng::json::FromJson(first, again, &error)) __builtin_trap();
    if (eng::json::ToJson(again) != first) __builtin_trap();
    return 0;
}

/*
 * Tests parsed album and star center configurations and names the first broken rule in words fit
 * for a log line. ReadConfig in AlbumCtrl.cpp logs that text and refuses the configuration, so
 * code that draws or pays can rely on these rules.
 */
#include <set>

#include "game/collections/AlbumConfig.h"

namespace game {

std::string CheckAlbumConfig(const AlbumConfig& config) {
    if (config.stampPackConfigs.Count() == 0) return "the album has no pack";
    if (config.albumCoinReward < 0) return "albumCoinReward is below 0";
    std::set<std::string> packs;
    // Indexed by grade, with slot 0 unused. The range test below has to stay ahead of the write to
    // it.
    bool graded[6] = {};
    for (const auto& pack : config.stampPackConfigs) {
        if (pack.stampName.empty()) return "a pack has no stampName";
        if (!packs.insert(pack.stampName).second) return "pack " + pack.stampName + " is named twice";
        if (pack.coinReward < 0) return "pack " + pack.stampName + ": coinReward is below 0";
        // Made anew for each pack, so two packs may share a card name.
        std::set<std::string> cards;
        for (const auto& card : pack.stampCards) {
            if (card.sprite.empty()) return "pack " + pack.stampName + ": a card has no sprite";
            if (!cards.insert(card.sprite).second) return "pack " + pack.stampName + ": card " + card.sprite + " is named twice";
            if (card.level < 1 || card.level > 5)
                return "pack " + pack.stampName + ": card " + card.sprite + " has grade " + std::to_string(card.level) +
                       ", outside 1..5";
            graded[card.level] = true;
        }
    }
    // Packs are drawn by grade, and a grade without cards would yield blank ones.
    for (int g = 1; g <= 5; ++g)
        if (!graded[g]) return "no card has grade " + std::to_string(g);
    return {};
}

std::string CheckStarCenter(const StarCenterSO& config) {
    if (config.starCenterItemConfigs.Count() == 0) return "the star center has no offer";
    for (int i = 0; i < config.starCenterItemConfigs.Count(); ++i) {
        const auto& item = config.starCenterItemConfigs[i];
        // Offers are counted from 1 in the message: index 0 is "offer 1".
        const std::string where = "offer " + std::to_string(i + 1);
        if (item.starsCost < 1) return where + ": starsCost is below 1";
        for (const auto& reward : item.rewardData) {
            if (reward.rewardAmount < 1) return where + ": rewardAmount is below 1";
            // Compared as a number, since the value read may match none of the enum's names.
            const int type = static_cast<int>(reward.rewardType);
            if (type < 0 || type > 4) return where + ": rewardType " + std::to_string(type) + " is outside 0..4";
        }
    }
    return {};
}

}  // namespace game

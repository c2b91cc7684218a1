#pragma once
// The album's configuration, read from the album bundle's JSON texts
// "Config/AlbumConfig.json" and "Config/StarCenterSO.json". Sprites are
// named: card pictures in the atlas "AlbumCards", thumbnails in "Album".
// A downloaded configuration is checked before use; one that breaks a rule
// counts as missing.
#include <string>

#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct StampCardConfig {
    std::string sprite;  // the card picture's name: the card's name and its caption key
    int level = 0;       // the card's grade, 1..5
};
ENG_JSON_FIELDS(StampCardConfig, sprite, level)

struct StampPackConfig {
    int coinReward = 0;     // paid once when the pack is complete
    std::string stampName;  // the pack's name, save key and title key
    std::string thumbnail;  // the catalogue thumbnail's name
    eng::List<StampCardConfig> stampCards;  // in page order
};
ENG_JSON_FIELDS(StampPackConfig, coinReward, stampName, thumbnail, stampCards)

struct AlbumConfig {
    int albumCoinReward = 0;  // paid once when every pack's coins are paid
    eng::List<StampPackConfig> stampPackConfigs;  // in album order
};
ENG_JSON_FIELDS(AlbumConfig, albumCoinReward, stampPackConfigs)

struct StarCenterItemConfig {
    enum class RewardType { Coin = 0, Wild = 1, Add5 = 2, Pack4 = 3, Pack5 = 4 };
    struct RewardData {
        int rewardAmount = 0;
        RewardType rewardType = RewardType::Coin;
    };
    int starsCost = 0;  // stars spent by one exchange
    eng::List<RewardData> rewardData;
};
ENG_JSON_FIELDS(StarCenterItemConfig::RewardData, rewardAmount, rewardType)
ENG_JSON_FIELDS(StarCenterItemConfig, starsCost, rewardData)

struct StarCenterSO {
    eng::List<StarCenterItemConfig> starCenterItemConfigs;  // in shelf order
};
ENG_JSON_FIELDS(StarCenterSO, starCenterItemConfigs)

// The first rule the configuration breaks, empty when it keeps them all:
// a pack at least; unique, non-empty pack names; card names non-empty and
// unique in their pack; grades 1..5, each with a card; coin rewards >= 0.
std::string CheckAlbumConfig(const AlbumConfig& config);
// An offer at least; every starsCost and rewardAmount >= 1; reward types 0..4.
std::string CheckStarCenter(const StarCenterSO& config);

}  // namespace game

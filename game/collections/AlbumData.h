#pragma once
// The album's whole state, saved as one value under "AlbumData".
#include <string>

#include "engine/containers/Dictionary.h"
#include "engine/containers/HashSet.h"
#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct AlbumData {
    // Per pack name, the cards collected at least once.
    eng::Dictionary<std::string, eng::HashSet<std::string>> packProgress;
    // Per pack name, the collected cards still marked new.
    eng::Dictionary<std::string, eng::HashSet<std::string>> newCollection;
    eng::HashSet<std::string> stampPackCoinRewardCollected;
    bool albumCoinRewardCollected = false;
    // Unopened packs per grade: element g - 1 holds grade g.
    eng::List<int> packsCount{0, 0, 0, 0, 0};
    int starsCollected = 0;
    // Map level number to the grade of the pack placed on it.
    eng::Dictionary<int, int> mapStampPackLevels;
    int lastMapStampPackLevel = 0;
    bool isAlbumFeatureInitialized = false;
    bool isAlbumFirstTimeOpened = true;
};
ENG_JSON_FIELDS(AlbumData, packProgress, newCollection, stampPackCoinRewardCollected, albumCoinRewardCollected,
                packsCount, starsCollected, mapStampPackLevels, lastMapStampPackLevel, isAlbumFeatureInitialized,
                isAlbumFirstTimeOpened)

}  // namespace game

#pragma once
// The album's whole state, saved as one value under "AlbumData". Pack and
// card names are the configuration's `stampName` and card sprite names;
// a grade is 1..5.
#include <string>

#include "engine/containers/Dictionary.h"
#include "engine/containers/HashSet.h"
#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct AlbumData {
    static constexpr int GradeCount = 5;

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

    // Brings a loaded state back to its shape: exactly five pack counts, none
    // below zero. Each repair is logged.
    void Repair();

    // Cards.
    int GetStampPackProgress(const std::string& packName) const;
    // False (nothing changes) when the card was collected before.
    bool AddStampCardCollected(const std::string& packName, const std::string& cardName);
    void AddStampCardNewCollected(const std::string& packName, const std::string& cardName);
    bool IsStampCardCollected(const std::string& packName, const std::string& cardName) const;
    bool IsStampCardNewCollected(const std::string& packName, const std::string& cardName) const;
    bool HasStampCardNewCollected(const std::string& packName) const;
    void RemoveStampCardNewCollected(const std::string& packName, const std::string& cardName);
    void RemoveStampPackNewCollected(const std::string& packName);
    const eng::Dictionary<std::string, eng::HashSet<std::string>>& GetAlbumProgress() const { return packProgress; }

    // Completion coins.
    bool IsPackCoinRewardCollected(const std::string& packName) const;
    void SetPackCoinRewardCollected(const std::string& packName);
    void SetPackCoinRewardCollected(const std::string& packName, bool collected);
    int GetPackCoinRewardCollectedCount() const { return stampPackCoinRewardCollected.Count(); }
    bool IsAlbumCoinRewardCollected() const { return albumCoinRewardCollected; }
    void SetAlbumCoinRewardCollected() { albumCoinRewardCollected = true; }
    void ResetAlbumCoinRewardCollected() { albumCoinRewardCollected = false; }

    // Unopened packs. A grade outside 1..5 holds none and takes none.
    void AddPacks(int level, int count);
    // One pack fewer; with none of the grade the error "Pack count is less
    // than zero" is logged and the count stays. True when a pack was taken.
    bool OpenPack(int level);
    int GetPacksCount(int level) const;
    int GetAllPacksCount() const;

    // Stars.
    int GetStarsCount() const { return starsCollected; }
    int AddStars(int count) { return starsCollected += count; }
    int ReduceStars(int count) { return starsCollected -= count; }

    // Map packs.
    int GetMapStampPackLevel(int mapLevel) const { return mapStampPackLevels.GetValueOrDefault(mapLevel, 0); }
    void AddMapStampPack(int level, int stampPackLevel);
    bool RemoveMapStampPack(int level) { return mapStampPackLevels.Remove(level); }
    int GetMapStampPacksCount() const { return mapStampPackLevels.Count(); }
    eng::List<int> GetStampPackLevelsList() const;
    // Places a pack of a grade drawn from 1..3 on every level of the list.
    void UpdateStampPacksLevelList(const eng::List<int>& levelList);
    void SetLastStampPackLevel(int level) { lastMapStampPackLevel = level; }
    int GetLastMapStampPackLevel() const { return lastMapStampPackLevel; }

    bool IsAlbumFeatureInitialized() const { return isAlbumFeatureInitialized; }
    void SetAlbumFeatureInitialized() { isAlbumFeatureInitialized = true; }
    bool IsAlbumFirstTimeOpened() const { return isAlbumFirstTimeOpened; }
    void SetAlbumFirstTimeOpened() { isAlbumFirstTimeOpened = false; }
};
ENG_JSON_FIELDS(AlbumData, packProgress, newCollection, stampPackCoinRewardCollected, albumCoinRewardCollected,
                packsCount, starsCollected, mapStampPackLevels, lastMapStampPackLevel, isAlbumFeatureInitialized,
                isAlbumFirstTimeOpened)

}  // namespace game

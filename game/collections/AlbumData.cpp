/*
 * Holds the album's state rules: cards collected and still marked new, unopened packs per grade,
 * and packs placed on map levels. A first-time card goes into both packProgress and newCollection;
 * the new mark can then be removed on its own while the progress stays. Pack counts are reached by
 * grade, which is always one more than the list index. Repair restores the five-element shape that
 * the indexed pack methods rely on, so it has to run on loaded state before them.
 */
#include "game/collections/AlbumData.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace game {

namespace {
// Every indexed access by grade goes through this check, since grade 0 would give index -1 and
// grade 6 index 5, past the end.
bool IsGrade(int level) { return level >= 1 && level <= AlbumData::GradeCount; }
}  // namespace

void AlbumData::Repair() {
    if (packsCount.Count() != GradeCount) {
        eng::Log::Warning("Album data: " + std::to_string(packsCount.Count()) + " pack counts, kept as five");
        while (packsCount.Count() < GradeCount) packsCount.Add(0);
        while (packsCount.Count() > GradeCount) packsCount.RemoveAt(packsCount.Count() - 1);
    }
    for (int i = 0; i < GradeCount; ++i)
        if (packsCount[i] < 0) {
            eng::Log::Warning("Album data: pack count of grade " + std::to_string(i + 1) + " was " +
                              std::to_string(packsCount[i]) + ", set to 0");
            packsCount[i] = 0;
        }
}

int AlbumData::GetStampPackProgress(const std::string& packName) const {
    const auto* set = packProgress.Find(packName);
    return set ? set->Count() : 0;
}

bool AlbumData::AddStampCardCollected(const std::string& packName, const std::string& cardName) {
    auto* set = packProgress.Find(packName);
    if (set && set->Contains(cardName)) return false;
    // Set hands back the stored set, so the card is added in place and not to a temporary copy.
    if (!set) set = &packProgress.Set(packName, {});
    set->Add(cardName);
    AddStampCardNewCollected(packName, cardName);
    return true;
}

void AlbumData::AddStampCardNewCollected(const std::string& packName, const std::string& cardName) {
    auto* set = newCollection.Find(packName);
    if (!set) set = &newCollection.Set(packName, {});
    set->Add(cardName);
}

bool AlbumData::IsStampCardCollected(const std::string& packName, const std::string& cardName) const {
    const auto* set = packProgress.Find(packName);
    return set && set->Contains(cardName);
}

bool AlbumData::IsStampCardNewCollected(const std::string& packName, const std::string& cardName) const {
    const auto* set = newCollection.Find(packName);
    return set && set->Contains(cardName);
}

bool AlbumData::HasStampCardNewCollected(const std::string& packName) const {
    const auto* set = newCollection.Find(packName);
    return set && set->Count() > 0;
}

void AlbumData::RemoveStampCardNewCollected(const std::string& packName, const std::string& cardName) {
    if (auto* set = newCollection.Find(packName)) set->Remove(cardName);
}

void AlbumData::RemoveStampPackNewCollected(const std::string& packName) {
    // The pack's key stays with an empty set, which is why HasStampCardNewCollected tests the
    // count and not just whether the key exists.
    if (auto* set = newCollection.Find(packName)) set->Clear();
}

bool AlbumData::IsPackCoinRewardCollected(const std::string& packName) const {
    return stampPackCoinRewardCollected.Contains(packName);
}

void AlbumData::SetPackCoinRewardCollected(const std::string& packName) { stampPackCoinRewardCollected.Add(packName); }

void AlbumData::SetPackCoinRewardCollected(const std::string& packName, bool collected) {
    if (collected) stampPackCoinRewardCollected.Add(packName);
    else stampPackCoinRewardCollected.Remove(packName);
}

void AlbumData::AddPacks(int level, int count) {
    if (IsGrade(level)) packsCount[level - 1] += count;
}

bool AlbumData::OpenPack(int level) {
    if (!IsGrade(level)) return false;
    // With one pack left, 1 - 1 is 0 and the pack is taken; with none, 0 - 1 is below zero and the
    // count stays untouched.
    if (packsCount[level - 1] - 1 < 0) {
        eng::Log::Error("Pack count is less than zero");
        return false;
    }
    --packsCount[level - 1];
    return true;
}

int AlbumData::GetPacksCount(int level) const { return IsGrade(level) ? packsCount[level - 1] : 0; }

int AlbumData::GetAllPacksCount() const {
    int sum = 0;
    for (int c : packsCount) sum += c;
    return sum;
}

void AlbumData::AddMapStampPack(int level, int stampPackLevel) {
    mapStampPackLevels.Add(level, stampPackLevel);
    // This remembers the map level, not the grade of the pack placed there.
    lastMapStampPackLevel = level;
}

eng::List<int> AlbumData::GetStampPackLevelsList() const {
    eng::List<int> levels;
    for (int level : mapStampPackLevels.Keys()) levels.Add(level);
    levels.Sort();
    return levels;
}

void AlbumData::UpdateStampPacksLevelList(const eng::List<int>& levelList) {
    mapStampPackLevels.Clear();
    for (int level : levelList) mapStampPackLevels.Set(level, eng::Random::RangeInclusive(1, 3));
    // An empty list clears the placed packs but leaves the remembered last level as it was.
    if (levelList.Count() > 0) lastMapStampPackLevel = levelList.Back();
}

}  // namespace game

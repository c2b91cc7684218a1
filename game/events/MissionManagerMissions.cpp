// The mission choice, the loading of the saved maps onto the rows, the daily
// lock rule and the weekly order.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/Mission.h"
#include "game/events/MissionManager.h"
#include "game/events/MissionPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// The tests use "greater than", so the list can reach 12 rows, which is four weeks of three; a
// fifth week adds none.
constexpr int kWeeklyRowsMax = 11;  // more rows than this: no further weekly missions

// Stands in for the panel's lists when there is no panel, so loops over rows do nothing. It has to
// stay empty, and GenerateMission ensures that by returning no row when there is no daily row to
// copy.
std::vector<eng::Ref<Mission>> emptyRows;

MissionPanel* Panel() {
    auto panel = MyUIManager::GetInstance()->GetPanel<MissionPanel>();
    return panel.Get();
}

// Each slot owns four consecutive codes after the daily ones: slot 0 starts at kDailyCodeCount,
// slot 1 four codes later.
int WeeklyFrom(int slot) { return kDailyCodeCount + 4 * slot; }

// Reads a saved map; a damaged or missing one reads as empty, with a log line.
eng::Dictionary<int, int> ReadMap(const std::string& key) {
    try {
        return DataFile::Load<eng::Dictionary<int, int>>(key, eng::Dictionary<int, int>{});
    } catch (const std::exception& e) {
        eng::Log::Error("MissionManager: " + key + " unreadable (" + e.what() + "), read as empty");
        return {};
    }
}

// Keeps the entries whose code is a mission code of the grade, in order; one log line per dropped entry.
eng::Dictionary<int, int> KeepGrade(const eng::Dictionary<int, int>& map, MissionGrade grade, const std::string& key) {
    eng::Dictionary<int, int> kept;
    for (const auto& [code, progress] : map) {
        // The code is checked before it is used as a table index, since a saved key could lie
        // outside the table.
        if (!IsMissionCode(code) || MissionTable()[static_cast<size_t>(code)].grade != grade) {
            eng::Log::Warning("MissionManager: " + key + " entry " + std::to_string(code) + " is no " +
                              (grade == MissionGrade::daily ? "daily" : "weekly") + " mission, dropped");
            continue;
        }
        kept.Add(code, progress);
    }
    return kept;
}

void DestroyRow(const eng::Ref<Mission>& row) {
    if (row) eng::Destroy(row->GetGameObject());
}

}  // namespace

// Gives the panel's own list by reference, so rows added or erased by a caller change the panel.
std::vector<eng::Ref<Mission>>& MissionManager::dailyMissionItems() {
    MissionPanel* panel = Panel();
    return panel ? panel->dailyMissionItems : emptyRows;
}

std::vector<eng::Ref<Mission>>& MissionManager::weeklyMissionItems() {
    MissionPanel* panel = Panel();
    return panel ? panel->weeklyMissionItems : emptyRows;
}

// Draws from the codes in from up to, but not including, to that are not in used, or gives -1 when
// none is left. Collecting the free codes first avoids repeated redraws: for 0 to 4 with 1 and 2
// used, it picks between 0 and 3.
int MissionManager::DrawCode(int from, int to, const eng::Dictionary<int, int>& used) {
    std::vector<int> free;
    for (int code = from; code < to; ++code)
        if (!used.ContainsKey(code)) free.push_back(code);
    if (free.empty()) return -1;
    return free[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(free.size())))];
}

void MissionManager::RefreshDailyMissions() {
    // Emptied first so that yesterday's codes can be drawn again. The map is then filled from the
    // rows, so without a panel it stays empty.
    dailyMissions.Clear();
    for (auto& row : dailyMissionItems()) {
        if (!row) continue;
        if (!row->RefreshMission(0)) {
            // More rows than daily codes: the rest stay hidden and count nothing.
            row->missionState = MissionState::Lock;
            row->GetGameObject()->SetActive(false);
            continue;
        }
        // Added before the next row draws, which keeps the daily codes distinct.
        dailyMissions.Add(static_cast<int>(row->missionsType), 0);
    }
}

void MissionManager::RefreshWeeklyMissions() {
    weeklyMissions.Clear();
    auto& rows = weeklyMissionItems();
    // Only the first three rows outlive a season; the objects are destroyed before their entries
    // are cut from the list.
    for (size_t i = 3; i < rows.size(); ++i) DestroyRow(rows[i]);
    if (rows.size() > 3) rows.resize(3);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row i draws from slot i, so the three rows come from three separate groups of codes.
        const int code = DrawCode(WeeklyFrom(static_cast<int>(i)), WeeklyFrom(static_cast<int>(i)) + 4, weeklyMissions);
        if (code < 0 || !rows[i]) continue;
        // Only the row's data is set here; its text and slider change when MissionInit next runs.
        rows[i]->missionsType = static_cast<MissionsType>(code);
        rows[i]->progress = 0;
        rows[i]->missionState = MissionState::Going;
        weeklyMissions.Add(code, 0);
    }
}

void MissionManager::AddWeeklyMissions() {
    auto& rows = weeklyMissionItems();
    if (weeklyMissions.Count() > kWeeklyRowsMax || static_cast<int>(rows.size()) > kWeeklyRowsMax) return;
    // Three missions are due per week. Week 2 with three saved gives 3, and a player who returns
    // in week 3 with three saved gets 6.
    const int n = PlayerInfo::GetInstance()->WeekNum() * 3 - weeklyMissions.Count();
    if (n < 1) return;
    for (int k = 0; k < n; ++k) {
        // Cycles through slots 0, 1 and 2, so each week's three come from different groups.
        const int slot = k % 3;
        const int code = DrawCode(WeeklyFrom(slot), WeeklyFrom(slot) + 4, weeklyMissions);
        // A slot whose four codes are all taken is skipped, and no row is made for it.
        if (code < 0) continue;
        auto row = GenerateMission();
        if (!row) return;
        row->missionsType = static_cast<MissionsType>(code);
        row->progress = 0;
        row->missionState = MissionState::Going;
        weeklyMissions.Add(code, 0);
        // Runs after the code and the map entry are set, because it reads both.
        row->MissionInit();
        rows.push_back(row);
        if (static_cast<int>(rows.size()) > kWeeklyRowsMax) return;
    }
}

// Weekly rows are copies of the first daily row, placed beside the first weekly one. Without a
// daily row to copy, or a Mission on the copy, the result is empty and callers must test it.
eng::Ref<Mission> MissionManager::GenerateMission() {
    auto& daily = dailyMissionItems();
    auto& weekly = weeklyMissionItems();
    if (daily.empty() || !daily[0]) return {};
    eng::Transform* parent = !weekly.empty() && weekly[0] ? weekly[0]->GetTransform()->Parent() : nullptr;
    auto go = eng::Instantiate(daily[0]->GetGameObject(), parent);
    go->GetTransform()->SetLocalScale({1, 1, 1});
    auto row = go->GetComponent<Mission>();
    if (!row) return {};
    // The copy carries the daily grade, which would make it count into the wrong map.
    row->missionGrade = MissionGrade::weekly;
    // Registers the row now, so it counts before its Start has run.
    row->Bind();
    return row;
}

void MissionManager::LoadMissionData() {
    dailyMissions = KeepGrade(ReadMap("dailyMissions"), MissionGrade::daily, "dailyMissions");
    weeklyMissions = KeepGrade(ReadMap("weeklyMissions"), MissionGrade::weekly, "weeklyMissions");
    // No usable weekly entry, as on a first run or after an unreadable save, starts a whole new
    // season instead of filling rows. An empty daily map alone does not.
    if (weeklyMissions.Count() == 0) {
        RefreshMissionsAll();
        return;
    }
    auto& daily = dailyMissionItems();
    const std::vector<int> dailyCodes = dailyMissions.Keys();
    // Pairs the nth saved code with the nth row and stops at the shorter of the two.
    for (size_t i = 0; i < daily.size() && i < dailyCodes.size(); ++i) {
        if (!daily[i]) continue;
        daily[i]->missionsType = static_cast<MissionsType>(dailyCodes[i]);
        daily[i]->progress = dailyMissions[dailyCodes[i]];
    }
    auto& weekly = weeklyMissionItems();
    // Three rows are taken as present already, so nine saved missions need six more.
    for (int extra = weeklyMissions.Count() - 3; extra > 0 && static_cast<int>(weekly.size()) <= kWeeklyRowsMax; --extra) {
        auto row = GenerateMission();
        if (!row) break;
        weekly.push_back(row);
    }
    const std::vector<int> weeklyCodes = weeklyMissions.Keys();
    for (size_t i = 0; i < weekly.size() && i < weeklyCodes.size(); ++i) {
        if (!weekly[i]) continue;
        weekly[i]->missionsType = static_cast<MissionsType>(weeklyCodes[i]);
        weekly[i]->progress = weeklyMissions[weeklyCodes[i]];
    }
    // Rows left without an entry (fewer saved missions than rows) go.
    for (size_t i = weekly.size(); i-- > 0;) {
        // The walk runs backwards so that erasing a row does not shift those still to be checked.
        const bool bound = i < weeklyCodes.size();
        if (!weekly[i] || !bound || !weeklyMissions.ContainsKey(static_cast<int>(weekly[i]->missionsType))) {
            DestroyRow(weekly[i]);
            weekly.erase(weekly.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void MissionManager::OpenOneDailyMission() {
    for (auto& row : dailyMissionItems()) {
        // A locked row that is also inactive was hidden by RefreshDailyMissions for want of a
        // code, so it must not open.
        if (!row || row->missionState != MissionState::Lock || !row->GetGameObject()->ActiveSelf()) continue;
        row->ChangeState(MissionState::Going, true);
        row->GetTransform()->SetAsFirstSibling();
        if (row->progressText) row->progressText->text = "0/" + std::to_string(row->Mission_Max);
        if (row->slider) row->slider->SetValueWithoutNotify(0);
    }
}

void MissionManager::DailyMissionsCheckLock() {
    bool first = true;
    for (auto& row : dailyMissionItems()) {
        // percent() needs the goal, so MissionInit must have run before this. Finished rows keep
        // their state.
        if (!row || row->percent() >= 1) continue;
        if (first) {
            first = false;
            row->ChangeState(MissionState::Going, true);
            row->GetTransform()->SetAsFirstSibling();
        } else {
            row->ChangeState(MissionState::Lock, true);
            // Each locked row goes in right under the open one, pushing earlier ones down:
            // unfinished A, B, C end up as A, C, B.
            row->GetTransform()->SetSiblingIndex(1);
        }
    }
}

// Reorders only the objects on screen. The list itself keeps its order, because
// RefreshWeeklyMissions ties a row's index to its slot.
void MissionManager::WeeklyMissionsSort() {
    auto& rows = weeklyMissionItems();
    std::vector<eng::Ref<Mission>> order;
    for (auto& r : rows)
        if (r) order.push_back(r);
    std::stable_sort(order.begin(), order.end(),
                     [](const eng::Ref<Mission>& a, const eng::Ref<Mission>& b) { return a->percent() > b->percent(); });
    for (auto& r : order) r->GetTransform()->SetAsLastSibling();
    // The second pass moves finished rows below the rest: 0.2, 1 and 0.6 sort to 1, 0.6, 0.2 and
    // end as 0.6, 0.2, 1.
    for (auto& r : order)
        if (r->percent() >= 1) r->GetTransform()->SetAsLastSibling();
}

}  // namespace game

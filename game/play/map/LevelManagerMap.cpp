// LevelManager's map window: the shown map's button layout and level range,
// the pool of level buttons that follows the view over the world, the level
// arithmetic of the maps, and entering a level through its button.
#include <algorithm>

#include "engine/app/Resources.h"
#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/DelayManager.h"
#include "game/core/content/DownLoadPanel.h"
#include "game/core/content/IsDownLoadPanel.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/rules/PropCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/CanvasMatch.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// Map 2's layout is built in until the stored manifest serves it in a scene file above 21699;
// a manifest without map 2's scene file keeps the built-in one.
bool Map2BuiltIn() {
    // Both tests run before files[0] is read, so a manifest with one scene, or with a second scene
    // that lists no files, answers true without indexing past the end. Version 21699 itself still
    // counts as built in; 21700 is the first that does not.
    const auto& scenes = configs::filesConfig.scene;
    if (scenes.Count() < 2 || scenes[1].files.Empty()) return true;
    return scenes[1].files[0].version <= 21699;
}

// Reports failure through why, which stays empty on success; ReadLayout goes by that, not by
// whether the returned text is empty.
std::string LayoutText(int mapNum, bool builtIn, std::string& why) {
    if (builtIn) {
        auto asset = eng::Resources::Load<eng::TextAsset>("LevelMap" + std::to_string(mapNum));
        if (!asset) why = "the built-in layout is missing";
        return asset ? asset->Text() : std::string();
    }
    LoadAssetBundle* loader = LoadAssetBundle::GetInstance();
    if (!loader || !loader->levelPosConfig) {
        why = "the map bundle has no layout";
        return {};
    }
    return loader->levelPosConfig->Text();
}

// The layout's parsed text when it holds at least the map's levels.
bool ReadLayout(int mapNum, bool builtIn, game::LevelConfig& out) {
    std::string why;
    const std::string text = LayoutText(mapNum, builtIn, why);
    if (why.empty()) {
        std::string error;
        // Extra entries are accepted and too few are refused: map 2 needs 200, so 199 entries fail
        // and 210 pass. This keeps every level of maps 1 and 2 backed by a position.
        const int need = LevelManager::MapLevelCount(mapNum);
        if (!eng::json::FromJson(text, out, &error))
            why = "not a layout: " + error;
        else if (out.LevelItemList.Count() < need)
            why = std::to_string(out.LevelItemList.Count()) + " entries, " + std::to_string(need) + " needed";
    }
    if (why.empty()) return true;
    eng::Log::Warning("LoadLevelConfig: map " + std::to_string(mapNum) + " layout refused (" + why + ")");
    return false;
}

// Half a canvas width in world units: canvas units times the canvas's world scale.
float HalfWidth(float canvasWidth, const eng::RectTransform* canvas) {
    return canvasWidth / 2 * canvas->LossyScale().x;
}

}  // namespace

// These counts must agree with the ranges in GetLowHighIndex: 190 levels give 1 to 190, the next
// 200 give 191 to 390, and each later map adds 250.
int LevelManager::MapLevelCount(int mapNum) { return mapNum <= 1 ? 190 : mapNum == 2 ? 200 : 250; }

// Parses into a local layout and moves it into LevelConfig once it is accepted, so a refusal
// returns false with the previous layout and flags untouched. The level range is not set here;
// GetLowHighIndex has to be called for the same map, because slots are counted from lowIndex.
bool LevelManager::LoadLevelConfig(int mapNum) {
    const bool builtIn = mapNum == 1 || (mapNum == 2 && Map2BuiltIn());
    game::LevelConfig layout;
    bool ok = ReadLayout(mapNum, builtIn, layout);
    // A refused bundle layout of map 2 gives way to the built-in one.
    if (!ok && mapNum == 2 && !builtIn) ok = ReadLayout(mapNum, true, layout);
    if (!ok) return false;
    LevelConfig = std::move(layout);
    // Maps 1 and 2 get a fixed number of flags even if their layout has more entries; from map 3
    // on the flags follow the layout's own length. All start false, meaning that no level has a
    // button yet.
    const int count = mapNum <= 2 ? MapLevelCount(mapNum) : LevelConfig.LevelItemList.Count();
    levelactive.Clear();
    for (int i = 0; i < count; ++i) levelactive.Add(false);
    return true;
}

void LevelManager::GetLowHighIndex(int mapNum) {
    if (mapNum == 1) {
        lowIndex = 1;
        highIndex = 190;
    } else if (mapNum == 2) {
        lowIndex = 191;
        highIndex = 390;
    } else {
        // Continues the numbering after level 390 in blocks of 250: map 3 gives 750 - 359 = 391 up
        // to 750 - 110 = 640, and map 4 starts at 641.
        lowIndex = 250 * mapNum - 359;
        highIndex = 250 * mapNum - 110;
    }
}

// Moves the pool of buttons along with the view: first it frees the buttons outside, then it gives
// them to levels that came inside. Recovery has to come first, or a full screen would leave the
// pool empty for the newly visible levels. While a map change is running it does nothing.
void LevelManager::LevelDistribution() {
    if (MyUIManager::isChangeMaping) return;
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    const eng::RectTransform* canvas = layout->canvas.Get();
    if (!canvas) return;
    const float centre = canvas->Position().x;
    const float w = HalfWidth(CanvasMatch::canvasSize.x, canvas);
    const float v = HalfWidth(layout->canvasSize.x, canvas);
    // Buttons that left the view go back to the pool; one exactly on a bound stays.
    for (int i = currentLevelList.Count() - 1; i >= 0; --i) {
        Level* level = currentLevelList[i].Get();
        if (!level) continue;
        const float x = level->GetTransform()->Position().x;
        if (x < centre - w || x > centre + w) RecoveryLevel(level, false);
    }
    // Unplaced levels strictly inside the view take pool buttons until the pool runs dry.
    const int count = std::min(levelactive.Count(), LevelConfig.LevelItemList.Count());
    for (int i = 0; i < count; ++i) {
        if (levelactive[i]) continue;
        if (standByLevelList.Empty()) break;
        Level* first = standByLevelList[0].Get();
        const LevelItem& item = LevelConfig.LevelItemList[i];
        // The first waiting button serves as a probe: it is set to the level's local position so
        // that its world x can be compared with the view. If the level is outside, the button
        // stays in the pool and the next level moves it again; if inside, DistributionLevel takes
        // it out and the next probe is another button.
        first->GetTransform()->SetLocalPosition({item.x, item.y, 0});
        const float x = first->GetTransform()->Position().x;
        if (x > centre - v && x < centre + v) DistributionLevel(first, i + lowIndex);
    }
}

// Returns a button to the pool: hidden, parked at Ctrl's position, its label off and its token
// destroyed. With isAll false it also clears the level's flag so that LevelDistribution can place
// the level again; with isAll true the flags stay as they are until LoadLevelConfig refills them.
void LevelManager::RecoveryLevel(Level* level, bool isAll) {
    if (!level) return;
    const int slot = level->levelId - lowIndex;
    if (!isAll && slot >= 0 && slot < levelactive.Count()) levelactive[slot] = false;
    level->GetGameObject()->SetActive(false);
    const eng::Ref<Level> ref(level);
    currentLevelList.Remove(ref);
    standByLevelList.Add(ref);
    if (Ctrl* hub = Ctrl::GetInstance()) level->GetTransform()->SetPosition(hub->GetTransform()->Position());
    if (level->textNum) level->textNum->GetGameObject()->SetActive(false);
    // The reference is reset as well as the object destroyed, because ShowPlaced tests prop when
    // the button is next used.
    if (level->prop) {
        eng::Destroy(level->prop);
        level->prop.Reset();
    }
}

void LevelManager::RecoveryAllLevel() {
    for (int i = currentLevelList.Count() - 1; i >= 0; --i) RecoveryLevel(currentLevelList[i].Get(), true);
}

namespace {

// A pool button made a placed one for its level: its label shown over it and its token made.
void ShowPlaced(LevelManager& levels, Level* level, int id) {
    level->GetGameObject()->SetActive(true);
    // The id is set before the refresh, label and token calls, since they are given the button
    // alone and no level number.
    level->levelId = id;
    level->RefreshLevelInfo();
    if (level->textNum) level->textNum->GetGameObject()->SetActive(true);
    level->IDTextMove();
    const eng::Ref<Level> ref(level);
    levels.currentLevelList.Add(ref);
    levels.standByLevelList.Remove(ref);
    PropCtrl::GetInstance()->GenerateTimerPlus(level);
    MainPanel* hub = MyUIManager::GetInstance() ? MyUIManager::GetInstance()->mainPanel.Get() : nullptr;
    if (level->prop && hub && hub->levelIDObjs) level->prop->GetTransform()->SetParent(hub->levelIDObjs->GetTransform(), true);
}

}  // namespace

void LevelManager::DistributionLevel(Level* level, int id) {
    if (!level) return;
    const int slot = id - lowIndex;
    if (slot >= 0 && slot < levelactive.Count()) levelactive[slot] = true;
    ShowPlaced(*this, level, id);
}

// Gives buttons to the unplaced levels from leftIndex to rightIndex - 2 inclusive: 10 and 15 cover
// levels 10 to 13. Whether a level is placed is judged by currentLevelList, not by the flags, and
// the pass ends as soon as the pool is empty.
void LevelManager::ReplenishLevel(int leftIndex, int rightIndex) {
    for (int number = leftIndex; number <= rightIndex - 2; ++number) {
        // isExpand is false here so that the lookup does not itself borrow the pool's first
        // button.
        if (GetLevelByIDInCurrentLevels(number, false)) continue;
        if (standByLevelList.Empty()) return;
        Level* first = standByLevelList[0].Get();
        const int slot = number - lowIndex;
        if (slot >= 0 && slot < LevelConfig.LevelItemList.Count()) {
            const LevelItem& item = LevelConfig.LevelItemList[slot];
            first->GetTransform()->SetLocalPosition({item.x, item.y, 0});
        }
        ShowPlaced(*this, first, number);
    }
}

// Lends the first waiting button to a level that has none in view, so callers can scroll to it or
// load it. The button is not moved between the lists, so a later call or placement may reuse it
// for another level. Its position comes from the layout loaded now, so the level should belong to
// the shown map.
Level* LevelManager::GetAimLevel(int id) {
    if (id <= 0 || standByLevelList.Empty()) return nullptr;
    // Turns a level number into its slot within its own map: 190 gives 189, 191 gives 0, and 500
    // on map 3 gives 500 - 750 + 359 = 109.
    const int index = id <= 190 ? id - 1 : id <= 390 ? id - 191 : id - 250 * GetMapNum(id) + 359;
    Level* first = standByLevelList[0].Get();
    if (index >= 0 && index < LevelConfig.LevelItemList.Count()) {
        const LevelItem& item = LevelConfig.LevelItemList[index];
        first->GetTransform()->SetLocalPosition({item.x, item.y, 0});
    } else {
        eng::Log::Info("over size");
    }
    first->GetGameObject()->SetActive(true);
    first->levelId = id;
    first->RefreshLevelInfo();
    first->IDTextMove();
    return first;
}

// Prefers a button already placed. With isExpand true it falls back to GetAimLevel, which can
// still return null when the pool is empty, so callers test the result either way.
Level* LevelManager::GetLevelByIDInCurrentLevels(int id, bool isExpand) {
    if (id < 0 || id > LevelDate::LEVEL_COUNT) return nullptr;
    for (const auto& level : currentLevelList)
        if (level && level->levelId == id) return level.Get();
    return isExpand ? GetAimLevel(id) : nullptr;
}

// Searches the full button list, waiting buttons included. A recovered button keeps its last
// levelId, so a match does not mean that the level is on screen.
Level* LevelManager::FindLevelByID(int ID) {
    for (const auto& level : levels) {
        if (!level) break;
        if (level->levelId == ID) return level.Get();
    }
    return nullptr;
}

void LevelManager::SetCurrentLevelChooseLevel() {
    Level* level = GetLevelByIDInCurrentLevels(currentLevel, true);
    if (!level) return;
    level->SetChooseLevel();
    currentLevelObj = chooseLevel;
}

// Finds the first map whose last level is not below levelId, which relies on the list being in
// ascending order. With entries 190 and 390, level 190 is on map 1, 191 on map 2, and 391 runs
// past the list and gives 3. An empty list gives 1, and -1 asks Date for its map instead.
int LevelManager::GetMapNum(int levelId) {
    if (levelId == -1) return Date::GetInstance()->MapNum();
    const auto& last = configs::cropConfig.mapLastCropHarvestLevel;
    for (int i = 0; i < last.Count(); ++i)
        if (last[i] >= levelId) return i + 1;
    return last.Empty() ? 1 : last.Count() + 1;
}

int LevelManager::MapCount() { return configs::cropConfig.mapLastCropHarvestLevel.Count(); }

bool LevelManager::IsMapLastLevel(int index) { return configs::cropConfig.mapLastCropHarvestLevel.Contains(index); }

// Always stores the full count in theLatestLevel; the limit of 190 affects just the value returned
// for map 1. With 205 open levels, map 1 gets 190 and any other map number gets 205.
int LevelManager::GetLatestLevel(int mapNum) {
    theLatestLevel = LevelDate::GetInstance()->OpenLevelCount();
    return mapNum == 1 && theLatestLevel > 190 ? 190 : theLatestLevel;
}

void LevelManager::InvokeLoadLevel() {
    eng::Log::Info("InvokeLoadLevel调用");
    if (Level* level = GetLevelByIDInCurrentLevels(invokeLoadLevelIndex, true)) level->LoadLevel();
}

eng::Routine LevelManager::InvokeLoadLevel(int level, int time) {
    co_await eng::Seconds(time);
    if (Level* button = GetLevelByIDInCurrentLevels(level, true)) button->LoadLevel();
}

namespace {

MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}

void ChangeMap(int m) {
    if (auto ui = MyUIManager::GetInstance()) ui->ChangeMap(m);
}

// The world scrolls to a level's button, when it has one.
void ScrollTo(LevelManager& levels, int level) {
    if (Level* button = levels.GetLevelByIDInCurrentLevels(level, true))
        InterfaceCtrl::GetInstance()->MoveToTargetLevel(button->GetTransform());
}

}  // namespace

void LevelManager::LoadNextSceneLevel() {
    const int m = GetMapNum(currentLevel + 1);
    ChangeMap(m);
    if (LoadAssetBundle::GetInstance()->IsAimSceneFilesCache(m)) {
        // The delayed call is made by name and carries no argument, so the level number travels in
        // this field and must not change before the call runs.
        invokeLoadLevelIndex = currentLevel + 1;
        Invoke("InvokeLoadLevel", 6.f);
        return;
    }
    // The download question or progress panel opened by the switch takes over.
    if (MainPanel* hub = Hub()) {
        hub->MainPanelInteractable(true);
        hub->OnSelecting();
    }
}

void LevelManager::GotoAndLoadNextLevel() {
    // Passing 2 avoids map 1's limit of 190, so the newest open level is found on whichever map it
    // lies.
    const int n = GetLatestLevel(2);
    const int m = GetMapNum(n);
    if (m == Date::GetInstance()->mapNum) {
        if (Level* button = GetLevelByIDInCurrentLevels(n, true)) button->LoadLevel();
        return;
    }
    // Checked before the switch, so the shown map stays in place when the target's files are not
    // cached.
    if (!LoadAssetBundle::GetInstance()->IsAimSceneFilesCache(m)) return;
    ChangeMap(m);
    StartRoutine(InvokeLoadLevel(n, 6));
}

// Returns true when the level can be shown, with delay telling the caller how long to wait: 1 on
// the same map, 7 after a switch, one more than the 6 given to the callback. On false, delay is
// left as it was, but currentLevel has already changed.
bool LevelManager::GotoAndLoadTargetLevel(int targetLevel, float& delay) {
    const int m = GetMapNum(targetLevel);
    currentLevel = targetLevel;
    if (m == Date::GetInstance()->mapNum) {
        ScrollTo(*this, targetLevel);
        delay = 1;
        return true;
    }
    LoadAssetBundle* loader = LoadAssetBundle::GetInstance();
    if (!loader->IsAimSceneFilesCache(m)) {
        auto ui = MyUIManager::GetInstance();
        auto progress = ui ? ui->downLoadPanel() : eng::Ref<DownLoadPanel>();
        if (progress) {
            progress->type = 3;
            progress->sceneNum = m;
        }
        // A download already running shows its progress; otherwise the player is asked first. The
        // progress panel's map number is set before either, so it is ready if it opens later.
        if (loader->IsLoading(m)) {
            if (progress) progress->ShowPanel();
        } else if (auto question = ui ? ui->isDownLoadPanel() : eng::Ref<IsDownLoadPanel>()) {
            question->ShowPanel(m);
        }
        return false;
    }
    ChangeMap(m);
    // The button is looked up when the new map is in place.
    eng::Ref<LevelManager> self(this);
    // The lambda copies the level number and tests self, because the manager may be gone by the
    // time it runs.
    DelayManager::DelayCallBack(6.f, [self, targetLevel] {
        if (self) ScrollTo(*self, targetLevel);
    });
    delay = 7;
    return true;
}

void LevelManager::NoThreeStarLoadLevelInvoke() {
    if (Level* level = GetLevelByIDInCurrentLevels(MyGameManager::GetInstance()->noThreeStarLevelIndex, true))
        level->LoadLevel();
}

void LevelManager::AwakeMap() {
    levelactive.Clear();
    // Gives the flags a full set of 250 first, so they exist even if map 1's layout is refused; a
    // successful load replaces them with 190.
    for (int i = 0; i < 250; ++i) levelactive.Add(false);
    LoadLevelConfig(1);
    GetLowHighIndex(1);
}

// A button can be visited more than once, since levels holds the same buttons as the placed and
// waiting lists.
void LevelManager::VisitRefs(eng::RefVisitor& v) {
    v(streakBonus);
    v(currentLevelObj);
    v(chooseLevel);
    for (auto& l : currentLevelList) v(l);
    for (auto& l : standByLevelList) v(l);
    for (auto& l : levels) v(l);
}

}  // namespace game

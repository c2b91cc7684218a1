/*
 * Seeds, reads back and writes the feature state held in DataFile, and keeps one TaskDate
 * registered. InitTaskData gives a value to the keys a file lacks, and TaskDataLoad then fills the
 * members; it has to come second because many of its reads pass no fallback. Loading also consults
 * LevelDate's stars and Date's previous version, so both need their own data by then. For a new
 * game ResetFields goes before InitTaskData, which writes whatever the members hold at that
 * moment.
 */
#include "game/core/data/TaskDate.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeSpan.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"

namespace game {

namespace {

// Level indexes start at 0, so HasStars(6) asks about level 7. An index past the end of the list
// counts as no stars, which also covers an empty list; the index itself must be 0 or more.
bool HasStars(int index) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return index < marks.Count() && marks[index] > 0;
}

// Fallback for the two service times, so that with no key in the file the last contact appears to
// lie on an earlier day.
eng::DateTime Yesterday() { return eng::Clock::Today().AddDays(-1); }

}  // namespace

eng::Ref<TaskDate> TaskDate::instance;

TaskDate* TaskDate::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("TaskDate")->AddComponent<TaskDate>();
    return instance.Get();
}

void TaskDate::Awake() {
    // The first object to register wins. A later one destroys its whole game object and returns
    // before it can replace the instance.
    if (instance && instance != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    instance = this;
    eng::DontDestroyOnLoad(GetGameObject());
    // Copied before TaskDataLoad replaces GiftLevelIndexList with the file's list, because
    // ResetFields needs the scene's list back.
    sceneGiftLevelIndexList = GiftLevelIndexList;
}

// A member seeded through SaveIfAbsent has to be reset here too, or the previous game's value
// would be written to the new file. harvestTimer and harvestSpeedUpTime are left out because
// InitTaskData takes both from the clock when their keys are absent.
void TaskDate::ResetFields() {
    // Every field whose value the init step writes to a new file.
    secondCount = 0;
    firstPurStartTime = fiftyEightySaleTime = discountTime = eng::DateTime::MinValue;
    isTodayFristWin = true;
    doubleMoneyTimes = watchVideoCount = collectDayCount = discountTimes = isPassTips = 0;
    GiftLevelIndexList = sceneGiftLevelIndexList;
    finalDayIndex = 6;
    completeDayList.Clear();
    isTipsDoubleMoneyComplete = isFristInSiwLevel = isCanCollect = isTodayCollectSignInDouble = false;
    isTodayMoreDlgShow = isTipsHarvestComplete = isTipsNextLevelComplete = isHaveRevokeTips = false;
    // A fresh list restores the length of four as well as the values.
    isHaveDaoJuTips = {false, false, false, false};
    isWelcome = isWait = isTipsHarvestSpeedUpComplete = isOpenCropMaster = isTipsUpgradeBar = false;
    isFerTileFieldTips = isFerTileFieldChallengeTips = isFerTileFieldStarTips = false;
    currentLanguageIndex = 0;
}

void TaskDate::OnDestroy() {
    // A duplicate removed by Awake also gets here and must leave the registered object in place.
    if (instance == this) instance.Reset();
}

// The first call takes the number from the file, or 0 when the key is absent; later calls answer
// from memory.
int TaskDate::FirstPurOpenTimes() {
    if (_firstPurOpenTime == -1) _firstPurOpenTime = DataFile::Load<int>("FirstPurOpenTime", 0);
    return _firstPurOpenTime;
}

// ---------------------------------------------------------------- init

void TaskDate::InitTaskData() {
    using DataFile::SaveIfAbsent;
    SaveIfAbsent("secondCount", secondCount);
    // This seed comes from the clock, not from the member, so the key is tested first. A new game
    // gets a speed-up moment one day in the past, while harvestTimer below starts at the present.
    if (!DataFile::Has("harvestSpeedUpTime")) {
        harvestSpeedUpTime = eng::Clock::Now().AddDays(-1);
        DataFile::Save("harvestSpeedUpTime", harvestSpeedUpTime);
    }
    if (!DataFile::Has("harvestTimer")) {
        harvestTimer = eng::Clock::Now();
        DataFile::Save("harvestTimer", harvestTimer);
    }
    SaveIfAbsent("firstPurStartTime", firstPurStartTime);
    SaveIfAbsent("fiftyEightySaleTime", fiftyEightySaleTime);
    SaveIfAbsent("isTodayFristWin", isTodayFristWin);
    SaveIfAbsent("doubleMoneyTimes", doubleMoneyTimes);
    SaveIfAbsent("isTipsDoubleMoneyComplete", isTipsDoubleMoneyComplete);
    SaveIfAbsent("GiftLevelIndexList", GiftLevelIndexList);
    SaveIfAbsent("watchVideoCount", watchVideoCount);
    SaveIfAbsent("isFristInSiwLevel", isFristInSiwLevel);
    SaveIfAbsent("finalDayIndex", finalDayIndex);
    SaveIfAbsent("collectDayCount", collectDayCount);
    SaveIfAbsent("completeDayList", completeDayList);
    SaveIfAbsent("isCanCollect", isCanCollect);
    SaveIfAbsent("isTodayCollectSignInDouble", isTodayCollectSignInDouble);
    SaveIfAbsent("isTodayMoreDlgShow", isTodayMoreDlgShow);
    SaveIfAbsent("isTipsHarvestComplete", isTipsHarvestComplete);
    SaveIfAbsent("isTipsNextLevelComplete", isTipsNextLevelComplete);
    SaveIfAbsent("isHaveRevokeTips", isHaveRevokeTips);
    SaveIfAbsent("isHaveDaoJuTips", isHaveDaoJuTips);
    SaveIfAbsent("isWelcome", isWelcome);
    SaveIfAbsent("isWait", isWait);
    // A first run picks the language from the device.
    if (!DataFile::Has("currentLanguageIndex")) ChooseFirstLanguage();
    SaveIfAbsent("discountTimes", discountTimes);
    SaveIfAbsent("discountTime", discountTime);
    SaveIfAbsent("isTipsHarvestSpeedUpComplete", isTipsHarvestSpeedUpComplete);
    SaveIfAbsent("isOpenCropMaster", isOpenCropMaster);
    SaveIfAbsent("isTipsUpgradeBar", isTipsUpgradeBar);
    PassDataInit();
    SaveIfAbsent("isFerTileFieldTips", isFerTileFieldTips);
    SaveIfAbsent("isFerTileFieldChallengeTips", isFerTileFieldChallengeTips);
    SaveIfAbsent("isFerTileFieldStarTips", isFerTileFieldStarTips);
}

void TaskDate::PassDataInit() { DataFile::SaveIfAbsent("isPassTips", isPassTips); }

// ---------------------------------------------------------------- load

void TaskDate::TaskDataLoad() {
    LoadCropData();
    LoadFirPurData();
    LoadShareData();
    LoadSignInData();
    LoadWatchVideoCount();
    LoadTipsData();
    LoadWelcome();
    LoadWait();
    LoadLanguageIndex();
    // A key that InitTaskData does not seed, such as this one, needs a fallback in its read. A
    // newly added key must have one or the other.
    isHaveGoogle = DataFile::Load<bool>("isHaveGoogle", false);
    isTipsHarvestSpeedUpComplete = DataFile::Load<bool>("isTipsHarvestSpeedUpComplete", false);
    GiftLevelIndexList = DataFile::Load<eng::List<int>>("GiftLevelIndexList");
    tenjinConnectTime = DataFile::Load<eng::DateTime>("tenjinConnectTime", Yesterday());
    last_get_deep_link_time = DataFile::Load<eng::DateTime>("last_get_deep_link_time", Yesterday());
    total_get_deep_link = DataFile::Load<int>("total_get_deep_link", 0);
    DiscountDataLoad();
    FreeTimeDataLoad();
    DoubleMoneyDataLoad();
    LoadCropMasterData();
    PassDataLoad();
    LoadFFData();
    isCharity = DataFile::Load<bool>("isCharity", false);
    isBarnTips = DataFile::Load<bool>("isBarnTips", false);
    m_IsAlbumOpenedTips = DataFile::Load<bool>("IsAlbumOpenedTips", false);
    m_IsEntranceAlbumTips = DataFile::Load<bool>("IsEntranceAlbumTips", false);
    m_IsBallCardInTips = DataFile::Load<bool>("IsBallCardInTips", false);
    m_IsBallCardStartTips = DataFile::Load<bool>("IsBallCardStartTips", false);
    m_IsBallCardGameTips = DataFile::Load<bool>("IsBallCardGameTips", false);
    m_IsReflectionCardTips = DataFile::Load<bool>("IsReflectionCardTips", false);
    m_IsRopeCardTips = DataFile::Load<bool>("IsRopeCardTips", false);
    m_IsDoublePointCardGameTips = DataFile::Load<bool>("IsDoublePointCardGameTips", false);
    m_IsRewardLevelTips = DataFile::Load<bool>("IsRewardLevelTips", false);
}

void TaskDate::LoadCropData() {
    secondCount = DataFile::Load<int>("secondCount", 0);
    harvestTimer = DataFile::Load<eng::DateTime>("harvestTimer");
    harvestSpeedUpTime = DataFile::Load<eng::DateTime>("harvestSpeedUpTime");
    // The star test below changes the member only; the file keeps its old value until the setter
    // is called. LoadSignInData treats isFristInSiwLevel the same way.
    isShowHarvestBtn = DataFile::Load<bool>("isShowHarvestBtn", false);
    // Level 7 won shows the harvest button whatever the file holds.
    if (HasStars(6)) isShowHarvestBtn = true;
    isTodayFristHarvest = DataFile::Load<bool>("isTodayFristHarvest", true);
}

void TaskDate::LoadFirPurData() {
    isfristPurShowOneHour = DataFile::Load<bool>("isfristPurShowOneHour", false);
    isFristTimeInFriPurPanel = DataFile::Load<bool>("isFristTimeInFriPurPanel", true);
    firstPurStartTime = DataFile::Load<eng::DateTime>("firstPurStartTime");
    fiftyEightySaleTime = DataFile::Load<eng::DateTime>("fiftyEightySaleTime");
    isFirstPurPanelHaveShow = DataFile::Load<bool>("isFirstPurPanelHaveShow", false);
    isFiftyEightySaleStart = DataFile::Load<bool>("isFiftyEightySaleStart", false);
    isFiftyEightySale = DataFile::Load<bool>("isFiftyEightySale", false);
    fiftyEightySaleStarCount = DataFile::Load<int>("fiftyEightySaleStarCount", 0);
    isFourteenShowFirPur = DataFile::Load<bool>("isFourteenShowFirPur", false);
}

void TaskDate::LoadShareData() {
    isShareSMS = DataFile::Load<bool>("isShareSMS", false);
    isShareMail = DataFile::Load<bool>("isShareMail", false);
}

void TaskDate::LoadSignInData() {
    finalDayIndex = DataFile::Load<int>("finalDayIndex");
    collectDayCount = DataFile::Load<int>("collectDayCount");
    LoadDayCompList();
    isCanCollect = DataFile::Load<bool>("isCanCollect");
    isFristInSiwLevel = DataFile::Load<bool>("isFristInSiwLevel");
    if (HasStars(6)) isFristInSiwLevel = true;
    isTodayCollectSignInDouble = DataFile::Load<bool>("isTodayCollectSignInDouble");
    isTodayMoreDlgShow = DataFile::Load<bool>("isTodayMoreDlgShow");
}

void TaskDate::LoadWatchVideoCount() { watchVideoCount = DataFile::Load<int>("watchVideoCount"); }

void TaskDate::LoadTipsData() {
    // The setter called below saves 21100 at once, so later loads read a non-zero value and skip
    // the test, even after an update changes the installed version.
    showUpdateContentPanelVersion = DataFile::Load<int>("showUpdateContentPanelVersion", 0);
    // A new player of the version that introduced the update-content panel never sees it.
    if (showUpdateContentPanelVersion == 0 && Date::GetInstance()->version_Previous == "0" &&
        InstalledVersionCode() == 21100)
        ShowUpdateContentPanelVersion(21100);
    isMulti_FuncPanelTips = DataFile::Load<bool>("isMulti_FuncPanelTips", false);
    isFlopTips = DataFile::Load<bool>("isFlopTips", false);
    isHaveRevokeTips = DataFile::Load<bool>("isHaveRevokeTips");
    isHaveAdd5Tips = DataFile::Load<bool>("isHaveAdd5Tips", false);
    isTipsHarvestComplete = DataFile::Load<bool>("isTipsHarvestComplete");
    isTipsNextLevelComplete = DataFile::Load<bool>("isTipsNextLevelComplete");
    isHaveDaoJuTips = DataFile::Load<eng::List<bool>>("isHaveDaoJuTips");
    CheckIsHaveDaoJuTips();
}

void TaskDate::LoadWelcome() { isWelcome = DataFile::Load<bool>("isWelcome"); }
void TaskDate::LoadWait() { isWait = DataFile::Load<bool>("isWait"); }
void TaskDate::LoadLanguageIndex() { currentLanguageIndex = DataFile::Load<int>("currentLanguageIndex"); }

void TaskDate::DiscountDataLoad() {
    discountTimes = DataFile::Load<int>("discountTimes");
    discountTime = DataFile::Load<eng::DateTime>("discountTime");
}

void TaskDate::FreeTimeDataLoad() {
    // The fallback is the member's present value, so an absent key leaves the period as it was in
    // memory: 0 seconds, meaning none, on a fresh object.
    freeTimes = DataFile::Load<int>("freeTimes", freeTimes);
    freeTime = DataFile::Load<eng::DateTime>("freeTime", freeTime);
}

void TaskDate::DoubleMoneyDataLoad() {
    doubleMoneyTimes = DataFile::Load<int>("doubleMoneyTimes");
    isTodayFristWin = DataFile::Load<bool>("isTodayFristWin");
    isTipsDoubleMoneyComplete = DataFile::Load<bool>("isTipsDoubleMoneyComplete");
}

void TaskDate::LoadCropMasterData() {
    isOpenCropMaster = DataFile::Load<bool>("isOpenCropMaster");
    isTipsUpgradeBar = DataFile::Load<bool>("isTipsUpgradeBar");
}

void TaskDate::PassDataLoad() { isPassTips = DataFile::Load<int>("isPassTips"); }

void TaskDate::LoadFFData() {
    isFerTileFieldTips = DataFile::Load<bool>("isFerTileFieldTips");
    isFerTileFieldChallengeTips = DataFile::Load<bool>("isFerTileFieldChallengeTips");
    isFerTileFieldStarTips = DataFile::Load<bool>("isFerTileFieldStarTips");
}

// ---------------------------------------------------------------- save

void TaskDate::SaveTaskDate() { SaveCropData(); }
void TaskDate::SaveCropData() { DataFile::Save("secondCount", secondCount); }
void TaskDate::SaveDayCompList() { DataFile::Save("completeDayList", completeDayList); }
void TaskDate::LoadDayCompList() { completeDayList = DataFile::Load<eng::List<int>>("completeDayList"); }
void TaskDate::SaveIsHaveDaoJuTips() { DataFile::Save("isHaveDaoJuTips", isHaveDaoJuTips); }

// The gates are 0-based and stand for levels 15, 35 and 60, matched to tips 0, 1 and 2. With stars
// on 15 and 35 but not on 60, entries 0 and 1 become true and entry 2 keeps its value. Entry 3 has
// no gate, and no flag is switched back off.
void TaskDate::CheckIsHaveDaoJuTips() {
    // A player who passed these levels before the tips existed never sees them.
    const int gates[3] = {14, 34, 59};
    // The count test covers a shorter list read from the file: a tip without an entry is skipped,
    // not added.
    for (int i = 0; i < 3; ++i)
        if (HasStars(gates[i]) && i < isHaveDaoJuTips.Count()) isHaveDaoJuTips[i] = true;
    SaveIsHaveDaoJuTips();
}

// Test the result for 0 or more, not for equality with -1, since it keeps falling after the end.
// With freeTimes at 600, half a second after the start e is 1 and the result 599; at 599.5 seconds
// e is 600 and the result 0; at 700 seconds the result is -101.
int TaskDate::IsFree() const {
    if (freeTimes == 0) return -1;
    const int64_t e = eng::WholeSeconds(eng::Clock::Now() - freeTime) + 1;
    // A start exactly one second ahead of the clock gives e = 0 and the full length; a start two
    // seconds ahead gives -1, as if no period existed.
    if (e < 0) return -1;
    const int64_t left = freeTimes - e;
    // A start long ago can push the difference below the range of int. Clamping keeps it negative,
    // where plain narrowing could yield a positive number and revive an ended period.
    return left < INT32_MIN ? INT32_MIN : static_cast<int>(left);
}

}  // namespace game

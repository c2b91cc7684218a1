/*
 * Keeps the player's saved state in one long-lived component and moves it between memory and
 * DataFile. Data passes through two steps in a fixed order: PlayerInfoDataInit writes starting
 * values for missing keys, then LoadPlayerInfo reads them back, several without a fallback, and
 * settles what an interrupted level left behind. Awake has to size the crop lists before either
 * step, because both pad flag lists to those counts. Afterwards the scalar setters write their own
 * key, while flag lists edited in place reach the file through their Save methods. FixData
 * rebuilds the farm flags from LevelDate's progress rather than from the file.
 */
#include "game/core/data/PlayerInfo.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/configs.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/events/MissionManager.h"
#include "game/events/PiggyBank.h"
#include "game/events/RubyRush.h"
#include "game/farm/CropManager.h"
#include "game/ui/SetPanel.h"

namespace game {

namespace {

// A levelStarMark entry that exists and has stars.
bool HasStars(int index) {
    // The index is a zero-based position in the marks, so index 14 needs at least 15 entries; a
    // shorter list simply counts as no stars.
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return index < marks.Count() && marks[index] > 0;
}

// Only grows the list: existing flags keep their values, and a list already longer than count is
// left alone.
void PadWithFalse(eng::List<bool>& list, int count) {
    while (list.Count() < count) list.Add(false);
}

}  // namespace

eng::Ref<PlayerInfo> PlayerInfo::instance;

// Creating the component does not load anything, so a record made here holds its in-class defaults
// until LoadPlayerInfo runs.
PlayerInfo* PlayerInfo::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("PlayerInfo")->AddComponent<PlayerInfo>();
    return instance.Get();
}

// PlayerInfoDataInit saves this list as it stands when the key is missing, so it must already have
// its full length here.
PlayerInfo::PlayerInfo() {
    // The pass has 60 rewards.
    for (int i = 0; i < 60; ++i) IsMissionAwardGot.Add(false);
}

// The first instance wins. A later one destroys its own object and returns before touching the
// shared reference, so its list counts stay 0.
void PlayerInfo::Awake() {
    if (instance && instance != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    instance = this;
    eng::DontDestroyOnLoad(GetGameObject());
    SizeLists();
}

// The check matters when a duplicate is destroyed by Awake: without it the duplicate would clear
// the reference to the surviving record.
void PlayerInfo::OnDestroy() {
    if (instance == this) instance.Reset();
}

void PlayerInfo::ResetFields() {
    // Every field whose value the init step writes to a new file.
    isUseTimerPlus.Clear();
    // Left empty on purpose of the later steps: the init step saves it as is, or pads it for the
    // legacy copy, and LoadPlayerInfo pads it to full length.
    isUseTimerPlusList.Clear();
    isUseBasketList.Clear();
    // Clearing first keeps the list at 60 entries; adding to the constructor's flags would give
    // 120.
    IsMissionAwardGot.Clear();
    for (int i = 0; i < 60; ++i) IsMissionAwardGot.Add(false);
    daoJuHarvestSpeedUpTime = eng::DateTime::MinValue;
}

// With 10 crops both counts are 9. They must be set before any load or FixData call, since a count
// of 0 makes the padding add nothing.
void PlayerInfo::SizeLists() {
    basket_Count = configs::cropConfig.cropCount - 1;
    timer_Plus_Count = configs::cropConfig.cropCount - 1;
}

// ---------------------------------------------------------------- properties

void PlayerInfo::CurrentStreakWinCount(int value) {
    // The old run is compared before Store overwrites it. With a current run of 7 and a best of 5,
    // setting 0 saves 7 as the best and then 0 as the current run. Other values leave the best
    // alone, so it lags behind while a record run is still going.
    if (value == 0 && _currentStreakWinCount > _bestStreakWinCount) BestStreakWinCount(_currentStreakWinCount);
    Store(_currentStreakWinCount, value, "CurrentStreakWinCount");
}

void PlayerInfo::TempComboCount(int value) {
    // Works like the win streak: the finished combo is compared with the best before it is
    // overwritten by 0.
    if (value == 0 && _tempComboCount > _bestComboCount) BestComboCount(_tempComboCount);
    Store(_tempComboCount, value, "TempComboCount");
}

void PlayerInfo::FreeCoinChance(int value) {
    Store(_FreeCoinChance, value, "_FreeCoinChance");
    // Counts every call that passes 0, even when the chance was already 0, so callers should set 0
    // once per exhaustion.
    if (value == 0) DataFile::Save("FreeCoinChance0Count", FreeCoinChance0Count() + 1);
}

int PlayerInfo::FreeCoinChance0Count() const { return DataFile::Load<int>("FreeCoinChance0Count", 0); }

std::string PlayerInfo::PreFbUserID() {
    // An empty field doubles as "not read yet", so while the saved value is empty or absent each
    // call goes to the file again.
    if (_preFbUserID.empty()) _preFbUserID = DataFile::Load<std::string>("PreFBUserID", "");
    return _preFbUserID;
}

std::string PlayerInfo::PreMailAddress() {
    if (_preMailAddress.empty()) _preMailAddress = DataFile::Load<std::string>("PreMailAddress", "");
    return _preMailAddress;
}

int PlayerInfo::LevelLogout() {
    // -1 marks the value as not read yet; an absent key gives 0, which ends the repeated reads.
    if (_levelLogout == -1) _levelLogout = DataFile::Load<int>("LevelLogout", 0);
    return _levelLogout;
}

int PlayerInfo::IsPassRewardAdjustment() {
    // The "not read yet" mark is -2 here because -1 is already the answer for an absent key.
    if (_isPassRewardAdjustment == -2) _isPassRewardAdjustment = DataFile::Load<int>("IsPassRewardAdjustment", -1);
    return _isPassRewardAdjustment;
}

std::string PlayerInfo::USER_NAME() const {
    if (!fbUserID.empty()) return "fb_" + fbUserID;
    if (!mailAddress.empty()) return mailAddress;
    return randomID;
}

// ---------------------------------------------------------------- album

game::AlbumData& PlayerInfo::AlbumData() {
    // The repair changes only the copy in memory; it reaches the file with the next SaveAlbumData.
    if (!m_AlbumData) {
        m_AlbumData = DataFile::Load<game::AlbumData>("AlbumData", game::AlbumData{});
        m_AlbumData->Repair();
    }
    return *m_AlbumData;
}

void PlayerInfo::SaveAlbumData() {
    // An album that was never accessed is not in memory, so there is nothing to write and the
    // saved one stays as it is.
    if (m_AlbumData) DataFile::Save("AlbumData", *m_AlbumData);
}

void PlayerInfo::ClearAlbumData() {
    // Assigning into a filled optional replaces the contents in place, so references handed out by
    // AlbumData stay valid and see the cleared album. If it was not loaded yet, this also stops a
    // later access from reading the file.
    m_AlbumData = game::AlbumData{};
    DataFile::Save("AlbumData", *m_AlbumData);
}

// ---------------------------------------------------------------- init and load

void PlayerInfo::PlayerInfoDataInit() {
    // The key's absence is what triggers the one-time move from the legacy array; once the new
    // list is saved, later runs skip this block.
    if (!DataFile::Has("isUseTimerPlusList")) {
        DataFile::Save("isUseTimerPlusList", isUseTimerPlusList);
        if (DataFile::Has("isUseTimerPlus")) {
            // The legacy array covered the first ten crops.
            PadWithFalse(isUseTimerPlusList, timer_Plus_Count);
            isUseTimerPlus = DataFile::Load<eng::List<bool>>("isUseTimerPlus");
            DataFile::Save("isUseTimerPlusList", isUseTimerPlusList);
            // The shortest of the three limits wins. With 10 legacy flags and a list padded to 7,
            // only indexes 0 to 6 are copied; entries past the tenth keep their value.
            for (int i = 0; i < 10 && i < isUseTimerPlus.Count() && i < isUseTimerPlusList.Count(); ++i)
                isUseTimerPlusList[i] = isUseTimerPlus[i];
            DataFile::Save("isUseTimerPlusList", isUseTimerPlusList);
        }
    }
    if (!DataFile::Has("testGroupList")) {
        testGroupList = {0, 0, 0, 0};
        DataFile::Save("testGroupList", testGroupList);
    }
    if (!DataFile::Has("isUseBasketList")) {
        // Starts from an empty list so that flags still in memory do not leak into a new file.
        isUseBasketList.Clear();
        PadWithFalse(isUseBasketList, basket_Count);
        DataFile::Save("isUseBasketList", isUseBasketList);
    }
    DataFile::SaveIfAbsent("fbUserID", std::string());
    DataFile::SaveIfAbsent("before_fbUserID", std::string());
    // Tested by hand rather than with SaveIfAbsent, whose argument would be generated on every
    // run. Only the file gets the id here; the field is filled by LoadPlayerInfo.
    if (!DataFile::Has("randomID")) DataFile::Save("randomID", SetPanel::GenerateRandomNumber(8));
    DataFile::SaveIfAbsent("isHavedUseDaoJu", eng::List<bool>{false, false, false});
    DataFile::SaveIfAbsent("IsMissionAwardGot", IsMissionAwardGot);
    AdditionDataInit();
}

void PlayerInfo::AdditionDataInit() {
    // Sets the field to a moment already past without saving it. AdditionDataLoad uses the field
    // as its fallback, so this value survives the load as long as the key is absent.
    if (!DataFile::Has("daoJuHarvestSpeedUpTime")) daoJuHarvestSpeedUpTime = eng::Clock::Now().AddDays(-1);
}

// Run PlayerInfoDataInit first, because lists and ids below are loaded without a fallback.
// LevelDate's star marks should be loaded too, since the booster check reads them.
void PlayerInfo::LoadPlayerInfo() {
    // Coins paid for pre-level boosters of a level that never started come
    // back. The balance is saved before the refunds are cleared, so a crash
    // in between cannot lose them.
    money = DataFile::Load<int>("money", 20000);
    cardswiperMoney = DataFile::Load<int>("cardswiperMoney", 0);
    wildfallMoney = DataFile::Load<int>("wildfallMoney", 0);
    cardslotMoney = DataFile::Load<int>("cardslotMoney", 0);
    if (cardswiperMoney != 0 || wildfallMoney != 0 || cardslotMoney != 0) {
        // With a balance of 1000 and pending amounts of 200, 0 and 300, the player gets 1500 back.
        money += cardswiperMoney + wildfallMoney + cardslotMoney;
        DataFile::Save("money", money);
    }
    // The setters also write the zeros to the file, so the next load does not refund the same
    // amounts again.
    CardswiperMoney(0);
    WildfallMoney(0);
    CardslotMoney(0);

    cardswiperChoose = DataFile::Load<bool>("cardswiperChoose", false);
    wildfallChoose = DataFile::Load<bool>("wildfallChoose", false);
    cardslotChoose = DataFile::Load<bool>("cardslotChoose", false);
    wildCardCount = DataFile::Load<int>("wildCardCount", 2);
    revokeCount = DataFile::Load<int>("revokeCount", 2);
    add5Count = DataFile::Load<int>("add5Count", 2);
    freePlayCount = DataFile::Load<int>("freePlayCount", 4);
    cardSweeperCount = DataFile::Load<int>("cardSweeperCount", 2);
    wildFallCount = DataFile::Load<int>("wildFallCount", 2);
    cardSlotCount = DataFile::Load<int>("cardSlotCount", 2);

    if (DataFile::Has("isUseTimerPlus")) isUseTimerPlus = DataFile::Load<eng::List<bool>>("isUseTimerPlus");
    isUseTimerPlusList = DataFile::Load<eng::List<bool>>("isUseTimerPlusList");
    testGroupList = DataFile::Load<eng::List<int>>("testGroupList");
    // A list saved when there were fewer crops gets false for the new ones, and the longer list is
    // written back at once.
    PadWithFalse(isUseTimerPlusList, timer_Plus_Count);
    SaveIsUseTimerPlusList();
    LoadIsUseBasketList();

    fbUserID = DataFile::Load<std::string>("fbUserID");
    before_fbUserID = DataFile::Load<std::string>("before_fbUserID");
    randomID = DataFile::Load<std::string>("randomID");
    mailAddress = DataFile::Load<std::string>("mailAddress", "");

    isHavedUseDaoJu = DataFile::Load<eng::List<bool>>("isHavedUseDaoJu");
    CheckIsHavedUseDaoJu();

    ptsCount = DataFile::Load<int>("ptsCount", 0);
    IsMissionAwardGot = DataFile::Load<eng::List<bool>>("IsMissionAwardGot");
    isBuyPass = DataFile::Load<bool>("isBuyPass", false);
    AdditionDataLoad();

    barn_capacity = DataFile::Load<int>("barn_capacity", 1);
    barn_stock_count = DataFile::Load<int>("barn_stock_count", 0);
    barn_coin_count = DataFile::Load<int>("barn_coin_count", 0);
    barn_less_times = DataFile::Load<int>("barn_less_times", 0);
    barnTest = DataFile::Load<int>("barnTest", 0);
    harvestMoney = DataFile::Load<int>("HarvestMoney", 0);
    backgroundTest = DataFile::Load<std::string>("backgroundTest", "");
    // Several fallbacks differ from the in-class defaults: firstInLevel30 is true here but false
    // there, easyGameCount 0 against 10, _FreeCoinChance 5 against 0. Code that reads them before
    // the load sees the other values.
    firstInLevel30 = DataFile::Load<bool>("firstInLevel30", true);
    easyGameCount = DataFile::Load<int>("easyGameCount", 0);
    _add3Test = DataFile::Load<std::string>("add3Test", "");
    isHaveBuySth = DataFile::Load<bool>("isHaveBuySth", false);
    isTodayFirstGame = DataFile::Load<bool>("isTodayFirstGame", true);
    _IOSCA22300 = DataFile::Load<bool>("_IOSCA22300", false);
    _FreeCoinChance = DataFile::Load<int>("_FreeCoinChance", 5);
    _FreeCoinCompleteCount = DataFile::Load<int>("_FreeCoinCompleteCount", 0);
    // The live key carries a suffix, while plain "ruby_rush" is among the retired keys deleted
    // below; the same holds for "exp_inter21_new" and "exp_inter21".
    ruby_rush = DataFile::Load<std::string>("ruby_rush22600", "");
    exp_inter21_new = DataFile::Load<std::string>("exp_inter21_new", "");
    _Google_CA_GB_22600 = DataFile::Load<bool>("_Google_CA_GB_22600", false);
    isIAPUser = DataFile::Load<int>("isIAPUser", 0);
    isOfferwallUser = DataFile::Load<int>("isOfferwallUser", 0);
    goldPassGroup = DataFile::Load<std::string>("GoldPassGroup", "");

    for (const char* retired : {"interstitialTest", "InterstitialStrategy", "_first_game", "_first_game22600",
                                "_exp_scene1", "_exp_scene1_country", "ruby_rush", "ruby_rush_country", "item_price",
                                "item_price22600", "exp_inter21"})
        if (DataFile::Has(retired)) DataFile::Delete(retired);

    _thousandLevelStatus = DataFile::Load<eng::List<int>>("ThousandLevelStatus", eng::List<int>{});
    _farmWinCount = DataFile::Load<int>("FarmWinCount", 0);
    _fFWinCount = DataFile::Load<int>("FFWinCount", 0);
    _farmTotalCount = DataFile::Load<int>("FarmTotalCount", 0);
    _farmTempTotalCount = DataFile::Load<int>("FarmTempTotalCount", 0);
    _fFTotalCount = DataFile::Load<int>("FFTotalCount", 0);
    _fFTempTotalCount = DataFile::Load<int>("FFTempTotalCount", 0);
    _fFStreakTaskCompletedCount = DataFile::Load<int>("FFStreakTaskCompletedCount", 0);
    _streakBonusCompletedCount = DataFile::Load<int>("StreakBonusCompletedCount", 0);
    _highScoreCompletedCount = DataFile::Load<int>("HighScoreCompletedCount", 0);
    // The best run has to be loaded before the check for unfinished levels, because ending a
    // streak there compares against it.
    _bestStreakWinCount = DataFile::Load<int>("BestStreakWinCount", 0);
    _currentStreakWinCount = DataFile::Load<int>("CurrentStreakWinCount", 0);
    _bestComboCount = DataFile::Load<int>("BestComboCount", 0);
    _tempComboCount = DataFile::Load<int>("TempComboCount", 0);

    // A level that was started and never ended counts as played and ends the run of wins.
    if (_fFTotalCount != _fFTempTotalCount) {
        // With a total of 10 and a temporary total of 11, the streak ends and the total becomes
        // 11. Going through the setter keeps a record streak as the best one.
        CurrentStreakWinCount(0);
        FFTotalCount(_fFTempTotalCount);
    }
    if (_farmTotalCount != _farmTempTotalCount) {
        // If both modes differ, the streak is already 0 by now, so this second call cannot change
        // the best run.
        CurrentStreakWinCount(0);
        FarmTotalCount(_farmTempTotalCount);
    }

    _rewardVideoShowTimes = DataFile::Load<int>("RewardVideoShowTimes", 0);
    // The key's spelling must match the one in the setter; correcting it in one place would lose
    // the saved value.
    _idfaRequestStatus = DataFile::Load<int>("IdfaReuqestStatus", 0);
    isHarvestUpgrade = DataFile::Load<bool>("isHarvestUpgrade", false);
    harvestCount = DataFile::Load<int>("harvestCount", 0);
    isCollectUpgrade = DataFile::Load<bool>("isCollectUpgrade", false);
    showCollectUpgrade = DataFile::Load<bool>("showCollectUpgrade", false);
    showWildTip = DataFile::Load<bool>("showWildTip", true);

    PiggyBank::LoadData();
    RubyRush::LoadData();
    JigsawRecall::LoadData();
}

void PlayerInfo::LoadIsUseBasketList() {
    // Loaded without a fallback, so the key must exist, which PlayerInfoDataInit ensures.
    isUseBasketList = DataFile::Load<eng::List<bool>>("isUseBasketList");
    PadWithFalse(isUseBasketList, basket_Count);
    SaveIsUseBasketList();
}

void PlayerInfo::CheckIsHavedUseDaoJu() {
    // Boosters whose levels were passed count as used.
    const int gates[3] = {14, 34, 59};
    // Each gate is an index into the star marks for the booster with the same position. With 40
    // marks and stars at 14 and 34, the first two flags become true and the third, at index 59, is
    // left as loaded. Flags are never turned back to false.
    for (int i = 0; i < 3; ++i)
        if (HasStars(gates[i]) && i < isHavedUseDaoJu.Count()) isHavedUseDaoJu[i] = true;
    SaveIsHaveDaoJuTips();
}

void PlayerInfo::AdditionDataLoad() {
    moneyAddition = DataFile::Load<int>("moneyAddition", 0);
    harvestAddition = DataFile::Load<int>("harvestAddition", 0);
    harvestSpeedAddition = DataFile::Load<int>("harvestSpeedAddition", 0);
    ticketReduction = DataFile::Load<int>("ticketReduction", 0);
    pickUpAddition = DataFile::Load<int>("pickUpAddition", 0);
    weekNum = DataFile::Load<int>("weekNum", 0);
    dayNum = DataFile::Load<int>("dayNum", 0);
    passGrade = DataFile::Load<int>("passGrade", 0);
    // The dates fall back to the value already in the field, so an absent key leaves them
    // unchanged.
    passStartTime = DataFile::Load<eng::DateTime>("passStartTime", passStartTime);
    nextMonthRefreshTime = DataFile::Load<eng::DateTime>("nextMonthRefreshTime", nextMonthRefreshTime);
    nextWeeklyRefreshTime = DataFile::Load<eng::DateTime>("nextWeeklyRefreshTime", nextWeeklyRefreshTime);
    daoJuHarvestSpeedUpTime = DataFile::Load<eng::DateTime>("daoJuHarvestSpeedUpTime", daoJuHarvestSpeedUpTime);
    daoJuDiscountTime = DataFile::Load<eng::DateTime>("daoJuDiscountTime", daoJuDiscountTime);
}

// Overwrites flags in both directions: one set earlier becomes false again if the level progress
// does not support it.
void PlayerInfo::FixData(bool fixedLastBasket) {
    auto* levelDate = LevelDate::GetInstance();
    const int n = levelDate->OpenLevelCount();
    // k counts the crops whose harvest level is below the open level count. The flags below treat
    // these as the first k crops, which relies on harvest levels rising with the crop index.
    int k = 0;
    for (int i = 0; i < timer_Plus_Count; ++i)
        if (CropManager::HarvestLevel(i) < n) ++k;
    PadWithFalse(isUseBasketList, basket_Count);
    PadWithFalse(isUseTimerPlusList, timer_Plus_Count);
    for (int i = 0; i < basket_Count; ++i) {
        // Baskets trail harvest-now by one. With harvest levels 5, 12 and 20 and 15 open levels, k
        // is 2: harvest-now is set for 0 and 1, but only basket 0 is complete.
        isUseBasketList[i] = i < k - 1;
        if (i < isUseTimerPlusList.Count()) isUseTimerPlusList[i] = i < k;
    }
    const auto& marks = levelDate->levelStarMark;
    // k is at most basket_Count, so the loop above can never complete the last basket. It is set
    // here instead, when asked for and when the last level mark has stars.
    if (fixedLastBasket && !marks.Empty() && marks.Back() > 0 && !isUseBasketList.Empty())
        isUseBasketList[isUseBasketList.Count() - 1] = true;
    SaveIsUseBasketList();
    SaveIsUseTimerPlusList();
    // Only ever sets the flag; without stars at index 9 it is left as it was.
    if (HasStars(9)) TaskDate::GetInstance()->IsFourteenShowFirPur(true);
}

// ---------------------------------------------------------------- baskets

void PlayerInfo::SaveBasketDate(int index) {
    // The index is used as given, so it must lie inside the padded list.
    isUseBasketList[index] = true;
    SaveIsUseBasketList();
}

bool PlayerInfo::IsBasketComplete(int index) const { return isUseBasketList[index]; }

// Gives the first basket not yet complete: true, true, false yields 2. When all are complete, or
// the list is empty, the result is basket_Count - 1.
int PlayerInfo::GetLastestBasketIndex() const {
    for (int i = 0; i < isUseBasketList.Count(); ++i)
        if (!isUseBasketList[i]) return i;
    return basket_Count - 1;
}

void PlayerInfo::UpdateIsUseBasketList() {
    const auto& open = CropManager::GetInstance()->IsHaveOpenCrop;
    // Basket i depends on crop i + 1, so the loop stops one short and leaves the last basket to
    // FixData or SaveBasketDate.
    for (int i = 0; i + 1 < isUseBasketList.Count(); ++i) {
        if (i + 1 >= open.Count() || !open[i + 1] || isUseBasketList[i]) continue;
        // Changes memory only; the new flags are lost unless SaveIsUseBasketList follows.
        if (HasStars(CropManager::HarvestLevel(i + 1))) isUseBasketList[i] = true;
    }
}

void PlayerInfo::SaveIsUseBasketList() { DataFile::Save("isUseBasketList", isUseBasketList); }
void PlayerInfo::SaveIsUseTimerPlusList() { DataFile::Save("isUseTimerPlusList", isUseTimerPlusList); }

// ---------------------------------------------------------------- boosters, pass, gifts

void PlayerInfo::SaveIsHaveDaoJuTips() { DataFile::Save("isHavedUseDaoJu", isHavedUseDaoJu); }

// Clears bonuses, points and grade, but not the purchase flag or the claimed rewards. Points and
// grade are not saved by their setters during a level, so a reset made then reaches the file with
// a later save.
void PlayerInfo::RefreshPassData() {
    HarvestAddition(0);
    HarvestSpeedAddition(0);
    MoneyAddition(0);
    TicketReduction(0);
    PickUpAddition(0);
    PtsCount(0);
    PassGrade(0);
}

void PlayerInfo::SaveIsMissionAwardGot() { DataFile::Save("IsMissionAwardGot", IsMissionAwardGot); }

void PlayerInfo::SavePlayerInfo() {
    // Only a registered manager holds the loaded maps; without one only the points and grade go,
    // so no empty maps are written over saved ones.
    if (MissionManager::HasInstance()) {
        MissionManager::GetInstance()->SaveMissionData();
    } else {
        DataFile::Save("ptsCount", ptsCount);
        DataFile::Save("passGrade", passGrade);
    }
}

bool PlayerInfo::HasThousandLevelReward(int level) const {
    // Level 2001 asks whether 2000 was recorded. The first test keeps level 1 out, since 1 % 1000
    // is also 1.
    return level > 1000 && level % 1000 == 1 && !_thousandLevelStatus.Contains(level - 1);
}

// Pass the round number, such as 2000, not the level 2001 that HasThousandLevelReward was asked
// about; otherwise the reward stays available.
void PlayerInfo::AddThousandLevel(int level) {
    _thousandLevelStatus.Add(level);
    DataFile::Save("ThousandLevelStatus", _thousandLevelStatus);
}

// Resets the win mark alone; the other counters of the level record keep their values.
void PlayerInfo::SetWinLose() { levelFlurry.win = 0; }

void PlayerInfo::ClearGroup() {
    for (const char* key : {"Scene2DifficultyGroup", "Scene2DifficultyGroup2", "comebackTest2", "ComeBackStrategy"})
        if (DataFile::Has(key)) DataFile::Delete(key);
    if (DataFile::Has("StarScoreGroup")) {
        const std::string group = DataFile::Load<std::string>("StarScoreGroup");
        // Only groups A and S are dropped; a player in another group keeps the assignment.
        if (group == "A" || group == "S") DataFile::Delete("StarScoreGroup");
    }
}

}  // namespace game

// A new player's state: every key's default, in memory and in the file.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/containers/List.h"
#include "engine/core/Log.h"
#include "engine/time/DateTime.h"
#include "tests/game/core/data/HubWorld.h"

namespace {

using eng::DateTime;
using hubtest::HubWorld;

// The Str overloads turn each value into text, so one table can hold fields of different types.
// The argument's type picks the overload. A wider integer such as size_t converts equally well to
// int and bool, which makes the call ambiguous; that is why the randomID length row casts to int
// first.
std::string Str(int v) { return std::to_string(v); }
// Without this overload a bool would be promoted to int and print as 0 or 1. Because it prints as
// a word, the table tells a flag from a counter: isFirstPurChase expects false, while
// isFirstTimeLogin expects 0. A string literal passed to Str would also land here, since a pointer
// converts to bool before it converts to std::string.
std::string Str(bool v) { return v ? "true" : "false"; }
// The quotes keep text apart from numbers and make an empty string visible: version_Previous is
// the text '0', VersionCode is the number 0, and an unset fbUserID shows as ''.
std::string Str(const std::string& v) { return "'" + v + "'"; }
// Times are compared as text, and the expected side is built with this same overload, so two times
// that ToString prints alike count as equal.
std::string Str(const DateTime& v) { return v.ToString(); }
// Each element goes through Str again, so the element type needs an overload of its own. For
// built-in types such as int and bool that overload has to be declared above this template,
// because a later one would not be found.
template <class T>
std::string Str(const eng::List<T>& v) {
    std::string s = "[";
    // The comma goes in front of each element except the first, so an empty list gives [] and
    // three false flags give [false,false,false].
    for (int i = 0; i < v.Count(); ++i) s += (i ? "," : "") + Str(v[i]);
    return s + "]";
}
// Writes the text Str would give for a list of n equal entries, without building the list. The
// head is put in front as it is and is not counted in n: Repeat("-1", 99, "0") describes 100
// entries, one 0 followed by 99 times -1.
std::string Repeat(const std::string& v, int n, const std::string& head = "") {
    std::string s = "[" + head;
    // The first copy gets a comma only when a head stands before it. With no head and n at 0 the
    // result is [], the same as Str gives for an empty list.
    for (int i = 0; i < n; ++i) s += (i || !head.empty() ? "," : "") + v;
    return s + "]";
}

// One default to check. The value is read through a function, so it is fetched when the loop below
// the table calls it and not while the table is being built. The name only labels a failure; it
// need not be a save key, as "randomID length" shows.
struct Row {
    const char* name;
    std::function<std::string()> actual;
    std::string expected;
};

// Sets the system language explicitly for the new-player tests. The table expects
// currentLanguageIndex to be 0 under this setting, so a change here has to be checked against that
// row.
hubtest::HubOptions Options() {
    hubtest::HubOptions options;
    options.world.settings["system.language"] = "English";
    return options;
}

// Nothing is put into the save before Start, so the values read here are the ones a player without
// any progress gets. They are read from the live objects; the next test looks at what the save
// itself holds.
TEST(NewPlayer, EveryPropertyStartsAtItsDefault) {
    HubWorld w(Options());
    w.Start();
    // The table's lambdas capture these four pointers by reference, so they have to stay in scope,
    // along with the world they come from, until the loop has run.
    auto* d = w.Hub();
    auto* l = w.Levels();
    auto* p = w.Player();
    auto* t = w.Tasks();
    // This has to be the time the test world's clock shows during Start, because harvestTimer is
    // expected to hold exactly this moment. If the world began at another time, the three texts
    // derived from it here would have to follow.
    const DateTime start(2025, 1, 6, 12, 0, 0);
    // dayBefore and yesterday are different times. The first is exactly 24 hours before the start,
    // 5 January at 12:00, and is used for the two speed-up times. The second is midnight at the
    // beginning of 5 January, used for tenjinConnectTime and last_get_deep_link_time. Swapping
    // them would put a row twelve hours off.
    const std::string now = Str(start), dayBefore = Str(start.AddDays(-1)), yesterday = Str(DateTime(2025, 1, 5));
    // The value of times that have not been set yet, such as leaveGameTime, comebackTime and
    // passStartTime.
    const std::string never = Str(DateTime::MinValue);
    // Serves the two per-basket lists, whose ten entries match the Basket_Count row.
    const std::string tenFalse = Repeat("false", 10);

    // Names with parentheses in the lambdas are getter calls, the others are fields read directly.
    // The FF_LevelData text is joined from two parts: five open entries, then 40 locked ones whose
    // opening bracket is replaced by a comma, which makes one list of 45. The random ID cannot be
    // predicted, so its rows check only its length and that USER_NAME equals it. Not every flag
    // starts false: isNotification, firstTry and isTodayFristWin are among those that start true,
    // so a new row needs its real default.
    const Row rows[] = {
        // The hub.
        {"isBgMusicMute", [&] { return Str(d->isBgMusicMute); }, "false"},
        {"isSoundMute", [&] { return Str(d->isSoundMute); }, "false"},
        {"isNotification", [&] { return Str(d->isNotification); }, "true"},
        {"isFirstPurChase", [&] { return Str(d->isFirstPurChase); }, "false"},
        {"fristInGameTime", [&] { return Str(d->fristInGameTime); }, never},
        {"leaveGameTime", [&] { return Str(d->leaveGameTime); }, never},
        {"version_Previous", [&] { return Str(d->version_Previous); }, "'0'"},
        {"firstInVersion", [&] { return Str(d->firstInVersion); }, "23100"},
        {"VersionCode", [&] { return Str(d->VersionCode); }, "0"},
        {"updateBtnVersion", [&] { return Str(d->updateBtnVersion); }, "0"},
        {"isFirstTimeLogin", [&] { return Str(d->isFirstTimeLogin); }, "0"},
        {"leaveGameSecondCount", [&] { return Str(d->leaveGameSecondCount); }, "0"},
        {"comebackAllCount", [&] { return Str(d->comebackAllCount); }, "0"},
        {"comebackCount", [&] { return Str(d->comebackCount); }, "0"},
        {"comebackTime", [&] { return Str(d->comebackTime); }, never},
        {"mapNum", [&] { return Str(d->mapNum); }, "1"},
        {"login", [&] { return Str(d->login); }, "0"},
        {"isCanWatchAd", [&] { return Str(d->isCanWatchAd()); }, "false"},
        // Level progress.
        {"lastLevel", [&] { return Str(l->lastLevel); }, "1"},
        {"rewardLevel", [&] { return Str(l->rewardLevel); }, "40"},
        {"rewardType", [&] { return Str(l->rewardType); }, "0"},
        {"firstTry", [&] { return Str(l->firstTry); }, "true"},
        {"levelStarMark", [&] { return Str(l->levelStarMark); }, Repeat("-1", 99, "0")},
        {"FF_LevelData", [&] { return Str(l->FF_LevelData); }, "[0,0,0,0,0" + Repeat("-1", 40).replace(0, 1, ",")},
        {"OpenLevelCount", [&] { return Str(l->OpenLevelCount()); }, "1"},
        // Coins and boosters.
        {"money", [&] { return Str(p->money); }, "20000"},
        {"wildCardCount", [&] { return Str(p->wildCardCount); }, "2"},
        {"revokeCount", [&] { return Str(p->revokeCount); }, "2"},
        {"add5Count", [&] { return Str(p->add5Count); }, "2"},
        {"freePlayCount", [&] { return Str(p->freePlayCount); }, "4"},
        {"cardSweeperCount", [&] { return Str(p->cardSweeperCount); }, "2"},
        {"wildFallCount", [&] { return Str(p->wildFallCount); }, "2"},
        {"cardSlotCount", [&] { return Str(p->cardSlotCount); }, "2"},
        {"isHavedUseDaoJu", [&] { return Str(p->isHavedUseDaoJu); }, "[false,false,false]"},
        {"cardswiperMoney", [&] { return Str(p->cardswiperMoney); }, "0"},
        {"wildfallMoney", [&] { return Str(p->wildfallMoney); }, "0"},
        {"cardslotMoney", [&] { return Str(p->cardslotMoney); }, "0"},
        {"cardswiperChoose", [&] { return Str(p->cardswiperChoose); }, "false"},
        {"wildfallChoose", [&] { return Str(p->wildfallChoose); }, "false"},
        {"cardslotChoose", [&] { return Str(p->cardslotChoose); }, "false"},
        // Farm, baskets and barn.
        {"isUseTimerPlusList", [&] { return Str(p->isUseTimerPlusList); }, tenFalse},
        {"isUseBasketList", [&] { return Str(p->isUseBasketList); }, tenFalse},
        {"Basket_Count", [&] { return Str(p->Basket_Count()); }, "10"},
        {"barn_capacity", [&] { return Str(p->barn_capacity); }, "1"},
        {"barn_stock_count", [&] { return Str(p->barn_stock_count); }, "0"},
        {"Barn_Coin_Count", [&] { return Str(p->Barn_Coin_Count()); }, "0"},
        {"Barn_Less_Times", [&] { return Str(p->Barn_Less_Times()); }, "0"},
        {"barnTest", [&] { return Str(p->barnTest); }, "0"},
        {"HarvestMoney", [&] { return Str(p->harvestMoney); }, "0"},
        {"harvestCount", [&] { return Str(p->harvestCount); }, "0"},
        {"isHarvestUpgrade", [&] { return Str(p->isHarvestUpgrade); }, "false"},
        {"isCollectUpgrade", [&] { return Str(p->isCollectUpgrade); }, "false"},
        {"ShowCollectUpgrade", [&] { return Str(p->ShowCollectUpgrade()); }, "false"},
        {"daoJuHarvestSpeedUpTime", [&] { return Str(p->daoJuHarvestSpeedUpTime); }, dayBefore},
        // Accounts.
        {"fbUserID", [&] { return Str(p->fbUserID); }, "''"},
        {"PreFbUserID", [&] { return Str(p->PreFbUserID()); }, "''"},
        {"before_fbUserID", [&] { return Str(p->before_fbUserID); }, "''"},
        {"randomID length", [&] { return Str(static_cast<int>(p->randomID.size())); }, "8"},
        {"mailAddress", [&] { return Str(p->mailAddress); }, "''"},
        {"PreMailAddress", [&] { return Str(p->PreMailAddress()); }, "''"},
        {"LevelLogout", [&] { return Str(p->LevelLogout()); }, "0"},
        {"USER_NAME", [&] { return Str(p->USER_NAME() == p->randomID); }, "true"},
        // Pass and missions.
        {"ptsCount", [&] { return Str(p->ptsCount); }, "0"},
        {"IsMissionAwardGot", [&] { return Str(p->IsMissionAwardGot); }, Repeat("false", 60)},
        {"isBuyPass", [&] { return Str(p->isBuyPass); }, "false"},
        {"IsPassRewardAdjustment", [&] { return Str(p->IsPassRewardAdjustment()); }, "1"},
        {"moneyAddition", [&] { return Str(p->moneyAddition); }, "0"},
        {"harvestAddition", [&] { return Str(p->harvestAddition); }, "0"},
        {"harvestSpeedAddition", [&] { return Str(p->harvestSpeedAddition); }, "0"},
        {"ticketReduction", [&] { return Str(p->ticketReduction); }, "0"},
        {"pickUpAddition", [&] { return Str(p->pickUpAddition); }, "0"},
        {"dayNum", [&] { return Str(p->dayNum); }, "0"},
        {"weekNum", [&] { return Str(p->weekNum); }, "0"},
        {"passGrade", [&] { return Str(p->passGrade); }, "0"},
        {"passStartTime", [&] { return Str(p->passStartTime); }, never},
        {"nextMonthRefreshTime", [&] { return Str(p->nextMonthRefreshTime); }, never},
        {"nextWeeklyRefreshTime", [&] { return Str(p->nextWeeklyRefreshTime); }, never},
        {"GoldPassGroup", [&] { return Str(p->GoldPassGroup()); }, "''"},
        // Statistics.
        {"FarmWinCount", [&] { return Str(p->FarmWinCount()); }, "0"},
        {"FFWinCount", [&] { return Str(p->FFWinCount()); }, "0"},
        {"FarmTotalCount", [&] { return Str(p->FarmTotalCount()); }, "0"},
        {"FarmTempTotalCount", [&] { return Str(p->FarmTempTotalCount()); }, "0"},
        {"FFTotalCount", [&] { return Str(p->FFTotalCount()); }, "0"},
        {"FFTempTotalCount", [&] { return Str(p->FFTempTotalCount()); }, "0"},
        {"FFStreakTaskCompletedCount", [&] { return Str(p->FFStreakTaskCompletedCount()); }, "0"},
        {"StreakBonusCompletedCount", [&] { return Str(p->StreakBonusCompletedCount()); }, "0"},
        {"HighScoreCompletedCount", [&] { return Str(p->HighScoreCompletedCount()); }, "0"},
        {"BestStreakWinCount", [&] { return Str(p->BestStreakWinCount()); }, "0"},
        {"CurrentStreakWinCount", [&] { return Str(p->CurrentStreakWinCount()); }, "0"},
        {"BestComboCount", [&] { return Str(p->BestComboCount()); }, "0"},
        {"TempComboCount", [&] { return Str(p->TempComboCount()); }, "0"},
        {"ThousandLevelStatus", [&] { return Str(p->_thousandLevelStatus); }, "[]"},
        // Experiments, offers and service flags.
        {"testGroupList", [&] { return Str(p->testGroupList); }, "[0,0,0,0]"},
        {"backgroundTest", [&] { return Str(p->BackgroundTest()); }, "''"},
        {"firstInLevel30", [&] { return Str(p->FirstInLevel30()); }, "true"},
        {"easyGameCount", [&] { return Str(p->EasyGameCount()); }, "0"},
        {"add3Test", [&] { return Str(p->Add3Test()); }, "''"},
        {"isHaveBuySth", [&] { return Str(p->IsHaveBuySth()); }, "false"},
        {"isTodayFirstGame", [&] { return Str(p->IsTodayFirstGame()); }, "true"},
        {"_IOSCA22300", [&] { return Str(p->IOSCA22300()); }, "false"},
        {"_FreeCoinChance", [&] { return Str(p->FreeCoinChance()); }, "5"},
        {"FreeCoinChance0Count", [&] { return Str(p->FreeCoinChance0Count()); }, "0"},
        {"_FreeCoinCompleteCount", [&] { return Str(p->FreeCoinCompleteCount()); }, "0"},
        {"ruby_rush22600", [&] { return Str(p->RubyRushGroup()); }, "''"},
        {"exp_inter21_new", [&] { return Str(p->Exp_inter21Group_new()); }, "''"},
        {"RewardVideoShowTimes", [&] { return Str(p->RewardVideoShowTimes()); }, "0"},
        {"IdfaReuqestStatus", [&] { return Str(p->IdfaReuqestStatus()); }, "0"},
        {"_Google_CA_GB_22600", [&] { return Str(p->Google_CA_GB_22600()); }, "false"},
        {"isIAPUser", [&] { return Str(p->IsIAPUser()); }, "0"},
        {"isOfferwallUser", [&] { return Str(p->IsOfferwallUser()); }, "0"},
        {"showWildTip", [&] { return Str(p->ShowWildTip()); }, "true"},
        {"daoJuDiscountTime", [&] { return Str(p->DaoJuDiscountTime()); }, never},
        // Feature state: offers.
        {"isFourteenShowFirPur", [&] { return Str(t->isFourteenShowFirPur); }, "false"},
        {"isfristPurShowOneHour", [&] { return Str(t->isfristPurShowOneHour); }, "false"},
        {"isFristTimeInFriPurPanel", [&] { return Str(t->isFristTimeInFriPurPanel); }, "true"},
        {"FirstPurOpenTime", [&] { return Str(t->FirstPurOpenTimes()); }, "0"},
        {"isFirstPurPanelHaveShow", [&] { return Str(t->isFirstPurPanelHaveShow); }, "false"},
        {"firstPurStartTime", [&] { return Str(t->firstPurStartTime); }, never},
        {"fiftyEightySaleStarCount", [&] { return Str(t->FiftyEightySaleStarCount()); }, "0"},
        {"fiftyEightySaleNew", [&] { return Str(t->fiftyEightySaleNew); }, "false"},
        {"isFiftyEightySaleStart", [&] { return Str(t->isFiftyEightySaleStart); }, "false"},
        {"isFiftyEightySale", [&] { return Str(t->isFiftyEightySale); }, "false"},
        {"fiftyEightySaleTime", [&] { return Str(t->fiftyEightySaleTime); }, never},
        // Free coins, sign-in, daily flags.
        {"watchVideoCount", [&] { return Str(t->watchVideoCount); }, "0"},
        {"isFristInSiwLevel", [&] { return Str(t->isFristInSiwLevel); }, "false"},
        {"finalDayIndex", [&] { return Str(t->finalDayIndex); }, "6"},
        {"collectDayCount", [&] { return Str(t->collectDayCount); }, "0"},
        {"completeDayList", [&] { return Str(t->completeDayList); }, "[]"},
        {"isCanCollect", [&] { return Str(t->isCanCollect); }, "false"},
        {"isTodayCollectSignInDouble", [&] { return Str(t->isTodayCollectSignInDouble); }, "false"},
        {"isTodayMoreDlgShow", [&] { return Str(t->isTodayMoreDlgShow); }, "false"},
        {"discountTimes", [&] { return Str(t->discountTimes); }, "0"},
        {"discountTime", [&] { return Str(t->discountTime); }, never},
        {"GiftLevelIndexList", [&] { return Str(t->GiftLevelIndexList); }, "[]"},
        {"doubleMoneyTimes", [&] { return Str(t->doubleMoneyTimes); }, "0"},
        {"isTodayFristWin", [&] { return Str(t->isTodayFristWin); }, "true"},
        {"isCharity", [&] { return Str(t->isCharity); }, "false"},
        {"freeTimes", [&] { return Str(t->freeTimes); }, "0"},
        {"freeTime", [&] { return Str(t->freeTime); }, never},
        {"IsFree", [&] { return Str(t->IsFree()); }, "-1"},
        {"isShareMail", [&] { return Str(t->isShareMail); }, "false"},
        {"isShareSMS", [&] { return Str(t->isShareSMS); }, "false"},
        {"isHaveGoogle", [&] { return Str(t->isHaveGoogle); }, "false"},
        // Farm.
        {"secondCount", [&] { return Str(t->secondCount); }, "0"},
        {"harvestTimer", [&] { return Str(t->harvestTimer); }, now},
        {"isShowHarvestBtn", [&] { return Str(t->isShowHarvestBtn); }, "false"},
        {"isTodayFristHarvest", [&] { return Str(t->isTodayFristHarvest); }, "true"},
        {"harvestSpeedUpTime", [&] { return Str(t->harvestSpeedUpTime); }, dayBefore},
        {"isOpenCropMaster", [&] { return Str(t->isOpenCropMaster); }, "false"},
        // Tips.
        {"isFlopTips", [&] { return Str(t->isFlopTips); }, "false"},
        {"isTipsHarvestComplete", [&] { return Str(t->isTipsHarvestComplete); }, "false"},
        {"isTipsNextLevelComplete", [&] { return Str(t->isTipsNextLevelComplete); }, "false"},
        {"isHaveRevokeTips", [&] { return Str(t->isHaveRevokeTips); }, "false"},
        {"isHaveAdd5Tips", [&] { return Str(t->isHaveAdd5Tips); }, "false"},
        {"isHaveDaoJuTips", [&] { return Str(t->isHaveDaoJuTips); }, "[false,false,false,false]"},
        {"isMulti_FuncPanelTips", [&] { return Str(t->isMulti_FuncPanelTips); }, "false"},
        {"showUpdateContentPanelVersion", [&] { return Str(t->showUpdateContentPanelVersion); }, "0"},
        {"isTipsHarvestSpeedUpComplete", [&] { return Str(t->isTipsHarvestSpeedUpComplete); }, "false"},
        {"isTipsUpgradeBar", [&] { return Str(t->isTipsUpgradeBar); }, "false"},
        {"isTipsDoubleMoneyComplete", [&] { return Str(t->isTipsDoubleMoneyComplete); }, "false"},
        {"isPassTips", [&] { return Str(t->isPassTips); }, "0"},
        {"isFerTileFieldTips", [&] { return Str(t->isFerTileFieldTips); }, "false"},
        {"isFerTileFieldChallengeTips", [&] { return Str(t->isFerTileFieldChallengeTips); }, "false"},
        {"isFerTileFieldStarTips", [&] { return Str(t->isFerTileFieldStarTips); }, "false"},
        {"isBarnTips", [&] { return Str(t->isBarnTips); }, "false"},
        {"IsAlbumOpenedTips", [&] { return Str(t->m_IsAlbumOpenedTips); }, "false"},
        {"IsEntranceAlbumTips", [&] { return Str(t->m_IsEntranceAlbumTips); }, "false"},
        {"IsBallCardInTips", [&] { return Str(t->m_IsBallCardInTips); }, "false"},
        {"IsBallCardStartTips", [&] { return Str(t->m_IsBallCardStartTips); }, "false"},
        {"IsBallCardGameTips", [&] { return Str(t->m_IsBallCardGameTips); }, "false"},
        {"IsReflectionCardTips", [&] { return Str(t->m_IsReflectionCardTips); }, "false"},
        {"IsRopeCardTips", [&] { return Str(t->m_IsRopeCardTips); }, "false"},
        {"IsDoublePointCardGameTips", [&] { return Str(t->m_IsDoublePointCardGameTips); }, "false"},
        {"IsRewardLevelTips", [&] { return Str(t->m_IsRewardLevelTips); }, "false"},
        // Start screens, language, service times.
        {"isWelcome", [&] { return Str(t->isWelcome); }, "false"},
        {"isWait", [&] { return Str(t->isWait); }, "false"},
        {"currentLanguageIndex", [&] { return Str(t->currentLanguageIndex); }, "0"},
        {"tenjinConnectTime", [&] { return Str(t->tenjinConnectTime); }, yesterday},
        {"last_get_deep_link_time", [&] { return Str(t->last_get_deep_link_time); }, yesterday},
        {"total_get_deep_link", [&] { return Str(t->total_get_deep_link); }, "0"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run lists all wrong defaults, each with
    // its row name. The values are read here, in table order.
    for (const Row& row : rows) EXPECT_EQ(row.actual(), row.expected) << row.name;
}

// The table above cannot tell a stored default from one supplied at reading time, since both look
// the same in memory. This test asks the save whether the keys are really there after the first
// start.
TEST(NewPlayer, InitStepWritesEveryKeyReadWithoutADefault) {
    HubWorld w(Options());
    w.Start();
    // Only presence is checked in this loop; the values of most of these keys are covered by the
    // table. dailyMissions and weeklyMissions have no row there, so for them this is the only
    // check in these tests. Each missing key is reported by name.
    for (const char* key :
         {"version_Previous", "leaveGameTime", "lastLevel", "levelStarMark", "FF_LevelData", "isUseTimerPlusList",
          "testGroupList", "isUseBasketList", "fbUserID", "before_fbUserID", "randomID", "isHavedUseDaoJu",
          "IsMissionAwardGot", "secondCount", "harvestSpeedUpTime", "harvestTimer", "firstPurStartTime",
          "fiftyEightySaleTime", "isTodayFristWin", "doubleMoneyTimes", "isTipsDoubleMoneyComplete",
          "GiftLevelIndexList", "watchVideoCount", "isFristInSiwLevel", "finalDayIndex", "collectDayCount",
          "completeDayList", "isCanCollect", "isTodayCollectSignInDouble", "isTodayMoreDlgShow",
          "isTipsHarvestComplete", "isTipsNextLevelComplete", "isHaveRevokeTips", "isHaveDaoJuTips", "isWelcome",
          "isWait", "currentLanguageIndex", "discountTimes", "discountTime", "isTipsHarvestSpeedUpComplete",
          "isOpenCropMaster", "isTipsUpgradeBar", "isPassTips", "isFerTileFieldTips", "isFerTileFieldChallengeTips",
          "isFerTileFieldStarTips", "dailyMissions", "weeklyMissions"})
        EXPECT_TRUE(w.Has(key)) << key;
    // The log is read after Start, so an Error line written during the start fails the test and
    // shows its text. Lines of other levels are allowed.
    for (const auto& line : w.world.Logs()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    // Nothing else is stored before the first change: coins read their default.
    EXPECT_FALSE(w.Has("money"));
    // Get reads the save and not the live object. The type has to fit what was stored: this
    // version is text, although it looks like a number.
    EXPECT_EQ(w.Get<std::string>("version_Previous"), "0");
    // The ID is random, so the stored one can only be compared with the one in memory. An ID that
    // was not saved would be replaced at the next start, which the last test guards against.
    EXPECT_EQ(w.Get<std::string>("randomID"), w.Player()->randomID);
    // This key is not in the list above. It is stored at the first start too, with 1 and not 0.
    EXPECT_EQ(w.Get<int>("IsPassRewardAdjustment"), 1);
}

// The default world has 100 levels and 45 field levels, as the table shows. Other counts are used
// here to prove that the stored lists take their length from the options and not from a fixed
// number.
TEST(NewPlayer, LevelListsFollowTheManifestCounts) {
    // Starts from the shared options so the language stays the same, then changes only the two
    // counts.
    hubtest::HubOptions options = Options();
    options.levels = 1000;
    options.ffLevels = 60;
    HubWorld w(options);
    w.Start();
    const auto marks = w.Get<eng::List<int>>("levelStarMark");
    // ASSERT stops the test on a wrong length, because the loop below indexes up to 999 and would
    // run past the end of a shorter list.
    ASSERT_EQ(marks.Count(), 1000);
    EXPECT_EQ(marks[0], 0);
    // A wrong list could fail at up to 999 places; ASSERT ends at the first one and prints its
    // index.
    for (int i = 1; i < 1000; ++i) ASSERT_EQ(marks[i], -1) << i;
    const auto fields = w.Get<eng::List<int>>("FF_LevelData");
    ASSERT_EQ(fields.Count(), 60);
    // Indexes 0 to 4 are open with 0 stars and the other 55 are locked. The number of open field
    // levels stays at five although the list is longer than in the default world.
    for (int i = 0; i < 60; ++i) ASSERT_EQ(fields[i], i < 5 ? 0 : -1) << i;
    // Five field levels are open as well, yet the count is 1, so it covers the main levels only.
    EXPECT_EQ(w.Levels()->OpenLevelCount(), 1);
}

// Guards against a start that treats an existing save as a new one and writes the defaults over
// it.
TEST(NewPlayer, ASecondStartLoadsWhatTheFirstWrote) {
    HubWorld w(Options());
    w.Start();
    // Kept as a copy from before the reload, so the later check compares the loaded ID with the
    // old one and not with itself.
    const std::string id = w.Player()->randomID;
    // Both changes differ from the defaults, which are 20000 coins and a false isWelcome. If the
    // second start reset the save, the checks below would see it.
    w.Player()->Money(777);
    w.Tasks()->IsWelcome(true);
    // The player and task objects are fetched from the world again after this, not kept from
    // before, so the checks read the state of the second start.
    w.Reload();
    EXPECT_EQ(w.Player()->randomID, id);
    EXPECT_EQ(w.Player()->money, 777);
    EXPECT_TRUE(w.Tasks()->isWelcome);
}

}  // namespace

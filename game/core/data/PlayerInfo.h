#pragma once
// What the player owns and the player's long-lived flags: coins, boosters,
// free plays, account ids, farm and barn state, pass state, statistics,
// experiment groups and the album. Each setter saves its key at once unless
// its comment says otherwise.
#include <optional>
#include <string>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/time/DateTime.h"
#include "game/collections/AlbumData.h"
#include "game/core/data/DataFile.h"

namespace game {

class PlayerInfo : public eng::Behaviour {
public:
    // Statistics of the level in play, sent to analytics when it ends.
    struct LevelFlurry {
        int win = 0, Undo = 0, wild = 0, add5 = 0, add3 = 0, left_hands = 0, left_cards = 0, left_cards_first = 0,
            wildfall = 0, cardswiper = 0, cardslot = 0, invalidHand = 0, maxCombo = 0, oriLeftCard = 0;
    };

    // The registered record; a bare one is created when none is.
    static PlayerInfo* GetInstance();

    PlayerInfo();

    // --- Coins and boosters ---
    int money = 20000;
    int wildCardCount = 2, revokeCount = 2, add5Count = 2, freePlayCount = 4;
    int cardSweeperCount = 2, wildFallCount = 2, cardSlotCount = 2;
    eng::List<bool> isHavedUseDaoJu{false, false, false};  // 0 card sweeper, 1 wild fall, 2 card slot
    int cardswiperMoney = 0, wildfallMoney = 0, cardslotMoney = 0;
    bool cardswiperChoose = false, wildfallChoose = false, cardslotChoose = false;
    eng::RoutineHandle t1;  // the running coin count-up on the HUD

    // Shows the balance on the map HUD, then saves.
    int Money() const { return money; }
    void Money(int value);
    // Each saves, then shows the stock on the in-level HUD.
    int WildCardCount() const { return wildCardCount; }
    void WildCardCount(int value);
    int RevokeCount() const { return revokeCount; }
    void RevokeCount(int value);
    int Add5Count() const { return add5Count; }
    void Add5Count(int value);
    int FreePlayCount() const { return freePlayCount; }
    void FreePlayCount(int v) { Store(freePlayCount, v, "freePlayCount"); }
    int CardSweeperCount() const { return cardSweeperCount; }
    void CardSweeperCount(int v) { Store(cardSweeperCount, v, "cardSweeperCount"); }
    int WildFallCount() const { return wildFallCount; }
    void WildFallCount(int v) { Store(wildFallCount, v, "wildFallCount"); }
    int CardSlotCount() const { return cardSlotCount; }
    void CardSlotCount(int v) { Store(cardSlotCount, v, "cardSlotCount"); }
    const eng::List<bool>& IsHavedUseDaoJu() const { return isHavedUseDaoJu; }
    void IsHavedUseDaoJu(const eng::List<bool>& v) { Store(isHavedUseDaoJu, v, "isHavedUseDaoJu"); }
    int CardswiperMoney() const { return cardswiperMoney; }
    void CardswiperMoney(int v) { Store(cardswiperMoney, v, "cardswiperMoney"); }
    int WildfallMoney() const { return wildfallMoney; }
    void WildfallMoney(int v) { Store(wildfallMoney, v, "wildfallMoney"); }
    int CardslotMoney() const { return cardslotMoney; }
    void CardslotMoney(int v) { Store(cardslotMoney, v, "cardslotMoney"); }
    bool CardswiperChoose() const { return cardswiperChoose; }
    void CardswiperChoose(bool v) { Store(cardswiperChoose, v, "cardswiperChoose"); }
    bool WildfallChoose() const { return wildfallChoose; }
    void WildfallChoose(bool v) { Store(wildfallChoose, v, "wildfallChoose"); }
    bool CardslotChoose() const { return cardslotChoose; }
    void CardslotChoose(bool v) { Store(cardslotChoose, v, "cardslotChoose"); }

    // --- Farm, baskets and barn ---
    eng::List<bool> isUseTimerPlus;  // legacy form of isUseTimerPlusList
    eng::List<bool> isUseTimerPlusList;
    int timer_Plus_Count = 0;  // cropCount - 1
    eng::List<bool> isUseBasketList;
    int basket_Count = 0;  // cropCount - 1
    int barn_capacity = 1, barn_stock_count = 0, barn_coin_count = 0, barn_less_times = 0, barnTest = 0;
    int harvestMoney = 0, harvestCount = 0;
    bool isHarvestUpgrade = false, isCollectUpgrade = false, showCollectUpgrade = false;
    eng::DateTime daoJuHarvestSpeedUpTime;

    // The two list setters only store; their Save methods write them.
    const eng::List<bool>& IsUseTimerPlusList() const { return isUseTimerPlusList; }
    void IsUseTimerPlusList(const eng::List<bool>& v) { isUseTimerPlusList = v; }
    const eng::List<bool>& IsUseBasketList() const { return isUseBasketList; }
    void IsUseBasketList(const eng::List<bool>& v) { isUseBasketList = v; }
    int Basket_Count() const { return basket_Count; }
    int Barn_Capacity() const { return barn_capacity; }
    void Barn_Capacity(int v) { Store(barn_capacity, v, "barn_capacity"); }
    int Barn_Btock_Bount() const { return barn_stock_count; }
    void Barn_Btock_Bount(int v) { Store(barn_stock_count, v, "barn_stock_count"); }
    // The coin value of one harvest times the harvests waiting in the barn.
    int Barn_Coin_Count() const;
    // At most the capacity levels still to buy.
    int Barn_Less_Times() const;
    void Barn_Less_Times(int v) { Store(barn_less_times, v, "barn_less_times"); }
    int BarnTest() const { return barnTest; }
    void BarnTest(int v) { Store(barnTest, v, "barnTest"); }
    int HarvestMoney() const { return harvestMoney; }
    void HarvestMoney(int v) { Store(harvestMoney, v, "HarvestMoney"); }
    int HarvestCount() const { return harvestCount; }
    void HarvestCount(int v) { Store(harvestCount, v, "harvestCount"); }
    bool IsHarvestUpgrade() const { return isHarvestUpgrade; }
    void IsHarvestUpgrade(bool v) { Store(isHarvestUpgrade, v, "isHarvestUpgrade"); }
    bool IsCollectUpgrade() const { return isCollectUpgrade; }
    void IsCollectUpgrade(bool v) { Store(isCollectUpgrade, v, "isCollectUpgrade"); }
    // The stored flag, for a player in either experiment cohort only.
    bool ShowCollectUpgrade() const { return (_IOSCA22300 || _Google_CA_GB_22600) && showCollectUpgrade; }
    void ShowCollectUpgrade(bool v) { Store(showCollectUpgrade, v, "showCollectUpgrade"); }
    eng::DateTime DaoJuHarvestSpeedUpTime() const { return daoJuHarvestSpeedUpTime; }
    void DaoJuHarvestSpeedUpTime(eng::DateTime v) { Store(daoJuHarvestSpeedUpTime, v, "daoJuHarvestSpeedUpTime"); }

    // --- Accounts and identity ---
    std::string fbUserID, before_fbUserID, randomID, mailAddress;
    std::string _preFbUserID, _preMailAddress;
    int _levelLogout = -1;

    const std::string& FBUserID() const { return fbUserID; }
    void FBUserID(const std::string& v) { Store(fbUserID, v, "fbUserID"); }
    // Read from the file while the field is empty.
    std::string PreFbUserID();
    void PreFbUserID(const std::string& v) { Store(_preFbUserID, v, "PreFBUserID"); }
    const std::string& Before_UserID() const { return before_fbUserID; }
    void Before_UserID(const std::string& v) { Store(before_fbUserID, v, "before_fbUserID"); }
    const std::string& RandomID() const { return randomID; }
    void RandomID(const std::string& v) { Store(randomID, v, "randomID"); }
    const std::string& MailAddress() const { return mailAddress; }
    void MailAddress(const std::string& v) { Store(mailAddress, v, "mailAddress"); }
    std::string PreMailAddress();
    void PreMailAddress(const std::string& v) { Store(_preMailAddress, v, "PreMailAddress"); }
    // Read from the file once.
    int LevelLogout();
    void LevelLogout(int v) { Store(_levelLogout, v, "LevelLogout"); }
    // The cloud user id: "fb_" + the social id, else the mail address, else the guest id.
    std::string USER_NAME() const;

    // --- Pass and missions ---
    int ptsCount = 0;
    eng::List<bool> IsMissionAwardGot;  // one flag per pass reward, 60 entries
    bool isBuyPass = false;
    int _isPassRewardAdjustment = -2;
    int moneyAddition = 0, harvestAddition = 0, harvestSpeedAddition = 0, ticketReduction = 0, pickUpAddition = 0;
    int dayNum = 0, weekNum = 0, passGrade = 0;
    eng::DateTime passStartTime, nextMonthRefreshTime, nextWeeklyRefreshTime;
    std::string goldPassGroup;

    int PtsCount() const { return ptsCount; }
    // At most 150; not saved while a level is played.
    void PtsCount(int value);
    bool IsBuyPass() const { return isBuyPass; }
    void IsBuyPass(bool v) { Store(isBuyPass, v, "isBuyPass"); }
    // Read from the file once (-1 when absent).
    int IsPassRewardAdjustment();
    void IsPassRewardAdjustment(int v) { Store(_isPassRewardAdjustment, v, "IsPassRewardAdjustment"); }
    int MoneyAddition() const { return moneyAddition; }
    void MoneyAddition(int v) { Store(moneyAddition, v, "moneyAddition"); }
    int HarvestAddition() const { return harvestAddition; }
    void HarvestAddition(int v) { Store(harvestAddition, v, "harvestAddition"); }
    int HarvestSpeedAddition() const { return harvestSpeedAddition; }
    void HarvestSpeedAddition(int v) { Store(harvestSpeedAddition, v, "harvestSpeedAddition"); }
    int TicketReduction() const { return ticketReduction; }
    void TicketReduction(int v) { Store(ticketReduction, v, "ticketReduction"); }
    int PickUpAddition() const { return pickUpAddition; }
    void PickUpAddition(int v) { Store(pickUpAddition, v, "pickUpAddition"); }
    int DayNum() const { return dayNum; }
    void DayNum(int v) { Store(dayNum, v, "dayNum"); }
    int WeekNum() const { return weekNum; }
    void WeekNum(int v) { Store(weekNum, v, "weekNum"); }
    int PassGrade() const { return passGrade; }
    // Not saved while a level is played.
    void PassGrade(int value);
    eng::DateTime PassStartTime() const { return passStartTime; }
    void PassStartTime(eng::DateTime v) { Store(passStartTime, v, "passStartTime"); }
    eng::DateTime NextMonthRefreshTime() const { return nextMonthRefreshTime; }
    void NextMonthRefreshTime(eng::DateTime v) { Store(nextMonthRefreshTime, v, "nextMonthRefreshTime"); }
    eng::DateTime NextWeeklyRefreshTime() const { return nextWeeklyRefreshTime; }
    void NextWeeklyRefreshTime(eng::DateTime v) { Store(nextWeeklyRefreshTime, v, "nextWeeklyRefreshTime"); }
    // Loaded only: the setter stores without saving.
    const std::string& GoldPassGroup() const { return goldPassGroup; }
    void GoldPassGroup(const std::string& v) { goldPassGroup = v; }

    // --- Statistics ---
    int _farmWinCount = 0, _fFWinCount = 0, _farmTotalCount = 0, _farmTempTotalCount = 0, _fFTotalCount = 0,
        _fFTempTotalCount = 0, _fFStreakTaskCompletedCount = 0, _streakBonusCompletedCount = 0,
        _highScoreCompletedCount = 0, _bestStreakWinCount = 0, _currentStreakWinCount = 0, _bestComboCount = 0,
        _tempComboCount = 0;
    eng::List<int> _thousandLevelStatus;
    LevelFlurry levelFlurry;

    int FarmWinCount() const { return _farmWinCount; }
    void FarmWinCount(int v) { Store(_farmWinCount, v, "FarmWinCount"); }
    int FFWinCount() const { return _fFWinCount; }
    void FFWinCount(int v) { Store(_fFWinCount, v, "FFWinCount"); }
    int FarmTotalCount() const { return _farmTotalCount; }
    void FarmTotalCount(int v) { Store(_farmTotalCount, v, "FarmTotalCount"); }
    int FarmTempTotalCount() const { return _farmTempTotalCount; }
    void FarmTempTotalCount(int v) { Store(_farmTempTotalCount, v, "FarmTempTotalCount"); }
    int FFTotalCount() const { return _fFTotalCount; }
    void FFTotalCount(int v) { Store(_fFTotalCount, v, "FFTotalCount"); }
    int FFTempTotalCount() const { return _fFTempTotalCount; }
    void FFTempTotalCount(int v) { Store(_fFTempTotalCount, v, "FFTempTotalCount"); }
    int FFStreakTaskCompletedCount() const { return _fFStreakTaskCompletedCount; }
    void FFStreakTaskCompletedCount(int v) { Store(_fFStreakTaskCompletedCount, v, "FFStreakTaskCompletedCount"); }
    int StreakBonusCompletedCount() const { return _streakBonusCompletedCount; }
    void StreakBonusCompletedCount(int v) { Store(_streakBonusCompletedCount, v, "StreakBonusCompletedCount"); }
    int HighScoreCompletedCount() const { return _highScoreCompletedCount; }
    void HighScoreCompletedCount(int v) { Store(_highScoreCompletedCount, v, "HighScoreCompletedCount"); }
    int BestStreakWinCount() const { return _bestStreakWinCount; }
    void BestStreakWinCount(int v) { Store(_bestStreakWinCount, v, "BestStreakWinCount"); }
    int CurrentStreakWinCount() const { return _currentStreakWinCount; }
    // Setting 0 first keeps a longer run as the best one.
    void CurrentStreakWinCount(int value);
    int BestComboCount() const { return _bestComboCount; }
    void BestComboCount(int v) { Store(_bestComboCount, v, "BestComboCount"); }
    int TempComboCount() const { return _tempComboCount; }
    // Setting 0 first keeps a longer combo as the best one.
    void TempComboCount(int value);

    // --- Experiment groups, offers and service flags ---
    eng::List<int> testGroupList;  // four slots
    std::string backgroundTest, _add3Test, ruby_rush, exp_inter21_new;
    bool firstInLevel30 = false;
    int easyGameCount = 10;
    bool isHaveBuySth = false, isTodayFirstGame = false, _IOSCA22300 = false, _Google_CA_GB_22600 = false;
    int _FreeCoinChance = 0, _FreeCoinCompleteCount = 0, _rewardVideoShowTimes = 0, _idfaRequestStatus = 0;
    int isIAPUser = 0, isOfferwallUser = 0;
    bool showWildTip = false;
    eng::DateTime daoJuDiscountTime;

    const std::string& BackgroundTest() const { return backgroundTest; }
    void BackgroundTest(const std::string& v) { Store(backgroundTest, v, "backgroundTest"); }
    bool FirstInLevel30() const { return firstInLevel30; }
    void FirstInLevel30(bool v) { Store(firstInLevel30, v, "firstInLevel30"); }
    int EasyGameCount() const { return easyGameCount; }
    void EasyGameCount(int v) { Store(easyGameCount, v, "easyGameCount"); }
    const std::string& Add3Test() const { return _add3Test; }
    void Add3Test(const std::string& v) { Store(_add3Test, v, "add3Test"); }
    bool IsHaveBuySth() const { return isHaveBuySth; }
    void IsHaveBuySth(bool v) { Store(isHaveBuySth, v, "isHaveBuySth"); }
    bool IsTodayFirstGame() const { return isTodayFirstGame; }
    void IsTodayFirstGame(bool v) { Store(isTodayFirstGame, v, "isTodayFirstGame"); }
    bool IOSCA22300() const { return _IOSCA22300; }
    void IOSCA22300(bool v) { Store(_IOSCA22300, v, "_IOSCA22300"); }
    int FreeCoinChance() const { return _FreeCoinChance; }
    // Setting 0 also counts it in "FreeCoinChance0Count".
    void FreeCoinChance(int value);
    // Read from the file on every access.
    int FreeCoinChance0Count() const;
    int FreeCoinCompleteCount() const { return _FreeCoinCompleteCount; }
    void FreeCoinCompleteCount(int v) { Store(_FreeCoinCompleteCount, v, "_FreeCoinCompleteCount"); }
    const std::string& RubyRushGroup() const { return ruby_rush; }
    void RubyRushGroup(const std::string& v) { Store(ruby_rush, v, "ruby_rush22600"); }
    const std::string& Exp_inter21Group_new() const { return exp_inter21_new; }
    void Exp_inter21Group_new(const std::string& v) { Store(exp_inter21_new, v, "exp_inter21_new"); }
    int RewardVideoShowTimes() const { return _rewardVideoShowTimes; }
    void RewardVideoShowTimes(int v) { Store(_rewardVideoShowTimes, v, "RewardVideoShowTimes"); }
    int IdfaReuqestStatus() const { return _idfaRequestStatus; }
    void IdfaReuqestStatus(int v) { Store(_idfaRequestStatus, v, "IdfaReuqestStatus"); }
    bool Google_CA_GB_22600() const { return _Google_CA_GB_22600; }
    void Google_CA_GB_22600(bool v) { Store(_Google_CA_GB_22600, v, "_Google_CA_GB_22600"); }
    int IsIAPUser() const { return isIAPUser; }
    void IsIAPUser(int v) { Store(isIAPUser, v, "isIAPUser"); }
    int IsOfferwallUser() const { return isOfferwallUser; }
    void IsOfferwallUser(int v) { Store(isOfferwallUser, v, "isOfferwallUser"); }
    bool ShowWildTip() const { return showWildTip; }
    void ShowWildTip(bool v) { Store(showWildTip, v, "showWildTip"); }
    eng::DateTime DaoJuDiscountTime() const { return daoJuDiscountTime; }
    void DaoJuDiscountTime(eng::DateTime v) { Store(daoJuDiscountTime, v, "daoJuDiscountTime"); }

    // --- Album ---
    // Loaded from the file on first access and kept.
    game::AlbumData& AlbumData();
    void SaveAlbumData();
    void ClearAlbumData();

    // --- Init and load (driven by the hub) ---
    void PlayerInfoDataInit();
    void AdditionDataInit();
    void LoadPlayerInfo();
    void LoadIsUseBasketList();
    void CheckIsHavedUseDaoJu();
    void AdditionDataLoad();
    // Rebuilds the basket and harvest-now lists from the level progress.
    void FixData(bool fixedLastBasket);
    // Back to the values a new file starts from, before the init step runs on one.
    void ResetFields();

    // --- Money ---
    // money += count, saved; the HUD is not touched.
    void AddMoney(int count);
    // money := value and the HUD shows it; not saved.
    void ChangeMoneyInUI(int value);
    // Counts the HUD up from money - additon to money over 1 s; money is unchanged.
    void ChangeMoneyInUITweening(int additon);
    // Credits count at once (saved when isSave) and returns the HUD's count-up
    // from result to result + count after delayTime; run it as a routine.
    eng::Routine GetMoney(int count, int result, bool isSave, bool isPlayAudio, bool isCulMoney, float delayTime,
                          bool isPurchase);

    // --- Baskets and harvest-now ---
    void SaveBasketDate(int index);
    bool IsBasketComplete(int index) const;
    int GetLastestBasketIndex() const;
    void UpdateIsUseBasketList();
    void SaveIsUseBasketList();
    void SaveIsUseTimerPlusList();

    // --- Boosters, pass, gifts, per-level record, experiments ---
    void SaveIsHaveDaoJuTips();
    void RefreshPassData();
    void SaveIsMissionAwardGot();
    // The bulk save's hook: the mission state with the pass points and grade.
    void SavePlayerInfo();
    bool HasThousandLevelReward(int level) const;
    void AddThousandLevel(int level);
    void LogOriLeftCard();
    void SetWinLose();
    void ClearGroup();

    void Awake() override;
    void OnDestroy() override;

private:
    template <class T>
    void Store(T& field, const T& value, const char* key) {
        field = value;
        DataFile::Save(key, field);
    }
    void SizeLists();
    void ShowMoney(int value);
    eng::Routine CountUp(int from, int to, float delayTime, bool isPlayAudio, bool isCulMoney);

    std::optional<game::AlbumData> m_AlbumData;
    static eng::Ref<PlayerInfo> instance;
};

}  // namespace game

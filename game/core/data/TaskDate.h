/*
 * Keeps each value in a public member and gives many of them two functions of one name: without an
 * argument it reads, with one it writes. A typical setter goes through Store, which changes the
 * member and saves it under a fixed text key; assigning a member directly changes memory only. The
 * load functions read the same keys, so the spelling must agree in both places, odd spellings
 * included, and renaming a key abandons the value already saved under it. GetInstance leads to the
 * shared object, whose members reflect the file only after InitTaskData and TaskDataLoad have run.
 */
#pragma once
// The state the game's features keep between runs: offers and their timers,
// the daily sign-in, the crop timer, the one-time tips, the welcome and wait
// screens, the language, ad discounts, level gifts, the double-money reward,
// the pass tutorial and the come-back free period. Each setter saves its key
// at once unless its comment says otherwise.
#include <string>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "game/core/data/DataFile.h"

namespace game {

// A component that outlives scene changes, with one instance registered at a time. For the keys
// InitTaskData seeds, the initial values below are also how a first game starts; ResetFields
// repeats them, so a change to one has to be made in both places.
class TaskDate : public eng::Behaviour {
public:
    // The registered record; a bare one is created when none is.
    static TaskDate* GetInstance();

    // --- Offers ---
    bool isFourteenShowFirPur = false, isfristPurShowOneHour = false, isFristTimeInFriPurPanel = true;
    // -1 means the file has not been read yet, so read the number through FirstPurOpenTimes() and
    // not from the member. The setter fills the same cache, and a read after it does not go back
    // to the file.
    int _firstPurOpenTime = -1;
    bool isFirstPurPanelHaveShow = false;
    // ResetFields puts MinValue here, which compares as earlier than any real start.
    eng::DateTime firstPurStartTime;
    // The uncapped count. FiftyEightySaleStarCount() limits what it reports, so the two can differ
    // once the goal is passed.
    int fiftyEightySaleStarCount = 0;
    // Neither seeded by InitTaskData nor read by TaskDataLoad, so it begins as false in each run.
    bool fiftyEightySaleNew = false;  // the star count has just reached 15
    bool isFiftyEightySaleStart = false, isFiftyEightySale = false;
    eng::DateTime fiftyEightySaleTime;

    bool IsFourteenShowFirPur() const { return isFourteenShowFirPur; }
    void IsFourteenShowFirPur(bool v) { Store(isFourteenShowFirPur, v, "isFourteenShowFirPur"); }
    bool IsfristPurShowOneHour() const { return isfristPurShowOneHour; }
    void IsfristPurShowOneHour(bool v) { Store(isfristPurShowOneHour, v, "isfristPurShowOneHour"); }
    bool IsFristTimeInFriPurPanel() const { return isFristTimeInFriPurPanel; }
    void IsFristTimeInFriPurPanel(bool v) { Store(isFristTimeInFriPurPanel, v, "isFristTimeInFriPurPanel"); }
    // Read from the file once.
    int FirstPurOpenTimes();
    void FirstPurOpenTimes(int v) { Store(_firstPurOpenTime, v, "FirstPurOpenTime"); }
    bool IsFirstPurPanelHaveShow() const { return isFirstPurPanelHaveShow; }
    void IsFirstPurPanelHaveShow(bool v) { Store(isFirstPurPanelHaveShow, v, "isFirstPurPanelHaveShow"); }
    eng::DateTime FirstPurStartTime() const { return firstPurStartTime; }
    void FirstPurStartTime(eng::DateTime v) { Store(firstPurStartTime, v, "firstPurStartTime"); }
    // Whether to show the first-purchase offer on the way back to the map.
    bool ShowFirstPurGame2Map() const;
    // At most the sale panel's star goal.
    int FiftyEightySaleStarCount() const;
    void FiftyEightySaleStarCount(int value);
    bool IsFiftyEightySaleStart() const { return isFiftyEightySaleStart; }
    void IsFiftyEightySaleStart(bool v) { Store(isFiftyEightySaleStart, v, "isFiftyEightySaleStart"); }
    bool IsFiftyEightySale() const { return isFiftyEightySale; }
    void IsFiftyEightySale(bool v) { Store(isFiftyEightySale, v, "isFiftyEightySale"); }
    eng::DateTime FiftyEightySaleTime() const { return fiftyEightySaleTime; }
    void FiftyEightySaleTime(eng::DateTime v) { Store(fiftyEightySaleTime, v, "fiftyEightySaleTime"); }

    // --- Free coins, sign-in and daily flags ---
    int watchVideoCount = 0;
    // LoadSignInData forces this to true once level 7 has stars, even when the file says false.
    bool isFristInSiwLevel = false;
    int finalDayIndex = 6, collectDayCount = 0;
    // There is no setter: change the list in place, then call SaveDayCompList, or the next load
    // brings back the old list.
    eng::List<int> completeDayList;
    bool isCanCollect = false, isTodayCollectSignInDouble = false, isTodayMoreDlgShow = false;
    int discountTimes = 0;
    eng::DateTime discountTime;
    // Holds the scene's list until TaskDataLoad puts the file's list in its place. The file is
    // seeded from the scene only when it lacks the key, so editing the scene's list does not reach
    // a player who already has one saved.
    eng::List<int> GiftLevelIndexList;
    int doubleMoneyTimes = 0;
    bool isTodayFristWin = true, isCharity = false;
    int freeTimes = 0;  // length in seconds of the come-back free period
    // The moment from which IsFree counts freeTimes seconds. Starting a new period means setting
    // both, because each setter leaves the other value as it was.
    eng::DateTime freeTime;
    bool isShareMail = false, isShareSMS = false, isHaveGoogle = false;

    int WatchVideoCount() const { return watchVideoCount; }
    void WatchVideoCount(int v) { Store(watchVideoCount, v, "watchVideoCount"); }
    bool IsFristInSiwLevel() const { return isFristInSiwLevel; }
    void IsFristInSiwLevel(bool v) { Store(isFristInSiwLevel, v, "isFristInSiwLevel"); }
    int FinalDayIndex() const { return finalDayIndex; }
    void FinalDayIndex(int v) { Store(finalDayIndex, v, "finalDayIndex"); }
    int CollectDayCount() const { return collectDayCount; }
    void CollectDayCount(int v) { Store(collectDayCount, v, "collectDayCount"); }
    bool IsCanCollect() const { return isCanCollect; }
    void IsCanCollect(bool v) { Store(isCanCollect, v, "isCanCollect"); }
    bool IsTodayCollectSignInDouble() const { return isTodayCollectSignInDouble; }
    void IsTodayCollectSignInDouble(bool v) { Store(isTodayCollectSignInDouble, v, "isTodayCollectSignInDouble"); }
    bool IsTodayMoreDlgShow() const { return isTodayMoreDlgShow; }
    void IsTodayMoreDlgShow(bool v) { Store(isTodayMoreDlgShow, v, "isTodayMoreDlgShow"); }
    int DiscountTimes() const { return discountTimes; }
    void DiscountTimes(int v) { Store(discountTimes, v, "discountTimes"); }
    eng::DateTime DiscountTime() const { return discountTime; }
    void DiscountTime(eng::DateTime v) { Store(discountTime, v, "discountTime"); }
    int DoubleMoneyTimes() const { return doubleMoneyTimes; }
    void DoubleMoneyTimes(int v) { Store(doubleMoneyTimes, v, "doubleMoneyTimes"); }
    bool IsTodayFristWin() const { return isTodayFristWin; }
    void IsTodayFristWin(bool v) { Store(isTodayFristWin, v, "isTodayFristWin"); }
    bool IsCharity() const { return isCharity; }
    void IsCharity(bool v) { Store(isCharity, v, "isCharity"); }
    int FreeTimes() const { return freeTimes; }
    void FreeTimes(int v) { Store(freeTimes, v, "freeTimes"); }
    eng::DateTime FreeTime() const { return freeTime; }
    void FreeTime(eng::DateTime v) { Store(freeTime, v, "freeTime"); }
    bool IsShareMail() const { return isShareMail; }
    void IsShareMail(bool v) { Store(isShareMail, v, "isShareMail"); }
    bool IsShareSMS() const { return isShareSMS; }
    void IsShareSMS(bool v) { Store(isShareSMS, v, "isShareSMS"); }
    bool IsHaveGoogle() const { return isHaveGoogle; }
    void IsHaveGoogle(bool v) { Store(isHaveGoogle, v, "isHaveGoogle"); }

    // --- Farm ---
    int secondCount = 0;
    eng::DateTime harvestTimer;
    // isShowHarvestBtn follows the file unless level 7 has stars, while isTodayFristHarvest is
    // true until a saved value says otherwise.
    bool isShowHarvestBtn = false, isTodayFristHarvest = true;
    eng::DateTime harvestSpeedUpTime;
    bool isOpenCropMaster = false;

    // Only stores: the bulk save writes it.
    int SecondCount() const { return secondCount; }
    // The file lags behind until SaveTaskDate or SaveCropData runs; a value set after the last of
    // those is lost when the game closes.
    void SecondCount(int v) { secondCount = v; }
    eng::DateTime HarvestTimer() const { return harvestTimer; }
    void HarvestTimer(eng::DateTime v) { Store(harvestTimer, v, "harvestTimer"); }
    bool IsShowHarvestBtn() const { return isShowHarvestBtn; }
    void IsShowHarvestBtn(bool v) { Store(isShowHarvestBtn, v, "isShowHarvestBtn"); }
    bool IsTodayFristHarvest() const { return isTodayFristHarvest; }
    void IsTodayFristHarvest(bool v) { Store(isTodayFristHarvest, v, "isTodayFristHarvest"); }
    eng::DateTime HarvestSpeedUpTime() const { return harvestSpeedUpTime; }
    void HarvestSpeedUpTime(eng::DateTime v) { Store(harvestSpeedUpTime, v, "harvestSpeedUpTime"); }
    bool IsOpenCropMaster() const { return isOpenCropMaster; }
    void IsOpenCropMaster(bool v) { Store(isOpenCropMaster, v, "isOpenCropMaster"); }

    // --- Tutorial and one-time tips ---
    bool isFlopTips = false, isTipsHarvestComplete = false, isTipsNextLevelComplete = false,
         isHaveRevokeTips = false, isHaveAdd5Tips = false;
    // 0 card sweeper, 1 wild fall, 2 card slot, 3 the second card-slot tip
    eng::List<bool> isHaveDaoJuTips{false, false, false, false};
    bool isMulti_FuncPanelTips = false;
    // A version code such as 21100, with 0 meaning that none has been recorded.
    int showUpdateContentPanelVersion = 0;
    bool isTipsHarvestSpeedUpComplete = false, isTipsUpgradeBar = false, isTipsDoubleMoneyComplete = false;
    // A number, not a flag like its neighbours; a new game starts at stage 0.
    int isPassTips = 0;  // stage of the pass tutorial
    bool isFerTileFieldTips = false, isFerTileFieldChallengeTips = false, isFerTileFieldStarTips = false,
         isBarnTips = false;
    // Saved under names without the m_ prefix, for example IsRopeCardTips. InitTaskData does not
    // seed these keys, so until a setter has run the load falls back to false.
    bool m_IsAlbumOpenedTips = false, m_IsEntranceAlbumTips = false, m_IsBallCardInTips = false,
         m_IsBallCardStartTips = false, m_IsBallCardGameTips = false, m_IsReflectionCardTips = false,
         m_IsRopeCardTips = false, m_IsDoublePointCardGameTips = false, m_IsRewardLevelTips = false;

    bool IsFlopTips() const { return isFlopTips; }
    void IsFlopTips(bool v) { Store(isFlopTips, v, "isFlopTips"); }
    bool IsTipsHarvestComplete() const { return isTipsHarvestComplete; }
    void IsTipsHarvestComplete(bool v) { Store(isTipsHarvestComplete, v, "isTipsHarvestComplete"); }
    bool IsTipsNextLevelComplete() const { return isTipsNextLevelComplete; }
    void IsTipsNextLevelComplete(bool v) { Store(isTipsNextLevelComplete, v, "isTipsNextLevelComplete"); }
    bool IsHaveRevokeTips() const { return isHaveRevokeTips; }
    void IsHaveRevokeTips(bool v) { Store(isHaveRevokeTips, v, "isHaveRevokeTips"); }
    bool IsHaveAdd5Tips() const { return isHaveAdd5Tips; }
    void IsHaveAdd5Tips(bool v) { Store(isHaveAdd5Tips, v, "isHaveAdd5Tips"); }
    // Returns the live list, not a copy, so a reference kept by the caller shows later changes.
    const eng::List<bool>& IsHaveDaoJuTips() const { return isHaveDaoJuTips; }
    // Replaces the whole list. To mark one tip, copy the list, set its entry and pass the copy, or
    // edit the member and call SaveIsHaveDaoJuTips. Keep the four entries in order, since
    // CheckIsHaveDaoJuTips finds tips 0 to 2 by position.
    void IsHaveDaoJuTips(const eng::List<bool>& v) { Store(isHaveDaoJuTips, v, "isHaveDaoJuTips"); }
    bool IsMulti_FuncPanelTips() const { return isMulti_FuncPanelTips; }
    void IsMulti_FuncPanelTips(bool v) { Store(isMulti_FuncPanelTips, v, "isMulti_FuncPanelTips"); }
    int ShowUpdateContentPanelVersion() const { return showUpdateContentPanelVersion; }
    void ShowUpdateContentPanelVersion(int v) { Store(showUpdateContentPanelVersion, v, "showUpdateContentPanelVersion"); }
    bool IsTipsHarvestSpeedUpComplete() const { return isTipsHarvestSpeedUpComplete; }
    void IsTipsHarvestSpeedUpComplete(bool v) { Store(isTipsHarvestSpeedUpComplete, v, "isTipsHarvestSpeedUpComplete"); }
    bool IsTipsUpgradeBar() const { return isTipsUpgradeBar; }
    void IsTipsUpgradeBar(bool v) { Store(isTipsUpgradeBar, v, "isTipsUpgradeBar"); }
    bool IsTipsDoubleMoneyComplete() const { return isTipsDoubleMoneyComplete; }
    void IsTipsDoubleMoneyComplete(bool v) { Store(isTipsDoubleMoneyComplete, v, "isTipsDoubleMoneyComplete"); }
    int IsPassTips() const { return isPassTips; }
    void IsPassTips(int v) { Store(isPassTips, v, "isPassTips"); }
    bool IsFerTileFieldTips() const { return isFerTileFieldTips; }
    void IsFerTileFieldTips(bool v) { Store(isFerTileFieldTips, v, "isFerTileFieldTips"); }
    bool IsFerTileFieldChallengeTips() const { return isFerTileFieldChallengeTips; }
    void IsFerTileFieldChallengeTips(bool v) { Store(isFerTileFieldChallengeTips, v, "isFerTileFieldChallengeTips"); }
    bool IsFerTileFieldStarTips() const { return isFerTileFieldStarTips; }
    void IsFerTileFieldStarTips(bool v) { Store(isFerTileFieldStarTips, v, "isFerTileFieldStarTips"); }
    bool IsBarnTips() const { return isBarnTips; }
    void IsBarnTips(bool v) { Store(isBarnTips, v, "isBarnTips"); }
    bool IsAlbumOpenedTips() const { return m_IsAlbumOpenedTips; }
    void IsAlbumOpenedTips(bool v) { Store(m_IsAlbumOpenedTips, v, "IsAlbumOpenedTips"); }
    bool IsEntranceAlbumTips() const { return m_IsEntranceAlbumTips; }
    void IsEntranceAlbumTips(bool v) { Store(m_IsEntranceAlbumTips, v, "IsEntranceAlbumTips"); }
    bool IsBallCardInTips() const { return m_IsBallCardInTips; }
    void IsBallCardInTips(bool v) { Store(m_IsBallCardInTips, v, "IsBallCardInTips"); }
    bool IsBallCardStartTips() const { return m_IsBallCardStartTips; }
    void IsBallCardStartTips(bool v) { Store(m_IsBallCardStartTips, v, "IsBallCardStartTips"); }
    bool IsBallCardGameTips() const { return m_IsBallCardGameTips; }
    void IsBallCardGameTips(bool v) { Store(m_IsBallCardGameTips, v, "IsBallCardGameTips"); }
    bool IsReflectionCardTips() const { return m_IsReflectionCardTips; }
    void IsReflectionCardTips(bool v) { Store(m_IsReflectionCardTips, v, "IsReflectionCardTips"); }
    bool IsRopeCardTips() const { return m_IsRopeCardTips; }
    void IsRopeCardTips(bool v) { Store(m_IsRopeCardTips, v, "IsRopeCardTips"); }
    bool IsDoublePointCardGameTips() const { return m_IsDoublePointCardGameTips; }
    void IsDoublePointCardGameTips(bool v) { Store(m_IsDoublePointCardGameTips, v, "IsDoublePointCardGameTips"); }
    bool IsRewardLevelTips() const { return m_IsRewardLevelTips; }
    void IsRewardLevelTips(bool v) { Store(m_IsRewardLevelTips, v, "IsRewardLevelTips"); }

    // --- Start screens, language and service times ---
    bool isWelcome = false, isWait = false;
    // Stays 0 until ChooseFirstLanguage or the file supplies an index. The device is consulted
    // only when the key is absent, so a language saved earlier is kept at the next start.
    int currentLanguageIndex = 0;
    // These two have setters but no getters, so readers use the members directly. When the file
    // has no value, the load gives them the day before today.
    eng::DateTime tenjinConnectTime, last_get_deep_link_time;
    int total_get_deep_link = 0;

    bool IsWelcome() const { return isWelcome; }
    void IsWelcome(bool v) { Store(isWelcome, v, "isWelcome"); }
    bool IsWait() const { return isWait; }
    void IsWait(bool v) { Store(isWait, v, "isWait"); }
    int CurrentLanguageIndex() const { return currentLanguageIndex; }
    void CurrentLanguageIndex(int v) { Store(currentLanguageIndex, v, "currentLanguageIndex"); }
    int Total_get_deep_link() const { return total_get_deep_link; }
    void Total_get_deep_link(int v) { Store(total_get_deep_link, v, "total_get_deep_link"); }
    void SetTenjinConnectTime(eng::DateTime time) { Store(tenjinConnectTime, time, "tenjinConnectTime"); }
    void Setlast_get_deep_link_time(eng::DateTime time) { Store(last_get_deep_link_time, time, "last_get_deep_link_time"); }

    // --- Init, load and save (driven by the hub) ---
    void InitTaskData();
    // Seeds the pass tutorial's stage alone. InitTaskData calls it as well, and a second call
    // changes nothing because a key already present is kept.
    void PassDataInit();
    // Overwrites the members with the file's values, so changes not yet saved are lost,
    // secondCount among them.
    void TaskDataLoad();
    void LoadCropData();
    void LoadFirPurData();
    void LoadShareData();
    void LoadSignInData();
    void LoadWatchVideoCount();
    // Writes as well as reads: the booster tips are saved on each call, and the update-content
    // version when the new-player test passes.
    void LoadTipsData();
    void LoadWelcome();
    void LoadWait();
    void LoadLanguageIndex();
    void DiscountDataLoad();
    void FreeTimeDataLoad();
    // Passes no fallback, like the sign-in, watch-video, discount, crop-master, pass and FF
    // loaders, so its keys must have been seeded in the current file first.
    void DoubleMoneyDataLoad();
    void LoadCropMasterData();
    void PassDataLoad();
    void LoadFFData();
    // The bulk save's hook.
    void SaveTaskDate();
    // Writes secondCount alone; the other farm values are saved by their own setters.
    void SaveCropData();
    void SaveDayCompList();
    void LoadDayCompList();
    void SaveIsHaveDaoJuTips();
    // Marks the booster tips of levels already passed.
    void CheckIsHaveDaoJuTips();
    // Back to the values a new file starts from, before the init step runs on one.
    void ResetFields();

    // Seconds left of the come-back free period: 0 or more while it runs
    // (0 in its last second), -1 when there is none.
    int IsFree() const;

    // Has to run before the first GetInstance call if the scene's gift list is to be used.
    // Otherwise GetInstance builds a bare object with an empty list, and the scene's object is
    // then destroyed as the duplicate.
    void Awake() override;
    void OnDestroy() override;

private:
    // Stores the device's language choice (first run).
    void ChooseFirstLanguage();
    // LoadTipsData compares this for equality with 21100, so a later version does not pass its
    // test.
    static int InstalledVersionCode();

    // Shared body of the saving setters. T is deduced from both the member and the value, so the
    // two must have exactly the same type. It saves on each call, even when the value has not
    // changed, which makes setters a poor fit for per-frame updates.
    template <class T>
    void Store(T& field, const T& value, const char* key) {
        // The save below reads the member, so the assignment comes first; in the other order the
        // file would receive the old value.
        field = value;
        DataFile::Save(key, field);
    }
    // Without this copy, ResetFields could only pass on the list loaded from the previous game's
    // file.
    eng::List<int> sceneGiftLevelIndexList;  // the list the scene provides
    // Empty until Awake or GetInstance registers an object, and empty again once that object is
    // destroyed, after which GetInstance would build a new one.
    static eng::Ref<TaskDate> instance;
};

}  // namespace game

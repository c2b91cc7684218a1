#pragma once
// A test world for the coin offers: the main scene's UI from the built-in
// templates, the in-level HUD's coin icon, an ad controller whose video
// availability the test sets, the scripted store hooked to the dispatcher,
// and the offers' shared static state reset.
#include <string>

#include "../ui/UiWorld.h"
#include "engine/content/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/Store.h"
#include "game/core/Ctrl.h"
#include "engine/time/Clock.h"
#include "game/core/Timer.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/FirebaseInit.h"
#include "game/shop/ADManager.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/IAPLearn.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/PlayPanel.h"

namespace shoptest {

struct ShopWorld {
    uitest::UiWorld w;
    eng::Ref<game::ADManager> ads;

    ShopWorld() {
        using namespace game;
        EventQueue::Clear();
        FirstPurPanel::isHaveShow = false;
        FirstPurPanel::isFristTimeInFirPurPanel = true;
        FirstPurPanel::timer = 0;
        FirstPurPanel::time = "59:59";
        FirstPurPanel::toMapTimes = 0;
        FirstPurPanel::firPurFrom = FirPurFrom::None;
        PurchasePanel::from = 0;
        PurchasePanel::isShowing = false;
        Timer::fiftyEightySaleTimer = 0;
        OpenLevels(30);
        FirebaseInit::IsOK(true);  // analytics events go out at once
        // The player records outlive a world: start each one from saved zeros.
        PlayerInfo* p = PlayerInfo::GetInstance();
        p->Money(0);
        p->RevokeCount(0);
        p->WildCardCount(0);
        p->FreePlayCount(0);
        p->Add5Count(0);
        p->CardSweeperCount(0);
        p->WildFallCount(0);
        p->CardSlotCount(0);
        p->IsHaveBuySth(false);
        p->IOSCA22300(false);
        p->Google_CA_GB_22600(false);
        Date::GetInstance()->IsFirstPurChase(false);
        Date::GetInstance()->Login(0);
        TaskDate* task = TaskDate::GetInstance();
        task->WatchVideoCount(0);
        task->IsFiftyEightySale(false);
        task->IsFiftyEightySaleStart(false);
        task->FiftyEightySaleStarCount(0);
        task->IsFirstPurPanelHaveShow(false);
        task->IsFristTimeInFriPurPanel(true);
        task->IsFourteenShowFirPur(false);
        task->FirstPurOpenTimes(0);
        task->FirstPurStartTime(eng::DateTime::MinValue);
        auto hudCoins = eng::GameObject::Create<eng::RectTransform>("hudCoins", eng::GameObject::FindWithTag("View"));
        hudCoins->GetTransform()->SetLocalPosition({-800, 480, 0});
        ui()->playPanel = PlayPanel::GetInstance();
        ui()->playPanel->moneyImage = hudCoins;
        auto mapCoins = eng::GameObject::Create<eng::RectTransform>("mapCoins", eng::GameObject::FindWithTag("View"));
        mapCoins->GetTransform()->SetLocalPosition({-700, 480, 0});
        w.hub->moneyImage = mapCoins;
        ads = eng::GameObject::Create("ADManager")->AddComponent<ADManager>();
        Ctrl::GetInstance()->adManager = ads;
        MyGameManager::GetInstance()->gameState = GameState::Selecting;
        IAPLearn::InitStore();
        w.world.Step();
        SetVideo(false);
    }

    // The player left the app an hour ago, on the same day.
    static void LeftToday() {
        game::Date* date = game::Date::GetInstance();
        date->leaveGameTime = eng::Clock::Now() - eng::TimeSpan::FromHours(1);
        date->leaveGameSecondCount = 86399;
    }

#if defined(QB_BUILD_DIR)
    // The built-in bundle the hub's title backgrounds come from (tests only:
    // the benchmarks that share this world have no build folder).
    static const eng::Ref<eng::AssetBundle>& LocalAssets() {
        auto& local = game::LoadAssetBundle::GetInstance()->localAssets;
        if (!local) local = eng::AssetBundle::LoadFromFile(std::string(QB_BUILD_DIR) + "/content/streaming/localasset.ab");
        return local;
    }
#endif

    static void OpenLevels(int open) {
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < 200; ++i) marks.Add(i < open ? 0 : -1);
    }

    eng::Ref<game::MyUIManager> ui() { return w.ui; }
    void SetVideo(bool loaded) { ads->thereIsNoAds = !loaded; }
    game::PurchasePanel* Shop() { return game::PurchasePanel::GetInstance(); }
    game::PlayerInfo* Player() { return game::PlayerInfo::GetInstance(); }
    // What the save file holds (as a reload reads it).
    static int Saved(const std::string& key) { return game::DataFile::Load<int>(key, 0); }
    eng::sdk::Store& Store() { return w.world.Sdk().Store(); }
};

}  // namespace shoptest

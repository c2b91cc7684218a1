#pragma once
// A headless scene for the ad controller: the hub with its event system and
// game manager, the HUD, and the ad controller started on the configured
// client. Helpers read what the ad library and the analytics saw.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Social.h"
#include "engine/test/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Ctrl.h"
#include "game/core/data/LevelDate.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/FBEvent.h"
#include "game/services/FirebaseInit.h"
#include "game/shop/ADManager.h"
#include "game/ui/PlayPanel.h"

namespace game::testing {

inline eng::test::WorldConfig AdsMode(const std::string& mode) {
    eng::test::WorldConfig c;
    c.settings["ads.mode"] = mode;
    return c;
}

// The objects of the main scene the ad controller works with.
inline ADManager* BuildAdScene() {
    // The analytics and the social library are up, so the ad events go out at once.
    FirebaseInit::IsOK(true);
    eng::sdk::Social::Get().Init(nullptr);
    eng::GameObject::Create("FBEvent")->AddComponent<FBEvent>();
    auto* hub = Ctrl::GetInstance();
    hub->eventSystem = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    hub->MyGameManager = eng::GameObject::Create("MyGameManager")->AddComponent<MyGameManager>();
    auto* hud = PlayPanel::GetInstance();
    hud->add3Btn = eng::GameObject::Create("add3Btn");
    hud->add3Btn->SetActive(false);
    auto ads = eng::GameObject::Create("ADManager")->AddComponent<ADManager>();
    hub->adManager = ads;
    return ads.Get();
}

// levelStarMark with `open` entries at 0 and the rest locked.
inline void OpenLevels(int open, int count = 40) {
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    marks.Clear();
    for (int i = 0; i < count; ++i) marks.Add(i < open ? 0 : -1);
}

inline std::vector<std::string> EventNames() {
    std::vector<std::string> out;
    for (auto& e : eng::sdk::Analytics::Get().Events()) out.push_back(e.name);
    return out;
}

inline std::string Param(const eng::sdk::AnalyticsEvent& e, const std::string& name) {
    for (auto& [k, v] : e.params)
        if (k == name) return v;
    return "";
}

// Library callbacks of one ad kind, by method name, in order.
inline std::vector<std::string> AdCallbacks(eng::sdk::AdKind kind) {
    std::vector<std::string> out;
    for (auto& c : eng::sdk::AdMediation::Get().Callbacks())
        if (c.ad == eng::sdk::AdKindName(kind)) out.push_back(c.method);
    return out;
}

inline double CallbackTime(eng::sdk::AdKind kind, const std::string& method, int nth = 0) {
    for (auto& c : eng::sdk::AdMediation::Get().Callbacks())
        if (c.ad == eng::sdk::AdKindName(kind) && c.method == method && nth-- == 0) return c.gameTime;
    return -1;
}

inline size_t ErrorLines(eng::test::World& world) {
    size_t n = 0;
    for (auto& l : world.Logs()) n += l.level == eng::LogLevel::Error;
    return n;
}

}  // namespace game::testing

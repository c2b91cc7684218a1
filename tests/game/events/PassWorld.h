#pragma once
// The player-data hub over real save files, the main scene's UI, and a level
// progress with the pass reached (level 76 open); the mission manager is made
// as the main scene makes it, so its first frame opens the pass.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "game/core/data/DataFile.h"
#include "game/events/Mission.h"
#include "game/events/MissionManager.h"
#include "game/events/MissionPanel.h"
#include "game/events/PassPanel.h"
#include "game/events/PassTemplates.h"
#include "tests/game/core/data/HubWorld.h"
#include "tests/game/ui/UiWorld.h"

namespace passtest {

using game::MissionManager;
using game::MissionsType;

inline hubtest::HubOptions At(eng::DateTime now) {
    hubtest::HubOptions o;
    o.world.now = now;
    return o;
}

using MissionMap = eng::Dictionary<int, int>;
inline MissionMap SavedMap(const std::string& key) { return game::DataFile::Load<MissionMap>(key); }

struct PassWorld {
    hubtest::HubWorld hub;
    eng::test::World& world = hub.world;
    uitest::UiParts ui;

    explicit PassWorld(eng::DateTime now, bool reached = true) : hub(At(now)) {
        hub.Start();
        ui = uitest::BuildUi();
        if (reached) Reach();
    }

    // Level 76 open.
    void Reach() {
        auto& marks = hub.Levels()->levelStarMark;
        for (int i = 0; i <= 75 && i < marks.Count(); ++i) marks[i] = i < 75 ? 3 : 0;
    }

    // The manager as the main scene makes it; its first frame opens the pass.
    MissionManager* Make() {
        auto go = eng::GameObject::Create("MissionManager");
        go->AddComponent<MissionManager>()->passAtlas = eng::Ref<eng::SpriteAtlas>(game::PassTemplates::PassAtlas());
        world.Step();
        return MissionManager::GetInstance();
    }

    game::MissionPanel* Missions() { return ui.ui->GetPanel<game::MissionPanel>().Get(); }
    game::PlayerInfo* Player() { return hub.Player(); }

    static int Slot(int code) { return code < 11 ? -1 : (code - 11) / 4; }
    // Weekly codes of each slot.
    static std::array<int, 3> PerSlot(const eng::Dictionary<int, int>& weekly) {
        std::array<int, 3> n{};
        for (const auto& [code, p] : weekly)
            if (Slot(code) >= 0) ++n[static_cast<size_t>(Slot(code))];
        return n;
    }
    static std::set<int> Codes(const eng::Dictionary<int, int>& map) {
        std::set<int> s;
        for (const auto& [code, p] : map) s.insert(code);
        return s;
    }
    // The row of a code among the panel's rows, or null.
    game::Mission* Row(MissionsType type) {
        auto* panel = Missions();
        for (auto* list : {&panel->dailyMissionItems, &panel->weeklyMissionItems})
            for (auto& r : *list)
                if (r && r->GetGameObject()->ActiveSelf() && r->missionsType == type) return r.Get();
        return nullptr;
    }
};

}  // namespace passtest

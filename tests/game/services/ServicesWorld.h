#pragma once
// A world with the player-data hub over real save files and the map hub's
// panel manager, for the platform services' tests.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/Analytics.h"
#include "engine/test/World.h"
#include "engine/ui/RectTransform.h"
#include "game/play/flow/LevelManager.h"
#include "game/services/FirebaseInit.h"
#include "tests/game/core/data/HubWorld.h"

namespace servicestest {

class ServicesWorld : public hubtest::HubWorld {
public:
    explicit ServicesWorld(hubtest::HubOptions options = {}, bool start = true) : HubWorld(std::move(options)) {
        if (start) StartAll();
    }

    // The hub and its records, then the panel manager with the map hub.
    void StartAll() {
        Start();
        auto view = eng::GameObject::Create<eng::RectTransform>("View");
        auto ui = view->AddComponent<game::MyUIManager>();
        ui->mainPanel = eng::GameObject::Create<eng::RectTransform>("MainPanel", view)->AddComponent<game::MainPanel>();
    }

    game::MainPanel& Map() { return *game::MyUIManager::GetInstance()->mainPanel; }
    // Inside level n with the map hub no longer shown.
    void InLevel(int n) {
        game::LevelManager::getinstance()->currentLevel = n;
        Map().isActiving = false;
    }

    eng::sdk::Analytics& Analytics() { return world.Sdk().Analytics(); }
    std::vector<eng::sdk::AnalyticsEvent> Events(const std::string& name) { return Analytics().EventsNamed(name); }
    std::vector<std::string> EventNames() {
        std::vector<std::string> out;
        for (auto& e : Analytics().Events()) out.push_back(e.name);
        return out;
    }
    int LogsContaining(const std::string& text) {
        int n = 0;
        for (auto& line : world.Logs())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }
};

using Params = std::vector<std::pair<std::string, std::string>>;

}  // namespace servicestest

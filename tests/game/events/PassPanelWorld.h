/*
 * Sets a test up in two steps: the constructor loads reward tables and texts before calling
 * Make(), and Open() then shows the pass for given points. State such as rewards already collected
 * is set on the player between the two. The tables go into a shared resource cache that outlives a
 * single world.
 */
#pragma once
// The pass world with the shipped reward tables and the localization, and
// the pass panel opened at a number of points.
#include "PassWorld.h"
#include "engine/app/Resources.h"
#include "engine/content/Assets.h"
#include "engine/io/File.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MyUIManager.h"

namespace passtest {

// Names already cached are skipped, so building several worlds in one test does not read the files
// again.
inline void KeepPassTables() {
    for (const char* name : {"missionAwardFreeConfig2", "missionAwardFreeConfig3", "missionAwardGoldConfig2",
                             "missionAwardGoldConfig3", "missionAwardGoldConfig4"})
        if (!eng::Resources::Cached("text", name))
            eng::Resources::Keep("text", name,
                                 std::make_unique<eng::TextAsset>(eng::fs::ReadAllText(
                                     std::string(QB_SOURCE_DIR) + "/content/tables/pass/" + name + ".json")));
}

inline std::string L(const std::string& key) { return game::LocalizationManager::GetInstance()->GetValue(key); }

struct PassPanelWorld : PassWorld {
    explicit PassPanelWorld(eng::DateTime now = eng::DateTime(2025, 3, 20, 10, 0, 0)) : PassWorld(now) {
        KeepPassTables();
        game::LocalizationManager::GetInstance()->Init();
        Make();
        game::EventQueue::Clear();
    }

    // Points and the gold pass set, then the pass opened and shown.
    game::PassPanel* Open(int points, bool gold, bool isEnd = false) {
        Player()->PtsCount(points);
        Player()->IsBuyPass(gold);
        game::PassPanel* pass = game::PassPanel::Get();
        // The panel keeps its own point count beside the player's, so both are set before it is
        // shown.
        pass->PtsCount = points;
        if (isEnd)
            pass->ShowSeasonEndPanel();
        else
            pass->PASS_PANEL_ACTIVE(true, false);
        // This also moves the world's time on by half a second, which counts towards later waits.
        world.RunFor(0.5);
        return pass;
    }
    void Tap(const eng::Ref<eng::Button>& b) { world.Tap(b->GetGameObject()->Path()); }
    void Tap(const eng::Ref<eng::GameObject>& go) { world.Tap(go->Path()); }
    bool Shown(int id) { return ui.ui->panelActive[static_cast<size_t>(id)]; }
};

}  // namespace passtest

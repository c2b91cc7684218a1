/*
 * Picks the biggest level file as benchmark input and sets up a world in which the play screen is
 * ready to run. The constructor creates the controllers, hub, camera and screen, then fills in the
 * level progress, and steps the world last, so that first-frame work is done before a benchmark
 * starts timing.
 */
#pragma once
// The play screen with its controllers, a camera and levels 1 to 10 (1 to 5
// open, none won), one frame stepped: the scene the play benchmarks run on.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/test/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Ctrl.h"
#include "game/core/data/LevelDate.h"
#include "game/play/board/Model.h"
#include "game/ui/PlayScreen.h"
#include "tests/game/play/PlayControllers.h"

namespace benchplay {

// The largest level file (by size) under `levels`, as text.
inline std::string LargestLevel(const std::filesystem::path& levels) {
    // Only a strictly larger file replaces the best, so empty files are never chosen. With no
    // match the path stays empty, the stream does not open and the result is an empty string.
    std::filesystem::path best;
    std::uintmax_t size = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(levels))
        if (e.is_regular_file() && e.path().filename().string().rfind("Level", 0) == 0 && e.file_size() > size)
            size = e.file_size(), best = e.path();
    std::ifstream in(best, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PlayScene {
    // Declared first, so it exists before the constructor creates objects and is destroyed after
    // the other members.
    eng::test::World world;
    playtest::PlayControllers c;
    game::Model* model = nullptr;

    PlayScene() {
        auto root = eng::GameObject::Create("Play");
        c = playtest::AddPlayControllers(root);
        model = root->AddComponent<game::Model>().Get();
        auto hub = eng::GameObject::Create("Ctrl")->AddComponent<game::Ctrl>(false);
        hub->eventSystem = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        auto camera = eng::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->AddComponent<eng::Camera>()->orthographicSize = 5.4f;
        eng::GameObject::Create("PlayScreen")->AddComponent<game::PlayScreen>();
        game::LevelDate::LEVEL_COUNT = 10;
        auto* progress = game::LevelDate::GetInstance();
        // Clearing first leaves exactly ten marks, matching LEVEL_COUNT: 0 for the five open
        // levels, -1 for the rest.
        progress->levelStarMark.Clear();
        for (int i = 0; i < 10; ++i) progress->levelStarMark.Add(i < 5 ? 0 : -1);
        world.Step();
    }
};

}  // namespace benchplay

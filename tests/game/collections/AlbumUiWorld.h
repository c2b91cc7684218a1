#pragma once
// The album world with the main scene's UI: the canvas and panel manager, the
// map hub with its album button, the top canvas and the event system, and
// English texts for the keys the album views show.
#include "engine/ui/RectTransform.h"
#include "game/collections/AlbumPackOpenPanel.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/EventQueue.h"
#include "tests/game/collections/AlbumWorld.h"
#include "tests/game/ui/UiWorld.h"

namespace albumtest {

struct AlbumUi {
    AlbumWorld album;
    uitest::UiParts ui;
    eng::Ref<eng::GameObject> albumButton;

    explicit AlbumUi(AlbumOptions o = {}) : album(std::move(o)) {}

    template <class Seed>
    void Start(Seed seed) {
        album.Start(seed);
        ui = uitest::BuildUi();
        albumButton = eng::GameObject::Create<eng::RectTransform>("albumButton", ui.hub->GetGameObject());
        dynamic_cast<eng::RectTransform*>(albumButton->GetTransform())->SetAnchoredPosition({-800, 420});
        ui.hub->albumRect = albumButton;
        auto& dic = game::LocalizationManager::GetInstance()->dic;
        dic.Set("完成", "Completed");
        dic.Set("F1", "Rake");
        game::EventQueue::Clear();
        Step();
    }
    void Start() {
        Start([] {});
    }

    eng::test::World& World() { return album.hub.world; }
    void Step(int frames = 1) { World().StepFrames(frames); }
    void RunFor(double seconds) { World().RunFor(seconds); }
    game::AlbumCtrl* Ctrl() { return album.Ctrl(); }
    eng::Ref<game::AlbumPackOpenPanel> Panel() { return ui.ui->GetPanel<game::AlbumPackOpenPanel>(); }
};

}  // namespace albumtest

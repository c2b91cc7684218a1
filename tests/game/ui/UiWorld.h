/*
 * Puts together a small main-scene UI in a simulated world and lets tests drive it and read back
 * what happened. BuildUi creates its objects in the world that is current, so a world must exist
 * before it runs; UiWorld sees to that by holding its World as a member and calling BuildUi from
 * the constructor body. The refs then pass from UiParts into UiWorld's own members. Tests act
 * through these refs and check the tap counter, the recorded sounds, the dim image and the log
 * lines.
 */
#pragma once
// A test world with the main scene's UI: the canvas tagged "View" holding the
// panel manager, the map hub with one button, the dim layer's helper image,
// the top canvas, the event system and the language manager. Panels come
// from the built-in templates.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/test/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/data/LevelDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/play/flow/LevelManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIBase.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/TopCanvas.h"

namespace uitest {

// Anchors at the parent's two opposite corners with zero offsets make the rect follow the parent's
// size, whatever that is.
inline eng::Ref<eng::GameObject> FullScreen(const std::string& name, eng::ParentArg parent) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    auto* rect = dynamic_cast<eng::RectTransform*>(go->GetTransform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return go;
}

// levelStarMark with `open` entries at 0 and the rest of `count` locked.
inline void OpenLevels(int open, int count) {
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    // The marks live in a singleton, so entries an earlier test left there must go first.
    // OpenLevels(2, 4) then leaves 0, 0, -1, -1.
    marks.Clear();
    for (int i = 0; i < count; ++i) marks.Add(i < open ? 0 : -1);
}

// The main scene's UI in the current world; the hub has one button.
struct UiParts {
    eng::Ref<game::MyUIManager> ui;
    eng::Ref<game::MainPanel> hub;
    eng::Ref<eng::Button> hubButton;
};

inline UiParts BuildUi() {
    UiParts p;
    // A static value outlives the world, so it is reset before a panel can read what the last test
    // left.
    game::MyUIBase::aspectP = -1;
    eng::GameObject::Create("LocalizationManager")->AddComponent<game::LocalizationManager>();
    auto view = eng::GameObject::Create<eng::RectTransform>("View");
    view->SetTag("View");
    view->AddComponent<eng::Canvas>();
    view->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = 1;
    view->AddComponent<eng::GraphicRaycaster>();
    p.ui = view->AddComponent<game::MyUIManager>();
    p.ui->canvas = view->GetTransform();
    auto hubGo = FullScreen("MainPanel", view);
    p.hub = hubGo->AddComponent<game::MainPanel>();
    p.ui->mainPanel = p.hub;
    auto scroll = eng::GameObject::Create<eng::RectTransform>("map", hubGo);
    p.hub->panelSR = scroll->AddComponent<eng::ScrollRect>();
    auto buttonGo = eng::GameObject::Create<eng::RectTransform>("hubButton", hubGo);
    dynamic_cast<eng::RectTransform*>(buttonGo->GetTransform())->SetSizeDelta({200, 100});
    auto image = buttonGo->AddComponent<eng::Image>();
    image->color = {0.9f, 0.7f, 0.2f, 1};
    p.hubButton = buttonGo->AddComponent<eng::Button>();
    p.hubButton->targetGraphic = image;
    // MaskImage() finds this object by its exact name under the canvas, so the two strings must
    // change together.
    auto mask = FullScreen("maskImage(assist)", view);
    mask->AddComponent<eng::Image>()->color = eng::Color::Clear();
    mask->SetActive(false);
    game::TopCanvas::Create();
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    return p;
}

struct UiWorld {
    // Declared first, so it is built before the refs below and destroyed after them.
    eng::test::World world;
    eng::Ref<game::MyUIManager> ui;
    eng::Ref<game::MainPanel> hub;
    eng::Ref<eng::Button> hubButton;
    int hubTaps = 0;

    explicit UiWorld(eng::test::WorldConfig config = {}) : world(config) {
        UiParts p = BuildUi();
        ui = p.ui;
        hub = p.hub;
        hubButton = p.hubButton;
        // The handler holds this object's address, so a UiWorld must stay where it was built and
        // not be copied.
        hubButton->onClick.Add([this] { ++hubTaps; });
        world.Step();
    }
    // The destructor body runs before the members go, so the templates are cleared while the world
    // still exists.
    ~UiWorld() { eng::Templates::Clear(); }

    // The panel sounds played so far: "open" or "close", in order.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& e : world.Audio().Events()) {
            if (e.op != "PoolPlay") continue;
            if (e.clip == "Audio/101.mp3") out.push_back("open");
            if (e.clip == "Audio/100.mp3") out.push_back("close");
        }
        return out;
    }

    eng::Ref<eng::GameObject> MaskImage() {
        return eng::Ref<eng::GameObject>(
            eng::GameObject::FindWithTag("View")->GetTransform()->Find("maskImage(assist)")->GetGameObject());
    }

    bool HasLog(const std::string& text) const {
        for (const auto& line : world.Logs())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace uitest

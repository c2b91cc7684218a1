/*
 * Builds the two small start-up scenes in code and registers them, with the main scene's builder,
 * under the names the header gives. Registering only hands the app the build functions; the
 * objects are made when a builder runs. The first scene holds nothing but its OnProgress object,
 * while the second wires a progress bar and a localized text to the AsyncLoadScene component.
 */
#include "game/core/GameScenes.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AsyncLoadScene.h"
#include "game/core/MainScene.h"
#include "game/core/OnProgress.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizationText.h"

namespace game::GameScenes {

namespace {

using eng::GameObject;
using eng::RectTransform;
using eng::Vector2;

// Both anchors sit at the parent's centre, so the position is an offset from there and the size
// does not follow the parent's.
eng::Ref<GameObject> Rect(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size) {
    auto go = GameObject::Create<RectTransform>(name, parent);
    auto* rect = dynamic_cast<RectTransform*>(go->GetTransform());
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return go;
}

void BuildFirst() { GameObject::Create("OnProgress")->AddComponent<OnProgress>(); }

// A camera over the farm's green, the bar in the middle of the canvas and the
// loading text under it. The language manager comes first, so that its
// dictionary is loaded before the text first renders.
void BuildSecond() {
    GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    auto cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->GetTransform()->SetPosition({0, 0, -10});
    cameraGo->AddComponent<eng::Camera>()->backgroundColor = {0.20f, 0.45f, 0.22f, 1};

    auto canvasGo = GameObject::Create<RectTransform>("Canvas");
    canvasGo->AddComponent<eng::Canvas>();
    canvasGo->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = 1;

    // The frame is 12 units larger than the bar each way, 1212 by 62 against 1200 by 50, which
    // leaves a border of 6 on every side. It is created first, as the bar's parent.
    auto frame = Rect("BarFrame", canvasGo, {0, -260}, {1212, 62})->AddComponent<eng::Image>();
    frame->color = {0.22f, 0.13f, 0.05f, 1};
    auto bar = Rect("ProgressBar", frame->GetGameObject(), {}, {1200, 50})->AddComponent<eng::Image>();
    bar->color = {0.98f, 0.78f, 0.18f, 1};
    bar->type = eng::Image::Type::Filled;
    bar->fillMethod = eng::Image::FillMethod::Horizontal;
    bar->fillOrigin = eng::Image::Left;
    // The bar starts empty and fills from the left as its fill amount grows.
    bar->SetFillAmount(0);

    auto loadingGo = Rect("Loading", canvasGo, {0, -330}, {800, 60});
    auto text = loadingGo->AddComponent<eng::Text>();
    text->fontSize = 40;
    text->color = eng::Color::White();
    text->alignment = eng::TextAnchor::MiddleCenter;
    loadingGo->AddComponent<LocalizationText>()->key = "Loading";

    auto loader = GameObject::Create("AsyncLoadScene")->AddComponent<AsyncLoadScene>();
    // The loader gets the bar and the text through these two fields, so both must be built before
    // this point.
    loader->progressBar = bar;
    loader->loading = text;
}

}  // namespace

void Register() {
    auto& app = eng::App::Current();
    app.RegisterScene(first, BuildFirst);
    app.RegisterScene(second, BuildSecond);
    app.RegisterScene(mainScene, MainScene::Build);
    app.sceneLoaded.Add([](const std::string& name) { eng::Log::Info("scene active: " + name); });
}

}  // namespace game::GameScenes

/*
 * Assembles the whole main scene in code and then starts the game flow. Awake runs once from top
 * to bottom: the content loader and configuration come first, then the player data, the view
 * canvas, the hub and the controllers, and finally the top canvas and the camera. Most objects go
 * through Make, which also notes their names, and the resulting components are stored in the hub's
 * references, through which they can reach each other. Later steps dereference what earlier ones
 * stored, so moving a line up can make it read an empty reference.
 */
#include "game/core/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/Ctrl.h"
#include "game/shop/IAPLearn.h"
#include "game/core/GameCamera.h"
#include "game/core/Jsons.h"
#include "game/core/Timer.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/DayManager.h"
#include "game/events/GiftCodePanel.h"
#include "game/events/MissionManager.h"
#include "game/events/PassTemplates.h"
#include "game/farm/BarnTemplates.h"
#include "game/farm/CropManager.h"
#include "game/farm/HarvestTemplates.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/MapWindow.h"
#include "game/play/rules/StreakBonus.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/services/ADTest.h"
#include "game/services/ANAManager.h"
#include "game/services/AudioManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AttributionUtility.h"
#include "game/services/FBCtrl.h"
#include "game/services/FBEvent.h"
#include "game/services/FirebaseInit.h"
#include "game/shop/ADManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/PlayScreen.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/TipsPanel.h"
#include "game/services/Notification.h"
#include "game/services/UpdateChecker.h"
#if QB_DEBUG_TOOLS
#include "game/services/testScript.h"
#endif

namespace game {

// Adding the component is what sets off Awake and with it all the creation below. The scene object
// itself is not entered in created.
void MainScene::Build() { eng::GameObject::Create("MainScene")->AddComponent<MainScene>(); }

// The name is recorded before the component is added, so if waking T makes objects through other
// code, this entry already stands. The scene object owns the component; callers get a plain
// pointer and wrap it in a Ref where they keep it.
template <class T>
T* MainScene::Make(const std::string& name) {
    auto go = eng::GameObject::Create(name);
    created.push_back(name);
    return go->AddComponent<T>().Get();
}

void MainScene::Awake() {
    Make<LoadAssetBundle>("LoadAssetBundle");
    Make<configs>("configs");
    // With the start-up stopped, created holds just "LoadAssetBundle" and "configs": there is no
    // player record, canvas or camera, and GameFlowStart is not reached.
    if (configs::startUpStopped) return;
    Make<PlayerInfo>("PlayerInfo");
    Make<LevelDate>("LevelDate");
    Make<TaskDate>("TaskDate");
    Make<Date>("Date");

    // The panel manager on the canvas tagged "View", with the map hub on it.
    auto view = eng::GameObject::Create<eng::RectTransform>("View");
    view->SetTag("View");
    view->AddComponent<eng::Canvas>();
    view->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = 1;
    view->AddComponent<eng::GraphicRaycaster>();
    auto uiManager = view->AddComponent<MyUIManager>();
    // Objects not made through Make must be entered by hand. The main panel and the mask image are
    // children of the view and are left out of the list.
    created.push_back("View");
    auto mainPanel = eng::GameObject::Create<eng::RectTransform>("MainPanel", view);
    // These references are filled after the manager has been added, so its Awake cannot count on
    // them.
    uiManager->mainPanel = mainPanel->AddComponent<MainPanel>();
    uiManager->canvas = view->GetTransform();
    uiManager->UICanvas = view->GetComponent<eng::Canvas>();
    // The dim layer's helper image: a clear full-screen blocker, off until used.
    auto maskImage = eng::GameObject::Create<eng::RectTransform>("maskImage(assist)", view);
    // GetTransform returns the base type; the cast succeeds because the object was created with a
    // RectTransform.
    auto* maskRect = dynamic_cast<eng::RectTransform*>(maskImage->GetTransform());
    // Anchors at opposite corners with zero offsets make the image follow the size of the view.
    maskRect->SetAnchors({0, 0}, {1, 1});
    maskRect->SetOffsetMin({0, 0});
    maskRect->SetOffsetMax({0, 0});
    maskImage->AddComponent<eng::Image>()->color = eng::Color::Clear();
    maskImage->SetActive(false);

    // The hub comes before the controllers because each of the following lines stores its result
    // in it. A controller's Awake can use the references set above it, but not yet its own.
    auto* hub = Make<Ctrl>("Ctrl");
    hub->json = eng::Ref<Jsons>(Make<Jsons>("Jsons"));
    // Had something called Timer::getinstance before this line, a bare ticker would exist already;
    // this one would take over the registration and both would go on updating.
    hub->timer = eng::Ref<Timer>(Make<Timer>("Timer"));
    hub->MyGameManager = eng::Ref<MyGameManager>(Make<MyGameManager>("MyGameManager"));
    // Follows Jsons, which reads the language dictionaries; asking for the reader before it is
    // registered would create a bare one.
    Make<LocalizationManager>("LocalizationManager");
    hub->levelManager = eng::Ref<LevelManager>(Make<LevelManager>("LevelManager"));
    // The streak bonus hangs on the level manager instead of the hub, so the manager must be
    // stored first.
    hub->levelManager->streakBonus = eng::Ref<StreakBonus>(Make<StreakBonus>("StreakBonus"));
    hub->model = eng::Ref<Model>(Make<Model>("Model"));
    hub->cardCtrl = eng::Ref<CardCtrl>(Make<CardCtrl>("CardCtrl"));
    hub->obstacleCardCtrl = eng::Ref<ObstacleCardCtrl>(Make<ObstacleCardCtrl>("ObstacleCardCtrl"));
    hub->interfaceCtrl = eng::Ref<InterfaceCtrl>(Make<InterfaceCtrl>("InterfaceCtrl"));
    hub->cardAnimCtrl = eng::Ref<CardAnimCtrl>(Make<CardAnimCtrl>("CardAnimCtrl"));
    hub->objAnimCtrl = eng::Ref<ObjAnimCtrl>(Make<ObjAnimCtrl>("ObjAnimCtrl"));
    hub->lockCtrl = eng::Ref<LockCtrl>(Make<LockCtrl>("LockCtrl"));
    // The map window under the hub: scroll view, world and the pool of level buttons.
    MapWindow::Build(*uiManager->mainPanel, *hub->levelManager);
    // The hub's feature buttons, texts and offer pictures over the map.
    uiManager->mainPanel->BuildHud();
    Make<PlayScreen>("PlayScreen");
    // The panel is fetched through its own accessor once the play screen exists; it gets no entry
    // of its own in created.
    uiManager->playPanel = eng::Ref<PlayPanel>(PlayPanel::GetInstance());
    hub->cropManager = eng::Ref<CropManager>(Make<CropManager>("CropManager"));
    // Takes the crop manager by reference, so it has to follow the line that creates it.
    HarvestTemplates::BuildHubButton(*uiManager->mainPanel, *hub->cropManager);
    BarnTemplates::BuildHubLabel(*uiManager->mainPanel);
    // The tutorial overlay above the hub and the popups.
    uiManager->tipsPanel = eng::Ref<TipsPanel>(TipsPanel::Build(view));
    created.push_back("TipsPanel");
    // The crop master: its controller, the map basket and the star log under the map world.
    CropMasterCtrl::Build(Make<CropMasterCtrl>("CropMasterCtrl"), hub->interfaceCtrl->world.Get());
    // Analytics, the device country and the experiment group, then attribution.
    Make<FirebaseInit>("FirebaseInit");
    Make<AnalyticsManager>("AnalyticsManager");
    Make<FBEvent>("FBEvent");
    Make<FBCtrl>("FBCtrl");
    Make<ADTest>("ADTest");
    Make<AttributionUtility>("AttributionUtility");
    hub->adManager = eng::Ref<ADManager>(Make<ADManager>("ADManager"));
    hub->ANAManager = eng::Ref<ANAManager>(Make<ANAManager>("ANAManager"));
    hub->audioManager = eng::Ref<AudioManager>(Make<AudioManager>("AudioManager"));
    hub->eventSystem = eng::Ref<eng::EventSystem>(Make<eng::EventSystem>("EventSystem"));
    Make<AlbumCtrl>("AlbumCtrl");
    // The atlas is handed over after the manager has woken, so its Awake must not depend on it.
    Make<MissionManager>("MissionManager")->passAtlas = eng::Ref<eng::SpriteAtlas>(PassTemplates::PassAtlas());
    Make<DayManager>("DayManager");
    UpdateChecker::Instance();  // persistent: a reloaded scene keeps the first
    hub->notification = eng::Ref<Notification>(Make<Notification>("Notification"));
    // Purchases the store still holds (paid, never granted) are delivered from here on.
    IAPLearn::InitStore();

    // The top canvas: flying effects above every panel, and the input blocker.
    TopCanvas::Create();
    created.push_back("TopCanvas");
#if QB_DEBUG_TOOLS
    // The debug panel over the UI, closed until its key is pressed.
    hub->testScript = eng::Ref<eng::Behaviour>(testScript::Build(*view));
#endif

    auto cameraGo = eng::GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->GetTransform()->SetPosition({0, 0, -10});
    auto camera = cameraGo->AddComponent<eng::Camera>();
    camera->orthographicSize = 5.4f;
    camera->backgroundColor = {0.31f, 0.56f, 0.27f, 1};
    cameraGo->AddComponent<GameCamera>();
    created.push_back("Main Camera");

    // Registered before the flow starts, so the template is in place for whatever the flow opens.
    GiftCodePanel::RegisterTemplate();
    // Must stay last: by now the hub's references, the top canvas and the camera exist for the
    // flow to use.
    hub->MyGameManager->GameFlowStart();
}

}  // namespace game

// The boot through the first scene, the loading scene "second" and
// "mainScene": the loading bar frame by frame, the controllers' creation
// order, and a files directory that cannot be resolved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/android/JavaClass.h"
#include "engine/android/JavaInstance.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/save/SaveFile.h"
#include "engine/test/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/AsyncLoadScene.h"
#include "game/core/Ctrl.h"
#include "game/core/GameCamera.h"
#include "game/core/GameScenes.h"
#include "game/core/MainScene.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/services/LoadTimeTest.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace {

using game::GameScenes::first;
using game::GameScenes::mainScene;
using game::GameScenes::second;

// What the loading scene showed at the end of one frame.
struct BarFrame {
    std::string scene;
    // Stays at -1 in frames without a bar, which is how LoadingFills leaves them out; 0 would look
    // like a real, empty bar.
    float fill = -1;
    bool activationAllowed = false;
};

// Boots the real scenes in a test world and records one BarFrame per frame. The tests then check
// the whole run from that record, after the loading scene is gone.
class Boot : public ::testing::Test {
protected:
    eng::test::World world;
    std::vector<BarFrame> frames;
    int hook = 0;

    void SetUp() override {
        // These paths are static and outlive a test. Cleared here, they show what this boot has
        // set, and the files-directory test can expect them to be empty.
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        // The scenes must be known before a test calls LoadScene with their names.
        game::GameScenes::Register();
        // Read the bar after the routines' end-of-frame step, before the scene switch.
        hook = world.GetApp().AddHook(eng::FrameStep::EndOfFrame, 0, [this] {
            BarFrame f;
            f.scene = eng::SceneManager::ActiveSceneName();
            // Outside the loading scene there is no loader, so the frame is recorded with its
            // default values.
            if (auto* loader = Loader()) {
                f.fill = loader->progressBar ? loader->progressBar->FillAmount() : -1;
                // A loader whose operation has not begun counts as not allowed.
                f.activationAllowed = loader->operation && loader->operation->allowSceneActivation;
            }
            frames.push_back(f);
        });
    }

    // Looks the object up anew on each call, because it goes away with its scene and a stored
    // pointer would dangle. Null means that the loading scene is not up.
    static game::AsyncLoadScene* Loader() {
        auto go = eng::GameObject::Find("AsyncLoadScene");
        return go ? go->GetComponent<game::AsyncLoadScene>().Get() : nullptr;
    }

    // Boots from the first scene until the main scene has started.
    void BootToMainScene() {
        world.GetApp().LoadScene(first);
        // A failed ASSERT leaves this helper but not the test that called it, so the test's own
        // checks still run afterwards.
        ASSERT_TRUE(world.RunUntil([] { return eng::SceneManager::ActiveSceneName() == mainScene; }, 5));
        world.Step();  // the main scene's start phase
    }

    // Keeps the bar's values in frame order, so neighbouring entries are neighbouring frames of
    // the loading scene.
    std::vector<float> LoadingFills() const {
        std::vector<float> out;
        for (auto& f : frames)
            if (f.scene == second && f.fill >= 0) out.push_back(f.fill);
        return out;
    }
};

// The bar adds small float steps many times, so exact comparison would fail. The tolerance is far
// below 0.01, so steps of 0, 0.01 and 0.02 cannot be confused.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

TEST_F(Boot, RunsTheFirstSceneTheLoadingSceneThenTheMainScene) {
    BootToMainScene();

    // The log names each scene as it becomes active, in order.
    std::vector<std::string> active;
    // The prefix is 14 characters long, so substr(14) leaves the scene's name.
    for (auto& line : world.Logs())
        if (line.text.rfind("scene active: ", 0) == 0) active.push_back(line.text.substr(14));
    EXPECT_EQ(active, (std::vector<std::string>{first, second, mainScene}));
    EXPECT_FALSE(eng::Input::MultiTouchEnabled());

    // The loader jumps to 0.9 at once: the bar climbs 0.02 a frame from 0 to 1,
    // and the activation is allowed only in the frame the bar reached 1.
    std::vector<float> fills = LoadingFills();
    // From 0 to 1 in steps of 0.02 takes 50 steps, so fewer recorded frames would mean that the
    // bar jumped.
    ASSERT_GE(fills.size(), 50u);
    EXPECT_EQ(fills.front(), 0.f);
    for (size_t i = 1; i < fills.size(); ++i) {
        const float step = fills[i] - fills[i - 1];
        // A step of 0 is accepted too, for frames in which the bar stands still.
        EXPECT_TRUE(Near(step, 0.f) || Near(step, 0.02f)) << "frame " << i << ": " << fills[i - 1] << " -> " << fills[i];
    }
    // The small slack covers the rounding left after fifty additions of 0.02.
    EXPECT_GE(fills.back(), 1.f - 1e-6f);
    for (auto& f : frames) {
        // Early permission would switch the scene before the bar is full. That permission is given
        // in the end follows from the boot having reached the main scene.
        if (f.scene == second && f.fill >= 0 && f.fill < 1.f - 1e-6f) {
            EXPECT_FALSE(f.activationAllowed) << f.fill;
        }
    }

    const auto& points = game::LoadTimeTest::TimePoints();
    // The names are keys and have to match the code that records them letter by letter, including
    // their spelling.
    for (const char* point : {"StartToLoadMainSence Start", "StartToLoadMainSence Complete", "GetFilesConfig Complete",
                              "SaveData Check Complete"})
        EXPECT_TRUE(points.count(point)) << point;
}

TEST_F(Boot, TheLoadingSceneShowsItsTextAndTouchesNoSaveFile) {
    world.GetApp().LoadScene(first);
    // Ten frames are well short of the 50 steps the bar needs, so the loading scene must still be
    // active.
    world.StepFrames(10);
    ASSERT_EQ(eng::SceneManager::ActiveSceneName(), second);
    auto loading = eng::GameObject::Find("Canvas/Loading");
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->GetComponent<eng::Text>()->text, "Loading...");
    // The save is located only by the main scene: nothing is read or written before it.
    std::error_code ec;
    for (auto& e : std::filesystem::recursive_directory_iterator(world.DataRoot(), ec))
        EXPECT_EQ(e.path().string().find(".sav"), std::string::npos) << e.path();
}

TEST_F(Boot, TheBarClimbsAHundredthAFrameWhileTheLoaderIsBelowNineTenths) {
    // The loader reports 0.05 for its first 20 frames, then 0.9.
    int held = 0;
    // Sets the progress back to 0.05 for 20 frames. Frames without an operation do not count, so
    // the hold begins with the load itself and not with the boot.
    world.GetApp().AddHook(eng::FrameStep::Services, 0, [&held] {
        auto* loader = Loader();
        if (loader && loader->operation && held < 20) {
            loader->operation->SetProgress(0.05f);
            ++held;
        }
    });
    BootToMainScene();
    std::vector<float> fills = LoadingFills();
    // Turns true at the first step of 0.02. From then on a step of 0.01 is a failure, because the
    // bar may not slow down again.
    bool pastSlowPart = false;
    for (size_t i = 1; i < fills.size(); ++i) {
        const float step = fills[i] - fills[i - 1];
        if (Near(step, 0.f)) continue;
        if (Near(step, 0.01f)) {
            EXPECT_FALSE(pastSlowPart) << "a 0.01 step after the bar passed the held progress, frame " << i;
            // The bar moves while it has not passed the loader's 0.05, so it may overshoot by one
            // step of 0.01, to 0.06 at most.
            EXPECT_LE(fills[i], 0.06f + 1e-4f) << "the bar ran past the loader's progress by more than a step";
        } else {
            EXPECT_TRUE(Near(step, 0.02f)) << "frame " << i << ": " << fills[i - 1] << " -> " << fills[i];
            pastSlowPart = true;
        }
    }
    EXPECT_TRUE(pastSlowPart);
    // The first entry is 0 and each frame adds 0.01, so entry 5 is 0.05.
    EXPECT_TRUE(Near(fills[5], 0.05f)) << fills[5];
    EXPECT_GE(fills.back(), 1.f - 1e-6f);
}

TEST_F(Boot, TheMainSceneCreatesItsControllersInTheFixedOrder) {
    // Loads the main scene directly; its controllers must not depend on the loading scene having
    // run.
    world.GetApp().LoadScene(mainScene);
    world.StepFrames(2);
    auto scene = eng::GameObject::Find("MainScene");
    ASSERT_TRUE(scene);
    const auto& created = scene->GetComponent<game::MainScene>()->created;
    const std::vector<std::string> head = {"LoadAssetBundle", "configs", "PlayerInfo", "LevelDate",
                                           "TaskDate",        "Date",    "View",       "Ctrl"};
    // Guards the line below, which takes the first eight entries and would read past the end of a
    // shorter list.
    ASSERT_GE(created.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(created.begin(), created.begin() + static_cast<long>(head.size())), head);
    // For these names only their presence is checked, so their order may change without breaking
    // the test; the eight above are fixed.
    for (const char* later : {"Jsons", "Timer", "MyGameManager", "LocalizationManager", "LevelManager", "CardCtrl",
                              "CropManager", "ADManager", "EventSystem", "Main Camera"})
        EXPECT_NE(std::find(created.begin(), created.end(), later), created.end()) << later;

    // Each step saw what the earlier ones set up.
    EXPECT_EQ(game::configs::dataPath, eng::Application::FilesPath() + "/SaveData.sav");
    EXPECT_EQ(game::configs::backUpPath, eng::Application::PersistentDataPath() + "/BackUps.sav");
    EXPECT_GT(game::configs::cropConfig.cropCount, 1);
    EXPECT_GT(game::configs::filesConfig.scenes_count, 1);
    // The loader is created before configs, yet its list must end up with one entry per scene of
    // the manifest that is read later.
    EXPECT_EQ(game::LoadAssetBundle::GetInstance()->isDownloadSceneResourse.Count(),
              game::configs::filesConfig.scenes_count);
    EXPECT_EQ(game::Date::dataPath, game::configs::dataPath);
    EXPECT_TRUE(eng::SaveFile::FileExists(game::configs::dataPath));
    EXPECT_TRUE(eng::Screen::Autorotate(eng::ScreenOrientation::LandscapeLeft));
    EXPECT_TRUE(eng::Screen::Autorotate(eng::ScreenOrientation::LandscapeRight));
    EXPECT_FALSE(eng::Screen::Autorotate(eng::ScreenOrientation::Portrait));
    EXPECT_FALSE(eng::Screen::Autorotate(eng::ScreenOrientation::PortraitUpsideDown));

    // The hub found the panel manager on the object tagged "View" and holds the controllers.
    auto* hub = game::Ctrl::GetInstance();
    // Compares the pointers: the hub must hold the very component on the tagged object, not
    // another instance.
    EXPECT_EQ(hub->MyUIManager.Get(), eng::GameObject::FindWithTag("View")->GetComponent<game::MyUIManager>().Get());
    EXPECT_TRUE(hub->json && hub->timer && hub->MyGameManager && hub->levelManager && hub->cardCtrl && hub->model);
    // Without an argument Control reports whether input is on; with one it switches the event
    // system, which the next checks follow in both directions.
    EXPECT_TRUE(hub->Control());
    hub->Control(false);
    EXPECT_FALSE(hub->eventSystem->Enabled());
    EXPECT_FALSE(hub->Control());
    hub->Control(true);
    EXPECT_TRUE(hub->Control());
}

TEST_F(Boot, ReloadingTheMainSceneKeepsOneHubAndRedoesTheCreationSteps) {
    world.GetApp().LoadScene(mainScene);
    world.StepFrames(2);
    // An eng::Ref turns empty when its object is destroyed, so the references can be tested after
    // the reload; a raw pointer would dangle.
    eng::Ref<game::Ctrl> firstHub(game::Ctrl::GetInstance());
    eng::Ref<game::configs> firstConfigs = game::configs::_instance;
    // A plain pointer is enough here, because the player record is expected to live on and only
    // its identity is compared.
    auto* player = game::PlayerInfo::GetInstance();
    world.GetApp().LoadScene(mainScene);
    world.StepFrames(2);
    EXPECT_FALSE(firstHub);
    EXPECT_FALSE(firstConfigs);
    // A second tagged object would mean that the old scene's hub was left behind, and a lookup by
    // tag could then find the wrong one.
    EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag("View").size(), 1u);
    // The player record survives the reload; the new scene's copy destroyed itself.
    EXPECT_EQ(game::PlayerInfo::GetInstance(), player);
    EXPECT_TRUE(game::configs::_instance);
}

// Code that asks for the hub too early gets an object with empty members instead of null. Control
// then answers false, as there is no event system, and a second call returns the same hub.
TEST(Hub, GetInstanceBeforeTheMainSceneIsAnEmptyHub) {
    eng::test::World world;
    auto view = eng::GameObject::Create("View");
    view->SetTag("View");
    view->AddComponent<game::MyUIManager>();
    auto* hub = game::Ctrl::GetInstance();
    ASSERT_TRUE(hub);
    EXPECT_FALSE(hub->MyUIManager);
    EXPECT_FALSE(hub->levelManager);
    EXPECT_FALSE(hub->eventSystem);
    EXPECT_FALSE(hub->Control());
    EXPECT_EQ(game::Ctrl::GetInstance(), hub);
}

// ------------------------------------------------------------ the files directory

// A player class whose activity reports the files directory as "".
void RegisterActivityWithoutFilesDir() {
    using namespace eng::android;
    auto file = std::make_shared<JavaInstance>("java.io.File");
    file->Def("getAbsolutePath", {0}, [](const JavaArgs&) -> JavaValue { return std::string(); });
    auto activity = std::make_shared<JavaInstance>("eng.android.PlayerActivity");
    activity->Def("getFilesDir", {0}, [file](const JavaArgs&) -> JavaValue { return JavaObject(file); });
    JavaClassImpl player;
    player.staticFields["currentActivity"] = [activity]() -> JavaValue { return JavaObject(activity); };
    RegisterClass(PlayerClass, std::move(player));
}

// Collects regular files, as relative paths when recursive and as bare names otherwise. A folder
// that does not exist gives an empty set, because the error code keeps the iterator from throwing.
std::set<std::string> FilesUnder(const std::string& dir, bool recursive = true) {
    std::set<std::string> out;
    std::error_code ec;
    if (recursive) {
        for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
            if (e.is_regular_file()) out.insert(std::filesystem::relative(e.path(), dir).string());
    } else {
        for (auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.is_regular_file()) out.insert(e.path().filename().string());
    }
    return out;
}

TEST_F(Boot, AnUnresolvableFilesDirectoryStopsStartUpBeforeTheSaveFileCheck) {
    // Has to come before the scene is loaded, because the path is asked for while the main scene
    // sets itself up.
    RegisterActivityWithoutFilesDir();
    const std::string cwd = std::filesystem::current_path().string();
    // A file written to a relative path would land in the working directory, so its top level is
    // compared before and after the run.
    const auto cwdBefore = FilesUnder(cwd, false);
    world.GetApp().LoadScene(mainScene);
    world.StepFrames(3);

    EXPECT_TRUE(eng::Log::Contains("start-up stops before the save-file check"));
    EXPECT_TRUE(game::configs::startUpStopped);
    EXPECT_TRUE(game::configs::dataPath.empty());
    EXPECT_TRUE(game::configs::filePath.empty());
    const auto& created = eng::GameObject::Find("MainScene")->GetComponent<game::MainScene>()->created;
    // The list ends with configs: the steps after it, which would read or create the save, did not
    // run.
    EXPECT_EQ(created, (std::vector<std::string>{"LoadAssetBundle", "configs"}));
    EXPECT_FALSE(eng::GameObject::Find("Date"));
    // The time point is set by a completed check, so its absence shows that the check did not
    // finish.
    EXPECT_FALSE(game::LoadTimeTest::TimePoints().count("SaveData Check Complete"));

    // No save file anywhere: not in the working directory, not in the data folders.
    EXPECT_EQ(FilesUnder(cwd, false), cwdBefore);
    for (const auto& f : FilesUnder(world.DataRoot()))
        EXPECT_EQ(f.find(".sav"), std::string::npos) << f;
}

// ------------------------------------------------------------ camera width

struct CameraCase {
    const char* screen;
    float size;
    float expected;
};

TEST(GameCameraWidth, NarrowScreensAreWidenedToDevWidth) {
    // The expected values fit a least width of 6.4, with the size as half the height. At 1920x1080
    // a size of 1.6 shows 2 x 1.6 x 1.778 = 5.69, too narrow, and 1.8 gives 6.4. At 2400x1080 the
    // same 1.6 shows 7.11 and stays, as does 5.4 with 19.2.
    for (const CameraCase& c : {CameraCase{"1920x1080", 1.6f, 1.8f}, CameraCase{"2400x1080", 1.6f, 1.6f},
                                CameraCase{"1920x1080", 5.4f, 5.4f}}) {
        eng::test::WorldConfig config;
        // The screen size is part of the configuration the world is built from, so it must be set
        // before the world.
        config.settings["screen.size"] = c.screen;
        eng::test::World world(config);
        auto go = eng::GameObject::Create("Main Camera");
        auto camera = go->AddComponent<eng::Camera>();
        // Set before the GameCamera is added and the frame is run, as this is the size it starts
        // from.
        camera->orthographicSize = c.size;
        go->AddComponent<game::GameCamera>();
        world.Step();
        EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-5f) << c.screen << " at " << c.size;
        // Exact comparison works here: an unchanged row holds the same literal twice.
        const bool changed = c.expected != c.size;
        EXPECT_EQ(eng::Log::Contains("new orthographicSize = "), changed) << c.screen;
        EXPECT_TRUE(eng::Log::Contains("cameraWidth = "));
    }
}

}  // namespace

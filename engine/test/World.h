#pragma once
// The test world: a headless app with a fake clock, a seeded random source, a
// temporary data root and settings, stepped frame by frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/core/Log.h"
#include "engine/input/Key.h"
#include "engine/math/Vector.h"
#include "engine/test/GameServer.h"
#include "engine/tween/Tweens.h"
#include "engine/time/DateTime.h"
#include "engine/time/FakeClock.h"

namespace eng::android {
class Recorder;
}

// ---- SDK stand-ins (Sdk()) ----
namespace eng::sdk {
class AdMediation;
class Social;
class Analytics;
class RemoteConfig;
class Attribution;
class Notifications;
class UpdateChecker;
class Store;
}  // namespace eng::sdk

namespace eng::test {

struct WorldConfig {
    uint64_t seed = 1;
    DateTime now{2025, 1, 6, 12, 0, 0};
    Vector2 screen{1920, 1080};
    std::string scene;
    std::map<std::string, std::string> settings;
    bool registerGame = false;
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // One frame of the frame loop with unscaled delta dt.
    void Step(double dt = 1.0 / 60);
    void StepFrames(int n, double dt = 1.0 / 60);
    // Steps until the summed dt reaches the duration.
    void RunFor(double seconds, double dt = 1.0 / 60);
    // Stops at the first frame whose end satisfies the predicate; false at the limit.
    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds, double dt = 1.0 / 60);

    App& GetApp() { return *app; }
    FakeClock& Clock() { return *clock; }
    const WorldConfig& Config() const { return config; }
    const std::string& DataRoot() const { return dataRoot; }
    std::vector<LogLine> Logs() const { return Log::Captured(); }
    // What the game asked of the Android side: calls, intents, toasts.
    android::Recorder& Android();

    // Live tweens: CompleteAll completes every one (endless loops at their
    // loop end) until none remains; Snapshot lists them.
    struct TweenControl {
        int CompleteAll();
        std::vector<TweenInfo> Snapshot();
    };
    TweenControl Tweens() { return {}; }

    // ---- the game's random source and the game server ----
    // Random(): seeds the one random source, or queues results for its next
    // draws of a kind (see eng::Random).
    struct RandomControl {
        void Seed(uint64_t seed);
        void ScriptInts(const std::vector<int>& values);
        void ScriptFloats(const std::vector<float>& values);
        void ClearScripts();
    };
    RandomControl Random() { return {}; }
    // The world's game server on 127.0.0.1; the setting "server.base" points
    // at it unless the world's settings name another. Step 3 of every frame
    // tells it the frame's unscaled time before transfers advance.
    GameServer& Server() { return *server; }
    // ---- end of random source and game server ----

    // The headless renderer every world draws with (its Dump lists the frame).
    HeadlessRenderer& Render();
    // The recording audio service of this world.
    AudioService& Audio();

    // Pointer and keys, each a real frame through the input step (UiDriver.cpp).
    // Tap presses at the centre of the object's rect (or, for a world object,
    // its position under the main camera) in one frame and releases there in
    // the next; it throws HarnessFailure, failing the test, when the object is
    // missing or inactive, no event system is on, or another target takes the
    // press. TapAt (canvas units from the main UI canvas's centre), PointerDown,
    // PointerUp and Drag (screen pixels, origin bottom-left) assert nothing.
    void Tap(const std::string& objectPath);
    void TapAt(Vector2 canvasPoint);
    void PointerDown(Vector2 screenPoint);
    void PointerUp(Vector2 screenPoint);
    // Presses at `from` in one frame, moves to `to` over the next `frames`
    // frames and releases there in the last of them.
    void Drag(Vector2 from, Vector2 to, int frames);
    // The key goes down in one frame and up in the next.
    void PressKey(Key key);
    // Canvas units from the main UI canvas's centre to screen pixels.
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    // Where Tap would press on the object (HarnessFailure when it cannot).
    Vector2 ScreenPointOf(const std::string& objectPath) const;

    // ---- SDK stand-ins ----
    // One place to script every stand-in and read its recorder; the launch
    // intent and the network's reachability are set here too.
    struct SdkControl {
        sdk::AdMediation& Ads();
        sdk::Social& Social();
        sdk::Analytics& Analytics();
        sdk::RemoteConfig& RemoteConfig();
        sdk::Attribution& Attribution();
        sdk::Notifications& Notifications();
        sdk::UpdateChecker& UpdateChecker();
        sdk::Store& Store();
        void SetIntentUri(const std::string& uri);
        // false: no network (the store's purchases fail as unavailable).
        void SetReachable(bool reachable);
    };
    SdkControl Sdk() { return {}; }

    // Application events between frames.
    void Pause();
    void Resume();
    void Quit();

    // Facilities and the game extend every world: setups run at construction
    // (after the app exists), teardowns before it goes.
    using Setup = std::function<void(World&)>;
    static void AddSetup(const std::string& name, Setup setup);
    static void AddTeardown(const std::string& name, Setup teardown);
    // The game's scenes and templates, installed when registerGame is set.
    static void SetGameRegistrar(Setup registrar);

private:
    WorldConfig config;
    std::string dataRoot;
    std::shared_ptr<FakeClock> clock;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<App> app;
    World* previous = nullptr;
};

}  // namespace eng::test

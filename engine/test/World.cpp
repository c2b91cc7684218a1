/*
 * Builds a self-contained engine around one test and takes it down again. The constructor fills
 * the process-wide state (settings, save folder, clock source, random source) before it creates
 * the app, then hooks the fake clock and the game server into the frame loop, and last runs the
 * registered setups, the game's registrar and the starting scene. From then on time moves only
 * through Step, which the other running helpers call in a loop. The destructor undoes this roughly
 * in reverse. Worlds form a stack through `previous`, so they must be destroyed in the opposite
 * order of their creation.
 */
#include "engine/test/World.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/android/Bridge.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/Notifications.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/sdk/Social.h"
#include "engine/sdk/StandIns.h"
#include "engine/sdk/Store.h"
#include "engine/sdk/UpdateChecker.h"
#include "engine/render/RenderService.h"
#include "engine/save/SaveFile.h"
#include "engine/time/Clock.h"

namespace eng::test {
namespace {
World* current = nullptr;
// A function-local static exists from its first use, so setups can be registered from static
// initialisers in any order. The map runs them in name order, and registering a name again
// replaces its entry.
std::map<std::string, World::Setup>& Setups() {
    static std::map<std::string, World::Setup> s;
    return s;
}
std::map<std::string, World::Setup>& Teardowns() {
    static std::map<std::string, World::Setup> s;
    return s;
}
World::Setup& GameRegistrar() {
    static World::Setup r;
    return r;
}

std::string MakeTempRoot() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qb-world-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so `tmpl` then holds the path of the folder it
    // created.
    if (!mkdtemp(tmpl.data())) throw IoError("cannot create the world's data root");
    return tmpl;
}
}  // namespace

World::World(WorldConfig cfg) : config(std::move(cfg)) {
    previous = current;
    current = this;
    Log::ClearCaptured();
    dataRoot = MakeTempRoot();
    for (auto sub : {"persistent", "files", "cache"}) std::filesystem::create_directories(dataRoot + "/" + sub);

    Settings::Clear();
    Settings::Set("data.root", dataRoot);
    SaveFile::SetPersistentFolder(dataRoot + "/persistent");
    Settings::Set("screen.size", std::to_string(static_cast<int>(config.screen.x)) + "x" +
                                     std::to_string(static_cast<int>(config.screen.y)));
    // Written after the defaults above, so a test's own "screen.size" wins over the one derived
    // from `config.screen`.
    for (auto& [k, v] : config.settings) Settings::Set(k, v);
    server = std::make_unique<GameServer>();
    // The port is picked when the server starts, so the address can't be known before this point.
    if (!config.settings.count("server.base")) Settings::Set("server.base", server->BaseUrl());

    clock = std::make_shared<FakeClock>(config.now);
    Clock::SetSource(clock);
    eng::Random::InitState(config.seed);
    // The random source outlives a world, so results still queued by an earlier one are dropped
    // here.
    eng::Random::ClearScripts();

    app = std::make_unique<App>();
    // Moves the fake clock by the frame's unscaled delta, so it follows the dt given to Step
    // whatever the time scale. The hook owns a share of the clock.
    app->AddHook(FrameStep::Time, -1000, [c = clock] { c->OnFrame(Time::UnscaledDeltaTime()); });
    // Before the HTTP transfers advance (order 0): answers due by now go out.
    app->AddHook(FrameStep::Services, -100, [s = server.get()] { s->AdvanceTo(Time::UnscaledTime()); });
    android::Bridge::Start();  // the UI thread starts with the app
    sdk::Install();            // the SDK stand-ins with it
    // Headless drawing and recording audio in every world.
    RenderService::Get().SetRenderer(std::make_unique<HeadlessRenderer>());
    AudioService::Get();
    for (auto& [name, setup] : Setups()) setup(*this);
    if (config.registerGame && GameRegistrar()) GameRegistrar()(*this);
    if (!config.scene.empty()) {
        app->LoadScene(config.scene);
        // Runs one frame, so the test starts with the scene already stepped once.
        Step();
    }
}

World::~World() {
    // Teardowns run first, while the app and the server still exist for them to use.
    for (auto& [name, teardown] : Teardowns()) teardown(*this);
    // The app goes before the server because its Services hook holds a plain pointer to the
    // server.
    app.reset();
    server.reset();
    // Save files are closed before the folder that holds them is removed.
    SaveFile::CloseAll();
    Clock::SetSource(nullptr);
    Settings::Clear();
    // With an error code remove_all reports a failed deletion instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataRoot, ec);
    current = previous;
}

World* World::Current() { return current; }

void World::Step(double dt) { app->Step(dt); }

void World::StepFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) Step(dt);
}

void World::RunFor(double seconds, double dt) {
    double elapsed = 0;
    // The small tolerance absorbs rounding: sixty additions of 1/60 may end just short of 1, which
    // would otherwise cost a 61st frame. A duration between frames rounds up, so 0.04 s takes 3
    // steps. `dt` must be positive for the sum to grow.
    while (elapsed < seconds - 1e-9) {
        Step(dt);
        elapsed += dt;
    }
}

bool World::RunUntil(const std::function<bool()>& predicate, double limitSeconds, double dt) {
    double elapsed = 0;
    while (elapsed < limitSeconds - 1e-9) {
        Step(dt);
        elapsed += dt;
        // Asked only after a step, so a condition that already holds still costs one frame, and a
        // limit of zero returns false without asking.
        if (predicate()) return true;
    }
    return false;
}

void World::Pause() { app->Pause(true); }
void World::Resume() { app->Pause(false); }
void World::Quit() {
    app->QuitNow();
    // Teardown is over: whatever it posted to the UI thread has run once this returns.
    android::UiThread::Drain();
}

android::Recorder& World::Android() { return android::Bridge::Start().GetRecorder(); }

void World::AddSetup(const std::string& name, Setup setup) { Setups()[name] = std::move(setup); }
void World::AddTeardown(const std::string& name, Setup teardown) { Teardowns()[name] = std::move(teardown); }
// There is a single registrar, so a later call replaces the earlier one.
void World::SetGameRegistrar(Setup registrar) { GameRegistrar() = std::move(registrar); }

HeadlessRenderer& World::Render() {
    auto* r = RenderService::Get().RendererAs<HeadlessRenderer>();
    // Reached when a renderer of another type has been installed since construction.
    if (!r) throw InvalidOperation("the world's renderer is not the headless one");
    return *r;
}

AudioService& World::Audio() { return AudioService::Get(); }

// ---- the game's random source ----
void World::RandomControl::Seed(uint64_t seed) { eng::Random::InitState(seed); }
void World::RandomControl::ScriptInts(const std::vector<int>& values) { eng::Random::ScriptInts(values); }
void World::RandomControl::ScriptFloats(const std::vector<float>& values) { eng::Random::ScriptFloats(values); }
void World::RandomControl::ClearScripts() { eng::Random::ClearScripts(); }
// ---- end of the game's random source ----

// ---- SDK stand-ins ----
sdk::AdMediation& World::SdkControl::Ads() { return sdk::AdMediation::Get(); }
sdk::Social& World::SdkControl::Social() { return sdk::Social::Get(); }
sdk::Analytics& World::SdkControl::Analytics() { return sdk::Analytics::Get(); }
sdk::RemoteConfig& World::SdkControl::RemoteConfig() { return sdk::RemoteConfig::Get(); }
sdk::Attribution& World::SdkControl::Attribution() { return sdk::Attribution::Get(); }
sdk::Notifications& World::SdkControl::Notifications() { return sdk::Notifications::Get(); }
sdk::UpdateChecker& World::SdkControl::UpdateChecker() { return sdk::UpdateChecker::Get(); }
sdk::Store& World::SdkControl::Store() { return sdk::Store::Get(); }
void World::SdkControl::SetIntentUri(const std::string& uri) { android::Bridge::Start().SetIntentUri(uri); }
void World::SdkControl::SetReachable(bool reachable) { Settings::Set("network.reachable", reachable ? "" : "none"); }

int World::TweenControl::CompleteAll() { return eng::Tweens::CompleteAll(); }
std::vector<TweenInfo> World::TweenControl::Snapshot() { return eng::Tweens::Snapshot(); }

}  // namespace eng::test

// The game's executable: reads the settings and the command line, opens the
// window (or runs headless), installs the renderer, audio, save folders and
// input, and runs the frame loop until the window closes, the game quits or
// --frames frames have run; then it quits through the normal path (pause,
// then quit handlers) after taking the --screenshot.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppLifecycle.h"
#include "app/AppOptions.h"
#include "engine/app/AppSettings.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/sdk/StandIns.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/render/RenderService.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/save/SaveFile.h"
#include "game/core/GameScenes.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/play/flow/AutoPlay.h"
#include "game/play/flow/LevelManager.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/SetPanel.h"

#if QB_WITH_SDL
#include <SDL2/SDL.h>

#include "engine/audio/sdl/MixerBackend.h"
#include "engine/render/sdl/SdlInput.h"
#include "engine/render/sdl/SdlRenderer.h"
#endif

namespace {

// Headless frames advance by this much whatever the real time, so 60 of them add up to one second.
constexpr double kHeadlessDelta = 1.0 / 60;
// Longest step a windowed frame may report: after a stall of two seconds the game moves on by a
// third of a second.
constexpr double kMaxDelta = 1.0 / 3;

struct Size {
    int width = 1280, height = 720;
};

// The %c catches trailing text: "1280x720" converts two items and passes, "1280x720p" converts
// three and is refused. out is written only on success.
bool ParseSize(const std::string& text, Size& out) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return false;
    out = {w, h};
    return true;
}

// The window's size: --screen when given, else the setting "window.size" (1280x720).
Size WindowSize(const app::Options& o) {
    Size s;
    // --screen comes back from the engine's parser as the setting "screen.size".
    auto cl = eng::AppSettings::ParseCommandLine(o.engineArgs);
    std::string screen;
    for (auto& [k, v] : cl.settings)
        if (k == "screen.size") screen = v;
    if (screen.empty()) screen = eng::Settings::Get<std::string>("window.size", "1280x720");
    if (!ParseSize(screen, s)) {
        eng::Log::Warning("Window size '" + screen + "' is not WxH; using 1280x720");
        s = {};
    }
    // Landscape only: a taller size is turned.
    if (s.height > s.width) std::swap(s.width, s.height);
    return s;
}

// Called for the starting size, for the real size once a window is open and after each resize, so
// the setting follows the output.
void SetScreen(int w, int h) { eng::Settings::Set("screen.size", std::to_string(w) + "x" + std::to_string(h)); }

// What the frame loop needs from its surroundings. The base class is itself the headless version:
// no events, a fixed step and no waiting. main starts with it and replaces it once a window has
// opened.
class Platform {
public:
    virtual ~Platform() = default;
    // Delivers window and input events; false once the window was closed.
    virtual bool Pump(eng::App&) { return true; }
    // Seconds since the last frame, or the fixed headless step.
    virtual double NextDelta() { return kHeadlessDelta; }
    virtual void WaitWhilePaused() {}
};

#if QB_WITH_SDL
// Measures real time between frames from last. Each way back from a pause also resets last, so
// paused time does not reach the game as one long step. The renderer is borrowed from the render
// service and has to outlive this object.
class WindowPlatform : public Platform {
public:
    explicit WindowPlatform(eng::SdlRenderer* r) : renderer(r) {
        last = SDL_GetPerformanceCounter();
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(r->GetWindow());
        // Without a known display, or with a rate of 0, which SDL uses for "unspecified", refresh
        // stays at 60.
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
            refresh = mode.refresh_rate;
        // SDL sends typed text as events only while text input is started.
        SDL_StartTextInput();
    }

    // Empties the whole queue even after a quit event, then reports it. Both sizes go to Translate
    // because SDL gives mouse positions in window units, while the output can have more pixels on
    // a high-density display.
    bool Pump(eng::App& app) override {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(renderer->GetWindow(), &ww, &wh);
        eng::Vector2 window{static_cast<float>(ww), static_cast<float>(wh)};
        eng::Vector2 output{static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height())};
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    open = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        int w = 0, h = 0;
                        SDL_GetRendererOutputSize(renderer->GetSdlRenderer(), &w, &h);
                        // A size of zero is ignored, so the setting keeps the last usable one.
                        if (w > 0 && h > 0) SetScreen(w, h);
                    } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        app.Pause(true);
                    } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && app.IsPaused()) {
                        // SDL also sends the restored event when a maximised window goes back to
                        // normal, hence the IsPaused test in the condition: only a paused app is
                        // resumed.
                        app.Pause(false);
                        last = SDL_GetPerformanceCounter();
                    }
                    break;
                // SDL sends this and the next event on mobile systems, where they play the part of
                // minimise and restore.
                case SDL_APP_WILLENTERBACKGROUND:
                    app.Pause(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    if (app.IsPaused()) app.Pause(false);
                    last = SDL_GetPerformanceCounter();
                    break;
                default:
                    // One SDL event may turn into several input events or none.
                    for (auto& ev : eng::sdl::Translate(e, window, output)) eng::Input::Push(ev);
            }
        }
        return open;
    }

    double NextDelta() override {
        // The game's target frame rate when it set one; else with vsync the present
        // paces the loop, and without it the loop waits for the display's next frame.
        int set = eng::Application::TargetFrameRate();
        // A rate set by the game wins even with vsync. With none set, vsync gives 0, which means
        // no sleep, and a 144 Hz display without vsync gives 144.
        int target = set > 0 ? set : (renderer->HasVSync() ? 0 : refresh);
        double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        if (target > 0) {
            double due = 1.0 / target;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
            // At a target of 60 a frame is due after 16.7 ms; if 10 ms have gone, this sleeps for
            // the other 6.7.
            if (spent < due) std::this_thread::sleep_for(std::chrono::duration<double>(due - spent));
        }
        // The clock is read again because a sleep can overrun. Using one reading for both dt and
        // last leaves no gap between frames.
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / freq;
        last = now;
        return std::clamp(dt, 0.0, kMaxDelta);
    }

    void WaitWhilePaused() override {
        // A null event pointer leaves the event in the queue, so the next Pump still sees the one
        // that resumes the app. The wait keeps a paused loop from spinning.
        SDL_WaitEventTimeout(nullptr, 100);
        last = SDL_GetPerformanceCounter();
    }

private:
    eng::SdlRenderer* renderer;
    Uint64 last = 0;
    int refresh = 60;
};
#endif

// Returns the name of the backend in use afterwards. A headless run opens no device, and a failed
// open is only logged; in both cases the service keeps the backend it had.
std::string InstallAudio(bool headless) {
#if QB_WITH_SDL
    if (!headless) {
        std::string error;
        if (auto mixer = eng::MixerBackend::Open(&error)) {
            eng::AudioService::Get().SetBackend(std::move(mixer));
        } else {
            eng::Log::Info("No audio device (" + error + "): sounds are recorded only");
        }
    }
#else
    (void)headless;
#endif
    return eng::AudioService::Get().Backend()->Name();
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    // Bad options end the run before anything is set up. Exit code 2 means a wrong command line, 1
    // a run that failed.
    if (!options.errors.empty()) {
        for (auto& e : options.errors) std::fprintf(stderr, "quillbrook: %s\n", e.c_str());
        std::fputs(app::Usage(), stderr);
        return 2;
    }
    // Must come before the settings are read or changed below: WindowSize reads "window.size", and
    // --server is set afterwards so that it wins over a --set of the same key.
    eng::AppSettings::Configure(options.engineArgs);
    if (!options.server.empty()) eng::Settings::Set("server.base", options.server);
    Size size = WindowSize(options);
    SetScreen(size.width, size.height);
    std::printf("quillbrook %s\n", QB_APP_VERSION);

    int status = 0;
    {
        // The app and the platform live in this inner block so that they are destroyed before
        // SDL_Quit.
        eng::App app;
        eng::sdk::Install();  // the Android bridge and the SDK stand-ins
        eng::SaveFile::SetPersistentFolder(eng::Application::PersistentDataPath());
        eng::Http::SetAllowedFileRoots({eng::Application::PersistentDataPath(), eng::Application::FilesPath(),
                                        eng::Application::TemporaryCachePath(), eng::Application::StreamingAssetsPath(),
                                        eng::Application::ResourcesPath()});
        auto& render = eng::RenderService::Get();
        std::unique_ptr<Platform> platform = std::make_unique<Platform>();
        // A separate copy, because it also turns true when no window can be opened.
        bool headless = options.headless;
#if QB_WITH_SDL
        eng::SdlRenderer* sdl = nullptr;
        if (!headless) {
            std::string error;
            if (auto window = eng::SdlRenderer::Window(size.width, size.height, &error)) {
                // The service takes ownership below; this plain pointer stays for the platform and
                // for saving the screenshot at the end.
                sdl = window.get();
                // The window may not have got the size asked for, so the setting takes the real
                // one.
                SetScreen(sdl->Width(), sdl->Height());
                sdl->SetKeepFrames(!options.screenshot.empty());
                render.SetRenderer(std::move(window));
                platform = std::make_unique<WindowPlatform>(sdl);
            } else {
                std::printf("no window (%s): running headless\n", error.c_str());
                headless = true;
            }
        }
        // Also covers the fallback from a failed window, so a screenshot can still be made there.
        // If this fails too, sdl stays null and the save step sets the status to 1.
        if (headless && !options.screenshot.empty()) {
            std::string error;
            if (auto off = eng::SdlRenderer::Offscreen(size.width, size.height, &error)) {
                sdl = off.get();
                render.SetRenderer(std::move(off));
            } else {
                eng::Log::Error("No off-screen renderer for the screenshot: " + error);
            }
        }
#else
        if (!headless) std::printf("built without SDL: running headless\n");
        headless = true;
#endif
        // An autoplayed level runs until it ends, within 15 minutes of game time.
        const int levelNow = options.autoplay > 0 ? options.autoplay : options.level;
        // 60 * 900 is 54000 frames, 900 seconds at the headless step. This has to come before the
        // headless default, which would otherwise end an autoplay after 60 frames.
        if (options.autoplay > 0 && options.frames < 0) options.frames = 60 * 900;
        if (headless && options.frames < 0) options.frames = 60;
        std::string audio = InstallAudio(headless);

        auto lifecycle = eng::GameObject::Create("Application");
        eng::DontDestroyOnLoad(lifecycle.Get());
        lifecycle->AddComponent<app::AppLifecycle>();

        eng::Log::Info(std::string("renderer ") + render.GetRenderer().Name() + ", audio " + audio);
        // The game starts in its first scene, which goes on through the loading scene to the main scene.
        game::GameScenes::Register();
        std::string scene = eng::Settings::Get<std::string>("app.scene", "");
        // HasScene knows the game's scenes only after Register, so the order matters. An empty or
        // unknown name falls back to the first scene.
        if (scene.empty() || !app.HasScene(scene)) scene = game::GameScenes::first;
        app.LoadScene(scene);

        int frames = 0;
        eng::Ref<game::AutoPlay> autoPlay;
        bool levelStarted = false;
        int mainSceneFrames = 0;
        int fertileFieldWait = 0;  // the loader opens the downloaded bundles in its first main-scene frame
        // frames counts stepped frames only; turns spent paused do not use up the limit. A limit
        // of 0 runs none.
        while (!app.HasQuit() && (options.frames < 0 || frames < options.frames)) {
            if (!platform->Pump(app)) break;
            // The wait counter stands last in the condition, so it counts only turns in the main
            // scene. A fertile-field level is therefore entered on the third such turn, a plain
            // one on the first.
            if (levelNow > 0 && !levelStarted && eng::SceneManager::ActiveSceneName() == game::GameScenes::mainScene &&
                (!options.fertileField || ++fertileFieldWait > 2)) {
                // The level is entered from the main scene's first frames, as its OK button would.
                levelStarted = true;
                // Leaving the loop rather than returning keeps the screenshot and the normal quit
                // below.
                if (options.fertileField && !game::LoadAssetBundle::GetInstance()->ff_levelsAB) {
                    std::fprintf(stderr, "The fertile-field levels are not on this device\n");
                    status = 1;
                    break;
                }
                if (options.entrance && options.autoplay == 0 && !options.fertileField) {
                    game::EntrancePanel::OpenForLevel(levelNow);
                } else {
                    // A plain --level uses the same object with play false, so the loop does not
                    // stop when it is done.
                    autoPlay = eng::GameObject::Create("AutoPlay")->AddComponent<game::AutoPlay>();
                    autoPlay->level = levelNow;
                    autoPlay->fertileField = options.fertileField;
                    autoPlay->play = options.autoplay > 0;
                    // Boosters ticked as the entry dialog would.
                    game::LevelManager::getinstance()->isUseDaoJu = options.boosters;
                }
            }
            // Counts turns in the main scene only, and the exact match with 30 opens the panel
            // just once.
            if (options.settings && eng::SceneManager::ActiveSceneName() == game::GameScenes::mainScene &&
                ++mainSceneFrames == 30)
                game::SetPanel::SetBtnClick();
            if (autoPlay && autoPlay->play && autoPlay->Done()) break;
            // Pump keeps running while paused, so the event that ends the pause is still seen.
            if (app.IsPaused()) {
                platform->WaitWhilePaused();
                continue;
            }
            app.Step(platform->NextDelta());
            ++frames;
        }
        // The autoplay result, printed last for scripts; a level that never ended is stuck.
        std::string autoLine;
        if (options.autoplay > 0) {
            // No AutoPlay object means the level was never entered: the main scene was not reached
            // in time, or the fertile-field levels were not there.
            if (!autoPlay) {
                autoLine = "stuck moves=0 frames=" + std::to_string(frames);
            } else {
                if (!autoPlay->Done()) autoPlay->result = "stuck";
                // The text is taken before the quit below, while the run's objects are still in
                // place, and printed after it.
                autoLine = autoPlay->Line();
                if (autoPlay->failed) status = 1;
            }
        }
        if (!options.screenshot.empty()) {
#if QB_WITH_SDL
            if (!sdl || !sdl->SavePng(options.screenshot)) status = 1;
#else
            eng::Log::Error("Screenshots need the SDL build");
            status = 1;
#endif
        }
        // A game that quit by itself is not paused and quit a second time.
        if (!app.HasQuit()) {
            app.Pause(true);
            app.QuitNow();
        }
        // The file name is printed only when the status is still 0. The temporary string lives
        // until printf returns, so its c_str() stays valid for the call.
        std::printf("ran %d frames%s\n", app.time.frameCount,
                    options.screenshot.empty() || status ? "" : (", screenshot " + options.screenshot).c_str());
        if (options.autoplay > 0) std::printf("%s\n", autoLine.c_str());
    }
#if QB_WITH_SDL
    SDL_Quit();
#endif
    return status;
}

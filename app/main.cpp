// The game's executable: parses the command line, runs the frame loop and
// quits through the normal quit path.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace {
struct Options {
    bool headless = false;
    int frames = -1;
    std::string dataDir, screenshot, server;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && next(v)) {
            o.frames = std::atoi(v.c_str());
        } else if (a == "--data-dir" && next(v)) {
            o.dataDir = v;
        } else if (a == "--screenshot" && next(v)) {
            o.screenshot = v;
        } else if (a == "--server" && next(v)) {
            o.server = v;
        } else if (a == "--set" && next(v)) {
            auto eq = v.find('=');
            if (eq == std::string::npos) return false;
            eng::Settings::Set(v.substr(0, eq), v.substr(eq + 1));
        } else {
            std::fprintf(stderr, "unknown or incomplete option: %s\n", a.c_str());
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: quillbrook [--headless] [--frames N] [--data-dir DIR] [--screenshot FILE] "
                     "[--server URL] [--set key=value]\n");
        return 2;
    }
    if (!options.dataDir.empty()) eng::Settings::Set("data.root", options.dataDir);
    if (!options.server.empty()) eng::Settings::Set("server.base", options.server);

    std::printf("quillbrook %s\n", QB_APP_VERSION);
    eng::App app;
    int frames = options.frames < 0 ? 60 : options.frames;
    for (int i = 0; i < frames && !app.HasQuit(); ++i) app.Step(1.0 / 60);
    app.QuitNow();
    std::printf("ran %d frames\n", app.time.frameCount);
    return 0;
}

#pragma once
// The executable's own command-line options; everything else goes to the
// engine's settings (AppSettings: --set, --data-dir, --screen, --intent-uri,
// --offline). Each option takes "--opt value" or "--opt=value".
#include <array>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;  // no window; frames run back to back at 1/60 s
    int frames = -1;        // run this many frames, then quit (-1: until closed; 60 headless)
    std::string screenshot; // PNG of the last frame (--offscreen FILE: the same, headless)
    std::string server;     // server.base
    int level = 0;          // enter this level straight after start-up (0: the map)
    int autoplay = 0;       // enter this level and play it by itself (headless tool)
    bool fertileField = false;  // --level/--autoplay ff:ID: a fertile-field level id
    std::array<bool, 3> boosters{};  // pre-level boosters ticked for that level: sweeper, wildfall, slot
    bool entrance = false;  // with --level: open the level's entry dialog instead of entering it
    bool settings = false;  // open the settings panel half a second into the main scene, as its gear would
    std::vector<std::string> engineArgs;
    std::vector<std::string> errors;
};

Options ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace app

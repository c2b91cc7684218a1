/*
 * Reads the arguments in one pass from left to right: each is split at its first '=', matched
 * against the known names, then converted or stored. A bad value does not end the pass; its
 * message goes into errors, so one run reports every mistake it finds. Arguments that match no
 * name keep their order and go to the engine's parser at the end, and what that parser leaves over
 * is reported as unknown.
 */
#include "app/AppOptions.h"

#include <cstdlib>

#include "engine/app/AppSettings.h"

namespace app {

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Only the first '=' splits: "--screenshot=a=b.png" gives the value "a=b.png". An argument
        // without the leading "--" stays whole.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // Moving i past a separate value keeps the loop from reading it as the next option.
        auto take = [&]() {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                o.errors.push_back(name + " needs a value");
                return false;
            }
            value = args[++i];
            return true;
        };
        // A flag takes no value, so "--headless=1" does not match here and falls through to the
        // engine's arguments.
        if (name == "--headless" && !inlineValue) {
            o.headless = true;
        } else if (name == "--frames") {
            if (!take()) continue;
            char* end = nullptr;
            long n = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first odd character, so "60x" leaves end on the 'x'. Empty text
            // needs its own test because end is then already at the terminator. The upper bound
            // keeps the cast to int in range.
            if (value.empty() || *end != 0 || n < 0 || n > 100000000)
                o.errors.push_back("--frames expects a whole number of frames, got '" + value + "'");
            else
                o.frames = static_cast<int>(n);
        } else if (name == "--screenshot") {
            if (take()) o.screenshot = value;
        } else if (name == "--offscreen") {
            // Headless with the last frame saved: the software renderer, no display needed.
            if (take()) {
                o.screenshot = value;
                o.headless = true;
            }
        } else if (name == "--level" || name == "--autoplay") {
            if (!take()) continue;
            // "ff:ID" names a fertile-field level.
            const bool ff = value.rfind("ff:", 0) == 0;
            const std::string number = ff ? value.substr(3) : value;
            char* end = nullptr;
            long n = std::strtol(number.c_str(), &end, 10);
            // Numbers start at 1 because 0 in level or autoplay means "none". "ff:12" gives 12
            // with ff set; "ff:" leaves no digits and is refused.
            if (number.empty() || *end != 0 || n < 1 || n > 100000) {
                o.errors.push_back(name + " expects a level number or ff:ID, got '" + value + "'");
            } else {
                (name == "--level" ? o.level : o.autoplay) = static_cast<int>(n);
                o.fertileField = ff;
            }
        } else if (name == "--boosters") {
            if (!take()) continue;
            // A comma list of sweeper, wildfall and slot.
            size_t from = 0;
            // With "<=" a trailing comma still yields an item: "slot," ends with from equal to the
            // size, and the empty item is reported.
            while (from <= value.size()) {
                const size_t comma = value.find(',', from);
                const std::string item = value.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
                if (item == "sweeper") o.boosters[0] = true;
                else if (item == "wildfall") o.boosters[1] = true;
                else if (item == "slot") o.boosters[2] = true;
                else o.errors.push_back("--boosters expects sweeper, wildfall or slot, got '" + item + "'");
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        } else if (name == "--entrance" && !inlineValue) {
            o.entrance = true;
        } else if (name == "--settings" && !inlineValue) {
            o.settings = true;
        } else if (name == "--server") {
            if (take()) o.server = value;
        } else {
            // The argument goes on unsplit, and a separate value follows on the next turn, so
            // "--data-dir DIR" reaches the engine as the same pair.
            o.engineArgs.push_back(args[i]);
        }
    }
    // This parse only collects complaints; main applies the same engineArgs through Configure.
    auto engine = eng::AppSettings::ParseCommandLine(o.engineArgs);
    for (auto& e : engine.errors) o.errors.push_back(e);
    for (auto& r : engine.rest) o.errors.push_back("unknown option " + r);
    return o;
}

const char* Usage() {
    return "usage: quillbrook [--headless] [--frames N] [--screenshot FILE] [--offscreen FILE] [--server URL]\n"
           "                  [--level N|ff:ID [--entrance]] [--autoplay N|ff:ID] [--boosters sweeper,wildfall,slot] [--settings]\n"
           "                  [--data-dir DIR] [--screen WxH] [--set key=value]... [--offline] [--intent-uri URI]\n";
}

}  // namespace app

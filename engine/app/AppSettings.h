#pragma once
// Where the settings come from at start: <resources>/settings.json, then the
// command line, then (in tests) whatever the test sets.
#include <string>
#include <utility>
#include <vector>

namespace eng::AppSettings {

// Copies a JSON object's members into the settings: strings as they are,
// numbers and booleans as their text, nested objects as "outer.inner" keys,
// arrays as compact JSON; null members are skipped. A missing file logs a
// warning, a damaged one an error; either way nothing is set and false returned.
bool LoadSettingsFile(const std::string& path);

struct CommandLine {
    std::vector<std::pair<std::string, std::string>> settings;  // in command-line order
    std::vector<std::string> rest;                              // arguments that are not engine options
    std::vector<std::string> errors;
};

// Engine options, each as "--opt value" or "--opt=value":
//   --set key=value     any setting
//   --data-dir DIR      data.root
//   --screen WxH        screen.size
//   --intent-uri URI    android.intentUri (the launch intent's data)
//   --offline           network.reachable=false
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The command line's settings, then <resources>/settings.json (the resources
// folder may itself come from the command line), then the command line again
// so it wins. Returns the arguments it did not know; errors are logged.
std::vector<std::string> Configure(const std::vector<std::string>& args);

}  // namespace eng::AppSettings

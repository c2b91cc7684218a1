/*
 * Fills the settings store from a JSON file and from command-line options. Configure drives the
 * start: it parses the arguments, applies their settings, uses them to locate the settings file,
 * loads that file, and applies the arguments again on top. Parsing only collects settings, errors
 * and unknown arguments, so ParseCommandLine can be called without changing any setting.
 */
#include "engine/app/AppSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/File.h"

namespace eng::AppSettings {
namespace {
// Recursion passes the dotted key down as the prefix, so {"a": {"b": 1}} yields "a.b" with the
// text "1". An empty object yields nothing.
void Flatten(const std::string& prefix, const nlohmann::ordered_json& j,
             std::vector<std::pair<std::string, std::string>>& out) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        const auto& v = it.value();
        if (v.is_null()) continue;
        if (v.is_object())
            Flatten(key, v, out);
        else if (v.is_string())
            out.emplace_back(key, v.get<std::string>());
        else
            out.emplace_back(key, v.dump());
    }
}
}  // namespace

bool LoadSettingsFile(const std::string& path) {
    if (!fs::Exists(path)) {
        Log::Warning("Settings file not found: " + path);
        return false;
    }
    // Values are gathered first and stored only after the whole file has been parsed and
    // flattened, so an error cannot leave half of them applied.
    std::vector<std::pair<std::string, std::string>> values;
    try {
        auto j = nlohmann::ordered_json::parse(fs::ReadAllText(path));
        if (!j.is_object()) {
            Log::Error("Settings file " + path + " is not a JSON object");
            return false;
        }
        Flatten("", j, values);
    } catch (const std::exception& e) {
        Log::Error("Settings file " + path + " is unreadable: " + e.what());
        return false;
    }
    for (auto& [k, v] : values) Settings::Set(k, v);
    return true;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    static const std::vector<std::pair<std::string, std::string>> kValueOptions{
        {"--data-dir", "data.root"}, {"--screen", "screen.size"}, {"--intent-uri", "android.intentUri"}};
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string name = a, value;
        bool hasValue = false;
        // Splits at the first equals sign only: "--set=a=b" gives the name "--set" and the value
        // "a=b".
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            hasValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) {
                cl.errors.push_back(name + " needs a value");
                return false;
            }
            // Takes the next argument whatever it looks like, even one starting with dashes, and
            // moves i so the loop does not read it again.
            value = args[++i];
            return true;
        };
        if (name == "--offline" && !hasValue) {
            cl.settings.emplace_back("network.reachable", "false");
        } else if (name == "--set") {
            if (!takeValue()) continue;
            // The key must not be empty, but the value may be: "a=" stores an empty string, and
            // "a=b=c" stores "b=c" under "a".
            auto eq = value.find('=');
            if (eq == std::string::npos || eq == 0) {
                cl.errors.push_back("--set expects key=value, got '" + value + "'");
                continue;
            }
            cl.settings.emplace_back(value.substr(0, eq), value.substr(eq + 1));
        } else {
            auto it = std::find_if(kValueOptions.begin(), kValueOptions.end(),
                                   [&](const auto& o) { return o.first == name; });
            if (it == kValueOptions.end()) {
                // Passes on the whole argument, including any "=value" part; "--offline=x" also
                // ends up here.
                cl.rest.push_back(a);
                continue;
            }
            if (takeValue()) cl.settings.emplace_back(it->second, value);
        }
    }
    return cl;
}

std::vector<std::string> Configure(const std::vector<std::string>& args) {
    CommandLine cl = ParseCommandLine(args);
    for (auto& e : cl.errors) Log::Error("Command line: " + e);
    // Must come before ResourcesPath, which reads a setting that these may supply.
    for (auto& [k, v] : cl.settings) Settings::Set(k, v);
    std::string file = fs::Combine(Application::ResourcesPath(), "settings.json");
    // If the load failed, nothing was overwritten and the second pass is not needed.
    if (LoadSettingsFile(file))
        for (auto& [k, v] : cl.settings) Settings::Set(k, v);
    return cl.rest;
}

}  // namespace eng::AppSettings

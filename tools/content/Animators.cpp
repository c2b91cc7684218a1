/*
 * Validates a folder of animator controllers and hands back the texts of those that pass. The
 * event method names are read first from methods.json, because each controller is then validated
 * against that set. One bad controller costs only itself: its problems are listed under its file
 * name and the loop moves on to the next.
 */
#include "tools/content/Animators.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Exceptions.h"

namespace content {
namespace fs = std::filesystem;

namespace {

bool Read(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

}  // namespace

void CheckAnimators(const std::string& folder, std::map<std::string, std::string>& out,
                    std::vector<std::string>& errors) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json" && entry.path().filename() != "methods.json")
            files.push_back(entry.path());
    // Directory order is unspecified; sorting gives the problems the same order on every run.
    std::sort(files.begin(), files.end());
    if (files.empty()) return;

    const std::string where = "animators/";
    // Stays empty when methods.json is missing or malformed. The controllers are still validated,
    // but the lookup then answers false for any method name.
    std::set<std::string> methods;
    std::string text;
    if (!Read(fs::path(folder) / "methods.json", text)) {
        errors.push_back(where + "methods.json: missing (the event methods the game registers)");
    } else {
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("methods") || !j["methods"].is_array()) {
            errors.push_back(where + "methods.json: expected {\"methods\": [names]}");
        } else {
            for (auto& m : j["methods"]) {
                if (m.is_string())
                    methods.insert(m.get<std::string>());
                else
                    errors.push_back(where + "methods.json: a method name must be a string");
            }
        }
    }
    for (auto& file : files) {
        const std::string name = file.stem().string();
        const std::string rel = where + file.filename().string();
        if (!Read(file, text)) {
            errors.push_back(rel + ": cannot be read");
            continue;
        }
        try {
            auto controller = eng::AnimatorController::Parse(text);
            // A controller may leave its name out; a name it does give must equal the file stem,
            // since the stem becomes the resource name.
            if (!controller->Name().empty() && controller->Name() != name)
                errors.push_back(rel + ": names itself '" + controller->Name() + "'");
            auto problems = controller->Validate([&](const std::string& m) { return methods.count(m) > 0; });
            for (auto& p : problems) errors.push_back(rel + ": " + p);
            // Stores the source text unchanged, and only without validation problems. A controller
            // whose sole problem is a wrong name still gets in, but its error has been listed.
            if (problems.empty()) out["Animators/" + name] = text;
        } catch (const eng::FormatError& e) {
            // A text that does not parse as a controller ends up here as one more problem line, so
            // the remaining files are still checked.
            errors.push_back(rel + ": " + e.what());
        }
    }
}

}  // namespace content

/*
 * Turns level text into a PushConfigTest that the caller receives only after it has passed the
 * checks. Both readers parse into a local, ask LevelValidator for the first broken rule, and move
 * the local into `out` as the last step. The fertile-field reader puts one more check, on the
 * targets, between those two steps.
 */
#include "game/play/board/LevelFile.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/play/board/LevelValidator.h"

namespace game {

bool LevelFile::Read(std::string_view text, const std::string& fileName, PushConfigTest& out) {
    PushConfigTest parsed;
    std::string error;
    if (!eng::json::FromJson(text, parsed, &error)) {
        eng::Log::Error("Level file " + fileName + " is not readable: " + error);
        return false;
    }
    std::string broken = LevelValidator::FirstFailedRule(parsed);
    if (!broken.empty()) {
        eng::Log::Error("Level file " + fileName + " rejected: " + broken);
        return false;
    }
    out = std::move(parsed);
    return true;
}

std::string LevelFile::FertileFieldTargetsProblem(const PushConfigTest& level) {
    const auto& tasks = level.GameDocuments.task;
    if (tasks.empty()) return "a fertile-field level needs at least one target";
    // Messages number the targets from 1, so a bad entry at index 0 is reported as target 1. The
    // first bad target ends the search, and its rank is looked at before its suit.
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].rank < 0 || tasks[i].rank > 13)
            return "target " + std::to_string(i + 1) + " has rank " + std::to_string(tasks[i].rank) + " (0-13)";
        if (tasks[i].suit < 0 || tasks[i].suit > 6)
            return "target " + std::to_string(i + 1) + " has suit " + std::to_string(tasks[i].suit) + " (0-6)";
    }
    return "";
}

bool LevelFile::ReadFertileField(std::string_view text, const std::string& fileName, PushConfigTest& out) {
    PushConfigTest parsed;
    std::string error;
    if (!eng::json::FromJson(text, parsed, &error)) {
        eng::Log::Error("Level file " + fileName + " is not readable: " + error);
        return false;
    }
    std::string broken = LevelValidator::FirstFailedRule(parsed);
    // The targets are checked only when the general rules hold, so a general fault is the one
    // logged, and the task list is already known to be within MaxTasks.
    if (broken.empty()) broken = FertileFieldTargetsProblem(parsed);
    if (!broken.empty()) {
        eng::Log::Error("Level file " + fileName + " rejected: " + broken);
        return false;
    }
    out = std::move(parsed);
    return true;
}

}  // namespace game

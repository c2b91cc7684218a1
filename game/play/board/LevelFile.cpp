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

}  // namespace game

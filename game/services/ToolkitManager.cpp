#include "game/services/ToolkitManager.h"

#include <exception>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace game {

int ToolkitManager::GetVersionCode() {
    try {
        return eng::Application::VersionCode();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("GetVersionCode failed: ") + e.what());
        return 0;
    }
}

}  // namespace game

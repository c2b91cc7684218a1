/*
 * Passes messages to the engine log; cheat messages are compiled in only with the debug tools, and
 * then also need testScript::cheatLog to be on.
 */
#include "game/services/DebugEx.h"

#include "engine/core/Log.h"
#if QB_DEBUG_TOOLS
#include "game/services/testScript.h"
#endif

namespace game {

void DebugEx::Log(const std::string& message, int version) {
    if (version == 0) eng::Log::Info(message);
}

void DebugEx::LogError(const std::string& message) { eng::Log::Error(message); }

void DebugEx::LogCheat(const std::string& message) {
#if QB_DEBUG_TOOLS
    if (testScript::cheatLog) eng::Log::Info(message);
#else
    (void)message;
#endif
}

}  // namespace game

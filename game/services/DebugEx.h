#pragma once
// Log helpers for diagnostics. LogCheat writes only while the debug panel's
// cheat log is on, so a build without the debug tools logs nothing through it.
#include <string>

namespace game {

class DebugEx {
public:
    // Logs only when version is 0.
    static void Log(const std::string& message, int version = 0);
    static void LogError(const std::string& message);
    static void LogCheat(const std::string& message);
};

}  // namespace game

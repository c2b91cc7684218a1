#pragma once
// Logging on spdlog: the console, a rotating file, and a capture sink that
// tests read. Messages reach the sinks unchanged so exact texts can be asserted.
#include <exception>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
// Lines that carry account ids or their URLs; dropped in release builds.
void Private(const std::string& text);
void Exception(const std::exception& e, const std::string& where);

// Adds the rotating "<dir>/game.log" (3 x 1 MB); the console sink is always on.
void OpenFile(const std::string& dir);
void CloseFile();
void SetConsole(bool on);

// Capture: every line since the last ClearCaptured.
std::vector<LogLine> Captured();
void ClearCaptured();
bool Contains(const std::string& fragment);
int CountErrors();
}  // namespace Log

}  // namespace eng

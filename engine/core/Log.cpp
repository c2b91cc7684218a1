#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <mutex>

namespace eng {
namespace {

class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<LogLine> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        LogLevel level = msg.level >= spdlog::level::err    ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                            : LogLevel::Info;
        lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

struct Logging {
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> file;
    std::shared_ptr<spdlog::logger> logger;
    std::mutex mutex;

    Logging() {
        // Tests keep the console quiet unless asked; the capture sees everything.
        const char* quiet = std::getenv("QB_LOG_QUIET");
        console->set_level(quiet && *quiet == '1' ? spdlog::level::off : spdlog::level::info);
        console->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger = std::make_shared<spdlog::logger>("quillbrook", spdlog::sinks_init_list{capture, console});
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::err);
    }
};

Logging& Get() {
    static Logging logging;
    return logging;
}

}  // namespace

namespace Log {
void Info(const std::string& text) { Get().logger->info(text); }
void Warning(const std::string& text) { Get().logger->warn(text); }
void Error(const std::string& text) { Get().logger->error(text); }
void Private(const std::string& text) {
#ifdef NDEBUG
    (void)text;
#else
    Get().logger->info(text);
#endif
}
void Exception(const std::exception& e, const std::string& where) {
    Get().logger->error("Exception in " + where + ": " + e.what());
}

void OpenFile(const std::string& dir) {
    auto& l = Get();
    std::lock_guard lock(l.mutex);
    if (l.file) return;
    try {
        l.file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(dir + "/game.log", 1024 * 1024, 3);
        l.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        l.logger->sinks().push_back(l.file);
    } catch (const std::exception& e) {
        l.logger->warn(std::string("Log file not opened: ") + e.what());
    }
}

void CloseFile() {
    auto& l = Get();
    std::lock_guard lock(l.mutex);
    if (!l.file) return;
    auto& sinks = l.logger->sinks();
    std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(l.file));
    l.file.reset();
}

void SetConsole(bool on) { Get().console->set_level(on ? spdlog::level::info : spdlog::level::off); }

std::vector<LogLine> Captured() {
    auto& l = Get();
    std::lock_guard lock(l.mutex);
    l.logger->flush();
    return l.capture->lines;
}
void ClearCaptured() {
    auto& l = Get();
    std::lock_guard lock(l.mutex);
    l.capture->lines.clear();
}
bool Contains(const std::string& fragment) {
    for (auto& line : Captured())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}
int CountErrors() {
    int n = 0;
    for (auto& line : Captured()) n += line.level == LogLevel::Error;
    return n;
}
}  // namespace Log

}  // namespace eng

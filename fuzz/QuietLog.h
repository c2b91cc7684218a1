#pragma once
// Keeps the console quiet during a fuzz input and drops the captured log lines
// after it, so a long run neither floods the terminal nor grows without bound.
#include "engine/core/Log.h"

namespace fuzz {

struct QuietLog {
    QuietLog() { eng::Log::SetConsole(false); }
    ~QuietLog() { eng::Log::ClearCaptured(); }
};

}  // namespace fuzz

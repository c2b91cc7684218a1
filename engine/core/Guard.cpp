#include "engine/core/Guard.h"

#include "engine/core/Log.h"

namespace eng::Guard {

bool Run(const char* kind, const std::string& where, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e, std::string(kind) + " " + where);
    } catch (...) {
        Log::Error("Exception in " + std::string(kind) + " " + where + ": unknown exception");
    }
    return false;
}

}  // namespace eng::Guard

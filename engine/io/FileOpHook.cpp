/*
 * Keeps one process-wide hook behind a mutex and runs it on request.
 */
#include "engine/io/FileOpHook.h"

#include <mutex>

namespace eng::fs {
namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
BeforeFileOp& Hook() {
    static BeforeFileOp hook;
    return hook;
}
}  // namespace

void SetBeforeFileOp(BeforeFileOp hook) {
    std::lock_guard lock(Mutex());
    Hook() = std::move(hook);
}

void RunBeforeFileOp(const std::string& path, FileOp op) {
    BeforeFileOp hook;
    {
        std::lock_guard lock(Mutex());
        // Copied under the lock but called outside it, so the hook may itself use file operations
        // without deadlocking.
        hook = Hook();
    }
    if (hook) hook(path, op);
}

}  // namespace eng::fs

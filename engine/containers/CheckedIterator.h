#pragma once
// Iteration guard shared by the containers: an iterator remembers the
// container's version, and stepping or reading after the container changed
// shape throws InvalidOperation instead of touching freed memory.
#include <cstdint>

#include "engine/core/Exceptions.h"

namespace eng::detail {

[[noreturn]] inline void ThrowModifiedDuringIteration() {
    throw InvalidOperation("Collection was modified; enumeration operation may not execute");
}

inline void CheckVersion(uint64_t expected, uint64_t actual) {
    if (expected != actual) ThrowModifiedDuringIteration();
}

}  // namespace eng::detail

#pragma once
// Unpredictable bytes from the operating system (getrandom), never seeded.
// Tests may install their own byte source.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class SecureRandom {
public:
    using ByteSource = std::function<void(uint8_t* out, size_t count)>;

    // Throws IoError when the system source fails.
    static std::vector<uint8_t> Bytes(size_t count);
    // Uniform in [0, n), unbiased by rejection; n <= 0 throws ArgumentOutOfRange.
    static int NextInt(int n);

    // Null restores the system source.
    static void SetSource(ByteSource source);
};

}  // namespace eng

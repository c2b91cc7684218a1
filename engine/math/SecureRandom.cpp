/*
 * Supplies random bytes and unbiased ints, both through Fill, which picks the installed source or
 * else the system one. The installed source is shared by all threads and guarded by a mutex.
 */
#include "engine/math/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/core/Exceptions.h"

namespace eng {

namespace {

void SystemBytes(uint8_t* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        // May deliver fewer bytes than asked, so the loop continues from done. An interrupted call
        // is simply retried.
        const ssize_t n = getrandom(out + done, count - done, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError(std::string("getrandom failed: ") + std::strerror(errno));
        }
        done += static_cast<size_t>(n);
    }
}

struct SourceState {
    std::mutex mutex;
    SecureRandom::ByteSource source;
};

SourceState& State() {
    static SourceState state;
    return state;
}

void Fill(uint8_t* out, size_t count) {
    SecureRandom::ByteSource source;
    {
        // Only the copy happens under the lock. The source runs outside it, so it can call
        // SetSource without deadlock, and a replacement does not disturb a call in progress.
        std::lock_guard lock(State().mutex);
        source = State().source;
    }
    if (source)
        source(out, count);
    else
        SystemBytes(out, count);
}

}  // namespace

std::vector<uint8_t> SecureRandom::Bytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    if (count > 0) Fill(bytes.data(), count);
    return bytes;
}

int SecureRandom::NextInt(int n) {
    if (n <= 0) throw ArgumentOutOfRange("SecureRandom::NextInt needs n > 0, got " + std::to_string(n));
    const uint32_t span = static_cast<uint32_t>(n);
    // The largest multiple of span that fits in 2^32; draws at or above it are redrawn.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // For n = 10, 2^32 mod 10 is 6, so limit is 4294967290 and the top six values are redrawn. For
    // a power of two limit is 2^32 itself, hence the 64-bit type.
    for (;;) {
        uint8_t b[4];
        Fill(b, sizeof b);
        // Assembled low byte first by shifts, so a given test source yields the same ints on any
        // byte order.
        const uint32_t v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
        if (v < limit) return static_cast<int>(v % span);
    }
}

void SecureRandom::SetSource(ByteSource source) {
    std::lock_guard lock(State().mutex);
    State().source = std::move(source);
}

}  // namespace eng

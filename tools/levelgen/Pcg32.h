#pragma once
// The generator's own random source: SplitMix64 seeds a PCG32 (XSH RR). No
// library distributions are used, so every platform draws the same numbers.
#include <cstdint>
#include <string_view>

namespace levelgen {

inline uint64_t SplitMix64(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

inline uint64_t Fnv1a64(std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

class Pcg32 {
public:
    explicit Pcg32(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed) {
        state = 0;
        inc = (SplitMix64(seed ^ 0x5851f42d4c957f2dull) << 1u) | 1u;
        Next();
        state += SplitMix64(seed);
        Next();
    }

    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ull + inc;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, n); 0 when n is 0. Rejection keeps it free of modulo bias.
    uint32_t Below(uint32_t n) {
        if (n == 0) return 0;
        uint32_t threshold = (0u - n) % n;
        for (;;) {
            uint32_t r = Next();
            if (r >= threshold) return r % n;
        }
    }

    // Uniform in [lo, hi], both ends included; lo when hi < lo.
    int Range(int lo, int hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(Below(static_cast<uint32_t>(hi - lo + 1)));
    }

    // Uniform in [0, 1) with 24 bits.
    double Unit() { return static_cast<double>(Next() >> 8) / 16777216.0; }

    bool Chance(double p) { return Unit() < p; }

    // A seed for an independent stream, drawn from this one.
    uint64_t Fork() {
        uint64_t hi = Next();
        return SplitMix64((hi << 32) | Next());
    }

private:
    uint64_t state = 0;
    uint64_t inc = 1;
};

// The stream of one level file: SplitMix64(seed xor FNV-1a(file name)).
inline uint64_t FileSeed(uint64_t seed, std::string_view fileName) { return SplitMix64(seed ^ Fnv1a64(fileName)); }

}  // namespace levelgen

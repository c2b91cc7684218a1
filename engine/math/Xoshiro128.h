#pragma once
// xoshiro128** with its state seeded from a 64-bit seed through splitmix64.
#include <cstdint>

namespace eng {

class Xoshiro128 {
public:
    explicit Xoshiro128(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed) {
        for (int i = 0; i < 4; i += 2) {
            const uint64_t z = SplitMix64(seed);
            s[i] = static_cast<uint32_t>(z);
            s[i + 1] = static_cast<uint32_t>(z >> 32);
        }
        if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;  // the all-zero state never leaves zero
    }

    // Sets the raw state (for known-answer checks); all zero is replaced as in Seed.
    void SetState(uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3) {
        s[0] = s0, s[1] = s1, s[2] = s2, s[3] = s3;
        if ((s0 | s1 | s2 | s3) == 0) s[0] = 1;
    }

    uint32_t Next() {
        const uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }

private:
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    static uint64_t SplitMix64(uint64_t& x) {
        uint64_t z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    uint32_t s[4];
};

}  // namespace eng

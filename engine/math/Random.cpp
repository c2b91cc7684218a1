/*
 * Serves int and float draws from one process-wide state: a generator plus a queue of scripted
 * results for each kind. A draw takes from its queue first and reaches the generator only when
 * that is empty, so scripted draws do not advance the seeded sequence. Nothing here locks.
 */
#include "engine/math/Random.h"

#include <algorithm>
#include <deque>

#include "engine/math/Xoshiro128.h"

namespace eng {

namespace {

struct RandomState {
    Xoshiro128 generator{1};
    std::deque<int> ints;
    std::deque<float> floats;
};

RandomState& State() {
    static RandomState state;
    return state;
}

// Unbiased in [0, span) for 1 <= span <= 2^32 (Lemire's multiply and reject).
uint32_t Below(Xoshiro128& g, uint64_t span) {
    // A span of 2^32 does not fit in 32 bits, and a whole generator word already covers it.
    if (span > UINT32_MAX) return g.Next();
    const uint32_t s = static_cast<uint32_t>(span);
    uint64_t m = static_cast<uint64_t>(g.Next()) * s;
    uint32_t low = static_cast<uint32_t>(m);
    // The high half of the product is the result; the low half decides rejection. For span 6 the
    // threshold is 2^32 mod 6 = 4, so low halves 0 to 3 are redrawn. Testing low < s first spares
    // most small spans the modulo.
    if (low < s) {
        const uint32_t threshold = static_cast<uint32_t>(-s) % s;
        while (low < threshold) {
            m = static_cast<uint64_t>(g.Next()) * s;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

// [a, bExclusive) with the bound widened to 64 bits, so RangeInclusive(a, INT_MAX) works.
int RangeWide(int a, int64_t bExclusive) {
    // Checked before the queue, so an empty range leaves scripted values in place.
    if (bExclusive <= a) return a;
    RandomState& st = State();
    if (!st.ints.empty()) {
        // Returned without a check against the bounds.
        const int v = st.ints.front();
        st.ints.pop_front();
        return v;
    }
    const uint64_t span = static_cast<uint64_t>(bExclusive - a);
    return static_cast<int>(a + static_cast<int64_t>(Below(st.generator, span)));
}

}  // namespace

// Reseeds the generator only; queued results stay until drawn or cleared.
void Random::InitState(uint64_t seed) { State().generator.Seed(seed); }

float Random::UnitFromBits(uint32_t bits24) { return static_cast<float>(bits24 & 0xFFFFFFu) / 16777215.f; }

float Random::Value() {
    RandomState& st = State();
    if (!st.floats.empty()) {
        const float v = st.floats.front();
        st.floats.pop_front();
        return v;
    }
    // Keeps the top 24 bits, which a float holds exactly.
    return UnitFromBits(st.generator.Next() >> 8);
}

float Random::Range(float a, float b) {
    RandomState& st = State();
    // A scripted value is the final result here, neither scaled to a and b nor clamped.
    if (!st.floats.empty()) return Value();
    const float r = a + (b - a) * Value();
    // Rounding in a + (b - a) may step one unit past an end; keep the range closed.
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) { return RangeWide(a, b); }

int Random::RangeInclusive(int a, int b) { return RangeWide(a, static_cast<int64_t>(b) + 1); }

void Random::ScriptInts(const std::vector<int>& values) {
    State().ints.insert(State().ints.end(), values.begin(), values.end());
}

void Random::ScriptFloats(const std::vector<float>& values) {
    State().floats.insert(State().floats.end(), values.begin(), values.end());
}

void Random::ClearScripts() {
    State().ints.clear();
    State().floats.clear();
}

}  // namespace eng

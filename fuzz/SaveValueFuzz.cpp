// The save store's value decoding: a stored value text of any kind either is
// refused with an error or decodes to a value whose encoding decodes to it again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/containers/Dictionary.h"
#include "engine/containers/HashSet.h"
#include "engine/containers/List.h"
#include "engine/save/SaveValue.h"
#include "fuzz/QuietLog.h"

namespace {

struct Rival {
    std::string name;
    int score = 0;
    float speed = 0;
    bool bot = false;
};
ENG_JSON_FIELDS(Rival, name, score, speed, bot)

template <class T>
void RoundTrip(const std::string& text) {
    using namespace eng::SaveFile::detail;
    T value{};
    std::string error;
    if (!Decode(text, value, &error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return;
    }
    const std::string stored = Encode("key", value);
    T back{};
    if (!Decode(stored, back, &error)) __builtin_trap();
    if (Encode("key", back) != stored) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    RoundTrip<int32_t>(text);
    RoundTrip<int64_t>(text);
    RoundTrip<float>(text);
    RoundTrip<bool>(text);
    RoundTrip<std::string>(text);
    RoundTrip<eng::DateTime>(text);
    RoundTrip<eng::List<int>>(text);
    RoundTrip<eng::List<float>>(text);
    RoundTrip<std::vector<std::string>>(text);
    RoundTrip<eng::Dictionary<int, int>>(text);
    RoundTrip<std::vector<std::pair<int, int>>>(text);
    RoundTrip<eng::HashSet<std::string>>(text);
    RoundTrip<Rival>(text);
    RoundTrip<std::vector<Rival>>(text);
    return 0;
}

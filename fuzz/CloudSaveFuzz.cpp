// The cloud-save document: a downloaded document is read and, when it reads,
// applied to the player records; a bad one must be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/game/core/data/HubWorld.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    static auto* hub = [] {
        auto* w = new hubtest::HubWorld();
        w->Start();
        w->world.Step();
        return w;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::SaveData doc;
    if (!game::Date::SaveDataTranslation(text, doc)) return 0;
    hub->Hub()->DownloadData(doc);
    return 0;
}

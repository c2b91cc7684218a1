// Bundles: a downloaded file is opened, its manifest read and every entry the
// manifest names read; nothing may crash, hang or allocate what the file
// cannot hold.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/test/World.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    static auto* world = new eng::test::World();
    static const std::string path = world->DataRoot() + "/fuzz.ab";
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto bundle = eng::AssetBundle::LoadFromFile(path);
    if (!bundle) return 0;
    std::vector<uint8_t> bytes;
    std::string error;
    for (const auto& entry : bundle->Manifest().assets) {
        bundle->ReadEntry(entry.path, bytes, &error);
        if (!entry.rects.empty()) bundle->ReadEntry(entry.rects, bytes, &error);
    }
    // Text, data, audio and template assets are built too; images are left to
    // the PNG decoder's own fuzzing (one sheet costs half a second here).
    for (const auto& entry : bundle->Manifest().assets)
        if (entry.type != "sprite" && entry.type != "atlas") bundle->LoadAsset<eng::Object>(entry.name);
    bundle->Unload(true);
    return 0;
}

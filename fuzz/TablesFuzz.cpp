// The content tables: a world or crop table either is a build error or builds
// every product that reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/Tables.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<content::Crop> crops;
    if (content::ParseCrops(text, crops, error)) {
        std::vector<std::string> errors;
        (void)content::CropConfigJson(crops, 2, errors);
    }
    content::World world;
    if (!content::ParseWorld(text, world, error)) {
        if (error.rfind("world.json: ", 0) != 0) __builtin_trap();  // every refusal names the file
        return 0;
    }
    (void)content::FilesConfigJson(world, static_cast<int>(crops.size()), "http://127.0.0.1:40404");
    (void)content::ChaptersJson(world, "http://127.0.0.1:40404");
    for (const auto& map : world.maps) {
        (void)content::LevelMapJson(map);
        (void)content::CheckLevelMap(map);
    }
    return 0;
}

// Level files: a downloaded level text is read, checked by the validator and,
// when it passes, loaded by the level loader onto a play scene; nothing may
// crash or run away.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/game/play/board/BoardScene.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::PushConfigTest level;
    // The read and the validator need no scene: most inputs stop here, cheaply.
    if (!game::LevelFile::Read(text, "fuzz", level)) return 0;
    boardtest::BoardScene scene;
    // The whole load: the deal, its opening pose and the level's set-up.
    scene.levels->LoadLevel(level, false, false);
    return 0;
}

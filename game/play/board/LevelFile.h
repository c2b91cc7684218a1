#pragma once
// Reading a level text: parse it into a PushConfigTest and check it.
#include <string>
#include <string_view>

#include "game/play/board/PushConfigTest.h"

namespace game {

class LevelFile {
public:
    // True with `out` filled when the text parses and keeps every rule of
    // LevelValidator. Otherwise one error line names the file and the reason,
    // and `out` is left as it was.
    static bool Read(std::string_view text, const std::string& fileName, PushConfigTest& out);
    // The same for a fertile-field level, which must also hold at least one
    // target, each with rank 0-13 and suit 0-6.
    static bool ReadFertileField(std::string_view text, const std::string& fileName, PushConfigTest& out);
    // Empty when the targets are good, else the reason.
    static std::string FertileFieldTargetsProblem(const PushConfigTest& level);
};

}  // namespace game

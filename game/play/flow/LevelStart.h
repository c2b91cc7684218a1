#pragma once
// Entering a level from the entry dialog's OK: the level file is read, parsed
// and checked before anything changes; only a good file switches the state,
// deals the board and opens the play screen. A missing or broken file leaves
// everything as it was and shows the download notice.
#include <string>

namespace game {

class LevelStart {
public:
    // The level file "Level<n>" from the local level bundle; false when the
    // bundle or the file is missing.
    static bool ReadLevelText(int level, std::string& text);
    // Reads the file of `level` and enters it; false, with nothing changed, when
    // the file is missing or rejected.
    static bool Enter(int level, bool isChallenge = false);
    // Enter with the file's text already read (empty: missing).
    static bool EnterWithText(int level, const std::string& text, bool isChallenge = false);
};

}  // namespace game

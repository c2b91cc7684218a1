#pragma once
// Entering a level from the entry dialog's OK: the level file is read, parsed
// and checked before anything changes; only a good file switches the state,
// deals the board and opens the play screen. A missing or broken file leaves
// everything as it was and shows the download notice.
#include <string>

#include "game/play/board/PushConfigTest.h"

namespace game {

class LevelStart {
public:
    // Reads the file the level plays (the level-file choice of Jsons: local or
    // the map's level files, replay and ice variants) and enters it; false,
    // with nothing changed, when the file is missing or rejected.
    static bool Enter(int level, bool isChallenge = false);
    // Enter with the file's text already read (empty: missing).
    static bool EnterWithText(int level, const std::string& text, bool isChallenge = false);

    // The read alone: false, with the download notice shown, when the file is missing or rejected.
    static bool Read(int level, bool isChallenge, PushConfigTest& out, bool& isFixed);
    static bool ReadFertileField(PushConfigTest& out);
    // Builds a read level and prepares its deal (state Gaming); the HUD is not opened.
    static void Build(int level, const PushConfigTest& document, bool isChallenge, bool isFixed);
    static void BeginFertileField(const PushConfigTest& document);
    // Enters fertile-field level id at once, whatever its lock state (the
    // command line's way in); false, with nothing changed, when its file is
    // missing or rejected.
    static bool EnterFertileField(int id);

private:
    static void Refuse();
    static void Begin(int level, const PushConfigTest& document, bool isChallenge, bool isFixed);
};

}  // namespace game

#pragma once
// The jigsaw feature: chapters of pictures completed piece by piece.
#include "engine/containers/Dictionary.h"
#include "engine/time/DateTime.h"

namespace game {

class JigsawRecall {
public:
    static inline eng::DateTime endTime;
    static inline bool tip = false;
    static inline bool active = false;
    // A jigsaw box was won in the level just played.
    static inline bool BoxTip = false;
    // A jigsaw chapter runs.
    static bool Active() { return active; }
    // The introduction tip was shown; the setter saves "JigsawRecallTip".
    static bool Tip() { return tip; }
    static void Tip(bool value);
    // The jigsaw is open: more than 25 levels are open.
    static bool IsOpen();
    // The running chapter's end time has passed.
    static bool IsEnd();
    // The next chapter may start: open, and a day after the last end.
    static bool IsReadyOpen();
    // A loaded chapter waits to be started.
    static bool HasNewOpen() { return IsOpen() && playIndex < DataCount(); }
    // Chapters loaded; the chapter loader fills it.
    static inline int dataCount = 0;
    static int DataCount() { return dataCount; }
    // The highest chapter from playIndex down to 0 with fewer than 50 pieces; -1 when none.
    static int UnCompleteIndex();
    static inline int boxFragment = 0;
    static inline int box = 0;
    static inline int playIndex = 0;
    static inline eng::Dictionary<int, int> jigsaws;      // chapter index to pieces collected
    static inline eng::Dictionary<int, int> rewardCoins;  // chapter index to its first picture's coins

    // Reads the jigsaw's keys from the save file.
    static void LoadData();
    // Reads the jigsaw's resources from its main bundle once it is open.
    static void LoadRes();
    // Refreshes the chapter list from the game server.
    static void UpdateChapters();
};

}  // namespace game

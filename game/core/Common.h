#pragma once
// Constants shared by many subsystems.
#include <string>

namespace game {

struct Common {
    // Level from which the first-purchase offer opens.
    static constexpr int FirstPurOpenLevel = 10;

    // What a new player starts with.
    static constexpr int DefaultCoins = 20000;
    static constexpr int DefaultAdd5 = 2;
    static constexpr int DefaultWild = 2;
    static constexpr int DefaultUndo = 2;
    static constexpr int DefaultWildFall = 2;
    static constexpr int DefaultSweeper = 2;
    static constexpr int DefaultSlot = 2;
    static constexpr int DefaultFreePlay = 4;

    // The version text of a first run.
    static constexpr const char* ZeroStr = "0";

    // Time-out of the cloud-save requests, in whole seconds.
    static inline int timeout = 30;

    // File name under which the album bundle is stored.
    static inline std::string AlbumABName = "album";

    static constexpr int AlbumDownloadLevel = 20;  // the album bundle is fetched from here
    static constexpr int AlbumOpenedLevel = 40;    // the album opens from here
    static constexpr int PassOpenedLevel = 75;
    static constexpr int JigsawRecallLevel = 25;
    static constexpr int JigsawRecallDownloadLevel = 15;
};

}  // namespace game

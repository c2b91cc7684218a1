#pragma once
// The Android toolkit library's facts about the installed app.
namespace game {

class ToolkitManager {
public:
    // The installed version code (2.31.0 is 23100); 0 when it cannot be read.
    static int GetVersionCode();
};

}  // namespace game

#pragma once
// The clip list (content/audio/clips.json) and writing it out: one
// "<stem>.wav" per clip below the output folder, where the stem is the
// clip's id ("50", "PropIn", "Music/map"). A recorded "<stem>.ogg" or
// "<stem>.wav" in the recorded folder is copied instead and wins.
#include <string>
#include <vector>

#include "tools/sfx/Synth.h"

namespace sfx {

// Parses the clip list; problems are appended to errors (one line each).
std::vector<Clip> ParseClips(const std::string& json, std::vector<std::string>& errors);

struct WriteResult {
    std::vector<std::string> errors;
    std::vector<std::string> written;  // relative to the output folder, in clip order
};

// Writes every clip, then checks that each was written, that no two clips
// share a file (ids equal but for letter case included) and that no two
// sound the same unless one names the other in "sameAs". `required` lists
// ids that must be in the list (the game's sounds).
WriteResult WriteClips(const std::vector<Clip>& clips, const std::string& outDir, const std::string& recordedDir,
                       const std::vector<std::string>& required = {});

}  // namespace sfx

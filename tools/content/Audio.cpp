/*
 * Holds the list of sounds the game needs and builds the audio folder of the output. The clip list
 * is parsed, tested against the empty slots and then written into a freshly emptied folder.
 * Problems are collected along the way without stopping the work; only an unreadable clip list
 * ends it early.
 */
#include "tools/content/Audio.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/sfx/Clips.h"

namespace content {
namespace fs = std::filesystem;

const std::vector<std::string>& GameClipIds() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        for (int id : {10, 13, 14, 15, 16, 17, 19, 12}) v.push_back(std::to_string(id));  // win (slot 6 empty)
        for (int id = 20; id <= 24; ++id) v.push_back(std::to_string(id));                // hits
        // 34 is left out here, just as 18 is absent from the first group; both are in the empty
        // slot list, and an id in both lists could never satisfy the build.
        for (int id = 30; id <= 43; ++id)                                                 // controls (slot 4 empty)
            if (id != 34) v.push_back(std::to_string(id));
        for (int id = 50; id <= 74; ++id) v.push_back(std::to_string(id));  // card hits and the tick
        for (int id : {80, 81, 90, 91, 100, 101}) v.push_back(std::to_string(id));
        for (int id = 110; id <= 114; ++id) v.push_back(std::to_string(id));
        for (int id = 120; id <= 124; ++id) v.push_back(std::to_string(id));
        for (const char* s : {"PropIn", "WildInserEnd", "WindBlowing", "spray", "openDoor", "mainCollectCoin",
                              "mirrorBreak", "Music/map", "Music/level", "Music/applause", "Clips/moneyCul",
                              "Clips/sweeperRotate"})
            v.push_back(s);
        return v;
    }();
    return ids;
}

const std::vector<std::string>& EmptySlotIds() {
    static const std::vector<std::string> ids = {"18", "34"};  // win slot 6, control slot 4
    return ids;
}

void BuildAudio(const std::string& source, const std::string& out, std::vector<std::string>& errors,
                std::vector<std::string>& written, const std::vector<std::string>& required) {
    fs::path list = fs::path(source) / "audio/clips.json";
    std::ifstream in(list);
    if (!in) {
        errors.push_back("audio: cannot read content/audio/clips.json");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto clips = sfx::ParseClips(text.str(), errors);
    // An id in an empty slot is reported, but the clip stays in the list and is passed on to the
    // writer.
    for (auto& c : clips)
        for (auto& empty : EmptySlotIds())
            if (c.id == empty) errors.push_back("audio: clip " + c.id + " is an empty slot of the sound bank");
    fs::path dir = fs::path(out) / "streaming/Audio";
    std::error_code ec;
    // This runs after the clip list has been opened, so an unreadable list leaves the previous
    // audio folder untouched.
    fs::remove_all(dir, ec);  // a recorded file removed since the last build leaves nothing behind
    // The writer gets the folder of recorded files beside the clip list, and the required ids so
    // that it can compare them with the clips.
    auto r = sfx::WriteClips(clips, dir.string(), (fs::path(source) / "audio/files").string(), required);
    errors.insert(errors.end(), r.errors.begin(), r.errors.end());
    // The writer's names are relative to its own folder; the prefix makes them relative to the
    // output root like the other entries.
    for (auto& w : r.written) written.push_back("streaming/Audio/" + w);
}

}  // namespace content

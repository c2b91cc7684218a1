#pragma once
// The sounds of the content build: every clip of content/audio/clips.json
// becomes "<out>/streaming/Audio/<stem>.wav", or the recorded .ogg/.wav of
// content/audio/files/ when there is one. Every sound the game asks for
// must be a clip of the list, and no empty slot of the bank may have one.
#include <string>
#include <vector>

namespace content {

// The clip ids the game plays: the sound bank's groups and single sounds,
// and the clips of the engine's audio sources.
const std::vector<std::string>& GameClipIds();

// The numbered files of the sound bank's empty slots, which must have no clip.
const std::vector<std::string>& EmptySlotIds();

// Writes the streaming folder's Audio/ from scratch; problems go to errors,
// files written (relative to out) to written.
void BuildAudio(const std::string& source, const std::string& out, std::vector<std::string>& errors,
                std::vector<std::string>& written, const std::vector<std::string>& required = GameClipIds());

}  // namespace content

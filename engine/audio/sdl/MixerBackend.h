#pragma once
// SDL2_mixer backend: decodes clips from memory (mp3, ogg, wav) and plays
// them on mixer channels.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace eng {

class MixerBackend : public AudioBackend {
public:
    // Null when no audio device can be opened.
    static std::unique_ptr<MixerBackend> Open(std::string* error = nullptr);
    ~MixerBackend() override;

    const char* Name() const override { return "sdl"; }
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsChannelPlaying(int channel) const;

private:
    MixerBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    std::map<const AudioClip*, Mix_Chunk*> chunks;
};

}  // namespace eng

#pragma once
// The low-latency sound pool: clips loaded from streaming assets by relative
// path ("Audio/114.mp3"), played as numbered streams on the audio backend.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace eng::sdk {

class SoundPool {
public:
    // A pool of at most maxStreams streams (100 by default).
    void CreatePool(int maxStreams = 100);
    // Sound id >= 1, or -1 for a missing file. A path whose file is missing
    // plays the same stem's .ogg, else its .wav ("Audio/50.mp3" -> "Audio/50.wav").
    int Load(const std::string& relativePath);
    // Stream id >= 1, or -1 for an unknown sound id. Beyond the pool's size the
    // oldest stream of the lowest priority stops.
    int Play(int soundId, float leftVolume, float rightVolume, int priority, int loop, float rate);
    void Pause(int streamId);
    void Resume(int streamId);
    void Stop(int streamId);
    void Unload(int soundId);
    void Release();
    int ActiveStreams() const { return static_cast<int>(streams.size()); }

private:
    struct Stream {
        int id, sound, priority, channel;
        uint64_t order;
    };
    int maxStreams = 100;
    int nextSound = 1, nextStream = 1;
    uint64_t order = 0;
    std::map<int, std::unique_ptr<AudioClip>> sounds;
    std::vector<Stream> streams;
};

}  // namespace eng::sdk

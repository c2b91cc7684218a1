/*
 * Loads whole sound files into memory and plays them through the audio backend, with a limit on
 * simultaneous streams. Sound ids and stream ids are separate: Load returns the first, Play takes
 * it and returns the second, and Pause, Resume and Stop expect a stream id. When the pool is full,
 * Play stops one stream to make room. Unload and Release stop the streams before dropping the
 * clips they play.
 */
#include "engine/sdk/SoundPool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace eng::sdk {

// At least one stream is allowed, so a full pool has a stream for Play to evict.
void SoundPool::CreatePool(int n) { maxStreams = n > 0 ? n : 1; }

int SoundPool::Load(const std::string& relativePath) {
    // "Audio/<id>.mp3" plays the clip's .ogg or .wav when there is no .mp3.
    std::filesystem::path p = Audio::ResolveStreamingSound(relativePath);
    std::ifstream f;
    if (!p.empty()) f.open(p, std::ios::binary);
    // Covers both an unresolved path and a file that cannot be opened; neither uses up a sound id.
    if (p.empty() || !f) {
        Log::Warning("SoundPool: missing asset " + relativePath);
        return -1;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->data.assign(std::istreambuf_iterator<char>(f), {});
    // Drops the leading dot: ".ogg" is stored as "ogg".
    clip->format = p.extension().string().empty() ? "" : p.extension().string().substr(1);
    clip->SetName(relativePath);
    int id = nextSound++;
    sounds[id] = std::move(clip);
    return id;
}

int SoundPool::Play(int soundId, float left, float right, int priority, int loop, float rate) {
    auto it = sounds.find(soundId);
    if (it == sounds.end()) return -1;
    if (static_cast<int>(streams.size()) >= maxStreams) {
        // Lowest priority first, then oldest.
        auto victim = std::min_element(streams.begin(), streams.end(), [](const Stream& a, const Stream& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
        Stop(victim->id);
    }
    auto& audio = AudioService::Get();
    // The backend takes a single volume, so the louder side is used: left 0.2 and right 0.8 play
    // at 0.8.
    float volume = std::max(left, right);
    audio.Record({0, 0, "SoundPool", "PoolPlay", it->second->Name(), volume, rate});
    // Every non-zero loop value, negative ones included, means looping; a repeat count is not
    // kept.
    int channel = audio.Backend()->Play(*it->second, volume, loop != 0);
    int id = nextStream++;
    streams.push_back({id, soundId, priority, channel, ++order});
    return id;
}

void SoundPool::Pause(int streamId) {
    for (auto& s : streams)
        if (s.id == streamId) {
            AudioService::Get().Backend()->Pause(s.channel);
            AudioService::Get().Record({0, 0, "SoundPool", "PoolPause", sounds.count(s.sound) ? sounds[s.sound]->Name() : "", 0, 1});
        }
}

void SoundPool::Resume(int streamId) {
    for (auto& s : streams)
        if (s.id == streamId) AudioService::Get().Backend()->Resume(s.channel);
}

void SoundPool::Stop(int streamId) {
    auto it = std::find_if(streams.begin(), streams.end(), [&](const Stream& s) { return s.id == streamId; });
    if (it == streams.end()) return;
    AudioService::Get().Backend()->Stop(it->channel);
    // The record looks up the clip's name, so it has to be written before the stream entry is
    // erased.
    AudioService::Get().Record({0, 0, "SoundPool", "PoolStop", sounds.count(it->sound) ? sounds[it->sound]->Name() : "", 0, 1});
    streams.erase(it);
}

void SoundPool::Unload(int soundId) {
    // Ids are collected first because Stop erases from the list being walked.
    std::vector<int> ids;
    for (auto& s : streams)
        if (s.sound == soundId) ids.push_back(s.id);
    for (int id : ids) Stop(id);
    auto it = sounds.find(soundId);
    if (it == sounds.end()) return;
    AudioService::Get().Record({0, 0, "SoundPool", "PoolUnload", it->second->Name(), 0, 1});
    // Erased last, since the backend was given a reference to this clip and the stop records read
    // its name.
    sounds.erase(it);
}

void SoundPool::Release() {
    while (!streams.empty()) Stop(streams.front().id);
    // Written even when nothing was playing or loaded.
    AudioService::Get().Record({0, 0, "SoundPool", "PoolRelease", "", 0, 1});
    sounds.clear();
}

}  // namespace eng::sdk

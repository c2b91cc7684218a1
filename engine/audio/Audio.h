#pragma once
// Audio: sources on objects, clips by name, a backend that plays them. Every
// operation is also recorded (frame, unscaled time, source, clip, volumes), so
// tests can assert the order of sounds whatever backend plays them.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"

namespace eng {

struct AudioEvent {
    int frame = 0;
    double time = 0;      // unscaled
    std::string source;   // object path
    std::string op;       // Play, Stop, Pause, UnPause, OneShot, PoolPlay, ...
    std::string clip;
    float volume = 1;
    float scale = 1;
};

// What actually makes sound. The recording backend plays nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Channel handles are the backend's own; -1 when nothing plays.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
};

class AudioService : public AppService {
public:
    AudioService();
    ~AudioService() override;
    static AudioService& Get() { return App::Current().Service<AudioService>(); }

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* Backend() { return backend.get(); }

    void Record(AudioEvent e);
    const std::vector<AudioEvent>& Events() const { return events; }
    void ClearEvents() { events.clear(); }

    // Clips by name: registered ones first, then "<resources>/Audio/<name>.(mp3|ogg|wav)",
    // then the streaming assets' "Audio/<name>" (see ResolveStreamingSound).
    void RegisterClip(const std::string& name, Ref<AudioClip> clip);
    Ref<AudioClip> Clip(const std::string& name);

private:
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioEvent> events;
    std::vector<std::pair<std::string, Ref<AudioClip>>> clips;
    std::vector<std::unique_ptr<AudioClip>> owned;
};

namespace Audio {
inline Ref<AudioClip> Clip(const std::string& name) { return AudioService::Get().Clip(name); }
// Seconds of a clip: its stated length, else what its header tells (wav), else 1 s.
float ClipLength(const AudioClip& clip);
// The file a sound path relative to streaming assets names ("Audio/50.mp3"):
// the path itself when it exists, else the same stem as .ogg, then .wav (a
// recorded .ogg wins over the synthesized .wav); "" when none exists.
std::string ResolveStreamingSound(const std::string& relativePath);
}  // namespace Audio

class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float volume = 1;
    float pitch = 1;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1);
    bool IsPlaying() const;
    void SetMute(bool m);
    void SetVolume(float v);

    void Awake() override;
    void OnDestroy() override;

private:
    int channel = -1;
    bool playing = false, paused = false;
    double startedAt = 0, pausedAt = 0;
    float length = 0;
};

}  // namespace eng

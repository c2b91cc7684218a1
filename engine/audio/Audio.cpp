/*
 * Sources track their play state by the unscaled clock and send sound to whatever backend the
 * service holds, so their state does not depend on a backend that is audible. The service finds
 * clips by name, loads a file on first request, owns what it loaded and answers later requests
 * from its list. A source tracks at most one channel, with -1 for none.
 */
#include "engine/audio/Audio.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/audio/null/RecordingBackend.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

namespace eng {

AudioService::AudioService() : backend(std::make_unique<RecordingBackend>()) {}
AudioService::~AudioService() = default;

void AudioService::SetBackend(std::unique_ptr<AudioBackend> b) {
    // A null argument brings back the recording backend, so callers can use Backend() without a
    // null check.
    backend = b ? std::move(b) : std::make_unique<RecordingBackend>();
}

void AudioService::Record(AudioEvent e) {
    // Frame and time are stamped here, replacing the zeros that the sources pass in.
    e.frame = Time::FrameCount();
    e.time = Time::UnscaledTime();
    events.push_back(std::move(e));
}

void AudioService::RegisterClip(const std::string& name, Ref<AudioClip> clip) {
    for (auto& [n, c] : clips)
        if (n == name) {
            // The entry is replaced in place because Clip takes the first live match; an appended
            // duplicate would stay hidden behind the old one.
            c = clip;
            return;
        }
    clips.emplace_back(name, clip);
}

Ref<AudioClip> AudioService::Clip(const std::string& name) {
    for (auto& [n, c] : clips)
        if (n == name && c) return c;
    std::string root = Settings::Get<std::string>("paths.resources", "");
    for (const char* ext : {".mp3", ".ogg", ".wav"}) {
        std::filesystem::path p = std::filesystem::path(root) / "Audio" / (name + ext);
        if (root.empty() || !std::filesystem::exists(p)) continue;
        std::ifstream f(p, std::ios::binary);
        auto clip = std::make_unique<AudioClip>();
        clip->data.assign(std::istreambuf_iterator<char>(f), {});
        // Skips the dot, so ".mp3" gives the format "mp3".
        clip->format = ext + 1;
        clip->SetName(name);
        // The reference is taken before the move, after which clip is null.
        Ref<AudioClip> ref(clip.get());
        owned.push_back(std::move(clip));
        clips.emplace_back(name, ref);
        return ref;
    }
    // The request names .mp3, but the resolver may return an .ogg or .wav, so the format below
    // comes from the path found.
    std::string streamed = Audio::ResolveStreamingSound("Audio/" + name + ".mp3");
    if (!streamed.empty()) {
        std::ifstream f(streamed, std::ios::binary);
        auto clip = std::make_unique<AudioClip>();
        clip->data.assign(std::istreambuf_iterator<char>(f), {});
        clip->format = std::filesystem::path(streamed).extension().string().substr(1);
        clip->SetName(name);
        Ref<AudioClip> ref(clip.get());
        owned.push_back(std::move(clip));
        clips.emplace_back(name, ref);
        return ref;
    }
    return {};
}

std::string Audio::ResolveStreamingSound(const std::string& relativePath) {
    // Joining an absolute path would discard the base folder. The ".." test covers the whole text,
    // so a name like "a..b.mp3" is refused too.
    if (relativePath.empty() || relativePath.front() == '/' || relativePath.find("..") != std::string::npos) return "";
    std::filesystem::path base = std::filesystem::path(Application::StreamingAssetsPath()) / relativePath;
    // With an error code the file checks do not throw; a failed check counts as not found.
    std::error_code ec;
    if (std::filesystem::is_regular_file(base, ec)) return base.string();
    for (const char* ext : {".ogg", ".wav"}) {
        auto p = base;
        p.replace_extension(ext);
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return "";
}

float Audio::ClipLength(const AudioClip& clip) {
    if (clip.length > 0) return clip.length;
    // RIFF/WAVE: byte rate at 28, the "data" chunk size follows its tag.
    const auto& d = clip.data;
    if (d.size() >= 44 && std::memcmp(d.data(), "RIFF", 4) == 0 && std::memcmp(d.data() + 8, "WAVE", 4) == 0) {
        uint32_t byteRate = d[28] | d[29] << 8 | d[30] << 16 | static_cast<uint32_t>(d[31]) << 24;
        // Chunks start after the 12-byte header, each with an 8-byte tag and size, and odd sizes
        // are padded by one byte. A 16-byte "fmt " chunk at 12 moves i to 36; a "data" size of
        // 88200 at 44100 bytes per second gives 2 seconds.
        for (size_t i = 12; i + 8 <= d.size();) {
            uint32_t size = d[i + 4] | d[i + 5] << 8 | d[i + 6] << 16 | static_cast<uint32_t>(d[i + 7]) << 24;
            if (std::memcmp(d.data() + i, "data", 4) == 0 && byteRate > 0) return static_cast<float>(size) / byteRate;
            i += 8 + size + (size & 1);
        }
    }
    return 1.f;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    if (channel >= 0) AudioService::Get().Backend()->Stop(channel);
    channel = -1;
}

void AudioSource::Play() {
    auto& audio = AudioService::Get();
    // A restart silences the old channel without recording a Stop event.
    if (channel >= 0) audio.Backend()->Stop(channel);
    channel = -1;
    if (!clip) return;
    audio.Record({0, 0, Path(), "Play", clip->Name(), volume, 1});
    channel = audio.Backend()->Play(*clip, mute ? 0.f : volume, loop);
    // Set even when the backend returned -1, because IsPlaying goes by the clock and not by the
    // channel.
    playing = true;
    paused = false;
    startedAt = Time::UnscaledTime();
    // A 2-second clip at pitch 2 counts as 1 second; a pitch of zero or below counts as 1.
    length = Audio::ClipLength(*clip) / (pitch > 0 ? pitch : 1);
}

void AudioSource::Stop() {
    if (!playing && !paused) return;
    AudioService::Get().Record({0, 0, Path(), "Stop", clip ? clip->Name() : "", volume, 1});
    if (channel >= 0) AudioService::Get().Backend()->Stop(channel);
    channel = -1;
    playing = paused = false;
}

void AudioSource::Pause() {
    // Asks IsPlaying and not the flag, which stays true after a clip has run out; a finished clip
    // is not paused.
    if (!IsPlaying()) return;
    AudioService::Get().Record({0, 0, Path(), "Pause", clip ? clip->Name() : "", volume, 1});
    if (channel >= 0) AudioService::Get().Backend()->Pause(channel);
    paused = true;
    playing = false;
    pausedAt = Time::UnscaledTime();
}

void AudioSource::UnPause() {
    if (!paused) return;
    AudioService::Get().Record({0, 0, Path(), "UnPause", clip ? clip->Name() : "", volume, 1});
    if (channel >= 0) AudioService::Get().Backend()->Resume(channel);
    // Moves the start forward by the paused time: started at 10, paused at 12 and resumed at 15
    // gives 13, so 2 seconds still count as played.
    startedAt += Time::UnscaledTime() - pausedAt;
    paused = false;
    playing = true;
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    auto& audio = AudioService::Get();
    audio.Record({0, 0, Path(), "OneShot", oneShot->Name(), volume, volumeScale});
    // The channel is not kept, so Stop, Pause and later volume changes on this source do not reach
    // the one-shot.
    audio.Backend()->Play(*oneShot, mute ? 0.f : volume * volumeScale, false);
}

bool AudioSource::IsPlaying() const {
    if (!playing) return false;
    // A looping source plays until stopped or paused; the small tolerance absorbs rounding at the
    // end of the clip.
    return loop || Time::UnscaledTime() - startedAt < length - 1e-6;
}

void AudioSource::SetMute(bool m) {
    // The volume field keeps its value while muted, so unmuting restores it.
    mute = m;
    if (channel >= 0) AudioService::Get().Backend()->SetVolume(channel, mute ? 0.f : volume);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (channel >= 0) AudioService::Get().Backend()->SetVolume(channel, mute ? 0.f : volume);
}

}  // namespace eng

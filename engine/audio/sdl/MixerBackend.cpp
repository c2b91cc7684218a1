/*
 * Decodes each clip once into a chunk cached under the clip's address, then plays it on a mixer
 * channel. Open sets up the audio subsystem, decoders and device in that order, and the destructor
 * takes them down in reverse. The address is the cache key, so a clip has to stay alive and in
 * place while the backend uses it.
 */
#include "engine/audio/sdl/MixerBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::unique_ptr<MixerBackend>(new MixerBackend());
}

MixerBackend::~MixerBackend() {
    // Playback stops before the chunks it reads are freed. Null entries from failed decodes are
    // accepted by Mix_FreeChunk.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks.find(&clip);
    if (it != chunks.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.data.data(), static_cast<int>(clip.data.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) Log::Warning("Audio clip '" + clip.Name() + "' cannot be decoded: " + Mix_GetError());
    // A failure is cached as null too, so a bad clip is decoded and warned about only once.
    chunks[&clip] = chunk;
    return chunk;
}

int MixerBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    // The first -1 picks a free channel, and the call returns -1 when all are busy; a loop count
    // of -1 repeats endlessly, 0 plays once.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(volume * MIX_MAX_VOLUME));
    return ch;
}

void MixerBackend::Stop(int channel) {
    if (channel >= 0) Mix_HaltChannel(channel);
}
void MixerBackend::Pause(int channel) {
    if (channel >= 0) Mix_Pause(channel);
}
void MixerBackend::Resume(int channel) {
    if (channel >= 0) Mix_Resume(channel);
}
void MixerBackend::SetVolume(int channel, float volume) {
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
}
bool MixerBackend::IsChannelPlaying(int channel) const { return channel >= 0 && Mix_Playing(channel) != 0; }

}  // namespace eng

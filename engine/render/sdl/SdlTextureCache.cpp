/*
 * Keeps up to two SDL textures, colour and grey, for each engine texture, keyed by its address.
 * Get checks that the entry still belongs to the same object and version, then uploads the
 * requested variant if it is absent. Sweep drops stale entries and expects the same frame counter
 * as Get.
 */
#include "engine/render/sdl/SdlTextureCache.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr int kUnusedFrames = 600;
}

SdlTextureCache::~SdlTextureCache() {
    for (auto& [key, e] : entries) Free(e);
}

// Nulls the pointers after destroying, so Get can refill the same entry.
void SdlTextureCache::Free(Entry& e) {
    if (e.colour) SDL_DestroyTexture(e.colour);
    if (e.grey) SDL_DestroyTexture(e.grey);
    e.colour = e.grey = nullptr;
}

SDL_Texture* SdlTextureCache::Upload(const Texture2D& t, bool grey) {
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t.Width(), t.Height());
    if (!tex) return nullptr;
    const std::vector<uint8_t>* src = &t.Pixels();
    std::vector<uint8_t> converted;
    if (grey) {
        converted = t.Pixels();
        for (size_t i = 0; i + 3 < converted.size(); i += 4) {
            // Integer luma with weights summing to 1000; adding 500 rounds to nearest, so pure red
            // gives 76 and white stays 255. Alpha is left as it was.
            int l = (converted[i] * 299 + converted[i + 1] * 587 + converted[i + 2] * 114 + 500) / 1000;
            converted[i] = converted[i + 1] = converted[i + 2] = static_cast<uint8_t>(l);
        }
        src = &converted;
    }
    SDL_UpdateTexture(tex, nullptr, src->data(), t.Width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<Texture2D>& texture, bool grey, int frame) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    // SDL_UpdateTexture reads width * height * 4 bytes, so a shorter pixel buffer would be read
    // past its end.
    if (texture->Pixels().size() < static_cast<size_t>(texture->Width()) * texture->Height() * 4) return nullptr;
    Entry& e = entries[texture.get()];
    // A new texture can be allocated at a freed one's address, so the key alone proves nothing;
    // the weak owner tells them apart.
    if (e.owner.lock() != texture || e.version != texture->Version()) {
        Free(e);
        e.owner = texture;
        e.version = texture->Version();
        e.failed = false;
    }
    e.lastUsed = frame;
    // A failed upload is not tried again until the version or owner changes or the entry is swept.
    if (e.failed) return nullptr;
    SDL_Texture*& slot = grey ? e.grey : e.colour;
    if (!slot) {
        slot = Upload(*texture, grey);
        if (!slot) {
            e.failed = true;
            Log::Warning("Texture '" + texture->Name() + "' (" + std::to_string(texture->Width()) + "x" +
                         std::to_string(texture->Height()) + ") cannot be uploaded: " + SDL_GetError());
        }
    }
    return slot;
}

void SdlTextureCache::Sweep(int frame) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.owner.expired() || frame - it->second.lastUsed > kUnusedFrames) {
            Free(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng

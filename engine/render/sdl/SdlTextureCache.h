#pragma once
// SDL textures for the engine's textures, uploaded on first use and again
// when a texture's version changes; a grey copy is made on request (the
// "GrayWhite" material). Entries of freed textures, and ones unused for a
// while, are let go in Sweep.
#include <memory>
#include <unordered_map>

#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Null when the texture is empty or cannot be made (logged once).
    SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture, bool grey, int frame);
    void Sweep(int frame);

private:
    struct Entry {
        std::weak_ptr<Texture2D> owner;
        int version = -1;
        SDL_Texture* colour = nullptr;
        SDL_Texture* grey = nullptr;
        int lastUsed = 0;
        bool failed = false;
    };
    static void Free(Entry& e);
    SDL_Texture* Upload(const Texture2D& t, bool grey);

    SDL_Renderer* renderer;
    std::unordered_map<const Texture2D*, Entry> entries;
};

}  // namespace eng

/*
 * Converts between encoded image bytes and Texture2D pixels through stb, with four bytes per pixel
 * in both directions. Encode collects stb's output in a vector, and Save writes that vector to a
 * file.
 */
#include "engine/content/Png.h"

#include <cstring>
#include <fstream>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace eng::png {

// JPEG bodies decode too, as both formats are enabled above.
std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand the image to four channels whatever the source had, which the
    // copy size below relies on. n receives the source's own count.
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) return nullptr;
    auto tex = std::make_shared<Texture2D>(w, h);
    std::memcpy(tex->Pixels().data(), data, static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return tex;
}

namespace {
void Append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> Encode(const Texture2D& texture) {
    std::vector<uint8_t> out;
    if (texture.Width() <= 0 || texture.Height() <= 0) return out;
    stbi_write_png_to_func(Append, &out, texture.Width(), texture.Height(), 4, texture.Pixels().data(),
                           texture.Width() * 4);
    return out;
}

bool Save(const Texture2D& texture, const std::string& path) {
    auto bytes = Encode(texture);
    // Encode returns no bytes for a texture without area, so no file is created for one.
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace eng::png

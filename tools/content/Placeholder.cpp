#include "tools/content/Placeholder.h"

#include <algorithm>

#include "tools/bundle/Packer.h"

// Placeholders are large and plain: a private copy of the PNG writer at its fastest setting.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace content {

void PaintBlock(const std::string& name, int w, int h, bool gradient, std::vector<unsigned char>& rgba) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    unsigned char base[3] = {static_cast<unsigned char>(90 + (hash & 0x7f)), static_cast<unsigned char>(90 + ((hash >> 8) & 0x7f)),
                             static_cast<unsigned char>(90 + ((hash >> 16) & 0x7f))};
    rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    const int rim = 3;
    for (int y = 0; y < h; ++y) {
        double shade = gradient ? 0.65 + 0.35 * y / std::max(1, h - 1) : 1.0;
        for (int x = 0; x < w; ++x) {
            bool edge = x < rim || y < rim || x >= w - rim || y >= h - rim;
            unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            for (int k = 0; k < 3; ++k) p[k] = static_cast<unsigned char>(base[k] * (edge ? 0.6 : shade));
        }
    }
}

namespace {
void Append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> PlaceholderPng(const std::string& name, int w, int h, bool gradient) {
    std::vector<unsigned char> rgba;
    PaintBlock(name, w, h, gradient, rgba);
    std::vector<uint8_t> out;
    stbi_write_png_compression_level = 1;
    stbi_write_png_to_func(Append, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

void SetPlaceholderSizes(const std::map<std::string, int>* sizes) {
    if (!sizes) {
        bundle::SetPlaceholderPainter(nullptr);
        return;
    }
    bundle::SetPlaceholderPainter([sizes](const std::string& name, int& w, int& h, std::vector<unsigned char>& rgba) {
        auto it = sizes->find(name);
        w = it == sizes->end() ? 64 : it->second >> 16;
        h = it == sizes->end() ? 64 : it->second & 0xffff;
        PaintBlock(name, w, h, false, rgba);
    });
}

}  // namespace content

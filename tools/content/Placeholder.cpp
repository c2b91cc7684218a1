#include "tools/content/Placeholder.h"

#include <algorithm>

#include "engine/render/Paint.h"
#include "tools/bundle/Packer.h"

// Placeholders are large and plain: a private copy of the PNG writer at its fastest setting.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace content {

void PaintBlock(const std::string& name, int w, int h, bool gradient, std::vector<unsigned char>& rgba,
                const std::string& label) {
    // The 32-bit FNV-1a hash depends on the name alone, so a picture keeps its tint from build to
    // build. Three bytes of it each give a channel between 90 and 217.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    unsigned char base[3] = {static_cast<unsigned char>(90 + (hash & 0x7f)), static_cast<unsigned char>(90 + ((hash >> 8) & 0x7f)),
                             static_cast<unsigned char>(90 + ((hash >> 16) & 0x7f))};
    rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    const int rim = 3;
    for (int y = 0; y < h; ++y) {
        // The gradient runs from 0.65 in the top row to 1.0 in the bottom one; the max keeps a
        // picture one pixel high from dividing by zero.
        double shade = gradient ? 0.65 + 0.35 * y / std::max(1, h - 1) : 1.0;
        for (int x = 0; x < w; ++x) {
            bool edge = x < rim || y < rim || x >= w - rim || y >= h - rim;
            unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            for (int k = 0; k < 3; ++k) p[k] = static_cast<unsigned char>(base[k] * (edge ? 0.6 : shade));
        }
    }
    if (label.empty() || w < 8 || h < 8) return;
    // Dark ink on a light tint, white on a dark one, half see-through so that
    // text a screen draws over the picture stays the one read; shrunk to fit the width.
    eng::render::Paint paint(w, h);
    paint.Pixels().assign(rgba.begin(), rgba.end());
    const float light = 0.30f * base[0] + 0.59f * base[1] + 0.11f * base[2];
    const eng::Color ink = light > 150 ? eng::Color{0.1f, 0.1f, 0.1f, 0.6f} : eng::Color{1, 1, 1, 0.6f};
    const float size = std::min(32.f, 0.5f * static_cast<float>(h));
    paint.DrawText(label, {0.5f * static_cast<float>(w), 0.5f * static_cast<float>(h)}, size, ink, true,
                   static_cast<float>(w - 2 * (rim + 2)));
    rgba.assign(paint.Pixels().begin(), paint.Pixels().end());
}

namespace {
// Adds at the end of the vector that PlaceholderPng passes as `ctx`, so the result is right
// however many pieces the writer delivers.
void Append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> PlaceholderPng(const std::string& name, int w, int h, bool gradient, const std::string& label) {
    std::vector<unsigned char> rgba;
    PaintBlock(name, w, h, gradient, rgba, label);
    std::vector<uint8_t> out;
    stbi_write_png_compression_level = 1;
    stbi_write_png_to_func(Append, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

void SetPlaceholderSizes(const std::map<std::string, PlaceholderSpec>* sizes) {
    if (!sizes) {
        bundle::SetPlaceholderPainter(nullptr);
        return;
    }
    // The painter captures the pointer, not the map, so the map must stay alive and in place until
    // another painter is set. A name it does not hold gets the default 64 by 64 block without a
    // label.
    bundle::SetPlaceholderPainter([sizes](const std::string& name, int& w, int& h, std::vector<unsigned char>& rgba) {
        auto it = sizes->find(name);
        const PlaceholderSpec spec = it == sizes->end() ? PlaceholderSpec{} : it->second;
        w = spec.w;
        h = spec.h;
        PaintBlock(name, w, h, false, rgba, spec.label);
    });
}

}  // namespace content

#pragma once
// PNG decode and encode (stb) for textures, atlases and screenshots.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng::png {
// Null on a body that is not an image.
std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Encode(const Texture2D& texture);
bool Save(const Texture2D& texture, const std::string& path);
}  // namespace eng::png

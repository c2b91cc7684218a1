/*
 * Moves texture pixels to and from PNG bytes. A load decodes first and changes the texture only on
 * success, then calls Apply so that renderers see a new version.
 */
#include "engine/content/Png.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace eng {

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    auto decoded = png::Decode(bytes);
    if (!decoded) {
        Log::Warning("Texture '" + Name() + "': " + std::to_string(bytes.size()) + " bytes that are not an image; kept as it was");
        return false;
    }
    width = decoded->Width();
    height = decoded->Height();
    pixels = std::move(decoded->Pixels());
    Apply();
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const { return png::Encode(*this); }

}  // namespace eng

// HttpRequest::Texture lives with the textures: the HTTP client itself links
// no renderer.
#include "engine/net/HttpRequest.h"
#include "engine/render/Sprite.h"

namespace eng {

std::shared_ptr<Texture2D> HttpRequest::Texture() const {
    if (!IsDone() || Result() != HttpResult::Success) return nullptr;
    auto bytes = Data();
    auto texture = std::make_shared<Texture2D>();
    if (!texture->LoadImage(std::vector<uint8_t>(bytes.begin(), bytes.end()))) return nullptr;
    return texture;
}

}  // namespace eng

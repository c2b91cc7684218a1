/*
 * Copies pictures painted in code into textures and sprites, and gathers them in atlases held by
 * the resource cache, so the painters run only on a cache miss.
 */
#include "game/ui/PaintedAtlas.h"

#include "engine/app/Resources.h"

namespace game {

std::unique_ptr<eng::Sprite> ToSprite(eng::render::Paint p) {
    auto tex = std::make_shared<eng::Texture2D>(p.Width(), p.Height());
    tex->Pixels() = std::move(p.Pixels());
    tex->Apply();
    const float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
    return eng::Sprite::Create(tex, {0, 0, w, h});
}

eng::SpriteAtlas* PaintedAtlas(const std::string& key, const std::string& name, const PainterTable& painters) {
    // On a hit, name and painters are ignored, so one key must always stand for the same set of
    // pictures.
    if (auto* atlas = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", key))) return atlas;
    auto painted = std::make_unique<eng::SpriteAtlas>();
    painted->SetName(name);
    for (const auto& [sprite, paint] : painters) painted->Add(sprite, ToSprite(paint()));
    return static_cast<eng::SpriteAtlas*>(eng::Resources::Keep("atlas", key, std::move(painted)));
}

}  // namespace game

#pragma once
// Pictures painted in code turned into sprites, and atlases of them kept in
// the resource cache so each is painted once.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Paint.h"
#include "engine/render/SpriteAtlas.h"

namespace game {

using PainterTable = std::map<std::string, std::function<eng::render::Paint()>>;

// A sprite of the whole picture (centred pivot, 100 pixels per unit).
std::unique_ptr<eng::Sprite> ToSprite(eng::render::Paint p);

// The atlas cached as ("atlas", key), painted from `painters` on first use and named `name`.
eng::SpriteAtlas* PaintedAtlas(const std::string& key, const std::string& name, const PainterTable& painters);

}  // namespace game

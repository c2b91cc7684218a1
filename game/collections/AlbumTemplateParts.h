#pragma once

// Builders the album's code-drawn templates share: pictures from the album
// atlas and centred captions.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace game::AlbumTemplates {

// A sprite of the album atlas, or none while the album bundle is not loaded.
eng::SpritePtr AlbumSprite(const std::string& name);
// A picture that takes no taps, showing `sprite` of the album atlas when named.
eng::Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size,
                             const std::string& sprite, eng::Color color = eng::Color::White());
// A centred caption that takes no taps, localized by `key` when one is given.
eng::Ref<eng::RichText> Caption(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size,
                                float fontSize, eng::Color color, const std::string& key = {});

}  // namespace game::AlbumTemplates

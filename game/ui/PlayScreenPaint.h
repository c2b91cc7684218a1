#pragma once
// Pictures of the play screen drawn in code until the artwork exists, and the
// sprite objects that show them.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace game::playpaint {

// A flat picture w x h in one colour with a darker rim, one pixel per board unit.
void AddFlat(eng::SpriteAtlas& atlas, const std::string& name, int w, int h, eng::Color32 fill, eng::Color32 rim,
             int border = 3);
// The painted placeholder `painted` under `name`, unless the atlas has one.
void AddPicture(eng::SpriteAtlas& atlas, const std::string& name, const std::string& painted, float scale = 1,
                eng::Vector2 pivot = {0.5f, 0.5f});
// A sprite object showing the atlas's `sprite` at `local`.
eng::Ref<eng::SpriteRenderer> Picture(const std::string& name, eng::GameObject* parent, eng::SpriteAtlas& atlas,
                                      const std::string& sprite, eng::Vector3 local, int order,
                                      eng::Color color = eng::Color::White());

}  // namespace game::playpaint

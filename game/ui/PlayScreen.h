#pragma once
// The play screen's scene objects: the board with its four fields and card
// pool, the stock, waste and booster areas of the HUD, the tap handler and the
// card pictures (drawn in code until the artwork exists). Board objects are
// laid out in board units, 100 to a world unit.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace game {

class PlayScreen : public eng::Behaviour {
public:
    void Awake() override;

private:
    std::unique_ptr<eng::SpriteAtlas> atlas;
};

}  // namespace game

#pragma once
// The default card object: the card, its face container with the background,
// the ten face images, the "+N" badge, the double-rank and colour faces, the
// reward coin and the tap collider tagged "CardCollider". Scenes may give the
// model their own template with the same parts.
#include <string>

#include "engine/core/GameObject.h"

namespace game {

class Card;

class CardTemplate {
public:
    static eng::Ref<Card> Build(const std::string& name, eng::ParentArg parent = {});
};

}  // namespace game

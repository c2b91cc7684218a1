#pragma once
// Point queries over the 2D colliders. Results come in collider creation
// order, oldest first, so ties go to the earliest collider.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"

namespace eng::Physics2D {

// Every enabled collider of an active object containing the point, outline included.
std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 worldPoint);
// The first of OverlapPointAll, or null.
Ref<Collider2D> OverlapPoint(Vector2 worldPoint);

// The objects hit at a world point, in query order, each once (at its first
// collider). The pointer events hand taps that no UI took to these.
std::vector<Ref<GameObject>> ObjectsAtPoint(Vector2 worldPoint);
using WorldHitFunction = std::function<std::vector<Ref<GameObject>>(Vector2 worldPoint)>;
WorldHitFunction WorldHit();

}  // namespace eng::Physics2D

/*
 * Answers point queries by testing the world's colliders one after another. OverlapPointAll does
 * the scan; OverlapPoint takes its first hit, and ObjectsAtPoint reduces its hits to distinct
 * objects.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace eng::Physics2D {

std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 worldPoint) {
    std::vector<Ref<Collider2D>> hits;
    auto* world = App::Current().FindService<PhysicsWorld2D>();
    // Having no physics world counts as no hits rather than as an error.
    if (!world) return hits;
    for (Collider2D* c : world->Colliders())
        if (c->OverlapPoint(worldPoint)) hits.emplace_back(c);
    return hits;
}

Ref<Collider2D> OverlapPoint(Vector2 worldPoint) {
    auto hits = OverlapPointAll(worldPoint);
    return hits.empty() ? Ref<Collider2D>() : hits.front();
}

std::vector<Ref<GameObject>> ObjectsAtPoint(Vector2 worldPoint) {
    std::vector<Ref<GameObject>> objects;
    for (auto& hit : OverlapPointAll(worldPoint)) {
        Ref<GameObject> go(hit->GetGameObject());
        // The linear search keeps the order of first hits, which sorting would lose: hits on
        // objects B, A, B give B, A.
        if (std::find(objects.begin(), objects.end(), go) == objects.end()) objects.push_back(go);
    }
    return objects;
}

WorldHitFunction WorldHit() { return &ObjectsAtPoint; }

}  // namespace eng::Physics2D

#pragma once
// The app's 2D physics state: the colliders in creation order and the
// contacts of the last physics step (step 5).
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

class PhysicsWorld2D : public AppService {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    // Live colliders, oldest first.
    const std::vector<Collider2D*>& Colliders();

    // Finds new and lost contacts and raises their hooks: exits, then enters.
    void StepContacts();
    size_t ContactCount() const { return contacts.size(); }

private:
    struct Side {
        Ref<Collider2D> collider;
        Ref<Rigidbody2D> body;
        Ref<GameObject> object;
    };
    struct Contact {
        Side a, b;  // a is the older collider
        bool trigger = false;
    };
    using Key = std::pair<uint64_t, uint64_t>;

    void Raise(const Contact& c, bool enter);

    std::vector<Collider2D*> colliders;
    bool unsorted = false;
    std::map<Key, Contact> contacts;
    int hookId = 0;
};

}  // namespace eng

/*
 * Keeps the collider list and raises enter and exit hooks by comparing the touching pairs of this
 * physics step with those of the last. The constructor hooks StepContacts into the frame; it
 * snapshots the queryable colliders, collects their contacts in a map, diffs that against
 * `contacts`, and hands the differences to Raise. Creation numbers tie it together: they order the
 * list and form the map keys, so a pair is recognised from step to step.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/physics/Collision2D.h"

namespace eng {

PhysicsWorld2D::PhysicsWorld2D() {
    hookId = App::Current().AddHook(FrameStep::Physics, 0, [this] { StepContacts(); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
    if (App::Exists()) App::Current().RemoveHook(hookId);
}

void PhysicsWorld2D::Register(Collider2D* c) {
    colliders.push_back(c);
    unsorted = true;
}

// Erasing keeps the remaining order, so no new sort is needed.
void PhysicsWorld2D::Unregister(Collider2D* c) { std::erase(colliders, c); }

const std::vector<Collider2D*>& PhysicsWorld2D::Colliders() {
    // A collider is registered as it is constructed, just before the object
    // numbers it; sorting by that number keeps copies and additions in order.
    if (unsorted) {
        std::stable_sort(colliders.begin(), colliders.end(),
                         [](const Collider2D* a, const Collider2D* b) { return a->CreationSeq() < b->CreationSeq(); });
        unsorted = false;
    }
    return colliders;
}

void PhysicsWorld2D::StepContacts() {
    struct Live {
        Collider2D* collider;
        Rigidbody2D* body;
        bool dynamic;
        Shape2D shape;
    };
    std::vector<Live> live;
    for (Collider2D* c : Colliders()) {
        if (!c->IsQueryable()) continue;
        Rigidbody2D* body = c->AttachedRigidbody().Get();
        bool dynamic = body && body->bodyType == RigidbodyType2D::Dynamic;
        // Each outline is computed once here; the pair loops would otherwise transform it again
        // for every partner.
        live.push_back({c, body, dynamic, c->WorldShape()});
    }

    std::map<Key, Contact> now;
    for (size_t i = 0; i < live.size(); ++i) {
        if (!live[i].dynamic) continue;
        for (size_t j = 0; j < live.size(); ++j) {
            // Two dynamic colliders would meet twice, so the second meeting is skipped. A partner
            // that is not dynamic starts no pairs itself and must be tested even when it comes
            // earlier. With 0 and 2 dynamic and 1 static, the pairs tested are 0-1, 0-2 and 2-1.
            if (j == i || (live[j].dynamic && j < i)) continue;
            // Colliders of one body never touch each other.
            if (live[i].body == live[j].body) continue;
            if (!live[i].shape.Overlaps(live[j].shape)) continue;
            // The list is in creation order, so the lower index is the older collider, and the key
            // comes out the same whichever side was i.
            const Live& older = i < j ? live[i] : live[j];
            const Live& newer = i < j ? live[j] : live[i];
            auto side = [](const Live& l) {
                return Side{Ref<Collider2D>(l.collider), Ref<Rigidbody2D>(l.body), Ref<GameObject>(l.collider->GetGameObject())};
            };
            now[{older.collider->CreationSeq(), newer.collider->CreationSeq()}] =
                Contact{side(older), side(newer), older.collider->isTrigger || newer.collider->isTrigger};
        }
    }

    std::vector<Contact> lost, found;
    for (auto& [key, c] : contacts) {
        auto it = now.find(key);
        // A pair whose trigger flag changed while touching counts as both lost and found: it
        // leaves with the old kind of hook and enters with the new one.
        if (it == now.end() || it->second.trigger != c.trigger) lost.push_back(c);
    }
    for (auto& [key, c] : now) {
        auto it = contacts.find(key);
        if (it == contacts.end() || it->second.trigger != c.trigger) found.push_back(c);
    }
    // The new state is stored before any hook runs, and `lost` and `found` hold their own copies,
    // so hooks see the current count and cannot disturb the lists being walked.
    contacts = std::move(now);
    for (auto& c : lost) Raise(c, false);
    for (auto& c : found) Raise(c, true);
}

void PhysicsWorld2D::Raise(const Contact& c, bool enter) {
    const char* kind = c.trigger ? (enter ? "OnTriggerEnter2D" : "OnTriggerExit2D")
                                 : (enter ? "OnCollisionEnter2D" : "OnCollisionExit2D");
    for (int s = 0; s < 2; ++s) {
        const Side& self = s == 0 ? c.a : c.b;
        const Side& other = s == 0 ? c.b : c.a;
        GameObject* go = self.object.Get();
        // The sides are judged separately: when one object has been deactivated or destroyed, it
        // hears nothing, but an active partner still gets its exit.
        if (!go || !go->ActiveInHierarchy()) continue;
        // Receivers are gathered before the first call, because a hook may change the component
        // list. Holding them as Refs lets the loop below skip one that an earlier hook destroyed.
        std::vector<Ref<Behaviour>> receivers;
        for (auto& comp : go->Components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && dynamic_cast<ContactHandler2D*>(b))
                receivers.emplace_back(b);
        Collision2D collision{other.collider, self.collider, other.body, self.body, other.object};
        for (auto& r : receivers) {
            Behaviour* b = r.Get();
            if (!b) continue;
            auto* h = dynamic_cast<ContactHandler2D*>(b);
            Guard::Call(kind, b->Path(), [&] {
                if (c.trigger)
                    enter ? h->OnTriggerEnter2D(other.collider) : h->OnTriggerExit2D(other.collider);
                else
                    enter ? h->OnCollisionEnter2D(collision) : h->OnCollisionExit2D(collision);
            });
        }
    }
}

}  // namespace eng

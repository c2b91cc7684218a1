/*
 * Steps a small world and compares the exact sequence of contact callbacks with the expected one.
 * Pieces carry a box and a Listener, whose hooks append a line to the shared events list; a test
 * steps the world, then drains the list with Take(). Comparing whole lists checks order and
 * absence as well as presence, so leftovers from setup must be drained before the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/test/World.h"

using namespace eng;

namespace {
std::vector<std::string> events;

// A Ref to a destroyed object tests false, so a dead partner is logged under the given word
// instead of being dereferenced.
std::string NameOr(const Ref<GameObject>& go, const char* dead) { return go ? go->Name() : dead; }

struct Listener : Behaviour, ContactHandler2D {
    void OnCollisionEnter2D(const Collision2D& c) override {
        events.push_back(GetGameObject()->Name() + " enter " + NameOr(c.gameObject, "(gone)"));
        // In a Collision2D, gameObject is the partner while otherCollider is the listener's own
        // collider.
        EXPECT_EQ(c.otherCollider->GetGameObject(), GetGameObject());
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        events.push_back(GetGameObject()->Name() + " exit " + NameOr(c.gameObject, "(gone)"));
    }
    void OnTriggerEnter2D(const Ref<Collider2D>& other) override {
        events.push_back(GetGameObject()->Name() + " trigger-enter " + other->GetGameObject()->Name());
    }
    void OnTriggerExit2D(const Ref<Collider2D>& other) override {
        // The partner may already be destroyed when the exit arrives, which the enter hook above
        // does not allow for.
        events.push_back(GetGameObject()->Name() + " trigger-exit " +
                         (other ? other->GetGameObject()->Name() : std::string("(gone)")));
    }
};

// The box keeps its default size of 1 x 1, so pieces 0.5 apart overlap and pieces 1 apart just
// touch. No body is added, which makes a piece static unless an ancestor carries one.
Ref<GameObject> Piece(const std::string& name, Vector2 pos, ParentArg parent = {}) {
    auto go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(pos);
    go->AddComponent<BoxCollider2D>();
    go->AddComponent<Listener>();
    return go;
}

// Returns the events and leaves the list empty, so each call reports what happened since the last
// one.
std::vector<std::string> Take() { return std::exchange(events, {}); }
}  // namespace

class Contacts : public ::testing::Test {
protected:
    // The list is global and outlives a fixture, so events from an earlier test must go.
    void SetUp() override { events.clear(); }
    test::World world;
};

TEST_F(Contacts, EnterAndExitFollowTheBodyTypeStaticDynamicStatic) {
    auto lock = Piece("smallLock", {0, 0});
    auto head = Piece("head", {0.5f, 0});
    auto body = head->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Static;
    world.Step();
    EXPECT_TRUE(Take().empty());

    // Nothing moves here; changing the body type alone starts the contact, and changing it back
    // ends it. Each side gets its own callback, the older object first.
    body->bodyType = RigidbodyType2D::Dynamic;
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"smallLock enter head", "head enter smallLock"}));
    // A lasting contact is not reported again.
    world.StepFrames(3);
    EXPECT_TRUE(Take().empty());

    body->bodyType = RigidbodyType2D::Static;
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"smallLock exit head", "head exit smallLock"}));
}

TEST_F(Contacts, OnlyPairsWithADynamicSideTouch) {
    struct Case {
        const char* name;
        int a, b;  // -1 no body, else RigidbodyType2D
        bool contact;
    } cases[] = {
        {"static-static", -1, -1, false},
        {"kinematic-static", int(RigidbodyType2D::Kinematic), -1, false},
        {"kinematic-kinematic", int(RigidbodyType2D::Kinematic), int(RigidbodyType2D::Kinematic), false},
        {"dynamic-static", int(RigidbodyType2D::Dynamic), -1, true},
        {"static-dynamic", -1, int(RigidbodyType2D::Dynamic), true},
        {"dynamic-kinematic", int(RigidbodyType2D::Dynamic), int(RigidbodyType2D::Kinematic), true},
        {"dynamic-dynamic", int(RigidbodyType2D::Dynamic), int(RigidbodyType2D::Dynamic), true},
    };
    for (auto& c : cases) {
        auto a = Piece("a", {0, 0});
        // The boxes span y -0.5..0.5 and 0.5..1.5, so sharing an edge already counts as contact.
        auto b = Piece("b", {0, 1});  // edges touch
        if (c.a >= 0) a->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D(c.a);
        if (c.b >= 0) b->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D(c.b);
        world.Step();
        // One contact gives two events, one for each side.
        EXPECT_EQ(Take().size(), c.contact ? 2u : 0u) << c.name;
        Destroy(a);
        Destroy(b);
        // Lets the destruction finish and its exit events arrive, so they can be cleared before
        // the next case builds its pair.
        world.StepFrames(2);
        events.clear();
    }
}

TEST_F(Contacts, BodyOnAnAncestorCountsAndOneBodyNeverTouchesItself) {
    auto tail = Piece("tail", {0, 0});
    tail->AddComponent<Rigidbody2D>();
    auto part = Piece("part", {0, 0}, tail);  // same body as its parent
    auto lock = Piece("lock", {0, 0.5f});
    world.Step();
    // The part has no body of its own but reaches the lock through its parent's. Tail and part
    // overlap completely, yet no event joins them because they share that body.
    EXPECT_EQ(Take(), (std::vector<std::string>{"tail enter lock", "lock enter tail", "part enter lock",
                                                "lock enter part"}));
}

TEST_F(Contacts, ExitsComeBeforeEntersEachInCreationOrder) {
    auto a = Piece("a", {0, 0});
    a->AddComponent<Rigidbody2D>();
    // b and d lie on either side of a and share an edge at most, but neither has a body, so they
    // give no events with each other.
    auto b = Piece("b", {0.5f, 0});
    auto c = Piece("c", {5, 0});
    auto d = Piece("d", {-0.5f, 0});
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a enter b", "b enter a", "a enter d", "d enter a"}));
    // Lands exactly on c and leaves b and d behind, so a single step has both exits and an enter
    // to order.
    a->GetTransform()->SetLocalPosition({5, 0, 0});
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a exit b", "b exit a", "a exit d", "d exit a", "a enter c",
                                                "c enter a"}));
}

// A collider marked for destruction leaves the contacts at the next step 5:
// marked before it, both sides hear the exit; marked after it (here in
// Update), the object is gone by then and only the other side hears it.
TEST_F(Contacts, DestroyedColliderGivesAnExit) {
    struct Destroyer : Behaviour {
        Ref<GameObject> victim;
        void Update() override {
            if (victim) Destroy(victim);
        }
    };
    auto head = Piece("head", {0, 0});
    head->AddComponent<Rigidbody2D>();
    auto lock = Piece("smallLock", {0, 0.5f});
    world.Step();
    // Drops the enter events, which are not under test here.
    Take();
    Destroy(lock);
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"head exit smallLock", "smallLock exit head"}));

    auto second = Piece("secondLock", {0, -0.5f});
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"head enter secondLock", "secondLock enter head"}));
    // The Destroyer marks the victim in Update, after this step's contacts were worked out, so the
    // step itself reports nothing. On the next step the object is dead: it hears no exit, and head
    // sees an empty partner. Once the victim's Ref tests false, Update stops destroying it.
    head->AddComponent<Destroyer>()->victim = second;
    world.Step();
    EXPECT_TRUE(Take().empty());
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"head exit (gone)"}));
    world.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Contacts, DisableAndDeactivationEndTheContact) {
    auto head = Piece("head", {0, 0});
    head->AddComponent<Rigidbody2D>();
    auto lock = Piece("smallLock", {0, 0.5f});
    world.Step();
    Take();

    // Only the collider goes off; the object stays active, so its Listener still hears the exit.
    lock->GetComponent<BoxCollider2D>()->SetEnabled(false);
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"head exit smallLock", "smallLock exit head"}));
    lock->GetComponent<BoxCollider2D>()->SetEnabled(true);
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"head enter smallLock", "smallLock enter head"}));

    // An inactive object hears nothing; its partner hears the exit.
    lock->SetActive(false);
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"head exit smallLock"}));
}

TEST_F(Contacts, TriggersUseTheTriggerHooks) {
    auto head = Piece("head", {0, 0});
    head->AddComponent<Rigidbody2D>();
    auto zone = GameObject::Create("zone");
    // One trigger in the pair is enough to send both sides to the trigger hooks, and the zone
    // needs no body because head has one.
    zone->AddComponent<CircleCollider2D>()->isTrigger = true;
    zone->AddComponent<Listener>();
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"head trigger-enter zone", "zone trigger-enter head"}));
    // Destroyed before the step, head still hears its exit and can still be named by the zone.
    Destroy(head);
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"head trigger-exit zone", "zone trigger-exit head"}));
}

TEST_F(Contacts, ThrowingHookDoesNotStopTheOthers) {
    struct Thrower : Behaviour, ContactHandler2D {
        void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("boom"); }
    };
    auto head = Piece("head", {0, 0});
    head->AddComponent<Rigidbody2D>();
    auto lock = GameObject::Create("lock");
    lock->AddComponent<BoxCollider2D>();
    lock->AddComponent<Thrower>();
    // Thrower and Listener sit on the same object, so the enter on lock shows that an exception
    // stops neither the other components nor the partner. The log line names the hook, the object
    // and the message.
    lock->AddComponent<Listener>();
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"head enter lock", "lock enter head"}));
    EXPECT_TRUE(Log::Contains("Exception in OnCollisionEnter2D lock: boom"));
}

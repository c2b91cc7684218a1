/*
 * Checks the object model by letting probes append "tag:Callback" lines to one shared log, then
 * comparing that log after objects are created, stepped through frames and destroyed. The fixture
 * owns a world whose Step runs one frame, so what is logged before a Step happened inside the
 * creating call itself. Other tests leave the log alone and look at handles, cloned references,
 * sibling order, transforms, templates and scene loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Templates.h"
#include "engine/test/World.h"

using namespace eng;

namespace {
std::vector<std::string> events;

// The tag tells probes apart in the log. AddComponent passes its arguments on to this constructor,
// so AddComponent<Probe>("a") logs "a:Awake".
struct Probe : Behaviour {
    std::string tag;
    explicit Probe(std::string t = "") : tag(std::move(t)) {}
    void Awake() override { events.push_back(tag + ":Awake"); }
    void OnEnable() override { events.push_back(tag + ":OnEnable"); }
    void Start() override { events.push_back(tag + ":Start"); }
    void Update() override { events.push_back(tag + ":Update"); }
    void OnDisable() override { events.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { events.push_back(tag + ":OnDestroy"); }
};

// VisitRefs hands both fields to the visitor, and the Instantiate test depends on that: a Ref not
// passed here would be invisible to whoever walks the references.
struct Holder : Behaviour {
    Ref<GameObject> other;
    Ref<Probe> probe;
    void VisitRefs(RefVisitor& v) override {
        v(other);
        v(probe);
    }
};
}  // namespace

class ObjectModel : public ::testing::Test {
protected:
    // The log is a namespace variable and outlives a test; lines left over from an earlier one
    // would break the exact comparisons.
    void SetUp() override { events.clear(); }
    test::World world;
};

// Each case creates objects without stepping, so the compared log holds what creation alone
// triggers: Awake and OnEnable, but no Start. The Step afterwards must then open with a Start.
TEST_F(ObjectModel, LifecycleOrderForActiveInactiveAndBuiltObjects) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::vector<std::string> afterCreate;
    };
    auto active = [] {
        auto go = GameObject::Create("a");
        go->AddComponent<Probe>("a");
    };
    // The child is born under an inactive parent, so adding its probe logs nothing. The "activate"
    // marker shows that both callbacks come from SetActive(true).
    auto inactiveParent = [] {
        auto parent = GameObject::Create("p");
        parent->SetActive(false);
        auto child = GameObject::Create("c", parent);
        child->AddComponent<Probe>("c");
        events.push_back("activate");
        parent->SetActive(true);
    };
    // "built" is pushed while the scope is still open. The callbacks follow when the scope closes
    // at the end of the lambda, object by object: both of r's before those of k.
    auto built = [] {
        BuildScope scope;
        auto root = GameObject::Create("r");
        root->AddComponent<Probe>("r");
        auto child = GameObject::Create("k", root);
        child->AddComponent<Probe>("k");
        events.push_back("built");
    };
    std::vector<Case> cases = {
        {"active", active, {"a:Awake", "a:OnEnable"}},
        {"inactive parent", inactiveParent, {"activate", "c:Awake", "c:OnEnable"}},
        {"build scope", built, {"built", "r:Awake", "r:OnEnable", "k:Awake", "k:OnEnable"}},
    };
    for (auto& c : cases) {
        events.clear();
        c.make();
        EXPECT_EQ(events, c.afterCreate) << c.name;
        // Leaves only the frame's own events. Probes of earlier cases are still in the world and
        // update in this Step, so a Start at the front also shows that new Starts run ahead of old
        // Updates.
        events.clear();
        world.Step();
        // Calling front() on an empty vector is undefined, hence ASSERT rather than EXPECT.
        ASSERT_FALSE(events.empty()) << c.name;
        EXPECT_NE(events.front().find(":Start"), std::string::npos) << c.name;
    }
}

TEST_F(ObjectModel, ComponentCreatedInUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            // Without this guard a further probe would be added in each frame and the second
            // comparison would fail.
            if (spawned) return;
            spawned = true;
            GetGameObject()->AddComponent<Probe>("late");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    world.Step();
    // A component added during Update wakes at once, but its Start and first Update wait for the
    // next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    events.clear();
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"late:Start", "late:Update"}));
}

// Destroy only schedules the removal: both handles still read as live right after the call and
// turn null during the next Step. The component's handle dies together with its object's.
TEST_F(ObjectModel, DestroyedHandleReadsNullAtEndOfFrameAndNeverAliases) {
    auto go = GameObject::Create("card");
    Ref<Probe> probe = go->AddComponent<Probe>("p");
    world.Step();
    Destroy(go);
    EXPECT_TRUE(go);  // still live until step 12
    EXPECT_TRUE(probe);
    world.Step();
    EXPECT_FALSE(go);
    EXPECT_FALSE(probe);
    // Using a dead handle throws instead of reaching the old memory.
    EXPECT_THROW(go->Name(), NullReference);
    // New objects, perhaps at the same addresses, are not reached through old handles.
    for (int i = 0; i < 100; ++i) {
        auto fresh = GameObject::Create("card");
        fresh->AddComponent<Probe>("n");
        EXPECT_FALSE(go);
        EXPECT_FALSE(probe);
        EXPECT_NE(go.Get(), fresh.Get());
    }
    // The probes made in the loop carry the tag "n", so this counts the destroyed one only.
    EXPECT_EQ(std::count(events.begin(), events.end(), "p:OnDestroy"), 1);
}

TEST_F(ObjectModel, DestroyRunsDisableAndDestroyOverSubtreeInPreOrder) {
    auto root = GameObject::Create("root");
    root->AddComponent<Probe>("root");
    auto child = GameObject::Create("child", root);
    child->AddComponent<Probe>("child");
    world.Step();
    events.clear();
    Destroy(root);
    world.Step();
    // Takes the last four entries, because Updates of the same frame can come before the
    // destruction. The iterator arithmetic needs at least four events in the log.
    std::vector<std::string> tail(events.end() - 4, events.end());
    // The order goes by object, not by callback: the root finishes OnDisable and OnDestroy before
    // the child gets either.
    EXPECT_EQ(tail, (std::vector<std::string>{"root:OnDisable", "root:OnDestroy", "child:OnDisable", "child:OnDestroy"}));
    EXPECT_FALSE(child);
}

// One reference points out of the cloned subtree and one into it. The first must stay as it is;
// the second must lead to the matching component in the copy.
TEST_F(ObjectModel, InstantiateRemapsRefsInsideSubtreeAndKeepsOthers) {
    auto outside = GameObject::Create("outside");
    auto original = GameObject::Create("panel");
    auto inner = GameObject::Create("inner", original);
    auto innerProbe = inner->AddComponent<Probe>("i");
    auto holder = original->AddComponent<Holder>();
    holder->other = outside;
    holder->probe = innerProbe;
    original->SetActive(false);

    auto copy = Instantiate(original);
    EXPECT_FALSE(copy->ActiveSelf());  // a hidden original gives a hidden copy
    auto copiedHolder = copy->GetComponent<Holder>();
    ASSERT_TRUE(copiedHolder);
    EXPECT_EQ(copiedHolder->other, outside);
    EXPECT_NE(copiedHolder->probe, innerProbe);
    // Being different from innerProbe is not enough, since a null reference would be too. This
    // follows the copied reference to its object and compares it with the copy's own "inner".
    EXPECT_EQ(copiedHolder->probe->GetGameObject(), copy->GetTransform()->Find("inner")->GetGameObject());
}

TEST_F(ObjectModel, FindAndSiblingOrder) {
    auto root = GameObject::Create("Canvas");
    auto a = GameObject::Create("A", root);
    auto b = GameObject::Create("B", root);
    auto hidden = GameObject::Create("Hidden", root);
    hidden->SetActive(false);
    // GameObject::Find takes a bare name or a slash-separated path and skips inactive objects,
    // while Find on a transform returns an inactive child as well.
    EXPECT_EQ(GameObject::Find("B"), b);
    EXPECT_EQ(GameObject::Find("Canvas/A"), a);
    EXPECT_FALSE(GameObject::Find("Hidden"));
    EXPECT_EQ(root->GetTransform()->Find("Hidden")->GetGameObject(), hidden.Get());
    // Indexes out of range are clamped: with three children, the hidden one included, -5 becomes 0
    // and 99 becomes 2. GetChild does not clamp and throws for 3.
    b->GetTransform()->SetSiblingIndex(-5);
    EXPECT_EQ(b->GetTransform()->SiblingIndex(), 0);
    b->GetTransform()->SetSiblingIndex(99);
    EXPECT_EQ(b->GetTransform()->SiblingIndex(), 2);
    EXPECT_THROW(root->GetTransform()->GetChild(3), IndexOutOfRange);
}

TEST_F(ObjectModel, SetParentKeepsWorldOrLocalValues) {
    auto parent = GameObject::Create("parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    auto child = GameObject::Create("child");
    child->GetTransform()->SetPosition({14, 4, 0});
    // Keeps the world position by default, so the local one is worked out: (14 - 10) / 2 = 2 and
    // (4 - 0) / 2 = 2.
    child->GetTransform()->SetParent(parent->GetTransform());
    EXPECT_EQ(child->GetTransform()->Position(), Vector3(14, 4, 0));
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(2, 2, 0));
    auto other = GameObject::Create("other");
    other->GetTransform()->SetLocalPosition({1, 1, 0});
    // With false the local values stay and the world position moves: 10 + 1 * 2 = 12 and 0 + 1 * 2
    // = 2.
    other->GetTransform()->SetParent(parent->GetTransform(), false);
    EXPECT_EQ(other->GetTransform()->LocalPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(other->GetTransform()->Position(), Vector3(12, 2, 0));
}

TEST_F(ObjectModel, EulerReadbackIsInZeroTo360) {
    auto go = GameObject::Create("r");
    go->GetTransform()->SetLocalEulerAngles({0, 0, -90});
    // Angles set as negative read back a full turn higher: -90 + 360 = 270.
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 270.f, 1e-3);
}

TEST_F(ObjectModel, TemplatesBuildByNameAndUnknownNameLogs) {
    Templates::Register("UI/Thing", [](BuildContext& ctx) {
        auto go = GameObject::Create("Thing", ctx.parent);
        go->AddComponent<Probe>("t");
        events.push_back("built");
        return go;
    });
    auto made = Templates::Instantiate("UI/Thing");
    ASSERT_TRUE(made);
    // The builder adds its probe before pushing "built", yet Awake comes after it: callbacks are
    // held back until the builder is done, as under a BuildScope.
    EXPECT_EQ(events, (std::vector<std::string>{"built", "t:Awake", "t:OnEnable"}));
    EXPECT_FALSE(Templates::Instantiate("UI/Missing"));
    EXPECT_TRUE(Log::Contains("Template not found: UI/Missing"));
    // Templates are registered through static functions and not through the fixture's world, so
    // the test removes its own.
    Templates::Clear();
}

TEST_F(ObjectModel, DontDestroyOnLoadSurvivesSceneLoads) {
    world.GetApp().RegisterScene("mainScene", [] { GameObject::Create("SceneThing")->AddComponent<Probe>("s"); });
    world.GetApp().LoadScene("mainScene");
    world.Step();
    auto keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // This handle belongs to the object of the first load. After the second load it must be dead,
    // although Find returns a new object of the same name, while the keeper's handle stays live.
    auto sceneThing = GameObject::Find("SceneThing");
    ASSERT_TRUE(sceneThing);
    world.GetApp().LoadScene("mainScene");
    world.Step();
    EXPECT_FALSE(sceneThing);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(GameObject::Find("SceneThing"));
}

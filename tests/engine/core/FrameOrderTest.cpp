// The frame's order where game flow depends on it: named calls due at one
// moment, Start of components woken during the Start pass, and destroys
// issued while a scene goes away or the app quits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/test/World.h"

using namespace eng;

namespace {
std::vector<std::string> trace;

struct Fire : Behaviour {
    std::string label;
    std::function<void(Fire&)> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
    void Shot() { trace.push_back(label + "@" + std::to_string(Time::FrameCount())); }
    static void Declare(Methods<Fire> m) { m.Call("Fire", &Fire::Shot); }
};

struct Probe : Behaviour {
    std::string label;
    std::function<void()> onStart, onDestroy;
    void Awake() override { trace.push_back(label + ":Awake@" + std::to_string(Time::FrameCount())); }
    void Start() override {
        trace.push_back(label + ":Start@" + std::to_string(Time::FrameCount()));
        if (onStart) onStart();
    }
    void Update() override { trace.push_back(label + ":Update@" + std::to_string(Time::FrameCount())); }
    void OnDestroy() override {
        trace.push_back(label + ":OnDestroy");
        if (onDestroy) onDestroy();
    }
    void Tick() { trace.push_back(label + ":Tick@" + std::to_string(Time::FrameCount())); }
    static void Declare(Methods<Probe> m) { m.Call("Tick", &Probe::Tick); }
};

Ref<Probe> MakeProbe(const std::string& name, bool active = true) {
    auto go = GameObject::Create(name);
    if (!active) go->SetActive(false);
    auto p = go->AddComponent<Probe>();
    p->label = name;
    return p;
}

bool Has(const std::string& entry) { return std::find(trace.begin(), trace.end(), entry) != trace.end(); }
}  // namespace

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { trace.clear(); }
    test::World world;
};

TEST_F(FrameOrder, CallsDueAtOneMomentFireInSchedulingOrder) {
    // B asks for 0.3 s before frame 1; A for 0.1 s in frame 2 (time 0.2): one
    // moment, so B first, although 0.3f and 0.2 + 0.1f differ as doubles.
    // C asks in frame 2 for a moment before both and goes first.
    auto b = GameObject::Create("b")->AddComponent<Fire>();
    auto a = GameObject::Create("a")->AddComponent<Fire>();
    auto c = GameObject::Create("c")->AddComponent<Fire>();
    b->label = "B", a->label = "A", c->label = "C";
    b->Invoke("Fire", 0.3f);
    a->onUpdate = [](Fire& f) {
        if (Time::FrameCount() == 2) f.Invoke("Fire", 0.1f);
    };
    c->onUpdate = [](Fire& f) {
        if (Time::FrameCount() == 2) f.Invoke("Fire", 0.05f);
    };
    world.StepFrames(3, 0.1);
    EXPECT_EQ(trace, (std::vector<std::string>{"C@3", "B@3", "A@3"}));

    // Ten frames of 1/60 s reach a 1/6 s delay in the tenth, like a wait.
    trace.clear();
    a->onUpdate = nullptr, c->onUpdate = nullptr;
    a->Invoke("Fire", 1.f / 6);
    world.StepFrames(10, 1.0 / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"A@13"}));
}

TEST_F(FrameOrder, CallsRoundedOneMicrosecondApartAreOneMoment) {
    // 1/60 s frames: A asks for 0.05 s in frame 1, B for 1/30 s in frame 2.
    // Both mean frame 4's time; rounded they lie 1 us apart (B earlier), and
    // fire in scheduling order.
    auto a = GameObject::Create("a")->AddComponent<Fire>();
    auto b = GameObject::Create("b")->AddComponent<Fire>();
    a->label = "A", b->label = "B";
    a->onUpdate = [](Fire& f) {
        if (Time::FrameCount() == 1) f.Invoke("Fire", 0.05f);
    };
    b->onUpdate = [](Fire& f) {
        if (Time::FrameCount() == 2) f.Invoke("Fire", 1.f / 30);
    };
    world.StepFrames(4, 1.0 / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"A@4", "B@4"}));
}

TEST_F(FrameOrder, ComponentWokenDuringTheStartPassStartsNextFrameInEitherSlotOrder) {
    for (bool wokenIsOlder : {true, false}) {
        SCOPED_TRACE(wokenIsOlder ? "woken component in an earlier slot" : "woken component in a later slot");
        trace.clear();
        Ref<Probe> b, a;
        if (wokenIsOlder) {
            b = MakeProbe("B", false);
            a = MakeProbe("A");
        } else {
            a = MakeProbe("A");
            b = MakeProbe("B", false);
        }
        const int f = Time::FrameCount() + 1;
        GameObject* bObject = b->GetGameObject();
        a->onStart = [bObject] { bObject->SetActive(true); };
        world.StepFrames(2);
        const auto at = [](const std::string& what, int frame) { return what + "@" + std::to_string(frame); };
        EXPECT_TRUE(Has(at("B:Awake", f)));
        EXPECT_FALSE(Has(at("B:Start", f)));
        EXPECT_FALSE(Has(at("B:Update", f)));
        EXPECT_TRUE(Has(at("B:Start", f + 1)));
        EXPECT_TRUE(Has(at("B:Update", f + 1)));
        EXPECT_TRUE(Has(at("A:Update", f)));
        Destroy(a->GetGameObject());
        Destroy(b->GetGameObject());
        world.Step();
    }
}

TEST_F(FrameOrder, ObjectDestroyedFromOnDestroyDuringASceneSwitchGoesInThatStep) {
    auto keeper = MakeProbe("Keeper");
    DontDestroyOnLoad(keeper->GetGameObject());
    Ref<Probe> keeperRef = keeper;
    world.GetApp().RegisterScene("one", [keeperRef] {
        auto s = MakeProbe("SceneThing");
        s->onDestroy = [keeperRef] { Destroy(keeperRef->GetGameObject()); };
    });
    world.GetApp().RegisterScene("two", [] {});
    world.GetApp().LoadScene("one");
    world.Step();
    keeper->Invoke("Tick", 0.05f);  // due two frames after the switch
    world.GetApp().LoadScene("two");
    const int switchFrame = Time::FrameCount() + 1;
    world.Step();
    EXPECT_TRUE(Has("SceneThing:OnDestroy"));
    EXPECT_TRUE(Has("Keeper:OnDestroy"));
    EXPECT_FALSE(keeper);  // gone at the end of the switch's step
    trace.clear();
    world.StepFrames(2);
    EXPECT_TRUE(trace.empty()) << trace.front();  // no Update, no named call
    EXPECT_EQ(switchFrame + 2, Time::FrameCount());
}

TEST_F(FrameOrder, QuitRunsQueuedDestroysFirstWithTheirOnDestroy) {
    auto first = MakeProbe("First");
    auto second = MakeProbe("Second");
    auto third = MakeProbe("Third");
    world.Step();
    Ref<Probe> thirdRef = third;
    second->onDestroy = [thirdRef] { Destroy(thirdRef->GetGameObject()); };
    Destroy(second->GetGameObject());
    trace.clear();
    world.Quit();
    EXPECT_EQ(trace, (std::vector<std::string>{"Second:OnDestroy", "Third:OnDestroy", "First:OnDestroy"}));
}

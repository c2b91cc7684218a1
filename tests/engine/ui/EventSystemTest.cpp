/*
 * Builds small UI scenes and checks which object a pointer hits and which events and clicks
 * follow. A table of scenes runs first, with one raycast in each fresh UiScene. The fixture tests
 * then send taps, drags and queued input through the harness, and read click counters and the
 * shared trace that PointerProbe writes. The last tests do the same for world objects, which get
 * the pointer when no UI takes it. Scenes are stepped before the pointer is used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/test/HarnessFailure.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

using namespace eng;
using namespace uitest;

namespace {
std::vector<std::string> trace;

// Refuses hits inside a screen rectangle.
struct Holed : Behaviour, ICanvasRaycastFilter {
    // In screen pixels, not canvas units: {990, 530, 20, 20} spans x from 990 to 1010, y from 530
    // to 550.
    Rect hole;
    bool IsRaycastLocationValid(Vector2 p, const ICanvasCamera*) override { return !hole.Contains(p); }
};

// Adds one entry per event in the order the handlers run, so comparing the whole trace checks
// order and repeats too.
struct PointerProbe : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    bool switchOffOnDown = false;
    void OnPointerDown(PointerEventData&) override {
        trace.push_back("down " + GetGameObject()->Name());
        if (switchOffOnDown) EventSystem::Current()->SetEnabled(false);
    }
    void OnPointerUp(PointerEventData&) override { trace.push_back("up " + GetGameObject()->Name()); }
    void OnPointerClick(PointerEventData&) override { trace.push_back("click " + GetGameObject()->Name()); }
};

struct HitCase {
    const char* name;
    std::function<void(UiScene&)> build;
    Vector2 point;  // canvas units from the centre
    const char* expected;  // "" for no hit
};

// A covers x from -100 to 100 and B from -50 to 150. Both contain the points 0 and 40, where B
// wins as the later sibling, while -80 is on A alone.
void Pair(UiScene& s) {
    MakeImage("A", s.canvasGo, {0, 0}, {200, 200});
    MakeImage("B", s.canvasGo, {50, 0}, {200, 200});
}

// Finds A by path, so Pair has to run first. The returned image C is a child of the nested canvas
// N, so callers reach N's raycaster through its parent.
Ref<GameObject> Nested(UiScene&, bool overrideSorting) {
    auto a = GameObject::Find("Canvas/A");
    auto n = MakeRect("N", a, {}, {200, 200});
    auto c = n->AddComponent<Canvas>();
    c->overrideSorting = overrideSorting;
    c->sortingOrder = 3;
    n->AddComponent<GraphicRaycaster>();
    return MakeImage("C", n, {0, 0}, {50, 50});
}
}  // namespace

// Rows that let a hit through B expect A behind it, which proves that the search goes on instead
// of ending with no hit.
TEST(EventSystemHits, TopmostTargetByDrawOrder) {
    const HitCase cases[] = {
        {"later sibling on top", Pair, {40, 0}, "B"},
        {"earlier sibling where the later is not", Pair, {-80, 0}, "A"},
        {"override sorting lifts a nested canvas", [](UiScene& s) { Pair(s); Nested(s, true); }, {0, 0}, "C"},
        {"a nested canvas without it draws in place", [](UiScene& s) { Pair(s); Nested(s, false); }, {0, 0}, "B"},
        {"nested canvas without a raycaster is not hit",
         [](UiScene& s) {
             Pair(s);
             auto c = Nested(s, true);
             Destroy(c->Parent()->GetComponent<GraphicRaycaster>());
         },
         {0, 0}, "B"},
        {"non-blocking group lets hits through",
         [](UiScene& s) {
             Pair(s);
             GameObject::Find("Canvas/B")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         {40, 0}, "A"},
        {"a group ignoring its parents blocks again",
         [](UiScene& s) {
             Pair(s);
             auto b = GameObject::Find("Canvas/B");
             b->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             auto b2 = MakeImage("B2", b, {0, 0}, {50, 50});
             // B2 spans x from 25 to 75. Without this flag the refusal of B's group would reach it
             // too and the hit would fall to A.
             b2->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         {50, 0}, "B2"},
        {"raycast target off lets hits through",
         [](UiScene& s) {
             Pair(s);
             GameObject::Find("Canvas/B")->GetComponent<Image>()->raycastTarget = false;
         },
         {40, 0}, "A"},
        {"inactive and disabled graphics are not hit",
         [](UiScene& s) {
             Pair(s);
             GameObject::Find("Canvas/B")->GetComponent<Image>()->SetEnabled(false);
             MakeImage("Off", s.canvasGo, {0, 0}, {500, 500})->SetActive(false);
         },
         {40, 0}, "A"},
        {"a mask clips its children's hits",
         [](UiScene& s) {
             Pair(s);
             auto m = MakeImage("M", s.canvasGo, {400, 0}, {100, 100});
             m->AddComponent<Mask>();
             // The offset is relative to M at 400, so D lies around the canvas centre. M spans 350
             // to 450, so the point 0 is on D but outside the mask.
             MakeImage("D", m, {-400, 0}, {100, 100});
         },
         {0, 0}, "B"},
        {"inside the mask its children are hit",
         [](UiScene& s) {
             Pair(s);
             auto m = MakeImage("M", s.canvasGo, {0, 0}, {100, 100});
             // A hidden mask graphic must still let hits in: M spans -50 to 50, D spans -30 to 70,
             // and the point 10 is in both.
             m->AddComponent<Mask>()->showMaskGraphic = false;
             MakeImage("D", m, {20, 0}, {100, 100});
         },
         {10, 0}, "D"},
        {"a filter's hole lets the press through",
         [](UiScene& s) {
             Pair(s);
             auto f = GameObject::Find("Canvas/B")->AddComponent<Holed>();
             f->hole = {990, 530, 20, 20};
         },
         {40, 0}, "A"},
        {"outside the hole the filtered graphic is hit",
         [](UiScene& s) {
             Pair(s);
             GameObject::Find("Canvas/B")->AddComponent<Holed>()->hole = {990, 530, 20, 20};
         },
         {100, 0}, "B"},
        {"a filter on an ancestor applies",
         [](UiScene& s) {
             MakeImage("A", s.canvasGo, {0, 0}, {200, 200});
             auto p = MakeRect("P", s.canvasGo, {0, 0}, {10, 10});
             // P is 10 units wide and has no graphic, yet its filter governs its child B. The
             // point (40, 0) is pixel (1000, 540), which lies in this hole.
             p->AddComponent<Holed>()->hole = {900, 500, 200, 80};
             MakeImage("B", p, {50, 0}, {200, 200});
         },
         {40, 0}, "A"},
        {"a canvas with a higher sorting order is on top",
         [](UiScene& s) {
             auto top = MakeCanvas("Top", 1);
             MakeImage("E", top, {0, 0}, {100, 100});
             Pair(s);
         },
         {0, 0}, "E"},
        {"a canvas with a lower sorting order is below",
         [](UiScene& s) {
             auto low = MakeCanvas("Low", -1);
             MakeImage("E", low, {0, 0}, {100, 100});
             Pair(s);
         },
         {0, 0}, "B"},
        {"nothing there", Pair, {500, 0}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        c.build(s);
        s.world.Step();
        auto hit = s.events->RaycastUi(s.Screen(c.point));
        EXPECT_EQ(hit.gameObject ? hit.gameObject->Name() : std::string(), c.expected);
    }
}

class EventSystemTest : public UiTest {
protected:
    // gtest makes a new fixture for each test, but a namespace-scope variable lives on and would
    // carry over old entries.
    void SetUp() override { trace.clear(); }

    // The listener keeps the raw pointer, so the counter must live for as long as the button can
    // still be clicked.
    Ref<Button> MakeButton(const std::string& name, Vector2 at, int* clicks) {
        auto go = MakeImage(name, canvasGo, at, {200, 100});
        auto b = go->AddComponent<Button>();
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(EventSystemTest, ButtonClicksOnReleaseOverTheSameButton) {
    int clicks = 0, other = 0;
    MakeButton("Play", {0, 0}, &clicks);
    MakeButton("Other", {400, 0}, &other);
    world.Step();
    world.Tap("Canvas/Play");
    EXPECT_EQ(clicks, 1);

    // Pressed on one button and released on the other: neither clicks.
    world.PointerDown(Screen({0, 0}));
    world.PointerUp(Screen({400, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 0);

    // Press and release in the same frame still click.
    Input::Push(InputEvent::Down(Screen({0, 0})));
    Input::Push(InputEvent::Up(Screen({0, 0})));
    // Both events wait in the queue until this one Step, which handles them in the order they were
    // pushed.
    world.Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, FullScreenBlockerStopsTaps) {
    int clicks = 0;
    MakeButton("Play", {0, 0}, &clicks);
    MakeFullScreen("Blocker", canvasGo);
    world.Step();
    world.TapAt({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events->LastPressHit()->Name(), "Blocker");
    // EXPECT_THROW would check the type alone, but the message must also name the object in the
    // way. ADD_FAILURE covers a tap that doesn't throw.
    try {
        world.Tap("Canvas/Play");
        ADD_FAILURE() << "Tap should fail";
    } catch (const test::HarnessFailure& e) {
        EXPECT_NE(std::string(e.what()).find("taken by Canvas/Blocker"), std::string::npos) << e.what();
    }
    EXPECT_EQ(clicks, 0);

    GameObject::Find("Canvas/Blocker")->SetActive(false);
    world.Tap("Canvas/Play");
    EXPECT_EQ(clicks, 1);
    GameObject::Find("Canvas/Play")->SetActive(false);
    EXPECT_THROW(world.Tap("Canvas/Play"), test::HarnessFailure);
}

TEST_F(EventSystemTest, SwitchOffBlocksAtOnceAndDropsThePress) {
    int clicks = 0;
    auto button = MakeButton("Play", {0, 0}, &clicks);
    button->GetGameObject()->AddComponent<PointerProbe>();
    world.Step();

    events->SetEnabled(false);
    world.TapAt({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_THROW(world.Tap("Canvas/Play"), test::HarnessFailure);

    // A press in progress when the switch goes off never completes.
    events->SetEnabled(true);
    world.PointerDown(Screen({0, 0}));
    events->SetEnabled(false);
    // Switching back on before the release must not revive the press, so no up or click follows
    // and the trace keeps its one entry.
    events->SetEnabled(true);
    world.PointerUp(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"down Play"}));

    world.Tap("Canvas/Play");
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SwitchOffInsideAHandlerStopsTheRestOfTheFrame) {
    int clicks = 0;
    auto button = MakeButton("Play", {0, 0}, &clicks);
    // This probe has to come first: if the plain one ran before it, the trace would hold two
    // entries.
    button->GetGameObject()->AddComponent<PointerProbe>()->switchOffOnDown = true;
    button->GetGameObject()->AddComponent<PointerProbe>();  // a second handler on the object hears nothing
    world.Step();
    Input::Push(InputEvent::Down(Screen({0, 0})));
    // Already queued when the down handler flips the switch, so it tests that waiting input is
    // held back as well.
    Input::Push(InputEvent::Up(Screen({0, 0})));
    world.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"down Play"}));
    EXPECT_EQ(EventSystem::Current(), events);  // still reachable to switch back on
    EXPECT_FALSE(events->Enabled());
}

TEST_F(EventSystemTest, ClickNeedsInteractableAtBothEnds) {
    int clicks = 0;
    auto button = MakeButton("Play", {0, 0}, &clicks);
    world.Step();
    button->interactable = false;
    world.PointerDown(Screen({0, 0}));
    button->interactable = true;
    world.PointerUp(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);

    // Sits on the canvas object, so it blocks the button as an ancestor while the button's own
    // flag stays true.
    auto group = canvasGo->AddComponent<CanvasGroup>();
    group->interactable = false;
    world.TapAt({0, 0});
    EXPECT_EQ(clicks, 0);
    // The parentheses around the color keep the preprocessor from splitting the macro argument at
    // the commas inside the braces.
    EXPECT_EQ(button->CurrentTint(), (Color{0.78f, 0.78f, 0.78f, 0.5f}));
    group->interactable = true;
    world.TapAt({0, 0});
    EXPECT_EQ(clicks, 1);
}

// The pressed look lives in a separate tint, so a red image still reads (1, 0, 0, 1) while its
// tint is at 0.78.
TEST_F(EventSystemTest, PressedTintLeavesColorAlone) {
    int clicks = 0;
    auto button = MakeButton("Play", {0, 0}, &clicks);
    auto image = button->GetComponent<Image>();
    image->color = Color{1, 0, 0, 1};
    world.Step();
    world.PointerDown(Screen({0, 0}));
    EXPECT_EQ(image->TintColor(), (Color{0.78f, 0.78f, 0.78f, 1}));
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    world.PointerUp(Screen({0, 0}));
    EXPECT_EQ(image->TintColor(), Color::White());
}

TEST_F(EventSystemTest, DragOnAScrollViewCancelsTheClick) {
    int clicks = 0;
    auto view = MakeImage("View", canvasGo, {0, 0}, {800, 400});
    auto content = MakeRect("Content", view, {0, 0}, {1600, 400});
    auto scroll = view->AddComponent<ScrollRect>();
    scroll->content = Ref<RectTransform>(RT(content));
    auto item = MakeImage("Item", content, {0, 0}, {200, 100});
    item->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    world.Step();
    // The press lands on the item's button, but the ScrollRect on its ancestor View takes the
    // drag, and that cancels the click.
    world.Drag(Screen({0, 0}), Screen({-100, 0}), 5);
    EXPECT_EQ(clicks, 0);
    world.Tap("Canvas/View/Content/Item");
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndOthersRun) {
    int clicks = 0;
    auto button = MakeButton("Play", {0, 0}, &clicks);
    // Sits between two counting listeners, the first from MakeButton, so a count of 2 shows that
    // the later one ran too.
    button->onClick.Add([] { throw std::runtime_error("boom"); });
    button->onClick.Add([&] { ++clicks; });
    world.Step();
    world.Tap("Canvas/Play");
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Log::Contains("boom"));
}

namespace {
// Colliders stand-in: the world point hits "Card" inside a unit box at the origin.
std::vector<Ref<GameObject>> CardAt(Vector2 p) {
    // The edges count as inside, so exactly 0.5 still hits. Card is looked up again on each call.
    if (p.x < -0.5f || p.x > 0.5f || p.y < -0.5f || p.y > 0.5f) return {};
    return {GameObject::Find("Card")};
}
}  // namespace

TEST_F(EventSystemTest, WorldObjectsGetTapsNoUiTakes) {
    auto camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    camGo->AddComponent<FakeCamera>();
    auto card = GameObject::Create("Card");
    card->AddComponent<PointerProbe>();
    EventSystem::SetWorldHitProvider(CardAt);
    world.Step();

    world.Tap("Card");
    EXPECT_EQ(trace, (std::vector<std::string>{"down Card", "up Card", "click Card"}));

    // UI above the card takes the tap.
    trace.clear();
    auto blocker = MakeFullScreen("Dim", canvasGo);
    world.Step();
    world.TapAt({0, 0});
    EXPECT_TRUE(trace.empty());
    EXPECT_THROW(world.Tap("Card"), test::HarnessFailure);

    // So does the switch.
    blocker->SetActive(false);
    events->SetEnabled(false);
    world.TapAt({0, 0});
    EXPECT_TRUE(trace.empty());
    events->SetEnabled(true);
    // At 100 pixels to a world unit this is (0.3, 0.3), inside the box, and adds a down, an up and
    // a click. The tap at 60 is 0.6 units out, past the edge at 0.5.
    world.TapAt({30, 30});
    EXPECT_EQ(trace.size(), 3u);
    world.TapAt({60, 0});  // outside the card
    EXPECT_EQ(trace.size(), 3u);
}

// Sets no provider and needs the default one in force, so a provider set by another test must not
// last into this one.
TEST_F(EventSystemTest, CollidersAreTheDefaultWorldHits) {
    auto camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    camGo->AddComponent<FakeCamera>();
    // Three stacked cards: the oldest collider wins the tie.
    for (const char* name : {"Card0", "Card1", "Card2"}) {
        auto card = GameObject::Create(name);
        card->AddComponent<BoxCollider2D>();
        card->AddComponent<PointerProbe>();
    }
    world.Step();
    world.TapAt({0, 0});
    EXPECT_EQ(trace, (std::vector<std::string>{"down Card0", "up Card0", "click Card0"}));
    EXPECT_THROW(world.Tap("Card2"), test::HarnessFailure);
    // Card0 keeps its probe but can't be hit without a collider, so the next oldest, Card1, takes
    // the tap.
    Destroy(GameObject::Find("Card0")->GetComponent<BoxCollider2D>());
    world.Step();
    trace.clear();
    world.Tap("Card1");
    EXPECT_EQ(trace, (std::vector<std::string>{"down Card1", "up Card1", "click Card1"}));
}

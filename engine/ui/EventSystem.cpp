/*
 * Turns queued pointer samples into handler calls, holding one press at a time. ProcessFrame feeds
 * each sample to Down, Move or Up; Down hit-tests the point and stores the outcome in a shared
 * record, which Move and Up update and read until Up or DropPress clears it. Handlers may disable
 * this system or end the press while they run, so each stage keeps its own reference to the record
 * and, before going on, checks that `press` is still that record and that Live() holds. Enabled
 * systems register in UiService, where the first entry is the one that acts.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiService.h"

namespace eng {

namespace {
// Every enabled ICanvasRaycastFilter on the object and its ancestors accepts the point.
bool PassesFilters(GameObject* go, Vector2 p, const ICanvasCamera* cam) {
    for (GameObject* g = go; g; g = g->Parent()) {
        for (auto& c : g->Components()) {
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
            if (!filter) continue;
            // A filter that is not a Behaviour has no enabled state, so it is asked regardless.
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
            bool valid = true;
            Guard::Call("raycast filter", c->Path(), [&] { valid = filter->IsRaycastLocationValid(p, cam); });
            if (!valid) return false;
        }
    }
    return true;
}
}  // namespace

// Beyond the base, just the threshold is copied: a copy starts with no press, no recorded hit and
// is not registered.
EventSystem::EventSystem(const EventSystem& other) : Behaviour(other), pixelDragThreshold(other.pixelDragThreshold) {}

EventSystem::~EventSystem() {
    if (auto* s = UiService::Find()) std::erase(s->eventSystems, this);
}

EventSystem* EventSystem::Current() {
    auto* s = UiService::Find();
    if (!s) return nullptr;
    if (!s->eventSystems.empty()) return s->eventSystems.front();
    return s->lastEventSystem.Get();
}

void EventSystem::SetWorldHitProvider(WorldHitProvider provider) { UiService::Get().worldHit = std::move(provider); }

void EventSystem::OnEnable() {
    auto& s = UiService::Get();
    // Registered once at most; the order of enabling decides which system is current.
    if (std::find(s.eventSystems.begin(), s.eventSystems.end(), this) == s.eventSystems.end())
        s.eventSystems.push_back(this);
    s.lastEventSystem = Ref<EventSystem>(this);
}

void EventSystem::OnDisable() {
    // Runs while this system is still registered, so cancel handlers see the same Current() as
    // before.
    DropPress();
    if (auto* s = UiService::Find()) {
        std::erase(s->eventSystems, this);
        if (!s->eventSystems.empty()) s->lastEventSystem = Ref<EventSystem>(s->eventSystems.front());
    }
}

// Current() can return a disabled system when none is enabled, hence the separate enabled test.
bool EventSystem::Live() const { return !IsDead() && IsActiveAndEnabled() && Current() == this; }

bool EventSystem::IsPressing(const GameObject* go) const {
    return press && go && press->pointerPress.Get() == go;
}

void EventSystem::DropPress() {
    if (!press) return;
    // The member is emptied before the cancel handlers run, so one that looks at CurrentPress()
    // finds null, and an outer Down, Move or Up sees that its press is gone. This uses the Execute
    // overload without a Live() condition, since the system may already count as disabled here.
    auto dropped = std::move(press);
    press.reset();
    if (dropped->dragging)
        ExecuteEvents::Execute<IDragCancelHandler>(dropped->pointerDrag.Get(),
                                                   [](IDragCancelHandler& h) { h.OnDragCancelled(); });
}

EventSystem::Hit EventSystem::RaycastUi(Vector2 p) const {
    std::vector<ui::CanvasLayer> own;
    // A filter called below may hit-test again while the outer loop is walking `layers`; the
    // nested call fills its own list so those iterators stay valid. Leave restores the depth on
    // every return path.
    auto& list = raycastDepth == 0 ? layers : own;
    ++raycastDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{raycastDepth};
    ui::CollectLayers(list);
    // Both loops run backwards because the lists are in draw order: what is drawn last lies on top
    // and is hit first.
    for (auto layer = list.rbegin(); layer != list.rend(); ++layer) {
        for (auto e = layer->graphics.rbegin(); e != layer->graphics.rend(); ++e) {
            if (!e->raycastable || !e->blocksRaycasts || !e->graphic->raycastTarget) continue;
            Vector2 quad[4];
            ui::ScreenQuad(e->rect, e->localToWorld, layer->camera, quad);
            if (!RectTransformUtility::QuadContains(quad, p)) continue;
            GameObject* go = e->graphic->GetGameObject();
            // Tested last, as it walks all ancestors and calls out to components. A refusal moves
            // on to the graphic beneath.
            if (!PassesFilters(go, p, layer->camera)) continue;
            Hit h;
            h.gameObject = Ref<GameObject>(go);
            h.graphic = e->graphic;
            h.camera = layer->camera;
            return h;
        }
    }
    return {};
}

EventSystem::Hit EventSystem::RaycastWorld(Vector2 p) const {
    auto* s = UiService::Find();
    if (!s || !s->worldHit) return {};
    ICanvasCamera* cam = MainCanvasCamera();
    if (!cam) return {};
    Vector3 world = cam->ScreenToWorldPoint({p.x, p.y, 0});
    std::vector<Ref<GameObject>> objects;
    // `objects` stays empty if the provider fails before returning, which then counts as no hit.
    Guard::Call("world hit", "event system", [&] { objects = s->worldHit({world.x, world.y}); });
    for (auto& go : objects)
        if (go && go->ActiveInHierarchy()) {
            Hit h;
            h.gameObject = go;
            h.camera = cam;
            h.world = true;
            return h;
        }
    return {};
}

EventSystem::Hit EventSystem::Raycast(Vector2 p) const {
    // A UI hit hides the world behind it, even when no handler takes the event.
    if (Hit h = RaycastUi(p)) return h;
    return RaycastWorld(p);
}

void EventSystem::ProcessFrame() {
    if (!Live()) return;
    auto samples = Input::PointerSamples();
    for (auto& s : samples) {
        // Asked again for each sample: once a handler disables this system, the rest of the
        // frame's samples are dropped.
        if (!Live()) return;
        switch (s.kind) {
            case Input::PointerSample::Kind::Down:
                Down(s.position);
                break;
            case Input::PointerSample::Kind::Move:
                Move(s.position);
                break;
            case Input::PointerSample::Kind::Up:
                Up(s.position);
                break;
        }
    }
}

void EventSystem::Down(Vector2 p) {
    auto live = [this] { return Live(); };
    // Ending at the stored position makes Up skip its Move step, so the old press gains no extra
    // movement.
    if (press) Up(press->position);  // a release we never saw
    if (!Live()) return;
    Hit hit = Raycast(p);
    // Recorded before any handler runs, so handlers can already query it; a miss stores null.
    lastPressHit = hit.gameObject;
    lastPressFrame = Time::FrameCount();

    auto e = std::make_shared<PointerEventData>();
    e->position = e->pressPosition = p;
    e->pointerCurrentRaycast = hit.gameObject;
    e->rawPointerPress = hit.gameObject;
    e->pressEventCamera = hit.camera;
    e->eligibleForClick = true;
    e->pressTime = Time::UnscaledTime();
    // Set before the down handlers so CurrentPress() works inside them. IsPressing() is still
    // false there, because pointerPress is chosen afterwards.
    press = e;

    GameObject* target = hit.gameObject.Get();
    GameObject* downHandler = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        target, [&](IPointerDownHandler& h) { h.OnPointerDown(*e); }, live);
    if (press != e || !Live()) return;
    // With no down handler at or above the target, the nearest click handler holds the press, so
    // an object that handles clicks alone still works.
    GameObject* pressed = downHandler ? downHandler : ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    press->pointerPress = Ref<GameObject>(pressed);
    // Looked up separately from the press holder: a button inside a draggable panel can take the
    // press while the panel takes the drag.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
    press->pointerDrag = Ref<GameObject>(drag);
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(*e); }, live);
}

void EventSystem::Move(Vector2 p) {
    auto live = [this] { return Live(); };
    if (!press) return;
    auto e = press;
    // Must come before the position is overwritten, or the delta would be zero.
    press->delta = p - press->position;
    press->position = p;
    GameObject* drag = press->pointerDrag.Get();
    // Without a drag handler no drag begins, so the press stays eligible for a click however far
    // the pointer moves.
    if (!drag) return;
    // The distance is measured from the press point, not the last event. With a threshold of 10, a
    // press at (100, 100) moved to (106, 108) is exactly 10 away and begins the drag.
    if (!press->dragging && (p - press->pressPosition).Magnitude() >= pixelDragThreshold) {
        press->dragging = true;
        press->eligibleForClick = false;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(*e); }, live);
        if (press != e || !Live()) return;
        // The press handler lets go once a different object takes the drag.
        GameObject* pressed = press->pointerPress.Get();
        if (pressed && pressed != drag) {
            // Cleared before the call, so IsPressing() is already false in the handler and Up
            // won't send a second pointer-up.
            press->pointerPress.Reset();
            ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(*e); }, live);
            if (press != e || !Live()) return;
        }
    }
    if (press->dragging)
        ExecuteEvents::Execute<IDragHandler>(press->pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(*e); }, live);
}

void EventSystem::Up(Vector2 p) {
    auto live = [this] { return Live(); };
    if (!press) return;
    auto e = press;
    // A release at a new point is handled as a move first, so it can still begin a drag and
    // thereby rule out the click.
    if (!(p == press->position)) {
        Move(p);
        if (press != e || !Live()) return;
    }
    Hit hit = Raycast(p);
    press->pointerCurrentRaycast = hit.gameObject;
    GameObject* pressed = press->pointerPress.Get();
    if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(*e); }, live);
    if (press != e || !Live()) return;
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject.Get());
    // Read again because the up handlers may have changed it. The click handler is searched
    // upwards from the release hit, so letting go over a child of the pressed object still counts.
    pressed = press->pointerPress.Get();
    if (pressed && pressed == clickHandler && press->eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(*e); }, live);
    if (press != e || !Live()) return;
    if (press->dragging)
        ExecuteEvents::Execute<IEndDragHandler>(press->pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(*e); }, live);
    // Cleared last, so the up, click and end-drag handlers can all still read the press.
    press.reset();
}

}  // namespace eng

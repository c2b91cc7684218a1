// The test world's pointer and key actions: raw input events queued for the
// input step, one frame per press or release.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/test/HarnessFailure.h"
#include "engine/test/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiScreen.h"

namespace eng::test {

namespace {
// Depth first with the object itself ahead of its descendants, so an earlier child's whole subtree
// is searched before the next sibling.
GameObject* FindByName(GameObject* go, const std::string& name) {
    if (go->Name() == name) return go;
    for (auto& c : go->Children())
        if (auto* f = FindByName(c.get(), name)) return f;
    return nullptr;
}

// A '/' path from a root, or the first object of that name; inactive ones included.
GameObject* FindAny(const std::string& path) {
    GameObject* found = nullptr;
    // Only the leading slash is dropped, so "/Menu/Play" and "Menu/Play" mean the same, while
    // "/Menu" has no slash left and becomes a name search at any depth.
    std::string p = !path.empty() && path[0] == '/' ? path.substr(1) : path;
    size_t slash = p.find('/');
    GameObject::ForEachRoot([&](GameObject* root) {
        // The walk goes on after a match, so this check keeps the first one. A root with the right
        // name but no such child leaves `found` null, and a later root of the same name still gets
        // its turn.
        if (found) return;
        if (slash == std::string::npos) {
            found = FindByName(root, p);
        } else if (root->Name() == p.substr(0, slash)) {
            if (Transform* t = root->GetTransform()->Find(p.substr(slash + 1))) found = t->GetGameObject();
        }
    });
    return found;
}

std::string Describe(Vector2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

Vector2 PointOf(GameObject* go, const std::string& path) {
    if (auto* rt = dynamic_cast<RectTransform*>(go->GetTransform())) {
        Canvas* canvas = CanvasOf(go);
        // Brings the canvases up to date first, so the corners include changes made since the last
        // frame.
        Canvas::ForceUpdateCanvases();
        const ICanvasCamera* cam = canvas ? canvas->EventCamera() : nullptr;
        Vector2 q[4];
        RectTransformUtility::ScreenCorners(rt, cam, q);
        // Opposite corners, so their midpoint is the centre even for a rotated rect: (100, 200)
        // and (300, 260) give (200, 230).
        return (q[0] + q[2]) * 0.5f;
    }
    ICanvasCamera* cam = MainCanvasCamera();
    if (!cam) throw HarnessFailure("Tap(" + path + "): a world object needs a main camera");
    Vector3 s = cam->WorldToScreenPoint(go->GetTransform()->Position());
    return {s.x, s.y};
}
}  // namespace

// On a 1920x1080 screen with scale factor 1.5, (100, -50) becomes (960 + 150, 540 - 75) = (1110,
// 465). Without a main canvas one unit is one pixel.
Vector2 World::CanvasToScreen(Vector2 canvasPoint) const {
    Vector2 screen = ui::ScreenSize();
    Canvas* main = ui::MainCanvas();
    float f = main ? main->ScaleFactor() : 1;
    return {screen.x / 2 + canvasPoint.x * f, screen.y / 2 + canvasPoint.y * f};
}

Vector2 World::ScreenPointOf(const std::string& objectPath) const {
    GameObject* go = FindAny(objectPath);
    if (!go) throw HarnessFailure("Tap(" + objectPath + "): no such object");
    return PointOf(go, objectPath);
}

void World::PointerDown(Vector2 screenPoint) {
    Input::Push(InputEvent::Down(screenPoint));
    Step();
}

void World::PointerUp(Vector2 screenPoint) {
    Input::Push(InputEvent::Up(screenPoint));
    Step();
}

void World::TapAt(Vector2 canvasPoint) {
    Vector2 p = CanvasToScreen(canvasPoint);
    PointerDown(p);
    PointerUp(p);
}

void World::Tap(const std::string& objectPath) {
    GameObject* go = FindAny(objectPath);
    if (!go) throw HarnessFailure("Tap(" + objectPath + "): no such object");
    if (!go->ActiveInHierarchy()) throw HarnessFailure("Tap(" + objectPath + "): the object is inactive");
    EventSystem* es = EventSystem::Current();
    if (!es || !es->IsActiveAndEnabled()) throw HarnessFailure("Tap(" + objectPath + "): no event system is on");
    // The press frame runs game code that may destroy the object, so it is held by a Ref that can
    // be tested afterwards instead of the plain pointer.
    Ref<GameObject> target(go);
    Vector2 p = PointOf(go, objectPath);
    PointerDown(p);
    std::string problem;
    // Fetched again because the frame just run may have removed or replaced the event system.
    es = EventSystem::Current();
    Ref<GameObject> hit = es ? es->LastPressHit() : Ref<GameObject>();
    if (!target) {
        problem = "the object was destroyed";
    } else if (!es || es->LastPressFrame() != GetApp().time.frameCount) {
        problem = "the press at " + Describe(p) + " reached no event system";
    } else if (!hit) {
        // The frame check before this one keeps a hit left over from an earlier press from being
        // judged as this one's.
        problem = "the press at " + Describe(p) + " hit nothing";
    } else if (!hit->GetTransform()->IsChildOf(target->GetTransform())) {
        // A hit on a descendant counts as the target's own, such as a label inside a button.
        problem = "the press at " + Describe(p) + " was taken by " + hit->Path();
    }
    // The release goes out before any throw, so a failed tap doesn't leave the pointer held down.
    PointerUp(p);
    if (!problem.empty()) throw HarnessFailure("Tap(" + objectPath + "): " + problem);
}

void World::Drag(Vector2 from, Vector2 to, int frames) {
    // With no frames the loop below would never run and the press would never be released.
    if (frames < 1) frames = 1;
    PointerDown(from);
    for (int i = 1; i <= frames; ++i) {
        // From x = 0 to 100 in 4 frames the moves land at 25, 50, 75 and 100; with the press that
        // makes 5 frames.
        Vector2 p = Vector2::Lerp(from, to, static_cast<float>(i) / frames);
        Input::Push(InputEvent::Move(p));
        if (i == frames) Input::Push(InputEvent::Up(to));
        Step();
    }
}

void World::PressKey(Key key) {
    Input::Push(InputEvent::KeyPress(key));
    Step();
    Input::Push(InputEvent::KeyRelease(key));
    Step();
}

}  // namespace eng::test

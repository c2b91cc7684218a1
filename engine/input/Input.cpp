/*
 * Turns queued raw events into per-frame input state. Push collects events under a lock; the hook
 * in the input step runs Sample, which takes the batch, clears the one-frame fields and applies
 * the events in order. Track keeps the list of landed fingers and filters out ignored ones, while
 * Apply follows a single primary pointer and the keys. The free functions in Input read the
 * service registered with the current App.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/input/InputService.h"

namespace eng {

InputService::InputService() {
    hook = App::Current().AddHook(FrameStep::Input, 0, [this] { Sample(); });
}

InputService::~InputService() {
    // The hook captures this, so it must go before the service does, unless the app is already
    // gone.
    if (App::Exists()) App::Current().RemoveHook(hook);
}

void InputService::Push(const InputEvent& event) {
    std::lock_guard lock(mutex);
    queue.push_back(event);
}

void InputService::Sample() {
    std::vector<InputEvent> events;
    {
        std::lock_guard lock(mutex);
        // The lock covers just the swap; events pushed later wait for the next frame.
        events.swap(queue);
    }
    // Only the changes are reset here; pointerHeld, keysHeld, the fingers and the position carry
    // over between frames.
    pointerDown = pointerUp = false;
    samples.clear();
    keysDown.clear();
    keysUp.clear();
    typed.clear();
    for (auto& e : events) Apply(e);
}

// Keeps the list of fingers; false when the event belongs to an ignored finger.
bool InputService::Track(const InputEvent& e) {
    if (e.pointer == InputEvent::kMouse) return true;
    auto it = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == e.pointer; });
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            if (it != fingers.end()) return false;
            // An ignored finger never enters the list, so its later moves and its release are
            // rejected as well.
            if (!multiTouch && !fingers.empty()) return false;
            fingers.push_back({e.pointer, e.position});
            return true;
        case InputEvent::Type::PointerMove:
            if (it == fingers.end()) return false;
            it->position = e.position;
            return true;
        case InputEvent::Type::PointerUp:
            if (it == fingers.end()) return false;
            fingers.erase(it);
            return true;
        default:
            return true;
    }
}

void InputService::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerDown:
            if (!Track(e)) return;
            // A second pointer that lands during a press is tracked but does not take over. With
            // finger 1 held, finger 2 raises TouchCount to 2, yet the pointer keeps following
            // finger 1.
            if (pointerHeld) return;
            pointerHeld = true;
            primary = e.pointer;
            pointerDown = true;
            pointerPosition = e.position;
            samples.push_back({Input::PointerSample::Kind::Down, e.position});
            return;
        case T::PointerMove:
            if (!Track(e)) return;
            if (pointerHeld && e.pointer == primary) {
                pointerPosition = e.position;
                samples.push_back({Input::PointerSample::Kind::Move, e.position});
            } else if (!pointerHeld && e.pointer == InputEvent::kMouse) {
                // Hovering updates the position but adds no sample.
                pointerPosition = e.position;  // hovering mouse
            }
            return;
        case T::PointerUp:
            if (!Track(e)) return;
            // Only the primary's release ends the press. A finger still down afterwards is not
            // promoted; the next press needs a new PointerDown.
            if (!pointerHeld || e.pointer != primary) return;
            pointerHeld = false;
            pointerUp = true;
            pointerPosition = e.position;
            samples.push_back({Input::PointerSample::Kind::Up, e.position});
            return;
        case T::KeyDown:
            // insert reports whether the key was new, so repeated KeyDown events from a held key
            // do not count as fresh presses.
            if (keysHeld.insert(e.key).second) keysDown.insert(e.key);
            return;
        case T::KeyUp:
            // A release counts only for a key known to be held. A press and release in one batch
            // leave the key in both keysDown and keysUp, but not in keysHeld.
            if (keysHeld.erase(e.key)) keysUp.insert(e.key);
            return;
        case T::Text:
            typed += e.text;
            return;
    }
}

namespace Input {
namespace {
InputService& S() { return App::Current().Service<InputService>(); }
}  // namespace

bool PointerDown() { return S().pointerDown; }
bool PointerUp() { return S().pointerUp; }
bool PointerHeld() { return S().pointerHeld; }
Vector2 PointerPosition() { return S().pointerPosition; }
bool KeyDown(eng::Key key) { return S().keysDown.count(key) > 0; }
bool KeyUp(eng::Key key) { return S().keysUp.count(key) > 0; }
bool Key(eng::Key key) { return S().keysHeld.count(key) > 0; }
const std::string& InputString() { return S().typed; }

void SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
bool MultiTouchEnabled() { return S().multiTouch; }
int TouchCount() { return static_cast<int>(S().fingers.size()); }
Vector2 TouchPosition(int index) {
    auto& f = S().fingers;
    // An index follows landing order and shifts down when an earlier finger lifts, so it does not
    // identify a finger across frames.
    if (index < 0 || index >= static_cast<int>(f.size())) throw IndexOutOfRange("touch index out of bounds");
    return f[index].position;
}

const std::vector<PointerSample>& PointerSamples() { return S().samples; }
void Push(const InputEvent& event) { S().Push(event); }

}  // namespace Input
}  // namespace eng

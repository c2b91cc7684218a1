#pragma once
// Polled input, sampled once per frame in the input step from a queue of raw
// events. Pointer down and up are true only in the frame of the change (both
// when the press and release fall in one frame). The left mouse button and
// the first finger drive the pointer; positions are screen pixels, origin
// bottom-left. Polling ignores the event system's switch.
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/math/Vector.h"

namespace eng::Input {

bool PointerDown();
bool PointerUp();
bool PointerHeld();
Vector2 PointerPosition();

bool KeyDown(eng::Key key);
bool KeyUp(eng::Key key);
bool Key(eng::Key key);
// UTF-8 text typed this frame.
const std::string& InputString();

// With multi-touch off, fingers that land while another is down are ignored.
void SetMultiTouchEnabled(bool enabled);
bool MultiTouchEnabled();
int TouchCount();
// Finger positions, in the order the fingers landed.
Vector2 TouchPosition(int index);  // IndexOutOfRange

// The primary pointer's changes this frame, in order, for the event system.
struct PointerSample {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vector2 position;
};
const std::vector<PointerSample>& PointerSamples();

// Queues a raw event for the next input step (main thread).
void Push(const InputEvent& event);

}  // namespace eng::Input

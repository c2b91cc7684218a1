#pragma once
// Raw input as the platform delivers it: the SDL app and the test harness
// queue these, and the input step turns them into the frame's state.
#include <string>

#include "engine/input/Key.h"
#include "engine/math/Vector.h"

namespace eng {

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
    Type type = Type::PointerMove;
    // Which pointer: kMouse for the left mouse button, a finger id otherwise.
    int pointer = kMouse;
    // Screen pixels, origin bottom-left.
    Vector2 position;
    eng::Key key = eng::Key::None;
    // UTF-8 text typed (Type::Text).
    std::string text;

    static constexpr int kMouse = -1;

    static InputEvent Down(Vector2 p, int pointer = kMouse) { return {Type::PointerDown, pointer, p, eng::Key::None, {}}; }
    static InputEvent Move(Vector2 p, int pointer = kMouse) { return {Type::PointerMove, pointer, p, eng::Key::None, {}}; }
    static InputEvent Up(Vector2 p, int pointer = kMouse) { return {Type::PointerUp, pointer, p, eng::Key::None, {}}; }
    static InputEvent KeyPress(eng::Key k) { return {Type::KeyDown, kMouse, {}, k, {}}; }
    static InputEvent KeyRelease(eng::Key k) { return {Type::KeyUp, kMouse, {}, k, {}}; }
    static InputEvent TextTyped(std::string t) { return {Type::Text, kMouse, {}, eng::Key::None, std::move(t)}; }
};

}  // namespace eng

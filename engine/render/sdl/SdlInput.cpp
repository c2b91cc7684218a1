/*
 * Turns one SDL event into at most one engine input event; events it has no use for give an empty
 * list. Mouse positions are scaled from window units to output pixels, finger positions from
 * fractions of the window, and both are flipped so that y grows upwards. Keys go through KeyFor,
 * which gives nothing for keys the engine does not map.
 */
#include "engine/render/sdl/SdlInput.h"

#include <SDL2/SDL_touch.h>

namespace eng::sdl {

namespace {
Vector2 FromWindow(float x, float y, Vector2 window, Vector2 output) {
    // A window side of 0 scales by 1 instead of dividing by zero. With a window of 800 x 600 and
    // an output of 1600 x 1200, a click at (100, 50) becomes (200, 1100).
    float sx = window.x > 0 ? output.x / window.x : 1, sy = window.y > 0 ? output.y / window.y : 1;
    return {x * sx, output.y - y * sy};
}
}  // namespace

std::optional<Key> KeyFor(SDL_Keycode k) {
    // Letters, digits and function keys map by offset, so Key must keep each of these groups
    // consecutive and in SDL's order: SDLK_c is Key::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        default:
            return std::nullopt;
    }
}

std::vector<InputEvent> Translate(const SDL_Event& e, Vector2 window, Vector2 output) {
    std::vector<InputEvent> out;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            out.push_back(e.type == SDL_MOUSEBUTTONDOWN
                              ? InputEvent::Down(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                                            window, output))
                              : InputEvent::Up(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                                          window, output)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(InputEvent::Move(
                FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), window, output)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Normalised to the window; finger ids are kept apart from the mouse's.
            Vector2 p{e.tfinger.x * output.x, output.y - e.tfinger.y * output.y};
            // The low 30 bits of SDL's 64-bit finger id fit an int and are never negative.
            int id = static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
            if (e.type == SDL_FINGERDOWN)
                out.push_back(InputEvent::Down(p, id));
            else if (e.type == SDL_FINGERUP)
                out.push_back(InputEvent::Up(p, id));
            else
                out.push_back(InputEvent::Move(p, id));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat their key-down event; those repeats are dropped except for
            // Backspace, so that holding it goes on deleting.
            if (e.key.repeat && e.type == SDL_KEYDOWN && e.key.keysym.sym != SDLK_BACKSPACE) break;
            if (auto k = KeyFor(e.key.keysym.sym))
                out.push_back(e.type == SDL_KEYDOWN ? InputEvent::KeyPress(*k) : InputEvent::KeyRelease(*k));
            break;
        case SDL_TEXTINPUT:
            // A typed letter can arrive twice, as a key press above and as text here, since SDL
            // reports the two separately.
            out.push_back(InputEvent::TextTyped(e.text.text));
            break;
        default:
            break;
    }
    return out;
}

}  // namespace eng::sdl

/*
 * Checks how SDL events become engine input events. Small builders fill in one event each, and the
 * tests pass it to the translation with a window size and an output size. An event the engine does
 * not use gives an empty list, so the tests check the length before reading the first entry where
 * several fields matter.
 */
#if defined(ENG_WITH_SDL)
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/render/sdl/SdlInput.h"

using namespace eng;

namespace {
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    // Finger positions are fractions of the window from 0 to 1, unlike the mouse's window
    // coordinates.
    e.tfinger.fingerId = id;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}
}  // namespace

TEST(SdlInput, MouseAndTouchDriveThePointerInRendererPixelsFromTheBottom) {
    const Vector2 window{640, 360}, output{1280, 720};  // a high-density window
    auto down = sdl::Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60), window, output);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(down[0].pointer, InputEvent::kMouse);
    // The output is twice the window, so (100, 60) becomes (200, 120) from the top, and y turns
    // into 720 - 120 = 600 from the bottom.
    EXPECT_EQ(down[0].position, (Vector2{200, 600}));
    EXPECT_TRUE(sdl::Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), window, output).empty());
    // The mouse events SDL makes from touches are dropped: the finger counts once.
    EXPECT_TRUE(sdl::Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), window, output).empty());

    auto touch = sdl::Translate(Finger(SDL_FINGERDOWN, 0.25f, 0.5f, 7), window, output);
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_EQ(touch[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(touch[0].pointer, 7);
    // The fractions scale by the output size directly: 0.25 * 1280 = 320 and 720 - 0.5 * 720 =
    // 360. The finger's id becomes the pointer number.
    EXPECT_EQ(touch[0].position, (Vector2{320, 360}));
    EXPECT_EQ(sdl::Translate(Finger(SDL_FINGERUP, 0, 0, 7), window, output)[0].type, InputEvent::Type::PointerUp);
}

TEST(SdlInput, EscapeAndTheBackKeyAreEscape) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    } cases[] = {{SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_a, Key::A},
                 {SDLK_z, Key::Z},           {SDLK_7, Key::Alpha7},        {SDLK_RETURN, Key::Return},
                 {SDLK_F12, Key::F12}};
    for (auto& c : cases) {
        // Key events carry no position, so the sizes are mere fillers.
        auto e = sdl::Translate(KeyEvent(SDL_KEYDOWN, c.sdl), {1, 1}, {1, 1});
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].type, InputEvent::Type::KeyDown);
        EXPECT_EQ(e[0].key, c.key);
    }
    EXPECT_EQ(sdl::Translate(KeyEvent(SDL_KEYUP, SDLK_ESCAPE), {1, 1}, {1, 1})[0].type, InputEvent::Type::KeyUp);
    EXPECT_TRUE(sdl::Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1), {1, 1}, {1, 1}).empty());  // auto-repeat
    // A key without an engine counterpart is dropped and not reported as some default key.
    EXPECT_TRUE(sdl::Translate(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK), {1, 1}, {1, 1}).empty());
}
#endif

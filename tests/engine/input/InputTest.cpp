/*
 * Checks how queued input events become the state of a frame. Input::Push only queues; world.Step
 * takes the queue in, and the static getters then answer for that frame. Down and Up flags last
 * one frame, while Held lasts from press to release. The fixture has a fresh world for each test.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/test/World.h"

using namespace eng;

namespace {
class InputTest : public ::testing::Test {
protected:
    test::World world;
};
}  // namespace

TEST_F(InputTest, DownAndUpHoldForTheFrameOfTheChange) {
    Input::Push(InputEvent::Down({10, 20}));
    world.Step();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_FALSE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{10, 20}));

    Input::Push(InputEvent::Move({15, 25}));
    world.Step();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{15, 25}));

    Input::Push(InputEvent::Up({16, 26}));
    world.Step();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    // A frame with no events is enough to clear the Up flag.
    world.Step();
    EXPECT_FALSE(Input::PointerUp());

    // Both in one frame.
    Input::Push(InputEvent::Down({1, 1}));
    Input::Push(InputEvent::Up({1, 1}));
    world.Step();
    // Press and release within one frame are both reported though the pointer ends up not held,
    // and the samples keep both events.
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerSamples().size(), 2u);
}

TEST_F(InputTest, FirstFingerDrivesThePointerAndLaterOnesNeedMultiTouch) {
    Input::SetMultiTouchEnabled(false);
    // The second argument is the finger's id. With multi-touch off, finger 2 is ignored while
    // finger 1 is down, so neither its press nor its move shifts the pointer.
    Input::Push(InputEvent::Down({10, 10}, 1));
    Input::Push(InputEvent::Down({500, 500}, 2));
    Input::Push(InputEvent::Move({600, 600}, 2));
    world.Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::PointerPosition(), (Vector2{10, 10}));
    Input::Push(InputEvent::Up({600, 600}, 2));  // the ignored finger lifts: nothing happens
    world.Step();
    EXPECT_TRUE(Input::PointerHeld());
    Input::Push(InputEvent::Up({12, 12}, 1));
    world.Step();
    EXPECT_TRUE(Input::PointerUp());

    Input::SetMultiTouchEnabled(true);
    Input::Push(InputEvent::Down({10, 10}, 1));
    Input::Push(InputEvent::Down({500, 500}, 2));
    world.Step();
    EXPECT_EQ(Input::TouchCount(), 2);
    // The argument is an index into the current touches, not a finger id: index 1 is finger 2.
    // With two touches, 2 is already out of range.
    EXPECT_EQ(Input::TouchPosition(1), (Vector2{500, 500}));
    EXPECT_EQ(Input::PointerPosition(), (Vector2{10, 10}));
    EXPECT_THROW(Input::TouchPosition(2), IndexOutOfRange);
}

TEST_F(InputTest, KeysAndTheBackKey) {
    world.PressKey(Key::Escape);
    // PressKey: down in one frame, up in the next.
    EXPECT_FALSE(Input::Key(Key::Escape));
    // PressKey runs its own frames, so the release can be seen without another Step.
    EXPECT_TRUE(Input::KeyUp(Key::Escape));

    Input::Push(InputEvent::KeyPress(Key::Escape));
    world.Step();
    EXPECT_TRUE(Input::KeyDown(Key::Escape));
    EXPECT_TRUE(Input::Key(Key::Escape));
    world.Step();
    EXPECT_FALSE(Input::KeyDown(Key::Escape));
    // No release was pushed, so the key stays held after its Down flag has gone.
    EXPECT_TRUE(Input::Key(Key::Escape));

    Input::Push(InputEvent::TextTyped("绿"));
    Input::Push(InputEvent::TextTyped("a"));
    world.Step();
    // Text typed in one frame is joined in push order and is gone in the next.
    EXPECT_EQ(Input::InputString(), "绿a");
    world.Step();
    EXPECT_EQ(Input::InputString(), "");
}

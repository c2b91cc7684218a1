#pragma once
// Per-app input state: the raw event queue and what the last input step made of it.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/input/Input.h"

namespace eng {

class InputService : public AppService {
public:
    InputService();
    ~InputService() override;

    void Push(const InputEvent& event);
    // Turns the queued events into this frame's state.
    void Sample();

    bool pointerDown = false, pointerUp = false, pointerHeld = false;
    Vector2 pointerPosition;
    std::vector<Input::PointerSample> samples;
    std::set<eng::Key> keysDown, keysUp, keysHeld;
    std::string typed;
    bool multiTouch = true;
    struct Finger {
        int id;
        Vector2 position;
    };
    std::vector<Finger> fingers;

private:
    void Apply(const InputEvent& e);
    bool Track(const InputEvent& e);

    std::mutex mutex;
    std::vector<InputEvent> queue;
    int primary = 0;
    int hook = 0;
};

}  // namespace eng

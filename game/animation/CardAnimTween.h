#pragma once
// Small frame-stepped motions the card animations are made of.
#include <functional>

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace game::cardanim {

// Calls step(t) every frame with t rising from 0 to 1 over `duration` seconds
// after waiting `delay`; step(1) is always the last call. The routine ends early
// when `alive` turns false.
inline eng::Routine Over(float delay, float duration, std::function<bool()> alive, std::function<void(float)> step,
                         std::function<void()> done) {
    if (delay > 0) co_await eng::Seconds(delay);
    if (!alive()) co_return;
    float elapsed = 0;
    while (duration > 0 && elapsed < duration) {
        step(elapsed / duration);
        co_await eng::NextFrame{};
        if (!alive()) co_return;
        elapsed += eng::Time::DeltaTime();
    }
    step(1);
    if (done) done();
}

}  // namespace game::cardanim

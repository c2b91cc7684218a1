#pragma once
// A world with one object to animate and a log the tests' callbacks write to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/test/World.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

class TweenTest : public ::testing::Test {
protected:
    eng::test::World world;
    eng::Ref<eng::GameObject> go = eng::GameObject::Create("box");
    eng::Transform* box = go->GetTransform();
    std::vector<std::string> log;

    // A callback that appends `what` to the log.
    std::function<void()> Note(std::string what) {
        return [this, what = std::move(what)] { log.push_back(what); };
    }
    float X() const { return box->LocalPosition().x; }
};

}  // namespace tweentest

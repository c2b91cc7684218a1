#pragma once
// A test component: switches straight to one of the two main-scene names.
// A scene that is not registered logs the engine's error and changes nothing.
#include "engine/core/Behaviour.h"

namespace game {

class MySceneManager : public eng::Behaviour {
public:
    void Test();   // "MainScene2"
    void Test2();  // "MainScene"
};

}  // namespace game

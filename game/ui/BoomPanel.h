#pragma once
// The lose screen of an exploded bomb. So far it only records that it opened.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class BoomPanel : public eng::Behaviour {
public:
    // The registered panel; a bare one is created when none is.
    static BoomPanel* GetInstance() {
        if (!instance) instance = eng::GameObject::Create("BoomPanel")->AddComponent<BoomPanel>();
        return instance.Get();
    }

    bool isShowing = false;
    int openCount = 0;

    // Opens the bomb lose screen.
    void BOOM() {
        isShowing = true;
        ++openCount;
    }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance.Reset();
    }

private:
    static inline eng::Ref<BoomPanel> instance;
};

}  // namespace game

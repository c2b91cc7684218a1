#pragma once
// The play screen: the areas where stock and award cards lie.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class PlayPanel : public eng::Behaviour {
public:
    // The registered panel; a bare one is created when none is.
    static PlayPanel* GetInstance();

    eng::Ref<eng::GameObject> handCardField;   // the stock area
    eng::Ref<eng::GameObject> awardCardField;  // where a streak award's card waits

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(handCardField);
        v(awardCardField);
    }

private:
    static eng::Ref<PlayPanel> instance;
};

}  // namespace game

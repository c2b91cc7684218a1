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

    // True while a level is being played.
    bool isActiving = false;
    // The owned stock of the wild card, undo and +5 boosters as decimal text,
    // their count badges and the coin prices shown instead when none is owned.
    std::string wildCardCountText, revokeCountText, add5CountText;
    eng::Ref<eng::GameObject> wildCardCountImage, revokeCountImage, add5CountImage;
    eng::Ref<eng::GameObject> wildCardMoneyImage, revokePriceText, Add5PriceText;

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(handCardField);
        v(awardCardField);
        v(wildCardCountImage);
        v(revokeCountImage);
        v(add5CountImage);
        v(wildCardMoneyImage);
        v(revokePriceText);
        v(Add5PriceText);
    }

private:
    static eng::Ref<PlayPanel> instance;
};

}  // namespace game

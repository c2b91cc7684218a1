#pragma once
// The bonus bar of the play screen: once a level holds three stars the score
// bar shrinks, the bonus extension opens with its award icon and the marks
// above a full score fill it; full at one and a half full scores, it grants
// its booster at the win. Sizes are the local scales of one-unit sprites.
#include <array>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/rules/AwardType.h"
#include "game/ui/BarSlider.h"

namespace game {

class ScoreProgressBar : public eng::Behaviour {
public:
    ScoreAward scoreAward = ScoreAward::Add5;
    bool isComplete = false, isOpen = false, isTweening = false;
    eng::Ref<eng::GameObject> bar;  // the score bar's frame
    std::array<eng::Ref<eng::GameObject>, 3> stars;
    eng::Ref<eng::GameObject> upgradeBar;  // the bonus extension
    eng::Ref<eng::SpriteRenderer> award;
    std::array<eng::SpritePtr, 2> awardSprite;  // Add5, Wild
    float m = 0, f = 0;
    eng::Ref<eng::ParticleSystem> ps;
    eng::Ref<BarSlider> slider;

    // The closed layout.
    static constexpr float kBarWidth = 407.9f;
    static constexpr std::array<float, 3> kStarX{154, 294, 404};

    void UpgradeBar();
    void UpdateBarValue();
    void UpgradeBarComplete();
    void Rewind();
    void RewindSmooth();
    // The marks above a full score, and half a full score.
    float mark();
    float FullMarks();
    // mark / FullMarks, 0 while a full score is 0.
    float Fraction();

    void VisitRefs(eng::RefVisitor& v) override {
        v(bar);
        for (auto& s : stars) v(s);
        v(upgradeBar);
        v(award);
        v(ps);
        v(slider);
    }

private:
    void TweenSlider(bool checkComplete);
};

}  // namespace game

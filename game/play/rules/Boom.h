#pragma once
// The bomb countdown on a bomb card: the count shown as the play-panel
// sprite "炸弹-计数" followed by the number, and the warning glow.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Boom : public eng::Behaviour {
public:
    bool isBoom = false;  // exploding
    eng::Ref<eng::SpriteRenderer> boomImage;
    eng::Ref<eng::SpriteRenderer> boomNumImage;
    eng::Ref<eng::SpriteRenderer> boomTipsImage;  // the warning glow
    int BOOM_MAX_NUM = 0;  // the starting count
    int boomNum = 0;       // the count
    float boomTipsScale = 0.2f;
    bool isBoomNumTweenComplete = true;

    static constexpr const char* kNumSprite = "炸弹-计数";

    int BoomNum() const { return boomNum; }
    void BoomNum(int n);

    void Start() override { BoomNum(boomNum); }
    void VisitRefs(eng::RefVisitor& v) override {
        v(boomImage);
        v(boomNumImage);
        v(boomTipsImage);
    }
};

}  // namespace game

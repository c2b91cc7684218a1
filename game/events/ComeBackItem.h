#pragma once
// One reward tile of the come-back popup: its icon and count, a turning ray and
// blinking lights while it shows, and the flight to the hub's coin icon when
// the reward is collected.
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ComeBackItem : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Image>> lights;
    float aniTimeAll = 0;
    std::vector<float> delays, aniTimes;  // one per light
    eng::Ref<eng::GameObject> rotateRt;
    float rotateSpeed = 90;  // degrees per second
    eng::Ref<eng::Image> propIm;
    eng::Ref<eng::Text> propText;
    eng::Ref<eng::CanvasGroup> lightCg, propCg;
    eng::Ref<eng::ParticleSystem> ps;
    int rewadType = 0;

    // Stores the kind, sets the icon and the text and shows the tile.
    void SetProp(int kind, const eng::Ref<eng::Sprite>& sprite, const std::string& text);
    // Flies the icon to the hub's coin icon; the panel grants the kind on arrival.
    void Move();
    // No icon, the tile hidden, the icon group opaque at its rest position, the lights opaque.
    void Clear();

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& l : lights) v(l);
        v(rotateRt);
        v(propIm);
        v(propText);
        v(lightCg);
        v(propCg);
        v(ps);
    }

private:
    std::string IdleId() const;
    eng::Vector3 propRest{};
    bool restKept = false;
};

}  // namespace game

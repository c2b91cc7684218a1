#pragma once
// The map hub's harvest button while a harvest is due: it cycles the open
// crops' icons ten at a time under its "collect" label, one page per 4.62 s.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "game/farm/Btn_Harvest_Crop.h"

namespace game {

class Btn_HarvestAnim : public eng::Behaviour {
public:
    static Btn_HarvestAnim* GetInstance() { return instance.Get(); }

    eng::Ref<eng::GameObject> objs_texts;  // the "collect" label group
    eng::Ref<eng::GameObject> objs_crops;  // the icon group
    std::vector<eng::Ref<Btn_Harvest_Crop>> img_crops;
    int cropsArrayLen = 10;
    int fadeTime = 0;  // the last page index
    int order = 0;     // the page shown
    eng::Sequence anim;
    eng::Color fade0{1, 1, 1, 0};

    // Starts the cycle; a cycle already playing goes on untouched.
    void Anim();
    // Stops the cycle and hides the icons.
    void StopAnim();
    // The icons transparent and raised by 50, the icon group shown, the label at scale 0.
    void Init();
    // The number of pages the open crops fill, less one.
    void SetCropFadeTime();
    // The next page of icons; the page after the last is the first.
    void SetHarvestPanel2CropImage();
    // The length of one cycle.
    static constexpr float CycleSeconds = 4.62f;

    // Registers this button as the one; its maker calls it, since a hidden button wakes only when shown.
    void Register() { instance = this; }
    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(objs_texts);
        v(objs_crops);
        for (auto& c : img_crops) v(c);
    }

private:
    static inline eng::Ref<Btn_HarvestAnim> instance;
};

}  // namespace game

#pragma once
// One stand of the pack-opening panel: the pack of one grade with the number
// held, tappable while any is held, and the cards left while it is opened.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class StampPack : public eng::Behaviour {
public:
    eng::Event<int> OnStampPackClick;  // the stand's grade
    eng::Ref<eng::Image> m_PackImg;
    eng::Ref<eng::Text> m_PackCount;   // packs held
    eng::Ref<eng::Text> m_CardRemain;  // cards left in the opened pack
    eng::Ref<eng::CanvasGroup> m_PackCountCG, m_CardRemainCG;
    int PackLevel = 0, PackAmount = 0, CardAmount = 0;
    eng::Ref<eng::CanvasGroup> m_CanvasGroup;
    eng::Ref<eng::Button> m_PackClick;
    eng::Sequence m_IdleSeq;

    // The tint of a stand with no pack.
    static constexpr eng::Color InvalidColor{0.35f, 0.35f, 0.35f, 1};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init(int level, int amount);
    void SetPackClickable(int packCount);
    void SetPackInvalid();
    // Builds the idle pulse, paused: 3 s, then twice up to 1.1 and back.
    void IdleAnim();
    // Restarts the idle pulse when packs are held.
    void Float();
    void PauseIdleAnim();
    void Hide();
    void HidePackAmount();
    void ShowCardRemain();
    // One card out: the count drops and the stand pops.
    void PopCard();
    void HidePack();

    void VisitRefs(eng::RefVisitor& v) override {
        OnStampPackClick.VisitRefs(v);
        v(m_PackImg);
        v(m_PackCount);
        v(m_CardRemain);
        v(m_PackCountCG);
        v(m_CardRemainCG);
        v(m_CanvasGroup);
        v(m_PackClick);
    }

private:
    bool m_Bound = false;
    void Clicked() { OnStampPackClick.Invoke(PackLevel); }
};

}  // namespace game

#pragma once
// The overlay of a pack's page that shows a tapped stamp card enlarged with
// its caption. It listens on the event bus for as long as it exists.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/core/events/EventSubscription.h"
#include "game/core/events/StampCardClickEvent.h"

namespace game {

class StampCardMask : public eng::Behaviour {
public:
    eng::Ref<eng::RichText> m_CardNameText;              // caption under the enlarged card
    eng::Ref<eng::Image> m_StampCardMask;                // the dimmer, on the overlay itself
    eng::Ref<eng::GameObject> m_TempStampCardTransform;  // the card copy it took over
    eng::Ref<eng::Button> m_MaskButton;
    eng::Vector3 m_CardOriginPosition;  // the copy's world position before enlarging
    eng::Vector3 m_CardOriginScale;
    eng::Sequence m_Sequence;                     // the show
    std::shared_ptr<eng::Material> m_TempMaterial;  // a per-use copy of the grey look
    float m_OriginScaleConversion = 0;

    static inline const std::string ScaleConversion = "_ScaleConversion";

    void Awake() override;
    // Binds the tap, registers for tapped cards and hides the overlay.
    void Start() override;
    void OnDestroy() override;
    // Shows the overlay with the tapped card's copy moved into it and enlarged.
    void ShowStampMask(Event::StampCardClickEvent& args);
    // Runs the show back, then drops the copy and hides.
    void HideStampMask();

    void VisitRefs(eng::RefVisitor& v) override {
        v(m_CardNameText);
        v(m_StampCardMask);
        v(m_TempStampCardTransform);
        v(m_MaskButton);
    }

private:
    Event::EventSubscription stampCardClick;
    bool m_Bound = false;
    void DropCopy();
};

}  // namespace game

#pragma once
// One offer on the star center's shelf: its star cost and exchange button,
// and the booster icons granted boosters fly from.
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "game/collections/AlbumConfig.h"

namespace game {

class StarCenterItem : public eng::Behaviour {
public:
    eng::Ref<eng::RichText> m_StarsCostText;
    eng::Ref<eng::Button> m_ExchangeButton;
    eng::Ref<eng::Transform> m_WildTransform, m_Add5Transform;
    StarCenterItemConfig m_StarCenterItemConfig;

    void Awake() override;
    // Keeps the offer and shows its cost.
    void SetData(const StarCenterItemConfig& config);
    // Spends the cost and grants every reward in order; with too few stars
    // only the notice shows. The button stays enabled for further exchanges.
    void Exchange();

    void VisitRefs(eng::RefVisitor& v) override {
        v(m_StarsCostText);
        v(m_ExchangeButton);
        v(m_WildTransform);
        v(m_Add5Transform);
    }

private:
    bool m_Bound = false;
};

}  // namespace game

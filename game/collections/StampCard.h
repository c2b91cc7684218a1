#pragma once
// The view of one stamp card: frame, picture, caption, new badge and the
// stars of its grade. On a pack page it can be tapped, which sends a copy of
// its picture to the enlarged-card overlay through the event bus; in the
// pack opening it flies to its place, pops its stars and sweeps a light.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/collections/StampCardData.h"

namespace game {

class StampCard : public eng::Behaviour {
public:
    eng::Ref<eng::Image> m_Background;     // the card frame
    eng::Ref<eng::Image> m_CardImg;        // the card picture
    eng::Ref<eng::Image> m_SweepLightImg;  // the light that sweeps over the card
    std::string m_GreyWhiteMat = "GrayWhite";   // the look of a card not yet collected
    std::string m_SweepLightMat = "SweepLight";  // its float "_SweepProgress" moves the light
    eng::Ref<eng::RichText> m_CardNameText;  // the caption
    eng::Ref<eng::GameObject> m_NewSign;     // the new badge
    std::vector<eng::Ref<eng::GameObject>> m_Stars;  // star i stands for grade i + 1, under one parent
    StampCardData m_StampCardData;
    eng::Ref<eng::Button> m_ClickButton;
    eng::Ref<eng::CanvasGroup> m_CanvasGroup;

    static inline const std::string SweepProgress = "_SweepProgress";

    int Level() const { return m_StampCardData.level; }
    bool IsNewlyCollected() const { return m_StampCardData.isNewlyCollected; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the record: caption, picture, frame of its grade, badge, stars and
    // whether it can be tapped. Catalogue cards not yet collected are grey.
    void Init(const StampCardData& stampCardData);
    // The card's tap: the badge goes and the mark is removed (saved), then a
    // copy of the picture is broadcast with the card's name.
    void StampCardOnClick();
    // The stars pop in (0.3 s), then the light sweeps.
    void ShowStars();
    // A fresh copy of the sweep material runs "_SweepProgress" from 0 to 1 in 1.2 s.
    void SweepLight();
    void HideStars();
    // The first `Level()` stars.
    std::vector<eng::Ref<eng::GameObject>> GetActiveStars() const;
    void HideNewSign();
    // Fades out in 0.5 s, then the card is destroyed.
    void HideAndDestroy();

    // The stars' parent (the first star's parent), or null.
    eng::Transform* StarsRoot() const;
    // The sweep material copy in use, empty before the first sweep.
    const std::string& SweepMaterialName() const { return m_SweepCopy ? m_SweepCopy->Name() : s_Empty; }

    void VisitRefs(eng::RefVisitor& v) override {
        v(m_Background);
        v(m_CardImg);
        v(m_SweepLightImg);
        v(m_CardNameText);
        v(m_NewSign);
        for (auto& s : m_Stars) v(s);
        v(m_ClickButton);
        v(m_CanvasGroup);
    }

private:
    static inline const std::string s_Empty;
    std::shared_ptr<eng::Material> m_SweepCopy;
    bool m_Bound = false;
    void DropSweepCopy();
};

}  // namespace game

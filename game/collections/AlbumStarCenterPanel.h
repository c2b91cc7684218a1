#pragma once
// The star center (panel ID 52): the star count and a shelf of offers bought
// with album stars. It replaces the catalogue while open and reopens it when
// it closes.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RichText.h"
#include "game/collections/StarCenterItem.h"
#include "game/ui/MyUIBase.h"

namespace game {

class AlbumStarCenterPanel : public MyUIBase {
public:
    AlbumStarCenterPanel() { panelID = PanelID; }

    eng::Ref<eng::RichText> m_StarsCollectedText;
    std::vector<eng::Ref<StarCenterItem>> m_StarCenterItems;  // shelf order
    eng::Ref<eng::Button> m_CloseButton, m_IntroductionButton;
    bool isActivating = false;
    static constexpr int PanelID = 52;
    eng::Ref<eng::PanelAnimation> albumStarCenterPanel;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows (with the count and offers) or hides; hiding reopens the catalogue.
    void AlbumStarCenter_PANEL_ACTIVE(bool active);
    void Close() { AlbumStarCenter_PANEL_ACTIVE(false); }
    void UpdateData();
    void UpdateStars(int starCount);
    // The album help at its star center page.
    void OnIntroductionButtonClick();

    void VisitRefs(eng::RefVisitor& v) override {
        v(m_StarsCollectedText);
        for (auto& i : m_StarCenterItems) v(i);
        v(m_CloseButton);
        v(m_IntroductionButton);
        v(albumStarCenterPanel);
    }

private:
    bool m_Bound = false;
};

}  // namespace game

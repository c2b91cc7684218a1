#pragma once
// The album help (panel ID 50): a few pages swiped through with arrows,
// opened at a chosen page over the catalogue, the star center or the level
// entry dialog, which stay open beneath it.
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnapScroll.h"
#include "game/ui/MyUIBase.h"

namespace game {

class AlbumIntroductionPanel : public MyUIBase {
public:
    AlbumIntroductionPanel() { panelID = PanelID; }

    eng::Ref<eng::Image> m_Background;
    eng::Ref<eng::RectTransform> m_Root;
    eng::Ref<eng::GameObject> m_ScrollView;
    eng::Ref<eng::Button> m_LeftButton, m_RightButton, m_CloseButton;
    eng::Ref<eng::CanvasGroup> m_CanvasGroup, m_RootCanvasGroup;
    eng::Ref<eng::ScrollRect> m_ScrollRect;
    eng::Ref<eng::SnapScroll> m_SimpleScrollSnap;
    bool m_Started = false;
    bool isActivating = false;
    static constexpr int PanelID = 50;
    eng::Ref<eng::PanelAnimation> albumIntroductionPanel;

    eng::RectTransform* M_Root() const { return m_Root.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows at a page (jumped to a frame later, without a scroll) or hides.
    void AlbumIntroduction_PANEL_ACTIVE(bool active, int pageNumber);
    void ShowButton(eng::Vector2 pos);
    void ClosePanel();
    // One frame later the pages jump to pageNumber.
    eng::Routine GoToPanel(int pageNumber);
    void ScreenAdaption();
    // The scroll view's scale for a height / width ratio: 1 at 16:9, 0.7 at 4:3.
    static float AdaptionScale(float heightOverWidth);

    void VisitRefs(eng::RefVisitor& v) override {
        v(m_Background);
        v(m_Root);
        v(m_ScrollView);
        v(m_LeftButton);
        v(m_RightButton);
        v(m_CloseButton);
        v(m_CanvasGroup);
        v(m_RootCanvasGroup);
        v(m_ScrollRect);
        v(m_SimpleScrollSnap);
        v(albumIntroductionPanel);
    }

private:
    bool m_Bound = false;
    void Created();
};

}  // namespace game

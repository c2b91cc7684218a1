#pragma once
// The pack-opening panel (panel ID 51): one stand per grade with the packs
// held; a tapped pack squeezes open, its cards fly to their places with
// their stars, then new cards fly into the map's album button and duplicates
// fade while their stars fly there. The stands return while packs remain;
// otherwise the panel closes, queueing the completion rewards first when a
// pack was completed.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RichText.h"
#include "game/collections/StampPack.h"
#include "game/ui/MyUIBase.h"

namespace game {

class StampCard;

class AlbumPackOpenPanel : public MyUIBase {
public:
    AlbumPackOpenPanel() { panelID = PanelID; }

    eng::Ref<eng::Image> m_Background;  // the dim background, also a button
    eng::Ref<eng::RichText> m_Title;
    eng::Ref<eng::RichText> m_ClickTips;  // tap a pack
    eng::Ref<eng::RichText> m_SkipTips;   // tap to speed up
    eng::Ref<eng::CanvasGroup> m_PacksCanvasGroup;
    eng::Ref<eng::Transform> m_ViewRoot;
    eng::Ref<eng::Transform> m_StampCardRoot;  // parent of the card views while a pack opens
    eng::Ref<eng::Transform> m_TopOutsidePoint, m_BottomOutsidePoint;
    eng::Ref<eng::Transform> m_StampPackOpenedPoint;
    std::vector<eng::Ref<eng::Transform>> m_StampCardPoints;  // 0..2 the first row, 3..5 the second
    std::vector<eng::Ref<StampPack>> m_StampPacks;            // grade 1 first
    static constexpr int PanelID = 51;
    bool isActivating = false;
    eng::Ref<eng::PanelAnimation> albumPackOpenPanel;
    eng::Ref<eng::Button> m_BackgroundButton;
    std::vector<eng::Vector3> m_StampPackLocalPoints;
    float m_ClickPackTipsOriginY = 0, m_SkipTipsOriginY = 0, m_TitleOriginY = 0;
    eng::Vector3 m_TopOutsidePos, m_BottomOutsidePos;
    eng::Ref<eng::CanvasGroup> m_CanvasGroup;
    eng::Sequence m_MainSeq;  // the opening
    bool m_SkipEnable = false;

    // Records the layout and connects the stands and the background.
    void Awake() override;
    void OnDestroy() override;

    // Opens (showing the stands) or closes; a close advances the popup queue.
    void AlbumPackOpen_PANEL_ACTIVE(bool active);
    void ShowPacks();
    void OnStampPackClick(int level);
    void CollectCards(StampPack& stampPack);
    // Speeds the rest of the opening up threefold, once per opening.
    void BackgroundClick();
    void HideSkipTips();
    void AutoHideSkipTips();
    void ScreenAdaption();

    // The world positions the cards of a pack of `count` cards fly to, place 0 first.
    std::vector<eng::Vector3> CardPlaces(int count) const;
    // The scale ScreenAdaption gives for a height / width ratio.
    static float AdaptionScale(float heightOverWidth);

    static void Declare(eng::Methods<AlbumPackOpenPanel> m) {
        m.Call("BackgroundClick", &AlbumPackOpenPanel::BackgroundClick);
    }

    void VisitRefs(eng::RefVisitor& v) override {
        v(m_Background);
        v(m_Title);
        v(m_ClickTips);
        v(m_SkipTips);
        v(m_PacksCanvasGroup);
        v(m_ViewRoot);
        v(m_StampCardRoot);
        v(m_TopOutsidePoint);
        v(m_BottomOutsidePoint);
        v(m_StampPackOpenedPoint);
        for (auto& p : m_StampCardPoints) v(p);
        for (auto& p : m_StampPacks) v(p);
        v(albumPackOpenPanel);
        v(m_BackgroundButton);
        v(m_CanvasGroup);
    }

private:
    bool m_Created = false;
    void Created();
    void FinishOpening();
};

}  // namespace game

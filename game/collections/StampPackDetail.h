#pragma once
// The pack pages: one page of card views per pack in a snapping scroll
// view, the header thumbnail of the page centred and its pack's reward.
// Reaching a page clears its pack's new marks; its badges stay until the
// page is left.
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnapScroll.h"
#include "game/collections/StampCard.h"
#include "game/collections/StampThumbnail.h"

namespace game {

// One page: the card views of one pack, in page order.
class StampCardGroup : public eng::Behaviour {
public:
    std::vector<eng::Ref<StampCard>> m_StampCards;
    std::string m_PackName;

    void Init(const std::string& packName) { m_PackName = packName; }
    // Card view i shows record i of the pack.
    void ReloadData();
    // Every card view hides its new badge.
    void UpdateStampGroup();

    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& c : m_StampCards) v(c);
    }
};

class StampPackDetail : public eng::Behaviour {
public:
    eng::Ref<eng::Button> m_LeftButton, m_RightButton;
    eng::Ref<StampThumbnail> m_StampThumbnail;
    eng::Ref<eng::RichText> m_Title;
    eng::Ref<eng::Text> m_DetailCoinLabel;
    eng::Ref<eng::SnapScroll> m_SnapScroller;
    std::vector<eng::Ref<StampCardGroup>> m_StampCardGroups;  // album order
    eng::Ref<eng::CanvasGroup> m_CanvasGroup;
    eng::Ref<eng::ScrollRect> m_ScrollRect;
    bool m_Started = false;

    void Awake() override;
    void Start() override;

    // Shows the pack's page: header first, then (once started) a jump
    // without a scroll, every page reloaded and the pack's new marks cleared.
    eng::Routine UpdateScrollView(std::string packName);
    // A page was centred: its header, its marks cleared, the left page's badges hidden.
    void UpdateThumbnail(int targetIndex, int preIndex);
    void UpdateThumbnail(const StampPackConfig& stampPackConfig);
    void ShowButton(eng::Vector2 pos);

    void VisitRefs(eng::RefVisitor& v) override {
        v(m_LeftButton);
        v(m_RightButton);
        v(m_StampThumbnail);
        v(m_Title);
        v(m_DetailCoinLabel);
        v(m_SnapScroller);
        for (auto& g : m_StampCardGroups) v(g);
        v(m_CanvasGroup);
        v(m_ScrollRect);
    }
};

}  // namespace game

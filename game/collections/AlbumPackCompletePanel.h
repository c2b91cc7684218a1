#pragma once
// The pack and album completion rewards (panel ID 53): the packs completed
// since the last payment with the sum of their coins, paid when the screen
// shows; after collect, the whole album with its own coins when they became
// due. It opens from the popup queue and advances it when it closes.
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RichText.h"
#include "game/collections/StampThumbnail.h"
#include "game/ui/MyUIBase.h"

namespace game {

class AlbumPackCompletePanel : public MyUIBase {
public:
    AlbumPackCompletePanel() { panelID = PanelID; }

    eng::Ref<eng::Image> m_Background;
    eng::Ref<eng::Button> m_CollectButton;
    eng::Ref<eng::Transform> m_CoinTransform;       // where the coin burst starts
    eng::Ref<eng::Transform> m_StampThumbnailRoot;  // parent of the rows (and of the template)
    eng::Ref<eng::CanvasGroup> m_ViewRootCanvasGroup;
    eng::Ref<StampThumbnail> m_StampThumbnailTemplate;  // hidden row template
    eng::Ref<eng::RichText> m_ContentText, m_CoinAmountText;
    static constexpr int PanelID = 53;
    bool isActivating = false;
    eng::Ref<eng::PanelAnimation> albumPackCompletePanel;
    eng::Ref<eng::CanvasGroup> m_CanvasGroup;
    int m_CoinReward = 0;    // the coins of the screen shown
    bool m_Startup = false;  // the panel drives the shared dim layer itself
    std::vector<eng::Ref<StampThumbnail>> m_StampThumbnails;

    static constexpr float MinScreenRatio = 1.333f, MaxScreenRatio = 1.777f;
    static constexpr float MinScaleValue = 0.65f, MaxScaleValue = 0.8f;
    static constexpr int MinChildCount = 3, MaxChildCount = 6;

    void Awake() override;
    void OnDestroy() override;

    // Shows (the first screen) or hides; a hide advances the popup queue once.
    void AlbumPackComplete_PANEL_ACTIVE(bool active, bool startup);
    // Lists the completed, unpaid packs, marks them paid and pays their sum.
    void ShowCollectPackReward();
    // The whole album with its coins, paid and marked at once.
    void ShowCollectAlbumReward();
    void Collect();
    void AddStampThumbnails(int count);
    void ClearStampThumbnails();
    void ScreenAdaption();
    void Close();

    // The rows' scale for `rows` rows on a screen of width / height `ratio`.
    static float RowScale(int rows, float ratio);

    void VisitRefs(eng::RefVisitor& v) override {
        v(m_Background);
        v(m_CollectButton);
        v(m_CoinTransform);
        v(m_StampThumbnailRoot);
        v(m_ViewRootCanvasGroup);
        v(m_StampThumbnailTemplate);
        v(m_ContentText);
        v(m_CoinAmountText);
        v(albumPackCompletePanel);
        v(m_CanvasGroup);
        for (auto& t : m_StampThumbnails) v(t);
    }

private:
    eng::Sequence m_Seq;
    void ShowContent(float delay);
};

}  // namespace game

#pragma once
// The album (panel ID 49): one thumbnail per pack, the star count with its
// red dot, the album reward, and the buttons to the star center, the help
// and the get-packs guide. A tapped thumbnail turns to the pack pages; the
// close button returns from them and closes only from the catalogue.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/collections/StampPackDetail.h"
#include "game/collections/StampThumbnail.h"
#include "game/ui/MyUIBase.h"

namespace game {

class AlbumCatalogPanel : public MyUIBase {
public:
    AlbumCatalogPanel() { panelID = PanelID; }

    eng::Ref<eng::RectTransform> m_RootTransform;
    eng::Ref<eng::GameObject> m_AlbumCatalogObj;
    eng::Ref<eng::GameObject> m_RedPoint;
    eng::Ref<eng::Button> m_CloseBtn, m_IntroductionBtn, m_StarCenterBtn, m_GetPacksBtn;
    eng::Ref<eng::RichText> m_TitleText;
    eng::Ref<eng::Text> m_CatalogCoinLabel;
    eng::Ref<eng::Text> m_StarCollected;
    std::vector<eng::Ref<StampThumbnail>> m_StampThumbnails;  // album order
    std::vector<eng::SpritePtr> m_CloseButtonSprites;         // 0 the catalogue, 1 the pack pages
    static constexpr int PanelID = 49;
    bool isActivating = false;
    eng::Ref<eng::PanelAnimation> albumCatalogPanel;
    eng::Ref<eng::CanvasGroup> m_AlbumCatalogCG, m_StampPackDetailCG;
    eng::Ref<StampPackDetail> m_StampPackDetail;  // made on the first thumbnail tap
    eng::Ref<eng::Image> m_CloseImage;
    int m_Page = 0;  // 0 the catalogue, 1 the pack pages
    bool m_Initialized = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AlbumCatalog_PANEL_ACTIVE(bool active);
    // The end of the show animation: the first opening's block lifts and the help opens.
    void InAnimComplete();
    void UpdateStampThumbnail();
    void InitStampThumbnail();
    void UpdateStars(int starsCount);
    void OnStampThumbnailClick(StampThumbnail* sender, const StampThumbnailClickEventArgs& e);
    void ChangePage(bool close);
    void Close() { ChangePage(true); }
    void OpenStarCenter();
    void OpenIntroduction();
    void GetPacksClick();
    void ScreenAdaption();
    void WidthScreenAdaption();
    // The content's shift right for a height / width ratio (0 up to 16:9).
    static float WidthShift(float heightOverWidth);

    void VisitRefs(eng::RefVisitor& v) override {
        v(m_RootTransform);
        v(m_AlbumCatalogObj);
        v(m_RedPoint);
        v(m_CloseBtn);
        v(m_IntroductionBtn);
        v(m_StarCenterBtn);
        v(m_GetPacksBtn);
        v(m_TitleText);
        v(m_CatalogCoinLabel);
        v(m_StarCollected);
        for (auto& t : m_StampThumbnails) v(t);
        v(albumCatalogPanel);
        v(m_AlbumCatalogCG);
        v(m_StampPackDetailCG);
        v(m_StampPackDetail);
        v(m_CloseImage);
    }

private:
    bool m_Bound = false;
    bool m_FirstOpening = false;
    void Created();
};

}  // namespace game

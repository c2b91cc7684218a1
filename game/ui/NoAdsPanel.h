#pragma once
// The notice for failures the player must see (panel ID -2, untracked, no dim
// layer): its text follows tipsType, so it can show over any panel.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/MyUIBase.h"

namespace game {

enum class TipsType { NoAdv = 0, NoNetToDown = 1, NoNetToPurchase = 2, NoOpenDaoJu = 3, None = 4, NoEnoughStar = 5, NoFreeCoinChance = 6 };

class NoAdsPanel : public MyUIBase {
public:
    NoAdsPanel() { panelID = -2; }

    // The registry's notice (MyUIManager::noAdsPanel).
    static NoAdsPanel* GetInstance();

    eng::Ref<eng::PanelAnimation> noAdsPanel;
    TipsType tipsType = TipsType::None;  // callers set it before showing the notice
    eng::Ref<LocalizationText> content;
    int DaoJuOpenLevelIndex = 0;  // the level the NoOpenDaoJu text names
    bool isShowing = false;       // the last requested state
    eng::Ref<eng::Button> closeBtn;

    // Shows (with the text of tipsType; None keeps the last text) or hides the notice.
    void NOADS_PANEL_ACTIVE(bool b);
    void NoAdv();
    void NoNetToDownload();
    void NoNetToPurchase();
    void NoOpenDaoJu();
    void NoEnoughStar();
    void NoFreeCoinChance();
    // Offline only: the purchase notice.
    void ShowNoNetToPurchase();
    void CloseBtnClick();

    static void Declare(eng::Methods<NoAdsPanel> m) { m.Call("CloseBtnClick", &NoAdsPanel::CloseBtnClick); }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(noAdsPanel);
        v(content);
        v(closeBtn);
    }

private:
    void SetText(TipsType type, const std::string& key, const std::string& parameter = {});
};

}  // namespace game

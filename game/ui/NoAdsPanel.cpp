/*
 * Shows or hides a notice whose text is picked by tipsType. Callers set the type first and then
 * activate the panel, which dispatches to the matching text method; these all end in SetText,
 * which stores the type again and fills the label. Hiding leaves both type and text as they were.
 */
#include "game/ui/NoAdsPanel.h"

#include "engine/app/Application.h"
#include "game/ui/MyUIManager.h"

namespace game {

NoAdsPanel* NoAdsPanel::GetInstance() { return MyUIManager::GetInstance()->noAdsPanel().Get(); }

void NoAdsPanel::Awake() {
    if (!noAdsPanel) noAdsPanel = GetComponent<eng::PanelAnimation>();
}

void NoAdsPanel::NOADS_PANEL_ACTIVE(bool b) {
    isShowing = b;
    setPanelActive(noAdsPanel, b, panelID);
    if (!b) return;
    switch (tipsType) {
        case TipsType::NoAdv: NoAdv(); break;
        case TipsType::NoNetToDown: NoNetToDownload(); break;
        case TipsType::NoNetToPurchase: NoNetToPurchase(); break;
        case TipsType::NoOpenDaoJu: NoOpenDaoJu(); break;
        case TipsType::NoEnoughStar: NoEnoughStar(); break;
        case TipsType::NoFreeCoinChance: NoFreeCoinChance(); break;
        case TipsType::None: break;
    }
}

// The type is stored even when there is no label to fill. Slot 0 is overwritten on each call, so a
// level number left by NoOpenDaoJu does not linger when another text passes no parameter.
void NoAdsPanel::SetText(TipsType type, const std::string& key, const std::string& parameter) {
    tipsType = type;
    if (!content) return;
    content->parameter[0] = parameter;
    content->Key(key);
}

void NoAdsPanel::NoAdv() { SetText(TipsType::NoAdv, "无有效广告"); }
void NoAdsPanel::NoNetToDownload() { SetText(TipsType::NoNetToDown, "无网络下载失败"); }
void NoAdsPanel::NoNetToPurchase() { SetText(TipsType::NoNetToPurchase, "购买失败,检查网络"); }
// DaoJuOpenLevelIndex is read at this moment, so it has to be set before the notice is shown.
void NoAdsPanel::NoOpenDaoJu() { SetText(TipsType::NoOpenDaoJu, "等待关卡开放", std::to_string(DaoJuOpenLevelIndex)); }
void NoAdsPanel::NoEnoughStar() { SetText(TipsType::NoEnoughStar, "星星不足提示"); }
void NoAdsPanel::NoFreeCoinChance() {
    SetText(TipsType::NoFreeCoinChance, "今天的广告份额已用完，我们为你提供了极其优惠礼包");
}

void NoAdsPanel::ShowNoNetToPurchase() {
    if (eng::Application::InternetReachability() != eng::NetworkReachability::NotReachable) return;
    // Must precede the activation, which reads the type to choose the text.
    tipsType = TipsType::NoNetToPurchase;
    NOADS_PANEL_ACTIVE(true);
}

void NoAdsPanel::CloseBtnClick() { NOADS_PANEL_ACTIVE(false); }

}  // namespace game

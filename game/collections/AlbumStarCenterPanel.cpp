/*
 * Lets the player trade collected stars for coins, cards and packs. Opening the panel reads the
 * star total and the offers from AlbumCtrl and hands each offer to the item at the same index. A
 * tap on an item checks the total, takes the stars and then grants the offer's rewards one by one.
 * The shown total also follows AlbumCtrl's star event, and closing leads back to the catalogue.
 */
#include "game/collections/AlbumStarCenterPanel.h"

#include <string>

#include "game/animation/ObjAnimCtrl.h"
#include "game/collections/AlbumCatalogPanel.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/AlbumIntroductionPanel.h"
#include "game/collections/AlbumPackOpenPanel.h"
#include "game/core/data/PlayerInfo.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

// ---------------------------------------------------------------- the offer

void StarCenterItem::Awake() {
    // Without this guard a second Awake would add the handler again, and one tap would then make
    // two exchanges.
    if (m_Bound) return;
    m_Bound = true;
    if (m_ExchangeButton) m_ExchangeButton->onClick.Add(eng::Ref<StarCenterItem>(this), &StarCenterItem::Exchange);
}

void StarCenterItem::SetData(const StarCenterItemConfig& config) {
    m_StarCenterItemConfig = config;
    if (m_StarsCostText) m_StarsCostText->text = std::to_string(config.starsCost);
}

void StarCenterItem::Exchange() {
    auto* ctrl = AlbumCtrl::Instance();
    if (!ctrl) return;
    const auto& config = m_StarCenterItemConfig;
    // Having exactly the cost is enough: at a cost of 100, 100 stars pass and 99 bring up the
    // notice. The notice type is set before the notice opens.
    if (ctrl->GetStarsCollected() < config.starsCost) {
        if (auto notice = MyUIManager::GetInstance()->noAdsPanel()) {
            notice->tipsType = TipsType::NoEnoughStar;
            notice->NOADS_PANEL_ACTIVE(true);
        }
        return;
    }
    // The stars are taken once for the whole offer, before the loop hands out its rewards.
    ctrl->ExchangeRewardWithStars(config.starsCost);
    auto* player = PlayerInfo::GetInstance();
    auto* anim = ObjAnimCtrl::GetInstance();
    using Type = StarCenterItemConfig::RewardType;
    // Each reward is credited before its animation is requested. A missing animator or picture
    // skips only the animation, never the reward itself.
    for (const auto& reward : config.rewardData) {
        switch (reward.rewardType) {
            case Type::Coin:
                player->AddMoney(reward.rewardAmount);
                if (anim) anim->AddCoinAnim(GetTransform(), reward.rewardAmount);
                break;
            case Type::Wild:
                player->WildCardCount(player->WildCardCount() + reward.rewardAmount);
                if (anim && m_WildTransform) anim->AddPropsAnim({m_WildTransform});
                break;
            case Type::Add5:
                player->Add5Count(player->Add5Count() + reward.rewardAmount);
                if (anim && m_Add5Transform) anim->AddPropsAnim({m_Add5Transform});
                break;
            case Type::Pack4:
            case Type::Pack5:
                // The packs are added before the popup opens, because opening shows the stands
                // with the packs held.
                ctrl->AddPacksCount(reward.rewardType == Type::Pack4 ? 4 : 5, reward.rewardAmount);
                if (auto popup = MyUIManager::GetInstance()->GetPanel<AlbumPackOpenPanel>())
                    popup->AlbumPackOpen_PANEL_ACTIVE(true);
                break;
        }
    }
}

// ---------------------------------------------------------------- the panel

void AlbumStarCenterPanel::Awake() {
    if (m_Bound) return;
    m_Bound = true;
    if (!albumStarCenterPanel) albumStarCenterPanel = GetComponent<eng::PanelAnimation>();
    eng::Ref<AlbumStarCenterPanel> self(this);
    if (m_CloseButton) m_CloseButton->onClick.Add(self, &AlbumStarCenterPanel::Close);
    if (m_IntroductionButton) m_IntroductionButton->onClick.Add(self, &AlbumStarCenterPanel::OnIntroductionButtonClick);
}

void AlbumStarCenterPanel::Start() {
    if (auto* ctrl = AlbumCtrl::Instance())
        ctrl->OnStarsChanging.Add(eng::Ref<AlbumStarCenterPanel>(this), &AlbumStarCenterPanel::UpdateStars);
}

void AlbumStarCenterPanel::OnDestroy() {}

void AlbumStarCenterPanel::AlbumStarCenter_PANEL_ACTIVE(bool active) {
    // Closing a panel that isn't open must do nothing, or it would drop the mask and bring up the
    // catalogue. Opening an open panel goes through and refreshes its data.
    if (!active && !isActivating) return;
    isActivating = active;
    setPanelActive(albumStarCenterPanel, active, PanelID, false);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(active);
    if (active) {
        UpdateData();
        return;
    }
    if (auto catalog = MyUIManager::GetInstance()->GetPanel<AlbumCatalogPanel>()) catalog->AlbumCatalog_PANEL_ACTIVE(true);
}

void AlbumStarCenterPanel::UpdateData() {
    auto* ctrl = AlbumCtrl::Instance();
    if (!ctrl) return;
    UpdateStars(ctrl->GetStarsCollected());
    const auto configs = ctrl->GetStarCenterItemConfigs();
    // Stops at the shorter list: with four offers and five items, the fifth item isn't touched.
    for (int i = 0; i < configs.Count() && i < static_cast<int>(m_StarCenterItems.size()); ++i)
        if (auto& item = m_StarCenterItems[static_cast<size_t>(i)]) item->SetData(configs[i]);
}

// Serves both the refresh on opening and the star event, so the total is written in one place.
void AlbumStarCenterPanel::UpdateStars(int starCount) {
    if (m_StarsCollectedText) m_StarsCollectedText->text = std::to_string(starCount);
}

void AlbumStarCenterPanel::OnIntroductionButtonClick() {
    if (auto help = MyUIManager::GetInstance()->GetPanel<AlbumIntroductionPanel>()) help->AlbumIntroduction_PANEL_ACTIVE(true, 3);
}

}  // namespace game

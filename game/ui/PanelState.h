#pragma once
// The values MyUIManager::panelState (the highest open panel ID) is compared
// with. Up to 45 a value names the panel of that ID; from 46 on the panel IDs
// follow their own numbering and the names no longer match. Several names are
// also class names, hence the scoped enumeration.
namespace game {

enum class PanelState {
    mainPanel, playPanel, boomPanel, lockPanel, winPanel, losePanel, entrancePanel, setPanel, endPanel, rulePanel,
    signPanel, sharePanel, firstPurPanel, purchasePanel, harvest1Panel, harvest2Panel, freeCoinPanel, welcomePanel,
    waitPanel, giftPanel, getPropPanel, moreDlgPanel, cmintrodecePanel, basketPanel, collectPanel, pickPricePanel,
    adPanel, faceBookPanel, buyDaoJuPanel, passPanel, missionPanel, passTipsPanel, goldGuidePanel,
    purchaseGoldSucceedPanel, mysteriousGiftPanel, fertileField, fertileFieldPanel2, charityPanel,
    fifty_eighty_sale_Panel, updatePushPanel, barnPanel, barnUpgradePanel, mailPanel, giftCodePanel,
    updateContentPanel, comebackPanel, albumCatalogPanel, albumIntroductionPanel, albumPackPanel,
    albumStarCenterPanel, albumPackCompletePanel, UseAdd5Panel, HarvestUpgradePanel, EndPropBuyPanel,
    PropSalePanel, CollectUpgradePanel, RestorePurchasesPanel, WildTipPanel, PiggyBankOpenPanel, PiggyBankPanel,
    RubyRushAddGemsPanel, RubyRushUpcomingPanel, RubyRushPanel, JigsawRecallAddBoxPanel, JigsawRecallStatrPanel,
    JigsawRecallCompletePanel, JigsawRecallEndPanel, JigsawRecallPreviewPanel, JigsawRecallPanel,
    JigsawRecallTipPanel, JigsawRecallBuyPanel, BallCardEntrancePanel, RewardEntrancePanel, GiveUpRewardPanel,
    RewardLevelEndPanel
};

// panelState holds a panel ID (an int); it compares with the values directly.
constexpr bool operator==(int id, PanelState s) { return id == static_cast<int>(s); }
constexpr int ToInt(PanelState s) { return static_cast<int>(s); }

}  // namespace game

// The panel manager's properties of the popups the popup queue opens.
#include "game/collections/AlbumPackOpenPanel.h"
#include "game/collections/JigsawRecallEndPanel.h"
#include "game/collections/JigsawRecallPanel.h"
#include "game/collections/JigsawRecallPreviewPanel.h"
#include "game/collections/JigsawRecallStatrPanel.h"
#include "game/events/CharityPanel.h"
#include "game/events/ComebackPanel.h"
#include "game/events/GoldGuidePanel.h"
#include "game/events/LevelGiftPanel.h"
#include "game/events/MysteriousGiftPanel.h"
#include "game/events/PassPanel.h"
#include "game/events/PassTipsPanel.h"
#include "game/events/PiggyBankPanel.h"
#include "game/events/RubyRushEndPanel.h"
#include "game/events/RubyRushPanel.h"
#include "game/events/RubyRushUpcomingPanel.h"
#include "game/events/SignInPanel.h"
#include "game/farm/BasketPanel.h"
#include "game/services/CommentPanel.h"
#include "game/services/UpdateContentPanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/GiftPanel.h"
#include "game/shop/MoreDlgPanel.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

// These getters name the panel class twice, in the return type and as the type argument of
// GetPanel. The type argument decides which panel is looked up, so a copied line needs both
// changed. Nothing is kept here: a call goes through GetPanel again, so the result reflects what
// the lookup gives at that moment.
eng::Ref<UpdateContentPanel> MyUIManager::updateContentPanel() { return GetPanel<UpdateContentPanel>(); }
eng::Ref<ComebackPanel> MyUIManager::comebackPanel() { return GetPanel<ComebackPanel>(); }
// Besides its own callers this serves signInPanel, which reads its panel out of the one returned
// here. A change to this lookup therefore changes what the sign-in getter finds.
eng::Ref<Multi_FuncPanel> MyUIManager::multi_FuncPanel() { return GetPanel<Multi_FuncPanel>(); }
// The one getter here that does not look its panel up by type: it takes the reference held in the
// signInPanel field of the Multi_FuncPanel. The result is empty when that panel is not found, and
// also when it is found but its field is unset, so callers need to test it.
eng::Ref<SignInPanel> MyUIManager::signInPanel() {
    auto hub = multi_FuncPanel();
    // The test comes before the field access because the hub reference can be empty. The explicit
    // empty reference gives both arms of the conditional the same type.
    return hub ? hub->signInPanel : eng::Ref<SignInPanel>();
}
eng::Ref<LevelGiftPanel> MyUIManager::levelGiftPanel() { return GetPanel<LevelGiftPanel>(); }
eng::Ref<BasketPanel> MyUIManager::basketPanel() { return GetPanel<BasketPanel>(); }
eng::Ref<MoreDlgPanel> MyUIManager::moreDlgPanel() { return GetPanel<MoreDlgPanel>(); }
eng::Ref<MysteriousGiftPanel> MyUIManager::mysteriousGiftPanel() { return GetPanel<MysteriousGiftPanel>(); }
eng::Ref<CharityPanel> MyUIManager::charityPanel() { return GetPanel<CharityPanel>(); }
eng::Ref<FirstPurPanel> MyUIManager::firstPurPanel() { return GetPanel<FirstPurPanel>(); }
eng::Ref<GiftPanel> MyUIManager::giftPanel() { return GetPanel<GiftPanel>(); }
eng::Ref<AlbumPackOpenPanel> MyUIManager::albumPackOpenPanel() { return GetPanel<AlbumPackOpenPanel>(); }
eng::Ref<GoldGuidePanel> MyUIManager::goldGuidePanel() { return GetPanel<GoldGuidePanel>(); }
eng::Ref<PiggyBankPanel> MyUIManager::piggyBankPanel() { return GetPanel<PiggyBankPanel>(); }
eng::Ref<PassPanel> MyUIManager::passPanel() { return GetPanel<PassPanel>(); }
eng::Ref<PassTipsPanel> MyUIManager::passTipsPanel() { return GetPanel<PassTipsPanel>(); }
eng::Ref<CommentPanel> MyUIManager::commentPanel() { return GetPanel<CommentPanel>(); }
eng::Ref<RubyRushUpcomingPanel> MyUIManager::rubyRushUpcomingPanel() { return GetPanel<RubyRushUpcomingPanel>(); }
eng::Ref<RubyRushPanel> MyUIManager::rubyRushPanel() { return GetPanel<RubyRushPanel>(); }
eng::Ref<RubyRushEndPanel> MyUIManager::rubyRushEndPanel() { return GetPanel<RubyRushEndPanel>(); }
eng::Ref<JigsawRecallEndPanel> MyUIManager::jigsawRecallEndPanel() { return GetPanel<JigsawRecallEndPanel>(); }
// The spelling Statr is shared by the class, its header and the PanelState value, so a rename has
// to change them together.
eng::Ref<JigsawRecallStatrPanel> MyUIManager::jigsawRecallStatrPanel() { return GetPanel<JigsawRecallStatrPanel>(); }
eng::Ref<JigsawRecallPanel> MyUIManager::jigsawRecallPanel() { return GetPanel<JigsawRecallPanel>(); }
eng::Ref<JigsawRecallPreviewPanel> MyUIManager::jigsawRecallPreviewPanel() {
    return GetPanel<JigsawRecallPreviewPanel>();
}

}  // namespace game

// The album's screens through taps on the fake clock: the catalogue and its
// pack pages, the star center's exchanges (and that they survive a drop),
// the completion rewards and the help pages.
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "game/collections/AlbumCatalogPanel.h"
#include "game/collections/AlbumIntroductionPanel.h"
#include "game/collections/AlbumPackCompletePanel.h"
#include "game/collections/AlbumStarCenterPanel.h"
#include "game/core/data/PlayerInfo.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/TopCanvas.h"
#include "tests/game/collections/AlbumUiWorld.h"

namespace {

using albumtest::AlbumUi;
using game::AlbumCatalogPanel;
using game::AlbumIntroductionPanel;
using game::AlbumPackCompletePanel;
using game::AlbumStarCenterPanel;
using game::PlayerInfo;

// Offers: 50 stars for 2000 coins, 60 for two grade-5 packs, 70 for a wild card and two +5.
const char* kOffers =
    R"({"starCenterItemConfigs":[{"starsCost":50,"rewardData":[{"rewardAmount":2000,"rewardType":0}]},)"
    R"({"starsCost":60,"rewardData":[{"rewardAmount":2,"rewardType":4}]},)"
    R"({"starsCost":70,"rewardData":[{"rewardAmount":1,"rewardType":1},{"rewardAmount":2,"rewardType":2}]}]})";

// The world starts with three offers whose rewards differ in kind, and SetUp registers the texts
// that the panels look up. Tests then act through taps on the fake clock and read the state of the
// widgets.
struct Screens : ::testing::Test {
    AlbumUi w{Options()};
    // It has to be static, because it runs in the initializer of w, before the fixture is fully
    // built.
    static albumtest::AlbumOptions Options() {
        albumtest::AlbumOptions o;
        o.starJson = kOffers;
        return o;
    }
    void SetUp() override {
        w.Start();
        auto& dic = game::LocalizationManager::GetInstance()->dic;
        dic.Set("集邮簿标题", "Stamp album");
        dic.Set("奖励已收集", "Reward collected");
        dic.Set("卡套页标题", "Pack reward");
        dic.Set("你已完成", "You completed");
        dic.Set("你已全部完成", "You completed the album");
        // Without this, opening the catalogue would bring up the help and cover the state under
        // test.
        w.Ctrl()->SetAlbumFirstTimeOpened();  // the first-opening help has its own test
    }
    template <class T>
    eng::Ref<T> Panel() {
        return w.ui.ui->GetPanel<T>();
    }
    // The tap goes by the object's path through the world's input instead of calling the button's
    // handler.
    void Tap(const eng::Ref<eng::Button>& b) { w.World().Tap(b->GetGameObject()->Path()); }
    void Tap(const eng::Ref<eng::GameObject>& go) { w.World().Tap(go->Path()); }
    // The check here is an EXPECT because ASSERT can only be used in functions returning void. The
    // second of running time lets the opening finish before a test taps or reads anything.
    eng::Ref<AlbumCatalogPanel> OpenCatalog() {
        auto catalog = Panel<AlbumCatalogPanel>();
        EXPECT_TRUE(catalog);
        catalog->AlbumCatalog_PANEL_ACTIVE(true);
        w.RunFor(1);
        return catalog;
    }
    int Stars() { return w.Ctrl()->GetStarsCollected(); }
};

// ---------------------------------------------------------------- catalogue

TEST_F(Screens, CatalogueShowsTheRewardTheStarsAndTheGetPacksButton) {
    w.Ctrl()->UpdateMapStampPackLevels({});
    // 49 is one below the first offer's 50, so the red dot must still be off.
    w.Ctrl()->AddStarsCount(49);
    auto catalog = OpenCatalog();
    EXPECT_FALSE(catalog->m_GetPacksBtn->GetGameObject()->ActiveSelf()) << "no map pack, no pass pack";
    EXPECT_TRUE(catalog->m_TitleText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(catalog->m_TitleText->text, "STAMP ALBUM");
    EXPECT_EQ(catalog->m_CatalogCoinLabel->text, "5000");
    EXPECT_EQ(catalog->m_StarCollected->text, "49");
    EXPECT_FALSE(catalog->m_RedPoint->ActiveSelf());

    // The dot follows the end of a star-count animation, from exactly the first offer's cost.
    w.Ctrl()->AddStarsCount(1);
    // The record already holds 50, while the shown total is put back to 49. The label and the dot
    // must therefore wait for the animation to end and not follow the record.
    w.Ctrl()->m_TempStarsCount = 49;
    w.Ctrl()->ExchangeStampCardToStars(1);  // a duplicate's star flown in
    EXPECT_EQ(catalog->m_StarCollected->text, "49");
    w.RunFor(1);
    EXPECT_EQ(catalog->m_StarCollected->text, "50");
    EXPECT_TRUE(catalog->m_RedPoint->ActiveSelf());

    // The reward text, the title and the button are read again after closing and reopening the
    // panel, so the changes in between are made while it is closed.
    catalog->AlbumCatalog_PANEL_ACTIVE(false);
    w.Ctrl()->CollectAlbumCoinReward();
    w.Ctrl()->UpdateMapStampPackLevels({70});
    catalog->AlbumCatalog_PANEL_ACTIVE(true);
    w.RunFor(1);
    EXPECT_FALSE(catalog->m_TitleText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(catalog->m_CatalogCoinLabel->text, "Reward collected");
    EXPECT_TRUE(catalog->m_GetPacksBtn->GetGameObject()->ActiveSelf());
}

// Opening a page clears the pack's new marks in the record and the save at once, but the badges on
// the page stay visible until the player leaves it. Record and screen differ on purpose for that
// time.
TEST_F(Screens, ThumbnailOpensItsPageClearingItsMarksAndCloseStepsBack) {
    w.Ctrl()->AlbumData().AddStampCardCollected("Sea", "S1");
    ASSERT_TRUE(w.Ctrl()->HasStampCardNewCollected("Sea"));
    auto catalog = OpenCatalog();
    Tap(catalog->m_StampThumbnails[1]->m_StampThumbnailButton);
    w.RunFor(1);
    auto detail = catalog->m_StampPackDetail;
    ASSERT_TRUE(detail);
    EXPECT_EQ(catalog->m_Page, 1);
    EXPECT_EQ(detail->m_SnapScroller->CurrentPage(), 1);
    EXPECT_FALSE(detail->m_SnapScroller->IsMoving()) << "a jump, no scroll";
    EXPECT_FALSE(w.Ctrl()->HasStampCardNewCollected("Sea"));
    EXPECT_FALSE(w.album.Saved().HasStampCardNewCollected("Sea")) << "cleared and saved at once";
    EXPECT_TRUE(detail->m_StampCardGroups[1]->m_StampCards[0]->m_NewSign->ActiveSelf()) << "badge kept on the page";
    EXPECT_EQ(detail->m_StampThumbnail->m_StampConfig.stampName, "Sea");
    EXPECT_EQ(detail->m_DetailCoinLabel->text, "200");
    EXPECT_EQ(detail->m_Title->text, "PACK REWARD");
    EXPECT_TRUE(detail->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(catalog->m_AlbumCatalogObj->ActiveSelf());

    // Leaving the page hides its badges.
    detail->m_SnapScroller->GoToPage(0, false);
    // The badge goes as soon as the page changes, and the thumbnail of the detail view switches
    // from Sea to Farm.
    EXPECT_FALSE(detail->m_StampCardGroups[1]->m_StampCards[0]->m_NewSign->ActiveSelf());
    EXPECT_EQ(detail->m_StampThumbnail->m_StampConfig.stampName, "Farm");

    // The one close button does two things: on a pack page it returns to the catalogue, and on the
    // catalogue it closes the panel. Hence the two taps.
    Tap(catalog->m_CloseBtn);
    w.RunFor(1);
    EXPECT_EQ(catalog->m_Page, 0);
    EXPECT_TRUE(catalog->isActivating);
    EXPECT_TRUE(catalog->m_AlbumCatalogObj->ActiveSelf());
    EXPECT_FALSE(detail->GetGameObject()->ActiveSelf());
    Tap(catalog->m_CloseBtn);
    w.RunFor(1);
    EXPECT_FALSE(catalog->isActivating);
}

TEST_F(Screens, FirstOpeningBlocksInputThenOpensTheHelpOnce) {
    // SetUp has already cleared the flag, so it is set back to true to bring about a first
    // opening.
    w.Ctrl()->AlbumData().isAlbumFirstTimeOpened = true;
    auto catalog = Panel<AlbumCatalogPanel>();
    catalog->AlbumCatalog_PANEL_ACTIVE(true);
    // While the catalogue opens, the mask takes the taps. It must let go again by the time the
    // help is up, or the player could not close it.
    EXPECT_TRUE(game::TopCanvas::Instance->m_MaskImage->raycastTarget);
    w.RunFor(1);
    EXPECT_FALSE(game::TopCanvas::Instance->m_MaskImage->raycastTarget);
    auto help = Panel<AlbumIntroductionPanel>();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isActivating);
    EXPECT_EQ(help->m_SimpleScrollSnap->CurrentPage(), 0);
    // The help is closed before the catalogue is opened again, so an active help panel at the end
    // could only come from a second automatic opening.
    help->ClosePanel();
    catalog->AlbumCatalog_PANEL_ACTIVE(false);
    w.RunFor(1);
    catalog->AlbumCatalog_PANEL_ACTIVE(true);
    w.RunFor(1);
    EXPECT_FALSE(help->isActivating) << "once only";
}

// The shift grows evenly as the screen gets wider than 16:9: a ratio of 8/16 gives 160 and 7/16
// gives 320. From 9/16 upwards it stays at 0 and does not turn negative.
TEST(AlbumCatalogLayout, WidthShiftByAspect) {
    const struct {
        float heightOverWidth, shift;
    } cases[] = {{7.f / 16.f, 320}, {0.5f, 160}, {9.f / 16.f, 0}, {0.75f, 0}};
    for (const auto& c : cases) EXPECT_NEAR(AlbumCatalogPanel::WidthShift(c.heightOverWidth), c.shift, 0.01f) << c.heightOverWidth;
}

// ---------------------------------------------------------------- star center

TEST_F(Screens, StarCenterExchangesSpendExactlyAndShortOnesOnlyWarn) {
    // 49 stars are one short of the 50 that the first offer costs.
    w.Ctrl()->AddStarsCount(49);
    auto catalog = OpenCatalog();
    Tap(catalog->m_StarCenterBtn);
    w.RunFor(1);
    auto center = Panel<AlbumStarCenterPanel>();
    ASSERT_TRUE(center && center->isActivating);
    EXPECT_FALSE(catalog->isActivating);
    EXPECT_EQ(center->m_StarCenterItems[0]->m_StarsCostText->text, "50");
    auto* player = PlayerInfo::GetInstance();
    const int money = player->Money();

    // A tap without enough stars opens the tip panel and changes neither stars nor money.
    Tap(center->m_StarCenterItems[0]->m_ExchangeButton);
    EXPECT_EQ(game::NoAdsPanel::GetInstance()->tipsType, game::TipsType::NoEnoughStar);
    EXPECT_TRUE(game::NoAdsPanel::GetInstance()->isShowing);
    EXPECT_EQ(Stars(), 49);
    EXPECT_EQ(player->Money(), money);
    game::NoAdsPanel::GetInstance()->NOADS_PANEL_ACTIVE(false);

    // 49 + 1 + 70 = 120, exactly the 50 and 70 that the two exchanges below cost, so the balance
    // ends at 0. This also shows that an offer can be taken with exactly its price.
    w.Ctrl()->AddStarsCount(1 + 70);
    Tap(center->m_StarCenterItems[0]->m_ExchangeButton);
    Tap(center->m_StarCenterItems[2]->m_ExchangeButton);
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(player->Money(), money + 2000);
    w.RunFor(1);
    EXPECT_EQ(center->m_StarsCollectedText->text, "0");

    // Dropped without pause or quit: the stars stay spent, the rewards stay.
    const int wild = player->WildCardCount(), add5 = player->Add5Count();
    // From here PlayerInfo is fetched again for each check, since the pointer player was taken
    // from the world that has been dropped.
    w.album.Drop();
    EXPECT_EQ(w.Ctrl()->GetStarsCollected(), 0);
    EXPECT_EQ(PlayerInfo::GetInstance()->Money(), money + 2000);
    EXPECT_EQ(PlayerInfo::GetInstance()->WildCardCount(), wild);
    EXPECT_EQ(PlayerInfo::GetInstance()->Add5Count(), add5);
}

TEST_F(Screens, PackOfferOpensThePackPanelAndClosingReturnsToTheCatalogue) {
    // 110 - 60 leaves 50, which is again exactly the first offer's cost, so the catalogue must
    // show its dot when it comes back.
    w.Ctrl()->AddStarsCount(110);
    auto catalog = OpenCatalog();
    catalog->OpenStarCenter();
    w.RunFor(1);
    auto center = Panel<AlbumStarCenterPanel>();
    // The packs are credited and saved by the exchange itself, before the pack panel opens any of
    // them.
    Tap(center->m_StarCenterItems[1]->m_ExchangeButton);
    EXPECT_EQ(w.Ctrl()->GetPacksCount(5), 2);
    EXPECT_EQ(w.album.Saved().GetPacksCount(5), 2);
    auto packs = w.Panel();
    ASSERT_TRUE(packs);
    EXPECT_TRUE(packs->isActivating);
    EXPECT_TRUE(center->isActivating) << "the pack panel opens over it";
    packs->AlbumPackOpen_PANEL_ACTIVE(false);

    // Closing the star center brings back the catalogue that it replaced, with the star count
    // brought up to date.
    center->AlbumStarCenter_PANEL_ACTIVE(false);
    w.RunFor(1);
    EXPECT_TRUE(catalog->isActivating);
    EXPECT_EQ(catalog->m_StarCollected->text, "50");
    EXPECT_TRUE(catalog->m_RedPoint->ActiveSelf());

    center->AlbumStarCenter_PANEL_ACTIVE(true);
    Tap(center->m_IntroductionButton);
    w.RunFor(1);
    auto help = Panel<AlbumIntroductionPanel>();
    // From the star center the help opens at page 3, whereas the first opening of the album starts
    // it at page 0.
    EXPECT_EQ(help->m_SimpleScrollSnap->CurrentPage(), 3);
}

// ---------------------------------------------------------------- completion

TEST(AlbumCompletionLayout, RowScaleByCountAndAspect) {
    // The ratio is width over height. Up to three rows keep full size, and from there the scale
    // falls evenly to its smallest value at six rows: 0.8 at 16:9 and 0.65 at 4:3. Five rows at
    // 4:3 give 1 - 0.35 * 2 / 3, about 0.77. More rows or more extreme ratios do not go past these
    // values.
    const struct {
        int rows;
        float ratio, scale;
    } cases[] = {{3, 16.f / 9.f, 1}, {6, 4.f / 3.f, 0.65f}, {6, 16.f / 9.f, 0.8f}, {8, 21.f / 9.f, 0.8f},
                 {4, 16.f / 9.f, 0.9333f}, {5, 4.f / 3.f, 1 - 0.35f * 2 / 3}, {6, 1.f, 0.65f}};
    for (const auto& c : cases)
        EXPECT_NEAR(AlbumPackCompletePanel::RowScale(c.rows, c.ratio), c.scale, 0.002f) << c.rows << " " << c.ratio;
}

TEST_F(Screens, TwoCompletedPacksShareOneScreenPaidOnceEvenAfterADrop) {
    // Both packs are completed straight on the record, so they are unpaid and wait for the same
    // screen.
    for (const auto& [pack, cards] : {std::pair<std::string, std::vector<std::string>>{"Farm", {"F1", "F2", "F3", "F4", "F5"}},
                                      {"Sea", {"S1", "S3"}}})
        for (const auto& card : cards) w.Ctrl()->AlbumData().AddStampCardCollected(pack, card);
    auto* player = PlayerInfo::GetInstance();
    const int money = player->Money();
    auto complete = Panel<AlbumPackCompletePanel>();
    ASSERT_TRUE(complete);
    complete->AlbumPackComplete_PANEL_ACTIVE(true, false);
    // One screen pays for both packs: Sea brings 200 and Farm the other 100.
    EXPECT_EQ(complete->m_CoinReward, 300);
    EXPECT_EQ(complete->m_CoinAmountText->text, "300");
    EXPECT_EQ(complete->m_ContentText->text, "You completed");
    EXPECT_EQ(complete->m_StampThumbnails.size(), 2u);
    // The money arrives when the panel opens, not when the player taps. Coins and paid marks have
    // to be saved together, or a drop at this point would pay again or lose the reward.
    EXPECT_EQ(player->Money(), money + 300) << "paid before collect";

    w.album.Drop();
    EXPECT_EQ(PlayerInfo::GetInstance()->Money(), money + 300);
    EXPECT_FALSE(w.Ctrl()->IsShowPackCompletePanel()) << "the paid marks were saved with the coins";
    // With both packs marked as paid, the album's own reward is now due; this screen has not paid
    // it.
    EXPECT_TRUE(w.Ctrl()->NeedsCollectAlbumCoinReward());
}

// ---------------------------------------------------------------- help

TEST_F(Screens, HelpOpensAtItsPageWithTheArrowsAndClosesAlone) {
    auto catalog = OpenCatalog();
    auto help = Panel<AlbumIntroductionPanel>();
    ASSERT_TRUE(help);
    // The page is given on opening, and three frames later the help is already there without
    // scrolling.
    help->AlbumIntroduction_PANEL_ACTIVE(true, 3);
    w.Step(3);
    EXPECT_EQ(help->m_SimpleScrollSnap->CurrentPage(), 3);
    EXPECT_FALSE(help->m_SimpleScrollSnap->IsMoving());
    // The arrows follow the current page: the last page hides the right one and page 0 hides the
    // left one. ShowButton is called directly after each change so that both are up to date when
    // they are read.
    help->ShowButton({});
    EXPECT_TRUE(help->m_LeftButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(help->m_RightButton->GetGameObject()->ActiveSelf());
    help->m_SimpleScrollSnap->GoToPage(0, false);
    help->ShowButton({});
    EXPECT_FALSE(help->m_LeftButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(help->m_RightButton->GetGameObject()->ActiveSelf());
    w.RunFor(1);
    Tap(help->m_CloseButton);
    w.RunFor(1);
    // Closing the help must leave the catalogue beneath it open.
    EXPECT_FALSE(help->isActivating);
    EXPECT_TRUE(catalog->isActivating);
}

// The ratio is height over width, so a screen closer to square gets a smaller help page: full size
// at 16:9 and 0.7 at 4:3.
TEST(AlbumHelpLayout, ScaleByAspect) {
    EXPECT_NEAR(AlbumIntroductionPanel::AdaptionScale(9.f / 16.f), 1.f, 1e-4f);
    EXPECT_NEAR(AlbumIntroductionPanel::AdaptionScale(0.75f), 0.7f, 1e-4f);
}

}  // namespace

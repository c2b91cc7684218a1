// The album controller: gates, start-up, the star animations, completion
// coins, saving after every change, and the album bundle closing under it.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "game/collections/AssetUtility.h"
#include "tests/game/collections/AlbumWorld.h"

namespace {

using albumtest::AlbumOptions;
using albumtest::AlbumWorld;
using albumtest::Pick;
// P marks the draws that pick a card inside a grade. The plain numbers around it in a script are
// the odds draws, so a script reads as the order in which the code asks for numbers.
constexpr int P = Pick;

// The two gates differ. The entrance asks only for the level, so at level 41 it stays enabled with
// the bundle closed, while the feature needs the level and the bundle together. At level 40 an
// open bundle enables neither.
TEST(AlbumCtrl, GatesNeedLevel41AndTheBundle) {
    struct Case {
        int open;
        bool bundle, entrance, feature;
    } cases[] = {{41, true, true, true}, {41, false, true, false}, {40, true, false, false}, {40, false, false, false}};
    // Each case builds its own world, because the open level and the bundle state are fixed by the
    // options before the start.
    for (const auto& c : cases) {
        AlbumOptions o;
        o.openLevels = c.open;
        o.bundle = c.bundle;
        AlbumWorld w(o);
        w.Start();
        EXPECT_EQ(game::AlbumCtrl::IsAlbumEntranceEnabled(), c.entrance) << c.open << " " << c.bundle;
        EXPECT_EQ(w.Ctrl()->IsAlbumFeatureEnabled(), c.feature) << c.open << " " << c.bundle;
    }
}

// Starting a second controller is reported in the log but not refused: the newer one becomes the
// one Ctrl() returns. The pointer first is kept for its address alone and is not dereferenced
// after the replacement.
TEST(AlbumCtrl, ASecondControllerIsLoggedAndReplacesTheFirst) {
    AlbumWorld w;
    w.Start();
    auto* first = w.Ctrl();
    w.StartController();
    EXPECT_TRUE(w.HasLog("Album ctrl has multiple instances"));
    EXPECT_NE(w.Ctrl(), first);
}

// Two grade-3 packs and a grade-5 pack of one card per grade: 5 + 5 + 6 cards.
const std::vector<int> StartUpScript = {1, P, 1, 2, P, P, P, P,  // 3, 2, 1, 1, 1
                                        1, P, 1, 2, P, P, P, P,  // the same, all duplicates
                                        P, 1, P, 1, 1, P, 1, P, 1, P, 1, P};  // 5, 4, 1, 1, 1, 1

// The controller's start opens the packs found in the save, so it is held back with controller =
// false until the save is seeded and the draws are scripted. Scripting after StartController would
// be too late, as the start has already drawn.
TEST(AlbumCtrl, StartUpOpensWaitingPacksAndSaves) {
    AlbumOptions o;
    o.packs = albumtest::FarmOnly();
    o.controller = false;
    AlbumWorld w(o);
    w.Start([&] {
        game::AlbumData stored;
        // The index is the grade minus one, so this stores two packs of grade 3 and one of grade
        // 5.
        stored.packsCount = {0, 0, 2, 0, 1};
        w.hub.Put("AlbumData", stored);
    });
    // The script follows the order of opening: both grade-3 packs, then the grade-5 pack.
    eng::Random::ScriptInts(StartUpScript);
    w.StartController();
    // 16 records: 5 new cards, 11 duplicates worth 3 + 1 + 1 + (3 + 2 + 1 + 1 + 1) + 4 stars.
    EXPECT_EQ(w.Data().GetAllPacksCount(), 0);
    // FarmOnly has one card per grade, so the five grades drawn across the three packs complete
    // Farm with 5 cards, all still marked new.
    EXPECT_EQ(w.Data().GetStampPackProgress("Farm"), 5);
    EXPECT_EQ(w.Data().newCollection.At("Farm").Count(), 5);
    // The first pack brings 3, 2 and 1 as new cards and two more 1s for 2 stars. The second is all
    // duplicates, 3 + 2 + 1 + 1 + 1 = 8. The third adds 5 and 4 as new and four 1s for 4 stars, so
    // 2 + 8 + 4 = 14.
    EXPECT_EQ(w.Data().GetStarsCount(), 14);
    EXPECT_EQ(w.Saved().GetStarsCount(), 14);
    EXPECT_EQ(w.Saved().GetAllPacksCount(), 0);
}

// Without the bundle there are no cards to draw from, so neither the start nor a direct request
// may use up a pack. The player would otherwise lose packs and get nothing for them.
TEST(AlbumCtrl, WithTheBundleClosedPacksWait) {
    AlbumOptions o;
    o.bundle = false;
    o.controller = false;
    AlbumWorld w(o);
    w.Start([&] {
        game::AlbumData stored;
        stored.packsCount = {0, 0, 2, 0, 1};
        w.hub.Put("AlbumData", stored);
    });
    w.StartController();
    EXPECT_EQ(w.Data().packsCount, (eng::List<int>{0, 0, 2, 0, 1}));
    // An empty result has to go with an unchanged count, which the next line checks: the refusal
    // comes before the pack is taken.
    EXPECT_EQ(w.Ctrl()->GeneratePackCardData(3).Count(), 0);
    EXPECT_EQ(w.Ctrl()->GetPacksCount(3), 2);
    w.Ctrl()->AddPacksCount(4, 1);
    EXPECT_EQ(w.Saved().GetPacksCount(4), 1) << "a grant is credited and saved with the bundle closed";
}

// Two totals exist side by side. The record holds the real stars, and m_TempStarsCount is the
// number on screen, which ExchangeStampCardToStars raises one duplicate at a time. The record must
// stay at 10 here, because opening a pack has already credited its duplicates there.
TEST(AlbumCtrl, PackCardStarsAnimateTheShownTotalOnly) {
    AlbumWorld w;
    w.Start();
    w.Ctrl()->AddStarsCount(10);
    // The shown total is set by hand, since no pack is opened here. GeneratePackCards otherwise
    // sets it to the count before the pack's duplicates.
    w.Ctrl()->m_TempStarsCount = 10;
    std::vector<int> shown, ends;
    w.Ctrl()->OnStarsChanging.Add([&](int v) { shown.push_back(v); });
    w.Ctrl()->OnStarsChangedEnd.Add([&](int v) { ends.push_back(v); });
    for (int i = 0; i < 3; ++i) {
        w.Ctrl()->ExchangeStampCardToStars(1);
        // 0.1 seconds is shorter than one count animation, so the next call arrives while the last
        // one is still running and replaces it. The end event therefore fires once, with 10 + 1 +
        // 1 + 1 = 13.
        w.hub.world.RunFor(0.1);
    }
    w.hub.world.RunFor(0.5);
    EXPECT_EQ(ends, (std::vector<int>{13})) << "the earlier animations were cut off";
    // This has to be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 13);
    EXPECT_EQ(w.Ctrl()->m_TempStarsCount, 13);
    EXPECT_EQ(w.Ctrl()->GetStarsCollected(), 10) << "the record is not changed";
}

// The record and the save drop to 120 - 50 = 70 inside the call, and the number on screen follows
// over time. A player who leaves in the middle of the animation has still paid.
TEST(AlbumCtrl, SpendingStarsSavesAtOnceAndCountsDown) {
    AlbumWorld w;
    w.Start();
    w.Ctrl()->AddStarsCount(120);
    EXPECT_TRUE(w.Ctrl()->IsShowStarCenterRedPoint());
    std::vector<int> shown, ends;
    w.Ctrl()->OnStarsChanging.Add([&](int v) { shown.push_back(v); });
    w.Ctrl()->OnStarsChangedEnd.Add([&](int v) { ends.push_back(v); });
    w.Ctrl()->ExchangeRewardWithStars(50);
    EXPECT_EQ(w.Saved().GetStarsCount(), 70);
    EXPECT_TRUE(ends.empty());
    // After 0.15 seconds the count is under way, strictly between 70 and 120. The further 0.3
    // seconds below let it reach 70 and fire the end event once.
    w.hub.world.RunFor(0.15);
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(shown.back(), 70);
    EXPECT_LT(shown.back(), 120);
    w.hub.world.RunFor(0.3);
    EXPECT_EQ(shown.back(), 70);
    EXPECT_EQ(ends, (std::vector<int>{70}));
    // 70 - 21 = 49, one star short of the cheapest offer, which is enough to switch the red point
    // off.
    w.Ctrl()->ExchangeRewardWithStars(21);
    EXPECT_FALSE(w.Ctrl()->IsShowStarCenterRedPoint()) << "49 stars are below the first offer's 50";
    EXPECT_EQ(w.Ctrl()->GetStarCenterItemConfigs().Count(), 2);
}

// Coins are paid in two stages. A completed pack stays in the completed list until its own reward
// is marked as paid, and the album reward falls due once both packs carry that mark. Completing
// the last pack is not enough by itself.
TEST(AlbumCtrl, CompletionCoins) {
    AlbumWorld w;
    w.Start();
    auto* c = w.Ctrl();
    std::string text;
    // The bool tells whether a reward can still be collected, and the text is what to show in
    // either case: the amount as digits, or the collected message. An unknown pack such as Hill
    // counts as 0 coins.
    EXPECT_TRUE(c->TryGetPackCoinRewardAmount("Sea", text));
    EXPECT_EQ(text, "200");
    EXPECT_EQ(c->GetPackCoinRewardAmount("Hill"), 0);
    EXPECT_EQ(c->GetStampPackCompletedList().Count(), 0);
    // One pack per call, in album order.
    c->CompleteAPack();
    EXPECT_EQ(c->GetStampPackProgress("Farm"), 5);
    EXPECT_EQ(c->GetStampPackProgress("Sea"), 0);
    c->CompleteAPack();
    EXPECT_EQ(c->GetStampPackProgress("Sea"), 2);
    auto done = c->GetStampPackCompletedList();
    ASSERT_EQ(done.Count(), 2);
    EXPECT_EQ(done[0].stampName, "Farm");
    EXPECT_EQ(done[1].stampName, "Sea");
    EXPECT_TRUE(c->IsShowPackCompletePanel());

    c->CollectPackCoinReward("Farm");
    EXPECT_FALSE(c->TryGetPackCoinRewardAmount("Farm", text));
    // This test sets no translation, so the text comes back as the localization key itself. The
    // panel tests register a translation for the same key.
    EXPECT_EQ(text, "奖励已收集");
    ASSERT_EQ(c->GetStampPackCompletedList().Count(), 1) << "paid packs leave the list";
    // Farm is paid, but Sea is completed and unpaid, so the album reward is not due yet.
    EXPECT_FALSE(c->NeedsCollectAlbumCoinReward());
    // Sea is marked directly, without CollectPackCoinReward. The mark alone takes it off the list
    // and makes the album reward due.
    c->SetPackCoinRewardCollected("Sea", true);
    EXPECT_FALSE(c->IsShowPackCompletePanel());
    EXPECT_TRUE(c->NeedsCollectAlbumCoinReward());
    EXPECT_TRUE(c->TryGetAlbumCoinRewardAmount(text));
    EXPECT_EQ(text, "5000");
    c->CollectAlbumCoinReward();
    EXPECT_FALSE(c->NeedsCollectAlbumCoinReward());
    EXPECT_FALSE(c->TryGetAlbumCoinRewardAmount(text));
    EXPECT_EQ(text, "奖励已收集");
    // Resetting clears the album mark but leaves the pack marks, so the reward is due again at
    // once.
    c->ResetAlbumCoinRewardCollected();
    EXPECT_TRUE(c->NeedsCollectAlbumCoinReward());
}

TEST(AlbumCtrl, CatalogueQueries) {
    AlbumWorld w;
    w.Start();
    auto* c = w.Ctrl();
    EXPECT_EQ(c->GetAllStampName(), (eng::List<std::string>{"Farm", "Sea"}));
    EXPECT_EQ(c->GetStampPackIndex("Sea"), 1);
    // An unknown name gives index 0, which is also Farm's index, so a caller cannot tell the two
    // apart by the index. The lookup by pack name returns null instead.
    EXPECT_EQ(c->GetStampPackIndex("Hill"), 0);
    EXPECT_EQ(c->GetStampPackConfigByIndex(1)->stampName, "Sea");
    // With two packs, index 2 is just past the end and gives null rather than a read outside the
    // list.
    EXPECT_EQ(c->GetStampPackConfigByIndex(2), nullptr);
    EXPECT_EQ(c->GetStampPackConfigByPackName("Hill"), nullptr);
    // The card is added straight to the record, and S1 is left out, so the list shows one missing
    // and one collected card. Both are returned, in the order of the configuration.
    c->AlbumData().AddStampCardCollected("Sea", "S3");
    auto cards = c->GetStampCardData("Sea");
    ASSERT_EQ(cards.Count(), 2);
    EXPECT_EQ(cards[0].cardName, "S1");
    EXPECT_FALSE(cards[0].isCollected);
    EXPECT_TRUE(cards[1].isCollected);
    EXPECT_TRUE(cards[1].isNewlyCollected);
    EXPECT_TRUE(cards[1].isClickable);
    EXPECT_EQ(cards[1].level, 3);
    EXPECT_TRUE(cards[1].sprite);
    EXPECT_EQ(c->GetStampCardData("Hill").Count(), 0);
    EXPECT_EQ(c->GetStampPackSprite(3)->Name(), "卡包图标3");
    // The frame's name is not simply built from the grade: grade 2 gives 底框123, while grade 5
    // gives 底框5.
    EXPECT_EQ(c->GetStampCardBackground(2)->Name(), "底框123");
    EXPECT_EQ(c->GetStampCardBackground(5)->Name(), "底框5");
    EXPECT_TRUE(c->IsFirstTimeOpenAlbum());
    c->SetAlbumFirstTimeOpened();
    // The flag reads the other way round from its name: true means the album has not been opened
    // yet, and SetAlbumFirstTimeOpened turns it to false.
    EXPECT_FALSE(w.Saved().isAlbumFirstTimeOpened);
    c->RemoveStampPackNewCollected("Sea");
    EXPECT_FALSE(w.Saved().HasStampCardNewCollected("Sea")) << "cards marked seen are saved";
    // Clearing resets the progress and also the first-opening flag, and the cleared state is saved
    // straight away.
    c->ClearData();
    EXPECT_EQ(c->GetStampPackProgress("Sea"), 0);
    EXPECT_TRUE(w.Saved().isAlbumFirstTimeOpened);
}

// Every change survives a world torn down without a pause or quit.
TEST(AlbumCtrl, ChangesSurviveADropWithoutPauseOrQuit) {
    AlbumOptions o;
    o.packs = albumtest::FarmOnly();
    AlbumWorld w(o);
    w.Start();
    w.Ctrl()->AddStarsCount(100);
    w.Ctrl()->AddPacksCount(1, 1);
    // A grade-1 pack whose chance for a grade 2 misses gives F1 four times: one new card and three
    // duplicates worth 1 star each.
    eng::Random::ScriptInts({1, P, P, P, P});
    w.Ctrl()->GeneratePackCards(1);
    w.Ctrl()->ExchangeRewardWithStars(50);
    // Ctrl() is called anew after the drop instead of keeping a pointer, as the world behind an
    // old one has been torn down. What it reports now was loaded from the save.
    w.Drop();
    EXPECT_EQ(w.Ctrl()->GetStarsCollected(), 53) << "100 + 3 duplicates - 50 spent";
    EXPECT_TRUE(w.Ctrl()->IsStampCardCollected("Farm", "F1"));
    EXPECT_EQ(w.Ctrl()->GetPacksCount(1), 0);

    // A paid completion stays paid: re-completing pays once.
    w.Ctrl()->CompleteAPack();
    ASSERT_EQ(w.Ctrl()->GetStampPackCompletedList().Count(), 1);
    w.Ctrl()->CollectPackCoinReward("Farm");
    w.Drop();
    EXPECT_TRUE(w.Ctrl()->IsPackCoinRewardCollected("Farm"));
    EXPECT_EQ(w.Ctrl()->GetStampPackCompletedList().Count(), 0);
}

// Changes made directly on the record skip the controller's own saving, so pause and quit have to
// write them. Each is checked with its own amount, 9 and then 9 + 1 = 10, so the second check
// cannot pass on the first save.
TEST(AlbumCtrl, PauseAndQuitSave) {
    AlbumWorld w;
    w.Start();
    w.Data().AddStars(9);  // a change made straight on the record
    w.hub.world.Pause();
    EXPECT_EQ(w.Saved().GetStarsCount(), 9);
    w.hub.world.Resume();
    w.Data().AddStars(1);
    w.hub.world.Quit();
    EXPECT_EQ(w.Saved().GetStarsCount(), 10);
}

// Sprites belong to the bundle and go with it. Handles held by callers turn false, and the
// controller's lookups return empty results instead of stale assets. The player's record does not
// depend on the bundle and keeps working.
TEST(AlbumCtrl, AClosedBundleLeavesNoDeadAssetAndReopeningRebuilds) {
    AlbumWorld w;
    w.Start();
    auto* c = w.Ctrl();
    auto icon = c->GetStampPackSprite(2);
    auto card = c->GetRandomCardInLevel(3);
    ASSERT_TRUE(icon);
    ASSERT_TRUE(card.sprite);
    w.CloseBundle();
    EXPECT_FALSE(icon) << "the old handle reads as gone";
    EXPECT_FALSE(card.sprite);
    EXPECT_FALSE(c->GetStampPackSprite(2));
    EXPECT_FALSE(c->AlbumAtlas());
    EXPECT_EQ(c->AlbumConfig(), nullptr);
    EXPECT_FALSE(c->IsAlbumFeatureEnabled());
    EXPECT_FALSE(c->GetRandomCardInLevel(3).sprite);
    EXPECT_EQ(c->GetStampCardData("Farm").Count(), 0);
    // A pack found in a level meanwhile is still credited.
    c->AddPacksCount(2, 1);
    EXPECT_EQ(c->GetPacksCount(2), 1);

    w.ReopenBundle();
    EXPECT_TRUE(c->IsAlbumFeatureEnabled());
    // A handle taken before the closing is not revived, so the sprite has to be asked for again.
    auto again = c->GetStampPackSprite(2);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Name(), "卡包图标2");
    EXPECT_TRUE(c->GetRandomCardInLevel(3).sprite) << "the grading map is rebuilt";
    // The grade-2 pack credited while the bundle was closed can now be opened into its 4 cards.
    EXPECT_EQ(c->GeneratePackCardData(2).Count(), 4);
}

// A configuration that loads but breaks a rule is treated like an absent one: the feature is off,
// the name list is empty and stored packs stay unopened. Here the single card has grade 1, so a
// draw of grade 2 would find no card.
TEST(AlbumCtrl, AConfigurationBreakingARuleCountsAsMissing) {
    AlbumOptions o;
    o.albumJson = R"({"albumCoinReward":10,"stampPackConfigs":[{"stampName":"Farm","stampCards":[{"sprite":"F1","level":1}]}]})";
    o.controller = false;
    AlbumWorld w(o);
    w.Start([&] {
        game::AlbumData stored;
        stored.packsCount = {1, 0, 0, 0, 0};
        w.hub.Put("AlbumData", stored);
    });
    w.StartController();
    EXPECT_FALSE(w.Ctrl()->IsAlbumFeatureEnabled());
    EXPECT_TRUE(w.HasLog("Album config AlbumConfig is refused: no card has grade 2"));
    EXPECT_EQ(w.Ctrl()->GetPacksCount(1), 1) << "the pack waits";
    EXPECT_EQ(w.Ctrl()->GetAllStampName().Count(), 0);
}

// The check returns the text of one broken rule, or an empty text when the configuration passes.
// Several cases break more than one rule, which fixes the order: the pack named A twice also lacks
// cards of each grade, yet the repeated name is reported.
TEST(AlbumConfigCheck, EachRuleIsNamed) {
    const std::string ok = albumtest::AlbumJson(albumtest::FarmOnly());
    struct Case {
        std::string json, rule;
    } albums[] = {
        {ok, ""},
        {R"({"stampPackConfigs":[]})", "the album has no pack"},
        {R"({"albumCoinReward":-1,"stampPackConfigs":[{"stampName":"A","stampCards":[]}]})", "albumCoinReward is below 0"},
        {R"({"stampPackConfigs":[{"stampName":"","stampCards":[]}]})", "a pack has no stampName"},
        {R"({"stampPackConfigs":[{"stampName":"A"},{"stampName":"A"}]})", "pack A is named twice"},
        {R"({"stampPackConfigs":[{"stampName":"A","coinReward":-5}]})", "pack A: coinReward is below 0"},
        {R"({"stampPackConfigs":[{"stampName":"A","stampCards":[{"sprite":"","level":1}]}]})", "pack A: a card has no sprite"},
        {R"({"stampPackConfigs":[{"stampName":"A","stampCards":[{"sprite":"x","level":1},{"sprite":"x","level":2}]}]})",
         "pack A: card x is named twice"},
        {R"({"stampPackConfigs":[{"stampName":"A","stampCards":[{"sprite":"x","level":6}]}]})",
         "pack A: card x has grade 6, outside 1..5"},
        {R"({"stampPackConfigs":[{"stampName":"A","stampCards":[{"sprite":"x","level":1}]}]})", "no card has grade 2"},
    };
    for (const auto& c : albums) {
        game::AlbumConfig config;
        // Parsing must succeed first. These inputs are well-formed JSON, so a failure further on
        // comes from the rule check and not from the parser.
        ASSERT_TRUE(eng::json::FromJson(c.json, config)) << c.json;
        EXPECT_EQ(game::CheckAlbumConfig(config), c.rule) << c.json;
    }
    Case stars[] = {
        {albumtest::StarCenterJson, ""},
        {R"({"starCenterItemConfigs":[]})", "the star center has no offer"},
        {R"({"starCenterItemConfigs":[{"rewardData":[]}]})", "offer 1: starsCost is below 1"},
        {R"({"starCenterItemConfigs":[{"starsCost":5,"rewardData":[{"rewardAmount":0,"rewardType":0}]}]})",
         "offer 1: rewardAmount is below 1"},
        {R"({"starCenterItemConfigs":[{"starsCost":5},{"starsCost":9,"rewardData":[{"rewardAmount":1,"rewardType":5}]}]})",
         "offer 2: rewardType 5 is outside 0..4"},
    };
    // Offers are numbered from 1 in the messages, so the second entry is offer 2. Where the cost
    // is left out, that is reported before the empty reward list.
    for (const auto& c : stars) {
        game::StarCenterSO config;
        ASSERT_TRUE(eng::json::FromJson(c.json, config)) << c.json;
        EXPECT_EQ(game::CheckStarCenter(config), c.rule) << c.json;
    }
}

// A type outside the enum gives an empty path, and loading with it gives an empty handle instead
// of failing hard. The same holds for an unknown name, for a file of another type and for a closed
// bundle.
TEST(AssetUtility, PathsAndLoading) {
    using game::AssetUtility;
    using T = AssetUtility::AssetType;
    EXPECT_EQ(AssetUtility::GetAssetPath("AlbumCatalogPanel", T::UI), "UI/AlbumCatalogPanel.tpl");
    EXPECT_EQ(AssetUtility::GetAssetPath("AlbumConfig", T::Config), "Config/AlbumConfig.json");
    EXPECT_EQ(AssetUtility::GetAssetPath("Album", T::Atlas), "Atlas/Album.atlas");
    EXPECT_EQ(AssetUtility::GetAssetPath("StampCard", T::Template), "Template/StampCard.tpl");
    EXPECT_EQ(AssetUtility::GetAssetPath("Album", static_cast<T>(7)), "");

    AlbumWorld w;
    w.Start();
    EXPECT_TRUE(AssetUtility::LoadAsset<eng::SpriteAtlas>("AlbumCards", T::Atlas));
    EXPECT_FALSE(AssetUtility::LoadAsset<eng::SpriteAtlas>("Album", static_cast<T>(7)));
    EXPECT_FALSE(AssetUtility::LoadAsset<eng::SpriteAtlas>("Nothing", T::Atlas));
    EXPECT_FALSE(AssetUtility::LoadAsset<eng::TextAsset>("Album", T::Atlas)) << "another type";
    // The same call succeeded a few lines above, so the closed bundle is the one thing that makes
    // it fail now.
    w.CloseBundle();
    EXPECT_FALSE(AssetUtility::LoadAsset<eng::SpriteAtlas>("AlbumCards", T::Atlas));
}

}  // namespace

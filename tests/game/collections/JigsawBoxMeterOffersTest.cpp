// The win screen's box meter and the jigsaw offers.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/collections/JigsawRecallAddBoxPanel.h"
#include "game/collections/JigsawRecallBuyPanel.h"
#include "game/collections/JigsawRecallTipPanel.h"
#include "game/core/data/DataFile.h"
#include "game/events/RubyRushAddGemsPanel.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/WinPanel.h"
#include "tests/game/collections/JigsawPanelsWorld.h"
#if defined(ENG_WITH_SDL)
#include <filesystem>

#include "engine/render/RenderService.h"
#include "engine/render/sdl/SdlRenderer.h"
#endif
#include "tests/game/ScreenShot.h"

namespace {

namespace DataFile = game::DataFile;
using game::JigsawRecall;
using game::JigsawRecallAddBoxPanel;
using game::JigsawRecallBuyPanel;
using jigsawtest::PanelsWorld;

// Each row drives AddFragments alone, with no panel made, and checks the saved result. Eight
// fragments make one box: 6 + 3 = 9 gives one box and 1 left over, while 2 + 1 = 3 gives none.
TEST(JigsawBoxMeter, TheFragmentRule) {
    PanelsWorld w;
    // fragments and boxes before, new stars; fragments and boxes after, and BoxTip.
    struct Row { int fragments, boxes, add, afterFragments, afterBoxes; bool tip; };
    // The third row is the one that expects the tip: 7 + 1 = 8 lifts the boxes from 4 to 5. Going
    // from 5 to 6 or from 0 to 1 must clear it.
    const Row rows[] = {{6, 0, 3, 1, 1, false}, {2, 0, 1, 3, 0, false}, {7, 4, 1, 0, 5, true},
                        {5, 5, 3, 0, 6, false}, {0, 3, 3, 3, 3, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.fragments * 100 + r.boxes * 10 + r.add);
        JigsawRecall::BoxFragment(r.fragments);
        JigsawRecall::Box(r.boxes);
        // The flag starts as the opposite of the expected value, so the check below passes only if
        // AddFragments really writes it, whether to true or to false.
        JigsawRecall::BoxTip = !r.tip;
        JigsawRecallAddBoxPanel::AddFragments(r.add);
        // The counts are read from the save rather than from memory, and the default of -1 makes a
        // key that was never written fail the check.
        EXPECT_EQ(DataFile::Load<int>("JigsawRecallBoxFragment", -1), r.afterFragments);
        EXPECT_EQ(DataFile::Load<int>("JigsawRecallBox", -1), r.afterBoxes);
        // The flag is compared only when a box was gained. The rows that stay below eight
        // fragments make no statement about it.
        if (r.afterBoxes != r.boxes) {
            EXPECT_EQ(JigsawRecall::BoxTip, r.tip);
        }
    }
}

// Skipping, watching, a closing win screen and a teardown mid-flight all count the stars once.
TEST(JigsawBoxMeter, TheFragmentsAreCountedOnceWhateverTheWinScreenDoes) {
    enum Path { Skip, Watch, Closing, Teardown };
    for (Path path : {Skip, Watch, Closing, Teardown}) {
        SCOPED_TRACE(static_cast<int>(path));
        PanelsWorld w(true, 2);
        JigsawRecall::BoxFragment(6);
        auto winGo = eng::GameObject::Create("WinPanel");
        auto win = winGo->AddComponent<game::WinPanel>();
        // The Closing path is modelled by a win screen that is no longer interactable when the
        // meter is shown.
        win->interactable = path != Closing;
        auto meter = w.Panel<JigsawRecallAddBoxPanel>();
        // The three new stars are credited and saved by this call, before any animation: 6 + 3 = 9
        // fragments turn 2 boxes into 3 with 1 left. The labels keep the old counts, so the
        // animation can run up to the new ones.
        meter->PANEL_ACTIVE_Show(0, 3);
        EXPECT_EQ(DataFile::Load<int>("JigsawRecallBox", -1), 3);
        EXPECT_EQ(DataFile::Load<int>("JigsawRecallBoxFragment", -1), 1);
        EXPECT_EQ(meter->boxText->text, "2") << "the meter opens on the counts from before";
        EXPECT_EQ(meter->boxFragmentText->text, "6/8");
        if (path == Skip) meter->NotAni();
        if (path != Skip) meter->ShowAni();
        if (path == Teardown) {
            w.world->RunFor(0.5);
            // The object goes away half a second into the animation, and the step lets the world
            // process the destruction. Since the credit was saved at show time, nothing may be
            // lost here.
            eng::Destroy(meter->GetGameObject());
            w.world->Step();
        } else {
            w.world->RunFor(4);
            meter->ShowAni();  // a second call adds nothing
        }
        w.world->RunFor(4);
        // The reset drops the values held in memory, so the two reads that follow show what a
        // restarted game would find in the save.
        jigsawtest::JigsawWorld::Reset();
        EXPECT_EQ(JigsawRecall::Box(), 3);
        EXPECT_EQ(JigsawRecall::BoxFragment(), 1);
        // The display is checked only where the animation was skipped or could run to its end;
        // after Teardown the meter no longer exists. One fragment of eight fills 1/8 = 0.125 of
        // the bar.
        if (path == Skip || path == Watch) {
            EXPECT_EQ(meter->boxText->text, "3");
            EXPECT_EQ(meter->boxFragmentText->text, "1/8");
            EXPECT_NEAR(meter->boxFragmentIm->FillAmount(), 0.125f, 1e-5);
        }
    }
}

// The times here add up from the ShowAni call: still waiting at 0.5 s, stars in flight at 1.5 s,
// bar full at 3.1 s, box counted at 3.6 s, and bar empty with the gem popup running at 5.1 s. A
// change to one tween's length can move every later check.
TEST(JigsawBoxMeter, TheFlightFillsThenHandsOverToTheGems) {
    PanelsWorld w(true, 0);
    JigsawRecall::BoxFragment(6);
    auto win = eng::GameObject::Create("WinPanel")->AddComponent<game::WinPanel>();
    win->interactable = true;
    auto gems = w.Panel<game::RubyRushAddGemsPanel>();
    gems->PANEL_ACTIVE_Show();
    auto meter = w.Panel<JigsawRecallAddBoxPanel>();
    // One star was earned earlier and two are new, so the star at index 0 must stay hidden while
    // the one at index 1 flies. The two new ones take 6 fragments to exactly 8, which leaves 0
    // after the box.
    meter->PANEL_ACTIVE_Show(1, 2);
    for (size_t k = 0; k < meter->starRts.size(); ++k)
        EXPECT_EQ(meter->starRts[k]->GetTransform()->LocalScale().x, 0.f);
    // The win screen's stars still land: the meter waits.
    eng::Tweens::NewSequence().AppendInterval(1.f).SetId("starAnim");
    meter->ShowAni();
    // The gem popup is already shown, but it must not start until the meter hands over to it.
    EXPECT_FALSE(gems->animating || gems->credited);
    w.world->RunFor(0.5);
    EXPECT_EQ(meter->starRts[1]->GetTransform()->LocalScale().x, 0.f) << "waits for the star tween";
    w.world->RunFor(1.0);  // the stars fly (1 s from the tween's end)
    EXPECT_GT(meter->starRts[1]->GetTransform()->LocalScale().x, 0.f);
    EXPECT_EQ(meter->starRts[0]->GetTransform()->LocalScale().x, 0.f) << "only the new stars fly";
    w.world->RunFor(1.6);  // pulse, then the fill runs to full with the box
    // The bar shows the full 8/8 with the old box count first. The box label follows, and only
    // then does the bar drop to 0/8.
    EXPECT_EQ(meter->boxFragmentText->text, "8/8");
    EXPECT_EQ(meter->boxText->text, "0");
    w.world->RunFor(0.5);
    EXPECT_EQ(meter->boxText->text, "1");
    w.world->RunFor(1.5);
    EXPECT_EQ(meter->boxFragmentText->text, "0/8");
    EXPECT_TRUE(gems->animating || gems->credited) << "the gem popup takes over";
    testshot::Save(*w.world, "jigsaw-meter");
}

TEST(JigsawBoxMeter, PlacementAndTheEntryDialogsDisplay) {
    PanelsWorld w(true, 4);
    JigsawRecall::BoxFragment(5);
    auto meter = w.Panel<JigsawRecallAddBoxPanel>();
    auto offerGo = eng::GameObject::Create("EndPropBuyPanel");
    auto offer = offerGo->AddComponent<game::EndPropBuyPanel>();
    // The same meter is shown twice, so the second pass also proves that the position is worked
    // out again at each show and not kept from the first: -725 beside a showing offer, 725 without
    // one.
    for (bool shown : {true, false}) {
        offer->isShowing = shown;
        meter->PANEL_ACTIVE_Show();
        auto* rt = dynamic_cast<eng::RectTransform*>(meter->GetTransform());
        EXPECT_EQ(rt->AnchoredPosition().x, shown ? -725.f : 725.f);
    }
    // A display only: nothing counted.
    EXPECT_EQ(meter->boxFragmentText->text, "5/8");
    EXPECT_EQ(meter->boxText->text, "4");
    EXPECT_NEAR(meter->boxFragmentIm->FillAmount(), 5 * 0.125f, 1e-5);
    EXPECT_EQ(JigsawRecall::BoxFragment(), 5);
    meter->PANEL_ACTIVE_Hide();
    EXPECT_FALSE(meter->IsShow());
}

// ---- offers ----

TEST(JigsawOffers, EachOfferGrantsOnTheSavedState) {
    // offer; coins, +5, boxes and wild cards added.
    struct Row { int offer, coins, add5, boxes, wild; };
    const Row rows[] = {{0, 13000, 1, 10, 0}, {1, 35000, 3, 20, 0}, {2, 80000, 7, 50, 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.offer);
        PanelsWorld w(true, 2);
        auto* p = PanelsWorld::Player();
        // The amounts are noted before the purchase because the checks compare differences, not
        // fixed totals. Boxes start at the 2 given to the world, so offer 0 must save 12.
        const int money = p->Money(), add5 = p->Add5Count(), wild = p->WildCardCount();
        EXPECT_TRUE(JigsawRecallBuyPanel::Buy(r.offer));
        EXPECT_EQ(DataFile::Load<int>("money", -1), money + r.coins);
        EXPECT_EQ(DataFile::Load<int>("add5Count", -1), add5 + r.add5);
        EXPECT_EQ(DataFile::Load<int>("JigsawRecallBox", -1), 2 + r.boxes);
        // The default is the old count, not -1, because offers 0 and 1 add no wild cards and need
        // not have saved that key.
        EXPECT_EQ(DataFile::Load<int>("wildCardCount", wild), wild + r.wild);
    }
}

TEST(JigsawOffers, AnUnknownOfferGrantsNothingAndAClosedBundleStillGrants) {
    PanelsWorld w(true, 2);
    auto* p = PanelsWorld::Player();
    const int money = p->Money();
    // Valid offers run from 0 to 2, so 3 and -1 are the values just outside each end.
    EXPECT_FALSE(JigsawRecallBuyPanel::Buy(3));
    EXPECT_FALSE(JigsawRecallBuyPanel::Buy(-1));
    EXPECT_EQ(p->Money(), money);
    EXPECT_EQ(JigsawRecall::Box(), 2);

    auto* loader = game::LoadAssetBundle::GetInstance();
    loader->JigsawRecallMainAB->Unload(true);
    // The reference is cleared as well as the bundle unloaded, so the loader reports the bundle as
    // closed. The purchase must still be granted in full: 2 + 20 = 22 boxes.
    loader->JigsawRecallMainAB = {};
    EXPECT_TRUE(JigsawRecallBuyPanel::Buy(1));
    EXPECT_FALSE(w.ui.ui->IsExist<JigsawRecallBuyPanel>()) << "no panel is made";
    EXPECT_EQ(DataFile::Load<int>("JigsawRecallBox", -1), 22);
    EXPECT_EQ(DataFile::Load<int>("money", -1), money + 35000);
}

// The tip flag is set when the gift button is pressed with no boxes. Closing the offers then leads
// to the tip, unless a purchase came in between, in which case the jigsaw screen is shown.
TEST(JigsawOffers, ClosingLeadsToTheTipOnlyWithoutAPurchase) {
    for (bool buy : {false, true}) {
        SCOPED_TRACE(buy);
        PanelsWorld w(true, 0);
        auto screen = w.Panel<game::JigsawRecallPanel>();
        screen->PANEL_ACTIVE_Show(0);
        w.world->RunFor(1);
        screen->GiftBtnClick();  // no box: the offers with the tip flag
        w.world->RunFor(1);
        auto offers = w.Panel<JigsawRecallBuyPanel>();
        EXPECT_TRUE(offers->needTip);
        EXPECT_TRUE(offers->isShowing);
        if (buy) {
            JigsawRecallBuyPanel::Buy(1);
            EXPECT_EQ(JigsawRecall::Box(), 20);
            // The purchase gets time to play out before the offers are closed.
            w.world->RunFor(3);
        }
        offers->PANEL_ACTIVE_Hide();
        w.world->RunFor(1);
        EXPECT_EQ(w.Shown<game::JigsawRecallTipPanel>(), !buy);
        EXPECT_EQ(w.Shown<game::JigsawRecallPanel>(), buy);
        offers->PANEL_ACTIVE_Hide();  // a second close does nothing
        EXPECT_EQ(w.Shown<game::JigsawRecallTipPanel>(), !buy);
    }
}

}  // namespace

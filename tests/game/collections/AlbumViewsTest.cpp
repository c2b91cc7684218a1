// The album's card, thumbnail and enlarged-card views, built from the album
// bundle's templates and driven through real taps.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/collections/AlbumTemplates.h"
#include "game/collections/StampCard.h"
#include "game/collections/StampCardMask.h"
#include "game/collections/StampThumbnail.h"
#include "tests/game/collections/AlbumUiWorld.h"

namespace {

using albumtest::AlbumUi;
using game::StampCard;
using game::StampCardData;

// Builds the card from its registered template under the object tagged "View", so the world must
// have been started first. The name matters because taps address the card by path, as in
// "View/StampCard". Init fills in the look from the record, so flags such as isClickable must be
// set before the call.
eng::Ref<StampCard> MakeCard(const StampCardData& data, const std::string& name = "StampCard") {
    game::AlbumTemplates::Register();
    auto go = eng::Templates::Instantiate("Album/StampCard", eng::GameObject::FindWithTag("View"));
    go->SetName(name);
    auto card = go->GetComponent<StampCard>();
    card->Init(data);
    return card;
}

// Searches the "Farm" pack only and returns a copy, so a test may change the flags without
// touching the controller's data. The copy also does not follow later changes: read it again after
// collecting a card.
StampCardData Record(game::AlbumCtrl* ctrl, const std::string& cardName) {
    for (auto& d : ctrl->GetStampCardData("Farm"))
        if (d.cardName == cardName) return d;
    // An unknown name gives a default record rather than a failure, so a misspelt card shows up
    // only in the checks that follow.
    return {};
}

// Counts the stars switched on, whatever the size of m_Stars. Scale plays no part, so stars shrunk
// to nothing by HideStars would still count.
int ActiveStars(const StampCard& card) {
    int n = 0;
    for (auto& s : card.m_Stars) n += s->ActiveSelf() ? 1 : 0;
    return n;
}

// The grey look needs both conditions, clickable and not collected. Cards in a pack opening keep
// plain materials either way, and the button follows the clickable flag alone.
TEST(AlbumViews, CardLookFollowsCollectionOnlyOnCatalogueCards) {
    struct Case {
        const char* what;
        bool clickable, collected;
        const char* material;  // on picture, frame and stars
        const char* caption;   // the caption's font material
    } cases[] = {
        {"catalogue, not collected", true, false, "GrayWhite", "TextGreyOutline"},
        {"catalogue, collected", true, true, "", "TextBlackOutline"},
        {"pack opening, not collected", false, false, "", ""},
        {"pack opening, collected", false, true, "", ""},
    };
    AlbumUi w;
    w.Start();
    for (const auto& c : cases) {
        // F2 is grade 2, hence the two stars and the frame shared by the low grades in every case.
        StampCardData d = Record(w.Ctrl(), "F2");
        d.isClickable = c.clickable;
        d.isCollected = c.collected;
        auto card = MakeCard(d);
        EXPECT_EQ(ActiveStars(*card), 2) << c.what;
        EXPECT_EQ(card->m_Background->sprite->Name(), "底框123") << c.what;
        EXPECT_EQ(card->m_ClickButton->interactable, c.clickable) << c.what;
        EXPECT_EQ(card->m_CardImg->material, c.material) << c.what;
        EXPECT_EQ(card->m_Background->material, c.material) << c.what;
        for (auto& s : card->m_Stars) EXPECT_EQ(s->GetComponent<eng::Image>()->material, c.material) << c.what;
        EXPECT_EQ(card->m_CardNameText->fontMaterial, c.caption) << c.what;
        eng::Destroy(card->GetGameObject());
        w.Step();
    }
}

TEST(AlbumViews, TappingANewCardHidesItsBadgeAndSavesTheSeenMarkAtOnce) {
    AlbumUi w;
    w.Start();
    auto drawn = Record(w.Ctrl(), "F3");
    w.Ctrl()->CollectNewStampCard(drawn);
    // The record is read a second time because the first copy was taken before the card was
    // collected and lacks the new mark.
    auto d = Record(w.Ctrl(), "F3");
    ASSERT_TRUE(d.isNewlyCollected);
    auto card = MakeCard(d);
    w.Step(2);
    EXPECT_TRUE(card->m_NewSign->ActiveSelf());
    w.World().Tap("View/StampCard");
    EXPECT_FALSE(card->m_NewSign->ActiveSelf());
    EXPECT_FALSE(w.Ctrl()->AlbumData().IsStampCardNewCollected("Farm", "F3"));
    // Saved() reads the save itself, with no pause or quit in between, so the tap has to write it.
    // Only the new mark goes; the card stays collected.
    EXPECT_FALSE(w.album.Saved().IsStampCardNewCollected("Farm", "F3")) << "saved with the tap";
    EXPECT_TRUE(w.album.Saved().IsStampCardCollected("Farm", "F3"));
}

// The overlay of a pack page: the dimmer with its button, and the caption.
eng::Ref<game::StampCardMask> MakeOverlay() {
    // Only the caption is wired up by hand. The test later reads m_StampCardMask, which is not set
    // here, so the component has to find it itself; the image and button are therefore added
    // before it.
    auto go = uitest::FullScreen("StampCardMask", eng::GameObject::FindWithTag("View"));
    auto image = go->AddComponent<eng::Image>();
    go->AddComponent<eng::Button>()->targetGraphic = image;
    auto mask = go->AddComponent<game::StampCardMask>();
    mask->m_CardNameText = eng::GameObject::Create<eng::RectTransform>("caption", go)->AddComponent<eng::RichText>();
    return mask;
}

TEST(AlbumViews, EnlargingACardChangesOnlyTheCopyAndClosingDropsIt) {
    for (bool collected : {false, true}) {
        SCOPED_TRACE(collected ? "collected" : "not collected");
        AlbumUi w;
        w.Start();
        StampCardData d = Record(w.Ctrl(), "F1");
        d.isCollected = collected;
        auto card = MakeCard(d);
        auto mask = MakeOverlay();  // above the page's cards
        w.Step(2);
        // The overlay is created active above the card and must have hidden itself within these
        // two frames, or it would lie over the card that is tapped next.
        ASSERT_FALSE(mask->GetGameObject()->ActiveSelf());
        const std::string cardLook = card->m_CardImg->material;

        w.World().Tap("View/StampCard");
        ASSERT_TRUE(mask->m_TempStampCardTransform);
        auto clone = mask->m_TempStampCardTransform;
        // The copy hangs under the overlay, not under the card, which is why the card's child
        // count can be checked for leftovers at the end.
        EXPECT_EQ(clone->GetTransform()->Parent(), mask->GetTransform());
        w.RunFor(0.35);
        auto cloneImage = clone->GetComponent<eng::Image>();
        // The resting position is (1, 1, 1), not the origin, and it is compared exactly, so the
        // move must have finished within the 0.35 seconds.
        EXPECT_EQ(clone->GetTransform()->LocalPosition(), (eng::Vector3{1, 1, 1}));
        EXPECT_EQ(clone->GetTransform()->LocalScale(), (eng::Vector3{1, 1, 1}));
        EXPECT_NEAR(mask->m_StampCardMask->color.a, 0.7f, 1e-4);
        // The caption is the translation of the card name: AlbumUi::Start maps the key "F1" to
        // "Rake".
        EXPECT_EQ(mask->m_CardNameText->text, "Rake");
        EXPECT_EQ(mask->m_CardNameText->color, eng::Color::White());
        std::string copyName;
        if (collected) {
            // A collected card has no grey to remove, so no material copy is made for it.
            EXPECT_EQ(cloneImage->material, "");
            EXPECT_FALSE(mask->m_TempMaterial);
        } else {
            // An uncollected card is animated through a material of its own. _ScaleConversion
            // reaches 1 on that copy while the shared GrayWhite stays at 0; changing the shared
            // one would alter every grey card on the page.
            ASSERT_TRUE(mask->m_TempMaterial);
            copyName = mask->m_TempMaterial->Name();
            EXPECT_EQ(cloneImage->material, copyName);
            EXPECT_EQ(eng::Materials::ShaderOf(copyName), "GrayWhite");
            EXPECT_FLOAT_EQ(mask->m_TempMaterial->GetFloat("_ScaleConversion"), 1.f);
            EXPECT_FLOAT_EQ(eng::Materials::Get("GrayWhite")->GetFloat("_ScaleConversion"), 0.f);
        }
        EXPECT_EQ(card->m_CardImg->material, cardLook) << "the card itself keeps its look";

        w.World().Tap("View/StampCardMask");
        w.RunFor(0.4);
        EXPECT_FALSE(clone) << "the copy is destroyed";
        EXPECT_FALSE(mask->m_TempMaterial);
        // The name is empty in the collected case, where there is no material to look for.
        if (!copyName.empty()) {
            EXPECT_FALSE(eng::Materials::Find(copyName)) << "the material copy is dropped";
        }
        EXPECT_FALSE(mask->GetGameObject()->ActiveSelf());
        EXPECT_EQ(card->m_CardImg->material, cardLook);
        // Six is the number of children the card has by itself; a seventh would be a forgotten
        // copy.
        EXPECT_EQ(card->GetTransform()->ChildCount(), 6) << "no copy is left under the card";
    }
}

TEST(AlbumViews, CardStarsPopThenALightSweepsAndDuplicatesFadeAway) {
    AlbumUi w;
    w.Start();
    auto card = MakeCard(Record(w.Ctrl(), "F4"));
    w.Step();
    card->HideStars();
    EXPECT_EQ(card->StarsRoot()->LocalScale(), (eng::Vector3{0, 0, 0}));
    // HideStars only scales the root to zero. The four stars of F4 stay active, so ShowStars
    // merely has to scale the root back up.
    EXPECT_EQ(card->GetActiveStars().size(), 4u);
    card->ShowStars();
    w.RunFor(0.32);
    EXPECT_EQ(card->StarsRoot()->LocalScale(), (eng::Vector3{1, 1, 1}));
    const std::string sweep = card->SweepMaterialName();
    ASSERT_FALSE(sweep.empty());
    // By 0.32 seconds the pop is over and the sweep has its own material, whose progress can run
    // without moving the shared SweepLight.
    EXPECT_EQ(card->m_SweepLightImg->material, sweep);
    EXPECT_FALSE(card->m_SweepLightImg->sprite);
    w.RunFor(1.25);
    EXPECT_FLOAT_EQ(eng::Materials::Find(sweep)->GetFloat("_SweepProgress"), 1.f);
    EXPECT_FLOAT_EQ(eng::Materials::Get("SweepLight")->GetFloat("_SweepProgress"), 0.f);

    // This reference turns false once the object is destroyed, which is how the test times the
    // removal: still there 0.45 seconds after the call, gone by 0.55. The sweep material must go
    // with it.
    eng::Ref<eng::GameObject> go(card->GetGameObject());
    card->HideAndDestroy();
    w.RunFor(0.45);
    EXPECT_TRUE(go);
    w.RunFor(0.1);
    EXPECT_FALSE(go);
    EXPECT_FALSE(eng::Materials::Find(sweep));
}

// A pack of nine cards, for the thumbnail's progress.
AlbumUi Nine() {
    albumtest::AlbumOptions o;
    o.packs = {{"Nine", {{"N1", 1}, {"N2", 2}, {"N3", 3}, {"N4", 4}, {"N5", 5}, {"N6", 1}, {"N7", 2}, {"N8", 3}, {"N9", 4}}}};
    // Returned as an unnamed value so that the world is built directly in the caller's variable. A
    // named local might be copied, and the destructor of AlbumWorld deletes the scratch folder.
    return AlbumUi(o);
}

// Assembles the thumbnail by hand with one image serving as both picture and button target.
// m_StampThumbnailButton is left unset although the test reads it, so the component must pick up
// the button on the same object.
eng::Ref<game::StampThumbnail> MakeThumbnail() {
    auto go = eng::GameObject::Create<eng::RectTransform>("thumb", eng::GameObject::FindWithTag("View"));
    dynamic_cast<eng::RectTransform*>(go->GetTransform())->SetSizeDelta({240, 300});
    auto image = go->AddComponent<eng::Image>();
    go->AddComponent<eng::Button>()->targetGraphic = image;
    auto t = go->AddComponent<game::StampThumbnail>();
    t->m_Thumbnail = image;
    auto part = [&](const char* name) { return eng::GameObject::Create<eng::RectTransform>(name, go); };
    t->m_ProgressBar = part("bar")->AddComponent<eng::Image>();
    t->m_Progress = part("progress")->AddComponent<eng::Text>();
    t->m_StampName = part("name")->AddComponent<eng::Text>();
    t->m_NewSign = part("new");
    return t;
}

TEST(AlbumViews, ThumbnailShowsProgressBadgeAndRaisesClicksOnlyToListeners) {
    struct Case {
        int held;
        const char* text;
        float fill;
    } cases[] = {{9, "Completed", 1.f}, {3, "3/9", 1.f / 3.f}, {0, "0/9", 0.f}};
    for (const auto& c : cases) {
        // The scratch folder is named after the process and the test, so worlds within one test
        // share it and must not overlap. Each case ends its world before the next begins.
        AlbumUi w = Nine();
        w.Start();
        // Holding 3 of the 9 cards gives "3/9" and a fill of 1/3. With all 9 the count gives way
        // to the translated "Completed".
        for (int i = 1; i <= c.held; ++i) w.Ctrl()->AlbumData().AddStampCardCollected("Nine", "N" + std::to_string(i));
        auto t = MakeThumbnail();
        t->Init(*w.Ctrl()->GetStampPackConfigByPackName("Nine"));
        t->UpdateStamp();
        EXPECT_EQ(t->m_Progress->text, c.text) << c.held;
        EXPECT_FLOAT_EQ(t->m_ProgressBar->FillAmount(), c.fill) << c.held;
        EXPECT_EQ(t->m_NewSign->ActiveSelf(), c.held > 0) << c.held;
        EXPECT_EQ(t->m_Thumbnail->sprite->Name(), "Nine_thumb");
        // Clearing the flag hides the badge even when new cards are held, but only once
        // UpdateStamp runs again.
        t->m_ShowNewSignStatus = false;
        t->UpdateStamp();
        EXPECT_FALSE(t->m_NewSign->ActiveSelf()) << "the badge may be held back";
    }
    AlbumUi w = Nine();
    w.Start();
    auto t = MakeThumbnail();
    t->Init(*w.Ctrl()->GetStampPackConfigByPackName("Nine"));
    w.Step(2);
    w.World().Tap("View/thumb");  // nobody listens: nothing happens
    std::vector<std::string> heard;
    // The listener is added after the first tap, so the single "Nine" heard below also proves that
    // the earlier click was not kept and delivered late.
    t->OnStampThumbnailClick.Add([&](game::StampThumbnail* sender, const game::StampThumbnailClickEventArgs& e) {
        EXPECT_EQ(sender, t.Get());
        heard.push_back(e.stampPackName);
    });
    w.World().Tap("View/thumb");
    EXPECT_EQ(heard, (std::vector<std::string>{"Nine"}));

    t->ShowComplete(*w.Ctrl()->GetStampPackConfigByPackName("Nine"));
    // No card has been collected in this world, so "9/9" comes from the pack's configuration and
    // not from the saved progress.
    EXPECT_EQ(t->m_Progress->text, "9/9");
    EXPECT_FALSE(t->m_StampThumbnailButton->interactable);
    t->ShowCollect();
    // After 1.05 seconds the text has changed to "Completed" and must be fully opaque.
    w.RunFor(1.05);
    EXPECT_EQ(t->m_Progress->text, "Completed");
    EXPECT_FLOAT_EQ(t->m_Progress->color.a, 1.f);
}

}  // namespace

// The panel base and registry: sounds, the first-frame deferral, the open
// record and panelState, one instance per class, bundle panels, template
// bindings through the method table, the aspect factor and the level-end reset.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/ui/BoomPanel.h"
#include "game/ui/GetPropPanel.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/PanelState.h"
#include "game/ui/UseAdd5Panel.h"
#include "tests/game/ui/UiWorld.h"

namespace uitest {

// Stand-ins for panels by class name: an album panel and a panel whose template binds handlers by name.
class AlbumCatalogPanel : public game::MyUIBase {};
// Lists one handler and leaves out the other, and counts the calls to each, so a test can see
// which one a template reached.
class ProbePanel : public game::MyUIBase {
public:
    int closes = 0, quits = 0;
    void CloseBtnClick() { ++closes; }
    void Quit() { ++quits; }  // not in the table: no template may reach it
    // The table pairs a handler's name with the method. A template can name any string, but only
    // names entered here lead to a call.
    static void Declare(eng::Methods<ProbePanel> m) { m.Call("CloseBtnClick", &ProbePanel::CloseBtnClick); }
};

}  // namespace uitest

namespace {

using game::BoomPanel;
using game::LockLosePanel;
using game::MyUIBase;
using uitest::UiWorld;

// Two panels made and past their first frame.
struct TwoPanels : UiWorld {
    // Members are built after the UiWorld base, so `ui` is ready when these two lines ask it for
    // panels.
    eng::Ref<BoomPanel> boom = ui->boomPanel();
    eng::Ref<LockLosePanel> lock = ui->lockLosePanel();
    // Without these frames the first show would fall under the creation-frame delay and the sounds
    // would come later.
    TwoPanels() { world.StepFrames(3); }
};

TEST(PanelSounds, OpensSoundEachClosesTogetherOnceAndAgainAfterAHideEnds) {
    TwoPanels w;
    w.boom->BOOM_PANEL_ACTIVE(true);
    w.lock->LOCKLOSE_PANEL_ACTIVE(true);
    w.world.RunFor(0.5);
    EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"open", "open"}));

    // Both closes fall in one frame and give one sound, whereas the two opens above gave two.
    w.boom->BOOM_PANEL_ACTIVE(false);
    w.lock->LOCKLOSE_PANEL_ACTIVE(false);
    w.world.Step();
    EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"open", "open", "close"}));

    w.world.RunFor(0.5);  // the hide ends: the next close plays again
    w.boom->BOOM_PANEL_ACTIVE(true);
    w.world.RunFor(0.5);
    w.boom->BOOM_PANEL_ACTIVE(false);
    // The full history is compared, so an extra sound anywhere fails, not just a missing last one.
    EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"open", "open", "close", "open", "close"}));
}

TEST(PanelSounds, TheHudAndTheDimLayerAreSilent) {
    UiWorld w;
    auto hud = game::PlayPanel::GetInstance();
    auto mask = w.ui->maskPanel();
    w.world.StepFrames(3);
    // The HUD is driven through the shared base call with its own object and ID, the path that
    // would play the sound for a popup.
    hud->setPanelActive(hud->playPanel, true, hud->panelID);
    mask->MASK_PANEL_ACTIVE(true);
    w.world.RunFor(0.5);
    hud->setPanelActive(hud->playPanel, false, hud->panelID);
    mask->MASK_PANEL_ACTIVE(false);
    w.world.RunFor(0.5);
    EXPECT_TRUE(w.Sounds().empty());
}

TEST(PanelFirstFrame, AShowInTheCreationFrameWaitsAFrameAndAShowThenHideEndsHidden) {
    UiWorld w;
    auto boom = w.ui->boomPanel();
    EXPECT_TRUE(boom->firstFrame);
    boom->BOOM_PANEL_ACTIVE(true);
    EXPECT_FALSE(boom->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(w.ui->panelActive[2]) << "recorded at once, whatever the animation";
    // A show asked for in the creation frame is still not visible after one step; the second step
    // brings the panel up.
    w.world.Step();
    EXPECT_FALSE(boom->GetGameObject()->ActiveSelf());
    w.world.Step();
    EXPECT_TRUE(boom->GetGameObject()->ActiveSelf());

    auto lock = w.ui->lockLosePanel();
    // Both calls arrive while the panel is new, so both are held back. The hide must win, even
    // after a second, and the record must be clear as well.
    lock->LOCKLOSE_PANEL_ACTIVE(true);
    lock->LOCKLOSE_PANEL_ACTIVE(false);
    w.world.RunFor(1);
    EXPECT_FALSE(lock->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(w.ui->panelActive[3]);
}

TEST(PanelRecord, PanelStateIsTheHighestOpenIdAndUntrackedPanelsLeaveItAlone) {
    UiWorld w;
    auto probe = eng::GameObject::Create("probe")->AddComponent<MyUIBase>();
    EXPECT_EQ(w.ui->panelState, game::PanelState::mainPanel);
    probe->setPanelActive({}, true, 1);
    EXPECT_EQ(w.ui->panelState, game::PanelState::playPanel);
    EXPECT_EQ(w.ui->GetPanelActiveCount(), 0) << "the HUD is not counted";
    // 30 is opened before 29 and panelState still reads 30, so it follows the highest ID and not
    // the latest call.
    probe->setPanelActive({}, true, 30);
    probe->setPanelActive({}, true, 29);
    EXPECT_EQ(w.ui->panelState, 30);
    EXPECT_EQ(w.ui->GetPanelActiveCount(), 2);
    // 35 is above 30 yet does not raise the state, and -2 is no index at all. Neither changes the
    // count.
    for (int id : {35, -2}) {
        probe->setPanelActive({}, true, id);
        EXPECT_EQ(w.ui->panelState, 30) << id;
        EXPECT_EQ(w.ui->GetPanelActiveCount(), 2) << id;
    }
    EXPECT_FALSE(w.ui->panelActive[35]);
    // Closing the highest ID falls back to the next one open, 29, and not to the HUD's 1 or the
    // map.
    probe->setPanelActive({}, false, 30);
    EXPECT_EQ(w.ui->panelState, 29);
}

TEST(PanelRegistry, OneInstancePerClassInitialisedAndIsExistMakesNothing) {
    UiWorld w;
    // Asked twice on purpose: if the first question made the panel, the second would find it.
    EXPECT_FALSE(w.ui->IsExist<BoomPanel>());
    EXPECT_FALSE(w.ui->IsExist<BoomPanel>());
    auto boom = w.ui->boomPanel();
    ASSERT_TRUE(boom);
    EXPECT_TRUE(w.ui->IsExist<BoomPanel>());
    EXPECT_EQ(w.ui->boomPanel().Get(), boom.Get());
    EXPECT_EQ(w.ui->GetPanel<BoomPanel>().Get(), boom.Get());
    EXPECT_TRUE(boom->firstFrame) << "Init ran";
    EXPECT_EQ(boom->GetTransform()->Parent(), w.ui->canvas.Get());
    EXPECT_FALSE(boom->GetGameObject()->ActiveSelf()) << "made hidden";
    // The first-frame flag clears by itself as frames pass, with no show call needed.
    w.world.StepFrames(2);
    EXPECT_FALSE(boom->firstFrame);
    // The name comes back without its namespace, the same form used in template names.
    EXPECT_EQ(game::MyUIManager::ClassName(typeid(game::MaskPanel)), "MaskPanel");
}

TEST(PanelRegistry, AnAlbumPanelWithItsBundleClosedGivesNone) {
    UiWorld w;
    // The test means nothing with the bundle open, so it stops here if that ever changes.
    ASSERT_FALSE(game::LoadAssetBundle::GetInstance()->albumAB);
    // The caller gets an empty reference and a log line, so code asking for an album panel has to
    // check the result.
    EXPECT_FALSE(w.ui->GetPanel<uitest::AlbumCatalogPanel>());
    EXPECT_FALSE(w.ui->IsExist<uitest::AlbumCatalogPanel>());
    EXPECT_TRUE(w.HasLog("AlbumCatalogPanel asked for while its content bundle is not open"));
}

TEST(PanelRegistry, TemplateBindingsReachOnlyTheHandlersThePanelLists) {
    UiWorld w;
    // The template is registered as UI/ plus the class name without its namespace, which is how
    // GetPanel finds it for uitest::ProbePanel.
    eng::Templates::Register("UI/ProbePanel", [](eng::BuildContext& ctx) {
        auto root = eng::GameObject::Create<eng::RectTransform>("ProbePanel", ctx.parent);
        root->AddComponent<uitest::ProbePanel>();
        for (const char* method : {"CloseBtnClick", "Quit"}) {
            auto button = eng::GameObject::Create<eng::RectTransform>(method, root);
            button->AddComponent<eng::Button>();
            // Each button carries only the name of its handler. The link to the method is made
            // when the panel is set up, through the table in Declare.
            button->AddComponent<game::PanelBinding>()->method = method;
        }
        return root;
    });
    auto probe = w.ui->GetPanel<uitest::ProbePanel>();
    ASSERT_TRUE(probe);
    // Children are found by the handler names they were given above, and both are clicked. Quit
    // has no handler behind it, so its click does nothing and the log names it.
    for (const char* method : {"CloseBtnClick", "Quit"})
        probe->GetTransform()->Find(method)->GetGameObject()->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_EQ(probe->closes, 1);
    EXPECT_EQ(probe->quits, 0);
    EXPECT_TRUE(w.HasLog("names the handler Quit"));
}

TEST(PanelAspect, TheFactorFollowsTheScreensShape) {
    struct Case {
        eng::Vector2 screen;
        float factor;
    };
    // Width over height decides: 1.25 and the upright 0.75 give 1, while 2 and about 1.78 give 0.
    // 1280 by 840, about 1.52, lies between and gives 0.5.
    for (const Case& c : {Case{{1000, 800}, 1}, Case{{1000, 500}, 0}, Case{{1280, 840}, 0.5f},
                          Case{{1920, 1080}, 0}, Case{{1536, 2048}, 1}}) {
        eng::test::WorldConfig config;
        config.screen = c.screen;
        eng::test::World world(config);
        // The factor is kept in a static, and -1 makes it be worked out again. Without this the
        // second screen would still read the first one's 1.
        MyUIBase::aspectP = -1;
        EXPECT_FLOAT_EQ(MyUIBase::AspectP(), c.factor) << c.screen.x << "x" << c.screen.y;
    }
    // Cleared once more, so later tests do not inherit the last screen's factor.
    MyUIBase::aspectP = -1;
}

TEST(PanelRegistry, ClearResetsBothOffersCounters) {
    UiWorld w;
    w.ui->Clear();  // with neither made, nothing is made
    EXPECT_FALSE(w.ui->IsExist<game::GetPropPanel>());
    auto getProp = w.ui->getPropPanel();
    auto add5 = w.ui->useAdd5Panel();
    // The counters are raised from zero first, so the zeros below can only come from the reset.
    getProp->ShowTimesInOneLevel = 2;
    getProp->ContinueTimesInOneLevel = 1;
    add5->showTimesInOneLevel = 3;
    w.ui->Clear();
    EXPECT_EQ(getProp->ShowTimesInOneLevel, 0);
    EXPECT_EQ(getProp->ContinueTimesInOneLevel, 0);
    EXPECT_EQ(add5->showTimesInOneLevel, 0);
}

}  // namespace

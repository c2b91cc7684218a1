// The settings panel and the rules and statistics panels it hands over to,
// built from their templates in the main scene's UI.
#include <gtest/gtest.h>

#include <string>

#include "engine/android/Recorder.h"
#include "engine/app/Application.h"
#include "engine/core/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationText.h"
#include "game/events/GiftCodePanel.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/FaceBookPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/RulePanel.h"
#include "game/ui/SetItem.h"
#include "game/ui/SetPanel.h"
#include "game/ui/StatisticsPanel.h"
#include "tests/game/ui/UiWorld.h"

using namespace game;

namespace {

// Each test gets its own UiWorld and lowered state flags. The flags are static or sit in a
// singleton, so a value left by one test could otherwise reach the next.
struct Settings : ::testing::Test {
    uitest::UiWorld w;

    void SetUp() override {
        // Each key is mapped to itself in angle brackets. A label reading "<语言>" therefore shows
        // that the text went through the dictionary, and the tests need no language file for it.
        auto& dic = LocalizationManager::GetInstance()->dic;
        for (const char* key : {"User", "Version", "退出关卡", "回到农场", "退出应用", "设置", "语言"})
            dic.Set(key, std::string("<") + key + ">");
        MyGameManager::GetInstance()->isOnPlayPanel = false;
        MyGameManager::GetInstance()->isFertileFieldMode = false;
        SetPanel::isOnSettingPanel = false;
        SetPanel::isOpenEndPanel = false;
    }

    eng::Ref<SetPanel> Panel() { return w.ui->setPanel(); }
    // Opens the settings from a gear and lets the show animation finish.
    eng::Ref<SetPanel> Open() {
        SetPanel::SetBtnClick();
        w.world.RunFor(1);
        return Panel();
    }
    // A panel on its way out can still be active in the hierarchy while its animation plays, so
    // hiding counts as not shown. Objects without a PanelAnimation are judged by activity alone.
    static bool Shown(const eng::Ref<eng::GameObject>& go) {
        auto animation = go->GetComponent<eng::PanelAnimation>();
        return go->ActiveInHierarchy() && !(animation && animation->IsHiding());
    }
    bool Dimmed() { return w.ui->maskPanel()->isActiving; }
};

TEST_F(Settings, TheAccountLineFollowsTheLoginKindAndAnUnknownKindChangesNothing) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->RandomID("a1B2c3D4");
    player->FBUserID("1234567");
    player->MailAddress("ann@example.org");
    auto panel = Open();
    const std::string tail = "       <Version>:  v" + eng::Application::Version();
    struct Case {
        int login;
        std::string line;
        bool guestEntry;
    } cases[] = {
        {0, "<User>:  guest_a1B2c3D4" + tail, true},
        {1, "<User>:  fb_1234567" + tail, false},
        {2, "<User>:  ann@example.org" + tail, false},
    };
    for (const auto& c : cases) {
        panel->IsLoggedIn(c.login);
        EXPECT_EQ(panel->playerInfoText->text, c.line) << c.login;
        EXPECT_EQ(panel->FaceBookSetItems[0]->ActiveSelf(), c.guestEntry) << c.login;
        EXPECT_EQ(panel->FaceBookSetItems[1]->ActiveSelf(), !c.guestEntry) << c.login;
        EXPECT_EQ(panel->FaceBookSetItems[2]->ActiveSelf(), !c.guestEntry) << c.login;
    }
    // Kind 3 has no row. The panel last showed kind 2, so that account line and the hidden guest
    // entry must both survive the call.
    panel->IsLoggedIn(3);
    EXPECT_EQ(panel->playerInfoText->text, cases[2].line);
    EXPECT_FALSE(panel->FaceBookSetItems[0]->ActiveSelf());
}

TEST_F(Settings, TheGearIsRefusedWhileACardJumpsAndTheQuitLabelFollowsTheState) {
    CardAnimCtrl::GetInstance()->isJumping = true;
    SetPanel::SetBtnClick();
    // Refusal has two valid forms: no panel was built, or one exists but is inactive. IsExist
    // comes first so that Panel() is not asked for a panel that isn't there.
    EXPECT_FALSE(w.ui->IsExist<SetPanel>() && Panel()->isActiving);
    CardAnimCtrl::GetInstance()->isJumping = false;

    struct Case {
        bool level, field;
        const char* label;
    } cases[] = {{true, false, "<退出关卡>"}, {false, true, "<回到农场>"}, {false, false, "<退出应用>"}};
    // Both flags are written in each round, since a level flag left from the first would spoil the
    // field case in the second. Closing at the end makes the next Open pick the label from the new
    // state.
    for (const auto& c : cases) {
        MyGameManager::GetInstance()->isOnPlayPanel = c.level;
        MyGameManager::GetInstance()->isFertileFieldMode = c.field;
        auto panel = Open();
        EXPECT_TRUE(panel->isActiving);
        EXPECT_TRUE(SetPanel::isOnSettingPanel);
        EXPECT_TRUE(Dimmed());
        EXPECT_EQ(panel->endGameButtonText->text, c.label);
        panel->CloseBtnClick();
        w.world.RunFor(1);
        EXPECT_FALSE(Shown(panel->GetGameObject()));
        EXPECT_FALSE(SetPanel::isOnSettingPanel);
        EXPECT_FALSE(Dimmed());
    }
}

TEST_F(Settings, TheMusicSwitchMutesTheSourceAtOnceSavesAndANewPanelShowsTheSavedValues) {
    auto panel = Open();
    auto* audio = AudioManager::GetInstance();
    ASSERT_TRUE(panel->toggleMusic->IsOn());
    panel->toggleMusic->SetIsOn(false);
    EXPECT_TRUE(audio->audioSourceBg->mute);
    EXPECT_FALSE(audio->audioSource->mute);
    // The keys run in opposite senses: switching music or sound off saves true under a mute key,
    // while switching notifications off saves false.
    EXPECT_TRUE(DataFile::Load<bool>("isBgMusicMute"));
    // Its check mark follows the switch.
    EXPECT_FALSE(panel->toggleMusic->GetComponent<SetItem>()->ctrl->ActiveSelf());
    panel->toggleSound->SetIsOn(false);
    EXPECT_TRUE(audio->audioSource->mute);
    EXPECT_TRUE(DataFile::Load<bool>("isSoundMute"));
    panel->notificationToggle->SetIsOn(false);
    EXPECT_FALSE(DataFile::Load<bool>("isNotification"));
}

TEST_F(Settings, ANewPanelTakesTheSavedValuesAndAppliesThem) {
    Date* date = Date::GetInstance();
    // Mute true means the switch is off, mute false means on. With one off by mute, one on and one
    // off by a plain false, a panel that ignores the data or reads a sense backwards fails at
    // least one check.
    date->IsBgMusicMute(true);
    date->IsSoundMute(false);
    date->IsNotification(false);
    auto panel = Open();
    EXPECT_FALSE(panel->toggleMusic->IsOn());
    EXPECT_TRUE(panel->toggleSound->IsOn());
    EXPECT_FALSE(panel->notificationToggle->IsOn());
    EXPECT_TRUE(AudioManager::GetInstance()->audioSourceBg->mute);
    EXPECT_FALSE(panel->toggleMusic->GetComponent<SetItem>()->ctrl->ActiveSelf());
    EXPECT_TRUE(panel->toggleSound->GetComponent<SetItem>()->ctrl->ActiveSelf());
    EXPECT_FALSE(panel->notificationToggle->GetComponent<SetItem>()->ctrl->ActiveSelf());
}

TEST_F(Settings, ALanguageChoiceReRendersTheTextsAndClosesTheList) {
    // The build's dictionaries: English ships.
    eng::Settings::Set("paths.resources", std::string(QB_BUILD_DIR) + "/content/resources");
    auto panel = Open();
    panel->ShowLanguagePanel(true);
    EXPECT_FALSE(panel->setObjs->ActiveSelf());
    EXPECT_TRUE(panel->languageObjs->ActiveSelf());
    EXPECT_TRUE(panel->closeLanguageBtn->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->text_title->text, "<语言>");
    EXPECT_EQ(panel->text_titleBG->text, "<语言>");
    EXPECT_EQ(panel->currentLanguageImage->GetTransform()->Parent(), panel->languagesBtn[0]->GetTransform());
    // One button per language of the table; only those whose texts ship are shown.
    EXPECT_TRUE(panel->languagesBtn[0]->GetGameObject()->ActiveSelf());
    // Compares with HasDictionary instead of a fixed list, so a language added to the shipped
    // texts needs no change here.
    for (int i = 0; i < LocalizationManager::LanguageCount; ++i)
        EXPECT_EQ(panel->languagesBtn[static_cast<size_t>(i)]->GetGameObject()->ActiveSelf(),
                  LocalizationManager::HasDictionary(LocalizationManager::Languages[i]))
            << i;

    // Choosing English over the texts shown so far: every text takes the English one.
    panel->languagesBtn[0]->onClick.Invoke();
    EXPECT_EQ(TaskDate::GetInstance()->CurrentLanguageIndex(), 0);
    EXPECT_TRUE(panel->setObjs->ActiveSelf());
    EXPECT_FALSE(panel->languageObjs->ActiveSelf());
    EXPECT_FALSE(panel->closeLanguageBtn->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->text_title->text, "Settings");
    EXPECT_EQ(panel->endGameButtonText->text, "Quit Game");
    // Searching backwards from position 0 returns 0 only if the text starts with the prefix. The
    // guest id after it isn't fixed in this test, so the whole line can't be compared.
    EXPECT_EQ(panel->playerInfoText->text.rfind("User:  guest_", 0), 0u) << panel->playerInfoText->text;
    EXPECT_EQ(panel->btn_rule->GetGameObject()->GetComponentInChildren<eng::Text>()->text, "RULES");
}

TEST_F(Settings, TheButtonsReachTheirPanelsAndTheOutsideWorld) {
    eng::Settings::Set("support.privacyPage", "https://help.example.org/privacy");
    auto panel = Open();
    panel->btn_privacy->onClick.Invoke();
    const auto intents = w.world.Android().Intents();
    ASSERT_EQ(intents.size(), 1u);
    EXPECT_EQ(intents[0].action, "android.intent.action.VIEW");
    EXPECT_EQ(intents[0].uri, "https://help.example.org/privacy");
    // The feedback button writes the support mail.
    panel->btn_feedBack->onClick.Invoke();
    ASSERT_EQ(w.world.Android().Intents().size(), 2u);
    EXPECT_EQ(w.world.Android().Intents()[1].uri.rfind("mailto:", 0), 0u);

    // A guest's login entry closes the settings and opens the save invitation.
    panel->FaceBookSetItems[0]->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_FALSE(panel->isActiving);
    EXPECT_EQ(FaceBookPanel::whereFBClick, WhereFB::setting);
    EXPECT_EQ(w.ui->faceBookPanel()->faceBookPanelState, FaceBookPanelState::SaveData);

    // The sync entry starts the cloud download.
    Open();
    const int downloads = Date::GetInstance()->downloadStarts;
    panel->FaceBookSetItems[2]->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_FALSE(panel->isActiving);
    EXPECT_EQ(Date::GetInstance()->downloadStarts, downloads + 1);
    EXPECT_EQ(FaceBookPanel::whereFBAim, WhereFB::synchronize);

    // The gift-code button closes the settings; the gift-code panel opens 0.1 s later.
    Open();
    panel->btn_giftCode->onClick.Invoke();
    EXPECT_FALSE(panel->isActiving);
    // The state is set at the click, but the panel follows later: inactive right away, active
    // after 0.15 s, which is past the 0.1 s delay.
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::GiftCode);
    auto gift = w.ui->giftCodePanel();
    EXPECT_FALSE(gift->isActiving);
    w.world.RunFor(0.15);
    EXPECT_TRUE(gift->isActiving);
}

TEST_F(Settings, TheRulesTakeOverWithTheDimLayerOnAndHandBack) {
    auto settings = Open();
    settings->btn_rule->onClick.Invoke();
    auto rules = w.ui->GetPanel<RulePanel>();
    // Through the settings' hide the dim layer stays; the rules show when it ends.
    for (int frame = 0; frame < 60; ++frame) {
        // The dim layer is checked after each step rather than once at the end, because a layer
        // that went off with the settings and came back with the rules would be missed otherwise.
        w.world.Step();
        EXPECT_TRUE(Dimmed()) << frame;
    }
    EXPECT_FALSE(settings->isActiving);
    EXPECT_TRUE(Shown(rules->GetGameObject()));
    EXPECT_TRUE(SetPanel::isOnSettingPanel);
    EXPECT_TRUE(rules->sr->vertical);

    // Scrolled down, closed, reopened: the rules start at the top again.
    rules->content->SetAnchoredPosition({0, 900});
    rules->CloseBtnClick();
    // Scrolling is cut off as soon as closing starts, and the settings are active again in the
    // same call, before the second that lets the rules hide has run.
    EXPECT_FALSE(rules->sr->vertical);
    EXPECT_TRUE(settings->isActiving);
    w.world.RunFor(1);
    EXPECT_FALSE(Shown(rules->GetGameObject()));
    EXPECT_TRUE(Dimmed());
    settings->RuleBtnClick();
    w.world.RunFor(1);
    EXPECT_TRUE(Shown(rules->GetGameObject()));
    EXPECT_EQ(rules->content->AnchoredPosition().y, 0);
}

TEST(RuleLayout, BlocksHangUnderEachOtherWithGapsOf200) {
    float total = 0;
    // Each y is a block's centre, measured down from the top. The first is half its height, -50;
    // the next goes down by half of both neighbours and the gap, -50 - 50 - 150 - 200 = -450; the
    // third lands on -450 - 150 - 25 - 200 = -825. The total also has a gap after the last block:
    // 100 + 300 + 50 + 3 * 200 = 1050.
    const auto ys = RulePanel::Layout({100, 300, 50}, total);
    EXPECT_FLOAT_EQ(total, 1050);
    ASSERT_EQ(ys.size(), 3u);
    EXPECT_FLOAT_EQ(ys[0], -50);
    EXPECT_FLOAT_EQ(ys[1], -50 - 50 - 150 - 200);
    EXPECT_FLOAT_EQ(ys[2], -450 - 150 - 25 - 200);
}

TEST_F(Settings, TheRulesLayOutTheNewHeightsAfterALanguageChange) {
    auto rules = w.ui->GetPanel<RulePanel>();
    rules->RULEPANEL_PANEL_ACTIVE(true);
    const float before = rules->totalLength;
    const float firstHeight = rules->contentsText[0]->GetRect().height;
    EXPECT_GT(firstHeight, 0);
    rules->RULEPANEL_PANEL_ACTIVE(false);
    // A language whose first rule is three times as long.
    auto& dic = LocalizationManager::GetInstance()->dic;
    const std::string key = rules->contentsText[0]->GetComponent<LocalizationText>()->key;
    // Only the first rule's text changes, so a change of the total comes from one block.
    // ChangeLanguageClick makes the texts take the new value, and the panel has to lay out again
    // instead of keeping the old heights.
    dic.Set(key, key + " " + key + " " + key);
    LocalizationManager::GetInstance()->ChangeLanguageClick();
    rules->RULEPANEL_PANEL_ACTIVE(true);
    const float grown = rules->contentsText[0]->GetRect().height;
    EXPECT_GT(grown, firstHeight);
    EXPECT_FLOAT_EQ(rules->totalLength, before + grown - firstHeight);
    EXPECT_FLOAT_EQ(rules->content->SizeDelta().y, rules->totalLength);
    EXPECT_FLOAT_EQ(rules->contentsText[1]->LocalPosition().y,
                    -grown / 2 - grown / 2 - rules->contentsText[1]->GetRect().height / 2 - 200);
}

TEST_F(Settings, TheScrollBarStaysWhileScrollingAndFadesOverASecondTwoSecondsAfter) {
    auto rules = w.ui->GetPanel<RulePanel>();
    rules->RULEPANEL_PANEL_ACTIVE(true);
    w.world.RunFor(1);
    auto images = rules->sb->GetComponentsInChildren<eng::Image>(true);
    ASSERT_FALSE(images.empty());
    auto alpha = [&] { return images.back()->color.a; };
    // Each scroll has to restart the two-second wait. Four seconds is longer than the wait and the
    // fade together, so a timer counting from the first scroll would have emptied the bar before
    // the loop ends.
    for (int i = 0; i < 8; ++i) {  // a scroll every 0.5 s for 4 s
        rules->SBValueChange();
        w.world.RunFor(0.5);
        EXPECT_FLOAT_EQ(alpha(), 1) << i;
    }
    // The loop's last round already ran 0.5 s after its scroll, so 1.45 more makes 1.95, just
    // short of the fade.
    w.world.RunFor(1.45);  // 1.95 s after the last scroll
    EXPECT_FLOAT_EQ(alpha(), 1);
    // 1.95 + 0.55 = 2.5 s, the middle of a fade from 2 to 3 s. The band of 0.2 to 0.8 leaves room
    // for frame steps; the last wait reaches 3.1 s, past the end.
    w.world.RunFor(0.55);  // half-way through the fade
    EXPECT_GT(alpha(), 0.2f);
    EXPECT_LT(alpha(), 0.8f);
    w.world.RunFor(0.6);
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(Settings, TheStatisticsShowBothGroupsAndTheSettingsReturnWhenTheyHaveHidden) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->FarmTotalCount(3);
    player->FarmWinCount(2);
    player->FFTotalCount(0);
    player->FFWinCount(0);
    player->BestComboCount(5);
    // The running combo of 9 is above the saved best of 5, and the panel shows the 9.
    player->TempComboCount(9);
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    marks.Clear();
    // The marks 3 + 3 + 1 give the 7 total stars, and the three levels with a star give 3
    // completed. The shares are taken of those three: two with three stars are 66.67%, one with
    // one star 33.33%. The marks 0 and -1 add nothing.
    for (int v : {3, 3, 1, 0, -1}) marks.Add(v);
    auto& ff = LevelDate::GetInstance()->FF_LevelData;
    ff.Clear();
    for (int v : {0, 0, -1}) ff.Add(v);

    auto settings = Open();
    settings->ShowStatisticsPanel();
    auto stats = w.ui->GetPanel<StatisticsPanel>();
    w.world.RunFor(1);
    EXPECT_FALSE(settings->isActiving);
    EXPECT_TRUE(Shown(stats->GetGameObject()));
    EXPECT_TRUE(Dimmed());
    // 2 of 3 wins is 66.67 percent, cut to 66 in the text, while the circle keeps the exact
    // fraction.
    EXPECT_EQ(stats->farmWinRate->text, "66%");
    EXPECT_NEAR(stats->farmWinRateCircle->FillAmount(), 2.f / 3, 1e-6);
    EXPECT_EQ(stats->farmTotal->text, "3");
    EXPECT_EQ(stats->farmCompleted->text, "3");
    EXPECT_EQ(stats->farmThreeStar->text, "66.67%");
    EXPECT_EQ(stats->farmOneStar->text, "33.33%");
    EXPECT_EQ(stats->farmTwoStar->text, "0%");
    EXPECT_EQ(stats->ffWinRate->text, "0%");
    EXPECT_EQ(stats->ffTotal->text, "0");
    EXPECT_EQ(stats->ffWinRateCircle->FillAmount(), 0);
    EXPECT_EQ(stats->totalStar->text, "7");
    EXPECT_EQ(stats->highCombo->text, "9");

    stats->closeBtn->onClick.Invoke();
    EXPECT_FALSE(stats->isActivating);
    EXPECT_FALSE(settings->isActiving);  // until the hide animation ends
    w.world.RunFor(1);
    EXPECT_TRUE(settings->isActiving);
    EXPECT_TRUE(Dimmed());
}

TEST(StatisticsTexts, RatesAndSharesWithTheirEmptyCases) {
    // Win rates are cut to whole percents, star shares keep two decimals. Zero is written as a
    // plain "0%" in both, so a full share is "100.00%" but an empty one has no decimals.
    EXPECT_EQ(StatisticsPanel::WinRateText(2, 3), "66%");
    EXPECT_EQ(StatisticsPanel::WinRateText(0, 3), "0%");
    // Counters restored apart: wins without a total show nothing won, not a division by zero.
    EXPECT_EQ(StatisticsPanel::WinRateText(1, 0), "0%");
    EXPECT_EQ(StatisticsPanel::WinRateFill(1, 0), 0);
    EXPECT_EQ(StatisticsPanel::StarShareText(2, 3), "66.67%");
    EXPECT_EQ(StatisticsPanel::StarShareText(0, 0), "0%");
    EXPECT_EQ(StatisticsPanel::StarShareText(3, 3), "100.00%");
}

}  // namespace

namespace {

TEST_F(Settings, TheTemplatesCarryTheirFieldsAndEveryLabelHasAnEnglishText) {
    eng::Settings::Set("paths.resources", std::string(QB_BUILD_DIR) + "/content/resources");
    // Loads the shipped English texts in place of the fixture's bracketed ones, which would
    // otherwise satisfy the label checks at the end.
    LocalizationManager::GetInstance()->ChangeLanguage(0);
    auto settings = w.ui->setPanel();
    auto rules = w.ui->GetPanel<RulePanel>();
    auto stats = w.ui->GetPanel<StatisticsPanel>();
    ASSERT_TRUE(settings && rules && stats);
    for (const auto& t : {settings->toggleMusic, settings->toggleSound, settings->notificationToggle})
        ASSERT_TRUE(t && t->GetComponent<SetItem>());
    EXPECT_EQ(settings->toggleMusic->GetComponent<SetItem>()->itemIndex, 0);
    EXPECT_EQ(settings->notificationToggle->GetComponent<SetItem>()->itemIndex, 2);
    for (const auto& b : settings->languagesBtn) EXPECT_TRUE(b);
    EXPECT_TRUE(settings->playerInfoText && settings->endGameButtonText && settings->sr && settings->setItemsRT);
    EXPECT_GE(rules->contentsText.size(), 3u);
    EXPECT_TRUE(rules->sb && rules->content && rules->sr);
    EXPECT_TRUE(stats->farmWinRateCircle && stats->ffWinRateCircle && stats->curWinStreak && stats->closeBtn);

    auto* localization = LocalizationManager::GetInstance();
    // A value that starts with '*' counts as a missing text here. Passing true includes inactive
    // children, so labels in closed panels and hidden groups are looked up as well.
    for (const auto& root : {settings->GetGameObject(), rules->GetGameObject(), stats->GetGameObject()})
        for (const auto& label : root->GetComponentsInChildren<LocalizationText>(true))
            EXPECT_NE(localization->GetValue(label->key).rfind('*', 0), 0u) << root->Name() << ": " << label->key;
    for (const char* key : {"退出关卡", "回到农场", "退出应用", "语言", "设置", "User", "Version"})
        EXPECT_NE(localization->GetValue(key).rfind('*', 0), 0u) << key;
}

}  // namespace

// The rating prompt through its controls, the store page and the feedback mail.
#include <gtest/gtest.h>

#include <string>

#include "engine/android/Recorder.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Settings.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/services/CommentPanel.h"
#include "game/ui/WinPanel.h"
#include "tests/game/ui/UiWorld.h"

using namespace game;

namespace {

// Percent-decoding, to read back what the mail link carries.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

struct Rating : ::testing::Test {
    uitest::UiWorld w;
    void SetUp() override {
        CommentPanel::showTimes = 0;
        auto& dic = LocalizationManager::GetInstance()->dic;
        dic.Set("反馈标题", "Feedback & ideas");
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < 200; ++i) marks.Add(i < 30 ? 3 : 0);
        marks[28] = 0;
    }
    eng::Ref<CommentPanel> Show() {
        auto panel = w.ui->GetPanel<CommentPanel>();
        panel->ShowCommentPanel();
        w.world.RunFor(2.5);  // the show and the first shake
        return panel;
    }
    std::vector<eng::android::IntentRecord> Intents() { return w.world.Android().Intents(); }
};

TEST_F(Rating, ThePromptFollowsFirstWinsOfItsLevelsUntilTheStoreOrTwoClosings) {
    EXPECT_TRUE(CommentPanel::isShowCommentPanel(28));
    EXPECT_FALSE(CommentPanel::isShowCommentPanel(29));
    LevelDate::GetInstance()->levelStarMark[28] = 1;  // the next level already has stars
    EXPECT_FALSE(CommentPanel::isShowCommentPanel(28));
    LevelDate::GetInstance()->levelStarMark[28] = 0;
    CommentPanel::showTimes = 2;
    EXPECT_FALSE(CommentPanel::isShowCommentPanel(28));
    CommentPanel::showTimes = 1;
    EXPECT_TRUE(CommentPanel::isShowCommentPanel(28));
    TaskDate::GetInstance()->IsHaveGoogle(true);
    EXPECT_FALSE(CommentPanel::isShowCommentPanel(28));
}

TEST_F(Rating, ShowingCancelsTheNextLevelAndTheButtonWithoutAStarOnlyShakes) {
    WinPanel* win = WinPanel::GetInstance();
    win->Invoke("LoadNextLevel", 3);
    auto panel = w.ui->GetPanel<CommentPanel>();
    panel->ShowCommentPanel();
    EXPECT_FALSE(win->IsInvoking("LoadNextLevel"));
    EXPECT_TRUE(panel->isActiving);
    EXPECT_EQ(panel->index_btn, 0);
    EXPECT_EQ(panel->starCount, 0);

    // The button with no star: one shake, 0.12 s apart, each star to 1.3 - 0.05 i and back.
    w.world.RunFor(2.5);
    ASSERT_FALSE(panel->isShaking);
    panel->BtnClick();
    EXPECT_TRUE(panel->isShaking);
    panel->BlackBtnClick();  // refused while the first runs
    w.world.RunFor(0.2);
    EXPECT_NEAR(panel->starsBg[0]->GetTransform()->LocalScale().x, 1.3f, 0.03);
    EXPECT_NEAR(panel->starsBg[4]->GetTransform()->LocalScale().x, 1.f, 1e-4);
    w.world.RunFor(0.48);
    EXPECT_NEAR(panel->starsBg[4]->GetTransform()->LocalScale().x, 1.1f, 0.03);
    w.world.RunFor(0.3);
    EXPECT_NEAR(panel->starsBg[4]->GetTransform()->LocalScale().x, 1.f, 1e-4);
    EXPECT_FALSE(panel->isShaking);
    EXPECT_EQ(panel->index_btn, 0);
    EXPECT_TRUE(Intents().empty());
}

TEST_F(Rating, FiveStarsConfirmedOpenTheStorePageOnceAndAreRemembered) {
    auto panel = Show();
    panel->starsBg[4]->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_EQ(panel->starCount, 5);
    EXPECT_TRUE(panel->stars[4]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->index_btn, 1);
    panel->BtnClick();
    w.world.RunFor(0.5);
    EXPECT_EQ(panel->index_btn, 2);
    EXPECT_EQ(panel->text_title->key, "thank you!");
    EXPECT_EQ(panel->contentText->key, "邀评窗口文本3");
    EXPECT_FALSE(panel->starsObj->ActiveSelf());
    panel->BtnClick();
    const auto intents = Intents();
    ASSERT_EQ(intents.size(), 1u);
    EXPECT_EQ(intents[0].action, "android.intent.action.VIEW");
    EXPECT_EQ(intents[0].uri, "market://details?id=org.quillbrook.cards");
    EXPECT_TRUE(DataFile::Load<bool>("isHaveGoogle"));
    EXPECT_FALSE(panel->isActiving);
    EXPECT_EQ(CommentPanel::showTimes, 1);
    EXPECT_FALSE(CommentPanel::isShowCommentPanel(28));
}

TEST_F(Rating, FourStarsConfirmedOpenTheFeedbackMailWithTheDeviceFacts) {
    eng::Settings::Set("mail.support", "help@example.org");
    auto panel = Show();
    panel->SetStarCount(4);
    panel->BtnClick();
    w.world.RunFor(0.5);
    EXPECT_EQ(panel->text_title->key, "feedback");
    EXPECT_EQ(panel->contentText->key, "邀评窗口文本2");
    panel->BtnClick();
    const auto intents = Intents();
    ASSERT_EQ(intents.size(), 1u);
    const std::string uri = intents[0].uri;
    const std::string head = "mailto:help@example.org?subject=";
    ASSERT_EQ(uri.rfind(head, 0), 0u) << uri;
    const size_t body = uri.find("&body=");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(Unescape(uri.substr(head.size(), body - head.size())), "Feedback & ideas");
    EXPECT_EQ(Unescape(uri.substr(body + 6)),
              "Device Name:" + eng::SystemInfo::DeviceModel() + "\nResolution:" + std::to_string(eng::Screen::Width()) +
                  "x" + std::to_string(eng::Screen::Height()) + "\nOperating System:" +
                  eng::SystemInfo::OperatingSystem() + "\nAppVersion:" + eng::Application::Version() + "\n\n");
    EXPECT_FALSE(TaskDate::GetInstance()->IsHaveGoogle());
    EXPECT_TRUE(CommentPanel::isShowCommentPanel(28));  // closed once: it may come again
}

TEST(RatingLinks, EscapingAndOnlyWellFormedPackageNames) {
    const std::pair<const char*, const char*> escapes[] = {
        {" ", "%20"}, {"+", "%2B"}, {"é", "%C3%A9"}, {"中", "%E4%B8%AD"}, {"\n", "%0A"}, {"&", "%26"},
    };
    for (const auto& [text, escaped] : escapes) EXPECT_EQ(CommentPanel::MyEscapeURL(text), escaped) << text;

    uitest::UiWorld w;
    for (const char* bad : {"com.x;y", "a&b=c", "nodots", "com..x", "1com.x"}) {
        CommentPanel::openAPPinMarket(bad);
        EXPECT_TRUE(w.HasLog(std::string("\"") + bad + "\" is not a package name")) << bad;
    }
    EXPECT_TRUE(w.world.Android().Intents().empty());
    // The prompt's own caller: an identifier that is no package name opens nothing either.
    eng::Settings::Set("app.identifier", "a&b=c");
    auto panel = w.ui->GetPanel<CommentPanel>();
    panel->SetStarCount(5);
    panel->SureBtnClick();
    EXPECT_TRUE(w.world.Android().Intents().empty());
    CommentPanel::openAPPinMarket("org.quillbrook.cards");
    ASSERT_EQ(w.world.Android().Intents().size(), 1u);
    EXPECT_EQ(w.world.Android().Intents()[0].uri, "market://details?id=org.quillbrook.cards");
}

}  // namespace

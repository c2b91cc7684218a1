/*
 * Shows a rating prompt whose single button goes through three phases held in index_btn: no star
 * chosen, submit, confirm. Choosing stars arms the button, submitting swaps the texts, and
 * confirming opens the store page or a feedback mail and closes the panel. Opening cancels the
 * pending start of the next level, and closing hands over to EventQueue. The static showTimes
 * counts closings across panels and limits how often the prompt is offered.
 */
#include "game/services/CommentPanel.h"

#include <regex>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/Url.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/GiftCodeButtons.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

std::string Localized(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }

void Place(const eng::Ref<LocalizationText>& text, eng::Vector2 at) {
    if (!text) return;
    if (auto* rect = dynamic_cast<eng::RectTransform*>(text->GetTransform())) rect->SetAnchoredPosition(at);
}

}  // namespace

// Three things rule the prompt out: a level not in the list, a player already sent to the store,
// and two closings in this run.
bool CommentPanel::isShowCommentPanel(int levelID) {
    static constexpr int kLevels[] = {12, 28, 48, 68, 88, 108, 128, 148, 168, 188};
    bool listed = false;
    for (int l : kLevels) listed = listed || l == levelID;
    if (!listed || TaskDate::GetInstance()->IsHaveGoogle() || showTimes > 1) return false;
    // The level after it must have no stars yet (a missing entry has none).
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // levelStarMark counts from 0, so index 12 is level 13. For level 12 the prompt shows if there
    // are 12 entries or fewer, or if entry 12 holds no stars.
    return levelID >= marks.Count() || marks[levelID] <= 0;
}

void CommentPanel::Title(const std::string& key) {
    if (text_title) text_title->Key(key);
    // Copied after Key has run, so the background text repeats the new title and not the previous
    // one.
    if (text_titleBG && text_title && text_title->text) text_titleBG->text = text_title->text->text;
}

void CommentPanel::COMMENT_PANEL_ACTIVE(bool b) {
    setPanelActive(commentPanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    isActiving = b;
    if (!b) {
        ++showTimes;
        EventQueue::Dequeue();
        return;
    }
    // The prompt stands in for the next level's opening.
    WinPanel::GetInstance()->CancelInvoke("LoadNextLevel");
    LevelManager* levels = LevelManager::getinstance();
    // The finished level's button may have a pending "LoadLevel" of its own, so it is cancelled as
    // well.
    if (Level* button = levels->GetLevelByIDInCurrentLevels(levels->CurrentLevelIndex() - 1, true))
        button->CancelInvoke("LoadLevel");
    StarBgShake(1);
    // A count of 0 hides the stars but returns before touching the button, which is why its
    // sprite, text and index_btn are reset below. Otherwise a reopened panel could still stand at
    // confirm.
    SetStarCount(0);
    if (starsObj) starsObj->SetActive(true);
    Place(contentText, {0, 128});
    Title("enjoy the game?");
    if (contentText) contentText->Key("邀评窗口文本1");
    if (img_btn) img_btn->sprite = GiftCodeButtons::Sprite(GiftCodeButtons::Grey);
    if (text_btn) text_btn->text = Localized("SUBMIT");
    index_btn = 0;
}

// A count of 3 shows stars 0 to 2 and hides 3 and 4. Any count above 0 also arms the button for
// submitting.
void CommentPanel::SetStarCount(int count) {
    starCount = count;
    for (int i = 0; i < 5; ++i)
        if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->GetGameObject()->SetActive(i < count);
    if (count <= 0) return;
    if (img_btn) img_btn->sprite = GiftCodeButtons::Sprite(GiftCodeButtons::Green);
    if (text_btn) text_btn->text = Localized("SUBMIT");
    index_btn = 1;
}

void CommentPanel::StarBgShake(float startTime) {
    if (isShaking) return;
    isShaking = true;
    auto seq = eng::Tweens::NewSequence();
    seq.SetTarget(this);
    for (int i = 0; i < 5; ++i) {
        const auto& bg = starsBg[static_cast<size_t>(i)];
        if (!bg) continue;
        // Each star starts 0.12 later and swells 0.05 less than the one before. From startTime 0,
        // the last starts at 0.48 and grows to 1.1; the second yoyo loop brings it back.
        seq.Insert(startTime + 0.12f * static_cast<float>(i),
                   eng::Tweens::Scale(bg->GetTransform(), 1.3f - 0.05f * static_cast<float>(i), 0.2f)
                       .SetEase(eng::Ease::Linear)
                       .SetLoops(2, eng::LoopType::Yoyo));
    }
    eng::Ref<CommentPanel> self(this);
    seq.OnComplete([self] {
        if (self) self->isShaking = false;
    });
}

void CommentPanel::BtnClick() {
    switch (index_btn) {
        case 0: StarBgShake(0); break;
        case 1: SubmitBtnClick(); break;
        case 2: SureBtnClick(); break;
        default: break;
    }
}

void CommentPanel::SubmitBtnClick() {
    if (!img_btn) return;
    eng::Ref<CommentPanel> self(this);
    // The panel changes only when the button's bounce completes, so index_btn stays at 1 until
    // then and starCount is read at that moment.
    eng::Tweens::Scale(img_btn->GetTransform(), 1.1f, 0.15f).SetLoops(2, eng::LoopType::Yoyo).OnComplete([self] {
        if (!self) return;
        CommentPanel& p = *self;
        if (p.starsObj) p.starsObj->SetActive(false);
        const bool five = p.starCount >= 5;
        p.Title(five ? "thank you!" : "feedback");
        if (p.contentText) p.contentText->Key(five ? "邀评窗口文本3" : "邀评窗口文本2");
        if (p.img_btn) p.img_btn->sprite = GiftCodeButtons::Sprite(GiftCodeButtons::Green);
        if (p.text_btn) p.text_btn->text = Localized("SURE");
        p.index_btn = 2;
        Place(p.contentText, {0, 0});
    });
}

void CommentPanel::SureBtnClick() {
    if (starCount >= 5) {
        openAPPinMarket(eng::Application::Identifier());
        // Keeps isShowCommentPanel from offering the prompt again. The mail branch leaves this
        // unset, so a later listed level may ask once more.
        TaskDate::GetInstance()->IsHaveGoogle(true);
    } else {
        openMail();
    }
    COMMENT_PANEL_ACTIVE(false);
}

// The whole string must match and needs at least one dot: "com.game" passes, while "game",
// "com.1a" and "com.game&x=1" fail. No character with a meaning in a URL query gets through.
bool CommentPanel::IsPackageName(const std::string& appid) {
    static const std::regex pattern(R"([A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+)");
    return std::regex_match(appid, pattern);
}

void CommentPanel::openAPPinMarket(const std::string& appid) {
    if (!IsPackageName(appid)) {
        eng::Log::Warning("Store page not opened: \"" + appid + "\" is not a package name");
        return;
    }
    eng::Application::OpenURL("market://details?id=" + appid);
}

std::string CommentPanel::MyEscapeURL(const std::string& text) {
    std::string escaped = eng::Url::Escape(text);
    std::string out;
    for (char c : escaped) {
        // In a mailto link a plus sign stands for itself, so "a+b" made from "a b" would show the
        // plus; it becomes "a%20b".
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

void CommentPanel::openMail() {
    const std::string body = "Device Name:" + eng::SystemInfo::DeviceModel() + "\nResolution:" +
                             std::to_string(eng::Screen::Width()) + "x" + std::to_string(eng::Screen::Height()) +
                             "\nOperating System:" + eng::SystemInfo::OperatingSystem() +
                             "\nAppVersion:" + eng::Application::Version() + "\n\n";
    // Subject and body are escaped separately, so line breaks and ampersands in them cannot split
    // the link's own fields.
    eng::Application::OpenURL("mailto:" + eng::Settings::Get<std::string>("mail.support", kSupportMail) +
                              "?subject=" + MyEscapeURL(Localized("反馈标题")) + "&body=" + MyEscapeURL(body));
}

// Ends the star sequence, which has this panel as its target. The button's bounce has no such
// target and relies on the check of self.
void CommentPanel::OnDestroy() { eng::Tweens::KillTarget(this); }

}  // namespace game

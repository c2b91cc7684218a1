#pragma once
// The rating prompt shown after early first wins: five stars send the player
// to the store page, fewer to a feedback e-mail. The store page and the
// feedback mail are also used by the settings and the update prompt.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/MyUIBase.h"

namespace game {

class CommentPanel : public MyUIBase {
public:
    CommentPanel() { panelID = -2; }

    // The support address when the setting "mail.support" is unset.
    static constexpr const char* kSupportMail = "support@quillbrook.example";

    eng::Ref<eng::PanelAnimation> commentPanel;
    bool isActiving = false;
    int starCount = 0;
    std::array<eng::Ref<eng::Image>, 5> stars, starsBg;
    bool isShaking = false;
    eng::Ref<eng::Text> text_titleBG;
    eng::Ref<LocalizationText> text_title, contentText;
    eng::Ref<eng::Image> img_btn;
    eng::Ref<eng::Text> text_btn;
    eng::Ref<eng::GameObject> starsObj;
    static inline int showTimes = 0;  // closings in this run
    int index_btn = 0;                // 0 no star chosen, 1 submit, 2 confirm

    // Whether a first win of the level queues the prompt.
    static bool isShowCommentPanel(int levelID);
    void ShowCommentPanel() { COMMENT_PANEL_ACTIVE(true); }
    void COMMENT_PANEL_ACTIVE(bool b);
    void SetStarCount(int count);
    // The stars' backgrounds swell in turn from startTime; refused while a shake runs.
    void StarBgShake(float startTime);
    void BtnClick();
    void BlackBtnClick() { StarBgShake(0); }
    void SubmitBtnClick();
    void SureBtnClick();
    void CloseBtnClick() { COMMENT_PANEL_ACTIVE(false); }

    // The store page of a package: a VIEW intent on "market://details?id=" + appid,
    // only for a well-formed package name (the name may come from a remote configuration).
    static void openAPPinMarket(const std::string& appid);
    // Whether a package name is dotted words of letters, digits and underscores.
    static bool IsPackageName(const std::string& appid);
    // The feedback e-mail to the support address, with the device facts in its body.
    static void openMail();
    // Percent-encoded UTF-8 with spaces as "%20".
    static std::string MyEscapeURL(const std::string& text);

    static void Declare(eng::Methods<CommentPanel> m) {
        m.Call("BtnClick", &CommentPanel::BtnClick);
        m.Call("BlackBtnClick", &CommentPanel::BlackBtnClick);
        m.Call("CloseBtnClick", &CommentPanel::CloseBtnClick);
    }
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(commentPanel);
        for (auto& s : stars) v(s);
        for (auto& s : starsBg) v(s);
        v(text_titleBG);
        v(text_title);
        v(contentText);
        v(img_btn);
        v(text_btn);
        v(starsObj);
    }

private:
    void Title(const std::string& key);
};

}  // namespace game

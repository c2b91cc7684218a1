/*
 * Builds the account dialog and the e-mail popup as object trees in code and registers the
 * builders under their template names. Each builder makes the root, adds the panel component,
 * creates the visible parts and stores those the panel must reach later in its fields. Button
 * clicks are bound to the panel's own methods, so the logic stays in the panels and this code
 * holds layout and wiring. The comparison, its buttons, the yes/no pair and the coin picture are
 * built hidden.
 */
#include "game/services/AccountTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/events/GiftCodeButtons.h"
#include "game/services/FaceBookPanel.h"
#include "game/services/MailPanel.h"
#include "game/ui/TemplateParts.h"

namespace game::AccountTemplates {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;
using namespace templateparts;

const Color kWhite{1, 1, 1, 1};
const Color kGold{0.98f, 0.78f, 0.2f, 1};

// A green button with a plain caption, whose click runs `click` on the panel.
template <class P, class F>
Ref<GameObject> GreenButton(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size,
                            const std::string& caption, const Ref<P>& panel, F click, Ref<eng::Text>* label = nullptr) {
    Ref<GameObject> go = ClickButton(name, parent, at, size, kGreen, panel, click);
    // With a sprite available the tint is reset to white, since the kGreen given to the button
    // would colour the picture. Without one the button stays a flat green box.
    if (auto sprite = GiftCodeButtons::Sprite(GiftCodeButtons::Green)) {
        go->GetComponent<eng::Image>()->sprite = sprite;
        go->GetComponent<eng::Image>()->color = kWhite;
    }
    auto text = PlainText("Text", go, {}, size, 44, kWhite, caption);
    // Hands the caption out to callers that change it later; the default null means it is not
    // needed.
    if (label) *label = text;
    return go;
}

// Creates the red X button without a click action. The caller must add its own to onClick, as both
// builders do.
Ref<GameObject> Close(eng::ParentArg parent, Vector2 at) {
    auto image = Box("closeBtn", parent, at, {72, 72}, kRed);
    image->raycastTarget = true;
    image->GetGameObject()->AddComponent<eng::Button>()->targetGraphic = image;
    PlainText("x", image->GetGameObject(), {}, {72, 72}, 40, kWhite, "X");
    return image->GetGameObject();
}

Ref<GameObject> BuildFaceBook(eng::BuildContext& ctx) {
    auto root = Root(ctx, "FaceBookPanel");
    auto panel = root->AddComponent<FaceBookPanel>();
    Ref<FaceBookPanel> self = panel;
    // The frame is 16 units wider and higher than bg and has the same centre, which leaves a rim
    // of 8 units on each side.
    Box("frame", root, {}, {1371, 716}, kFrame);
    auto bg = Box("bg", root, {}, {1355, 700}, kPaper)->GetGameObject();
    panel->bg = RectOf(bg);
    auto title = PlainText("title", bg, {0, 270}, {1200, 90}, 60, kInk);
    panel->title = Localized(title, "数据保存询问窗口标题");
    auto content = PlainText("content", bg, {0, -10.3f}, {1110, 260}, 42, kInk);
    panel->content = Localized(content, "数据保存询问窗口内容");
    panel->text_contentRT = RectOf(content->GetGameObject());

    // The caption goes into text_btn so the panel can replace "OK".
    panel->okBtn = GreenButton("okBtn", bg, {0, -240}, {420, 120}, "OK", self, [](FaceBookPanel& p) { p.BtnClick(); },
                               &panel->text_btn);
    // A child of okBtn, so it moves and hides with the button; its position counts from the
    // button's centre.
    panel->ad = Box("ad", panel->okBtn, {-170, 0}, {60, 44}, kGold)->GetGameObject();
    PlainText("play", panel->ad, {}, {60, 44}, 30, kInk, ">");
    panel->mailBtn = GreenButton("mailBtn", bg, {230, -240}, {420, 120}, "E-MAIL", self, [](FaceBookPanel& p) {
        // The dialog is closed before the e-mail popup opens.
        p.FACEBOOK_PANEL_ACTIVE(false);
        MailPanel::ShowPanel();
    });
    panel->closeBtn = Close(bg, {640, 320});
    // The handler holds a reference to the panel and tests it at click time, so a click with no
    // panel left does nothing.
    panel->closeBtn->GetComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->CloseBtnClick();
    });

    // Shares the row at y -240 with okBtn and mailBtn, which is why it starts hidden. The parent
    // object lets both answers be switched together.
    panel->yesNoBtnObj = Rect("yesNoBtnObj", bg, {0, -240}, {900, 120});
    GreenButton("yesBtn", panel->yesNoBtnObj, {-230, 0}, {380, 120}, "YES", self, [](FaceBookPanel& p) { p.YesBtnClick(); });
    GreenButton("noBtn", panel->yesNoBtnObj, {230, 0}, {380, 120}, "NO", self, [](FaceBookPanel& p) { p.NoBtnClick(); });

    panel->money10000 = Box("money10000", bg, {0, -90}, {120, 120}, kGold)->GetGameObject();
    PlainText("amount", panel->money10000, {0, -85}, {300, 50}, 40, kInk, "10,000");

    // The comparison: row labels, then this device's column and the server's.
    panel->dataObj = Rect("dataObj", bg, {}, {1300, 900});
    // The heads and rows below are placed relative to this object, so moving it moves the whole
    // table.
    panel->data = Rect("data", panel->dataObj, {0, -177.4765f}, {1200, 640});
    // The order is a contract with the panel: entry i here labels localDataText[i] and
    // onlineDataText[i]. Changing one order without the others would put values beside the wrong
    // label.
    const char* rows[10] = {"Levels", "Coins", "Free plays", "+5 cards", "Undo", "Wild cards", "Card sweepers",
                            "Wild falls", "Card slots", "Fields"};
    Label("localHead", panel->data, {0, 330}, {360, 60}, "This device", 40, kInk);
    Label("onlineHead", panel->data, {390, 330}, {360, 60}, "Saved online", 40, kInk);
    for (int i = 0; i < 10; ++i) {
        // Rows run down from y 270 in steps of 60 to -270; row 4, "Undo", is at 270 - 240 = 30.
        const float y = 270 - 60.f * static_cast<float>(i);
        Label("row" + std::to_string(i), panel->data, {-400, y}, {380, 56}, rows[i], 34, kInk);
        // Both value texts are created empty; the panel fills them through these arrays.
        panel->localDataText[static_cast<size_t>(i)] = PlainText("local" + std::to_string(i), panel->data, {0, y}, {360, 56}, 36, kInk);
        panel->onlineDataText[static_cast<size_t>(i)] =
            PlainText("online" + std::to_string(i), panel->data, {390, y}, {360, 56}, 36, kInk);
    }
    // A separate parent from dataObj, so the two choices can be shown or hidden apart from the
    // table.
    panel->dataBtnObj = Rect("dataBtnObj", bg, {0, 380}, {1200, 120});
    GreenButton("submitBtn", panel->dataBtnObj, {-250, 0}, {440, 110}, "KEEP THIS DEVICE", self,
                [](FaceBookPanel& p) { p.SubmitBtnClick(); });
    GreenButton("downloadBtn", panel->dataBtnObj, {250, 0}, {440, 110}, "TAKE ONLINE", self,
                [](FaceBookPanel& p) { p.DownloadDataBtnClick(); });
    // Done last, when all four objects exist. The list holds pointers to the panel's fields, so
    // each field must be assigned before this loop.
    for (auto* go : {&panel->dataObj, &panel->dataBtnObj, &panel->yesNoBtnObj, &panel->money10000}) (*go)->SetActive(false);
    return root;
}

Ref<GameObject> BuildMail(eng::BuildContext& ctx) {
    auto root = Root(ctx, "MailPanel");
    auto panel = root->AddComponent<MailPanel>();
    Ref<MailPanel> self = panel;
    // Nothing here adds a PanelAnimation, so the root must already come with one.
    panel->mailPanel = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {1000, 560});
    Label("title", card, {0, 190}, {900, 90}, "E-MAIL", 56, kInk);
    auto field = Box("mailAddressInputField", card, {0, 30}, {800, 100}, kWhite);
    // Lets the box receive touches, which the input field on the same object depends on.
    field->raycastTarget = true;
    auto input = field->GetGameObject()->AddComponent<eng::InputField>();
    // The field writes the typed address into this text, which is slightly smaller than the white
    // box to leave a margin.
    input->textComponent = PlainText("Text", field->GetGameObject(), {}, {780, 90}, 40, kInk);
    panel->mailAddressInputField = input;
    panel->okBtn = GreenButton("okBtn", card, {0, -170}, {360, 120}, "OK", self, [](MailPanel& p) { p.OkBtnClick(); });
    panel->closeBtn = Close(card, {460, 240});
    panel->closeBtn->GetComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->CloseBtnClick();
    });
    return root;
}

}  // namespace

void Register() {
    // A template already registered under the name is kept, so another one can take its place if
    // registered first. Calling Register again changes nothing.
    if (!eng::Templates::Has("UI/FaceBookPanel")) eng::Templates::Register("UI/FaceBookPanel", BuildFaceBook);
    if (!eng::Templates::Has("UI/MailPanel")) eng::Templates::Register("UI/MailPanel", BuildMail);
}

}  // namespace game::AccountTemplates

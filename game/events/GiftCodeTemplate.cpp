// The "UI/GiftCodePanel" template: the dim layer, the frame with its show
// animation, the message, six digit slots and the keypad, the countdown, the
// coin amount and image, OK with its label, and the close button.
#include <string>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/GiftCodeButtons.h"
#include "game/events/GiftCodePanel.h"

namespace game {
namespace {

const eng::Color Ink{0.36f, 0.22f, 0.12f, 1};
const eng::Color White{1, 1, 1, 1};

// Every rectangle of the panel is made here. The cast is used without a null check because the
// object is created with a RectTransform as its transform.
eng::Ref<eng::GameObject> Rect(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    auto* rt = dynamic_cast<eng::RectTransform*>(go->GetTransform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return go;
}

eng::Ref<eng::Image> Picture(const eng::Ref<eng::GameObject>& go, eng::Color color) {
    auto image = go->AddComponent<eng::Image>();
    image->color = color;
    return image;
}

// Labels stay out of raycasts, so a tap on a key's digit or on the OK text reaches the button
// underneath instead of stopping at the text.
eng::Ref<eng::Text> Label(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size,
                          float fontSize, eng::Color color, const std::string& text = "") {
    auto go = Rect(name, parent, at, size);
    auto label = go->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

eng::Ref<eng::Button> AddButton(const eng::Ref<eng::GameObject>& go) { return go->AddComponent<eng::Button>(); }

// Builds the object tree and stores each part that the panel changes later in the matching
// GiftCodePanel field. Keys and slot backgrounds get no field, as only their handlers or labels
// are needed afterwards.
eng::Ref<eng::GameObject> Build(eng::BuildContext& ctx) {
    auto root = Rect("GiftCodePanel", ctx.parent, {}, {0, 0});
    // Anchors at the parent's opposite corners with a zero size delta make the root exactly as
    // large as its parent, whatever the screen size. The dim layer does the same within the root.
    dynamic_cast<eng::RectTransform*>(root->GetTransform())->SetAnchors({0, 0}, {1, 1});
    root->AddComponent<eng::CanvasGroup>();
    auto panel = root->AddComponent<GiftCodePanel>();
    // The click handlers capture this reference by value and test it first, so a click does
    // nothing once it is empty.
    eng::Ref<GiftCodePanel> self = panel;

    // Created before the frame, so that as the earlier sibling it is drawn beneath it.
    panel->dim = Rect("dim", root, {}, {0, 0});
    dynamic_cast<eng::RectTransform*>(panel->dim->GetTransform())->SetAnchors({0, 0}, {1, 1});
    Picture(panel->dim, {0, 0, 0, 0.6f});

    auto frame = Rect("panel", root, {0, 80}, {1100, 820});
    Picture(frame, {0.99f, 0.95f, 0.85f, 1});
    panel->panel = frame;
    panel->giftCodePanel = frame->AddComponent<eng::PanelAnimation>();
    panel->giftCodePanel->showDuration = 0.2f;

    panel->text_discribe = Label("text_discribe", frame, {0, 300}, {1000, 120}, 56, Ink);

    // The digit slots over a keypad of 1-5 and 6-9, 0.
    auto keypad = Rect("giftCodeObj", frame, {0, 0}, {1000, 500});
    panel->giftCodeObj = keypad;
    // Slots are 150 apart and centred: slot 0 is at x = -375, slot 5 at 375. They are pushed from
    // left to right, so the index in codes is the digit's position in the code.
    for (int i = 0; i < GiftCodePanel::CodeLength; ++i) {
        auto slot = Rect("code" + std::to_string(i), keypad, {-375 + 150.f * static_cast<float>(i), 170}, {120, 130});
        Picture(slot, White);
        panel->codes.push_back(Label("digit", slot, {}, {120, 130}, 80, Ink));
    }
    const int order[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (int k = 0; k < 10; ++k) {
        const int digit = order[k];
        // Five keys per row. For k = 7 the digit is 8, in column 2 of the lower row: x = -360 +
        // 360 = 0, y = -110. Zero comes last, at x = 360.
        const float x = -360 + 180.f * static_cast<float>(k % 5), y = k < 5 ? 20.f : -110.f;
        auto key = Rect("key" + std::to_string(digit), keypad, {x, y}, {160, 110});
        Picture(key, {0.55f, 0.78f, 0.95f, 1});
        Label("label", key, {}, {160, 110}, 64, White, std::to_string(digit));
        // The name must match the event registered in GiftCodePanel::Declare; with no such entry
        // the tap is ignored.
        AddButton(key)->onClick.Add([self, digit] {
            if (!self) return;
            const auto* table = self->GetMethodTable();
            if (table && table->intEvents.count("EnterCode")) table->intEvents.at("EnterCode")(self.Get(), digit);
        });
    }

    // The countdown and the coin row lie within the keypad's 1000 by 500 area, so a view that
    // shows them has to hide giftCodeObj.
    panel->countdown = Label("text_15s", frame, {0, -20}, {400, 120}, 80, Ink, "15s");

    panel->coinImage = Rect("coinImage", frame, {-170, -160}, {100, 100});
    Picture(panel->coinImage, White)->sprite = GiftCodeButtons::Coin();
    panel->text_coinCount = Label("text_coinCount", frame, {60, -160}, {360, 130}, 88, Ink);
    // The label's left edge is 60 - 180 = -120, which is also the coin image's right edge (-170 +
    // 50). Left alignment therefore keeps the amount next to the coin however many digits it has.
    panel->text_coinCount->alignment = eng::TextAnchor::MiddleLeft;

    panel->okBtn = Rect("okBtn", frame, {0, -310}, {360, 120});
    Picture(panel->okBtn, White)->sprite = GiftCodeButtons::Sprite(GiftCodeButtons::Green);
    panel->text_OKbtn = Label("text_OKbtn", panel->okBtn, {}, {360, 120}, 52, White, "OK");
    AddButton(panel->okBtn)->onClick.Add([self] {
        if (self) self->CallByName("OkBtnClick");
    });

    panel->closeBtn = Rect("closeBtn", frame, {490, 350}, {90, 90});
    Picture(panel->closeBtn, {0.86f, 0.33f, 0.27f, 1});
    Label("label", panel->closeBtn, {}, {90, 90}, 56, White, "X");
    AddButton(panel->closeBtn)->onClick.Add([self] {
        if (self) self->CallByName("CloseBtnClick");
    });

    // Handed over inactive, so nothing shows until the panel is activated.
    root->SetActive(false);
    return root;
}

}  // namespace

void GiftCodePanel::RegisterTemplate() { eng::Templates::Register("UI/GiftCodePanel", Build); }

}  // namespace game

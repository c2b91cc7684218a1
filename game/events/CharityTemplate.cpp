/*
 * Builds the charity panel's object tree in code and connects it to CharityPanel. Build makes the
 * root and card, then the box, the three rewards and the collect button, and stores the pieces to
 * be animated in the panel's fields. Taps and the end of the hide are bound by method name, so
 * these strings must match the names in CharityPanel::Declare. The halves, rewards and collect
 * button start at alpha 0, because the opening animation reveals them by changing alpha.
 */
#include "game/events/CharityTemplate.h"

#include <string>

#include "game/events/CharityPanel.h"
#include "game/events/GiftCodeButtons.h"
#include "game/events/GiftSprites.h"
#include "game/play/board/Model.h"
#include "game/ui/TemplateParts.h"

namespace game::CharityTemplate {

using eng::Color;
using eng::Ref;
using templateparts::Bind;
using templateparts::Box;
using templateparts::ButtonOf;
using templateparts::KeyButton;
using templateparts::kGreen;
using templateparts::kInk;
using templateparts::Label;
using templateparts::Localized;
using templateparts::PlainText;
using templateparts::Rect;
using templateparts::Root;

namespace {

// Keeps the colour and drops only the alpha, so a later fade to 1 brings back the intended tint.
Color Clear(Color c) {
    c.a = 0;
    return c;
}

// A picture that takes no taps and starts transparent.
Ref<eng::Image> Hidden(const std::string& name, const Ref<eng::GameObject>& parent, eng::Vector2 at, eng::Vector2 size,
                       const eng::SpritePtr& sprite = {}) {
    return templateparts::Picture(name, parent, at, size, sprite, Clear(Color::White()));
}

}  // namespace

Ref<eng::GameObject> Build(eng::BuildContext& ctx) {
    // Kept ahead of the sprite lookups below, which ask the atlases for GiftSprites names.
    GiftSprites::Prepare();
    auto* ui2 = Model::GetInstance()->atlasUI2.Get();
    auto* buttons = Model::GetInstance()->atlasButton.Get();

    auto root = Root(ctx, "CharityPanel");
    auto panel = root->AddComponent<CharityPanel>();
    panel->charityPanel = root->GetComponent<eng::PanelAnimation>();
    auto card = templateparts::Card(root, {900, 700});
    Label("title", card, {0, 280}, {800, 90}, "CHARITY GIFT", 56, kInk);
    // Both lines are localized components because ClickAnim gives them new keys once the box is
    // open.
    panel->content1 = Localized(PlainText("content1", card, {0, 200}, {820, 60}, 38, kInk), "A gift just for you!");
    panel->content2 = Localized(PlainText("content2", card, {0, 145}, {820, 50}, 30, kInk), "Tap the box to open it.");

    // The box: the closed one takes the tap; its two halves wait transparent behind it.
    auto boxGroup = Rect("box", card, {0, -20}, {300, 300});
    // The halves join the group before the closed box, which places them behind it.
    panel->giftButtom = Hidden("giftButtom", boxGroup, {0, -40}, {200, 170}, ui2->GetSprite(GiftSprites::BoxName(1)));
    panel->giftTop = Hidden("giftTop", boxGroup, {0, 80}, {230, 110}, ui2->GetSprite(GiftSprites::LidName(1)));
    auto closed = Rect("gift", boxGroup, {0, 0}, {230, 230});
    // The panel's gift is this image, not the rect around it, so the squash, the shake and the tap
    // all work on the image.
    panel->gift = Box("giftImage", closed, {}, {230, 230}, Color::White());
    panel->gift->sprite = ui2->GetSprite(GiftSprites::BoxName(1));
    panel->click = ButtonOf(panel->gift);
    Bind(panel->gift->GetGameObject(), "ClickAnim");
    // As a child of the box image the lid follows its squash and shake, and ClickAnim makes it
    // transparent along with the box.
    templateparts::Picture("lid", panel->gift->GetGameObject(), {0, 90}, {250, 110}, ui2->GetSprite(GiftSprites::LidName(1)));
    auto psGo = Rect("ps", boxGroup, {0, -20}, {10, 10});
    panel->ps = psGo->AddComponent<eng::ParticleSystem>();
    // Without looping or steady emission, one Play gives a single burst of 24 particles.
    panel->ps->loop = false;
    panel->ps->duration = 0.3f;
    panel->ps->emissionRate = 0;
    panel->ps->burstCount = 24;
    panel->ps->startColor = {1.0f, 0.85f, 0.3f, 1};

    // The rewards: coins, free plays and the harvest speed-up, and their texts.
    const eng::SpritePtr icons[] = {GiftCodeButtons::Coin(), buttons->GetSprite(GiftSprites::Free),
                                    GiftSprites::SpeedUpSprite()};
    // The amounts come from the values that CollectBtnClick credits, so text and payment agree.
    // The text is fixed here: changing moneyCount after Build does not update it.
    const std::string texts[] = {Model::numberHandle(std::to_string(panel->moneyCount)),
                                 "× " + std::to_string(CharityPanel::FreePlays), "× 1"};
    for (int i = 0; i < 3; ++i) {
        // The columns sit at x -260, 0 and 260. Their order matters, since CharityPanel treats
        // index 2 as the speed-up that may be left out.
        const float x = -260.f + 260.f * static_cast<float>(i);
        const eng::Vector2 size = i == 1 ? eng::Vector2{180, 81} : eng::Vector2{130, 130};
        panel->gifts.push_back(Hidden("gift" + std::to_string(i), card, {x, -20}, size, icons[i]));
        auto text = PlainText("giftText" + std::to_string(i), card, {x, -120}, {240, 60}, 40, Clear(kInk), texts[i]);
        panel->giftsTexts.push_back(text);
    }

    // The collect button and its coin, hidden until the box is open.
    auto collect = KeyButton("collectBtn", card, {0, -270}, {360, 110}, Clear(kGreen), "COLLECT", "CollectBtnClick");
    panel->collectBtn = collect;
    panel->collectImage = Hidden("collectImage", collect->GetGameObject(), {-140, 0}, {70, 70},
                                 GiftCodeButtons::Coin());
    // Being inactive keeps the button out of use while it is transparent; ClickAnim activates it
    // at 2.1 s.
    collect->GetGameObject()->SetActive(false);
    // Connects the end of the hide to the method that destroys the object; without it the closed
    // panel would stay alive.
    Bind(root, "OutAnimComplete", "onHideFinished");
    return root;
}

}  // namespace game::CharityTemplate

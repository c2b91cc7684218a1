/*
 * Builds the gift panel's object tree in code and fills the MysteriousGiftPanel's references as it
 * goes. The card holds the three pickable boxes, an opening group and the video button; the last
 * two start inactive until the panel's flow reveals them. Taps and the end of the hide reach the
 * panel through method names given to Bind.
 */
#include "game/events/MysteriousGiftTemplate.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "game/events/GiftCodeButtons.h"
#include "game/events/GiftSprites.h"
#include "game/events/MysteriousGift.h"
#include "game/events/MysteriousGiftPanel.h"
#include "game/play/board/Model.h"
#include "game/ui/TemplateParts.h"

namespace game::MysteriousGiftTemplate {

using eng::Color;
using eng::Ref;
using templateparts::Bind;
using templateparts::Box;
using templateparts::ButtonOf;
using templateparts::CloseButton;
using templateparts::kGreen;
using templateparts::kInk;
using templateparts::Label;
using templateparts::Picture;
using templateparts::PlainText;
using templateparts::Rect;
using templateparts::Root;

Ref<eng::GameObject> Build(eng::BuildContext& ctx) {
    GiftSprites::Prepare();
    // Model and its atlasUI2 have to exist by now, since the sprite lookups below use the pointer
    // without a check.
    eng::SpriteAtlas* ui2 = Model::GetInstance()->atlasUI2.Get();

    auto root = Root(ctx, "MysteriousGiftPanel");
    auto panel = root->AddComponent<MysteriousGiftPanel>();
    panel->mysteriousGiftPanel = root->GetComponent<eng::PanelAnimation>();
    auto card = templateparts::Card(root, {1100, 720});
    Label("title", card, {0, 290}, {900, 90}, "MYSTERIOUS GIFT", 56, kInk);
    panel->content = Label("content", card, {0, 205}, {900, 60}, "Pick a gift box!", 38, kInk);
    panel->closeBtn = CloseButton(card, {510, 320}, "CloseBtnClick");

    // The three boxes to pick, each with its lid on top.
    auto boxes = Rect("gifts", card, {0, -20}, {1000, 320});
    for (int i = 0; i < 3; ++i) {
        // The x positions come out as -320, 0 and 320.
        auto box = Box("gift" + std::to_string(i), boxes, {-320.f + 320.f * static_cast<float>(i), -30}, {200, 170},
                       Color::White());
        box->sprite = ui2->GetSprite(GiftSprites::BoxName(i + 1));
        ButtonOf(box);
        // Yields ChooseGift0 to ChooseGift2, which must match the names the panel registers in
        // Declare.
        Bind(box->GetGameObject(), "ChooseGift" + std::to_string(i));
        // As a child of the box, the lid pulses and moves with it and is included when ChooseGift
        // fades the boxes not picked.
        Picture("lid", box->GetGameObject(), {0, 105}, {230, 110}, ui2->GetSprite(GiftSprites::LidName(i + 1)));
        panel->gifts[static_cast<size_t>(i)] = box;
    }

    // The opening group: the turning glow and six rays behind the box and its lid, then the rewards.
    auto open = Rect("preGift", card, {0, -20}, {700, 480});
    panel->preGift = open;
    panel->bgLight = Picture("bgLight", open, {0, 10}, {460, 460}, {}, {1.0f, 0.92f, 0.45f, 0.55f});
    for (int i = 0; i < 6; ++i) {
        auto ray = Picture("light" + std::to_string(i), open, {0, 10}, {46, 520}, {}, {1.0f, 0.97f, 0.75f, 0});
        // The rays stand at 0, 30 and so on up to 150 degrees, and start with alpha 0.
        ray->GetTransform()->SetLocalEulerAngles({0, 0, 30.f * static_cast<float>(i)});
        panel->lighting.push_back(ray);
    }
    // Box and lid 1 are only the starting art; ChooseGift replaces both sprites with those of the
    // picked box.
    panel->giftImages[0] = Picture("giftBox", open, {0, -40}, {200, 170}, ui2->GetSprite(GiftSprites::BoxName(1)));
    panel->giftImages[1] = Picture("giftLid", open, {0, 80}, {230, 110}, ui2->GetSprite(GiftSprites::LidName(1)));
    // The rewards pop up from nothing while the box opens.
    panel->moneyImage = Picture("moneyImage", open, {-150, 20}, {110, 110}, GiftCodeButtons::Coin());
    panel->propImage = Picture("propImage", open, {150, 20}, {200, 90}, {});
    for (const auto& icon : {panel->moneyImage, panel->propImage}) icon->GetTransform()->SetLocalScale({0, 0, 1});
    panel->moneyText = PlainText("moneyText", open, {-150, -90}, {280, 70}, 48, kInk);
    panel->propText = PlainText("propText", open, {150, -90}, {280, 70}, 48, kInk);
    auto refs = open->AddComponent<MysteriousGift>();
    // These are copies, so they have to follow the lines that fill the panel's fields; a ray added
    // to the panel later would not appear here.
    refs->giftImages = panel->giftImages;
    refs->lighting = panel->lighting;
    refs->BgLighting = panel->bgLight;
    auto psGo = Rect("ps", open, {0, 0}, {10, 10});
    auto ps = psGo->AddComponent<eng::ParticleSystem>();
    // No looping and no steady emission leave a single burst of 30 particles. With playOnAwake set
    // and the object inactive, it waits until GetGift activates first preGift and then ps.
    ps->loop = false;
    ps->duration = 0.3f;
    ps->emissionRate = 0;
    ps->burstCount = 30;
    ps->playOnAwake = true;
    ps->startColor = {1.0f, 0.85f, 0.3f, 1};
    panel->ps = psGo;
    psGo->SetActive(false);
    open->SetActive(false);

    // The video button, shown when the rewards have popped up.
    auto video = Box("collectBtnBGroup", card, {0, -290}, {460, 110}, kGreen);
    ButtonOf(video);
    Bind(video->GetGameObject(), "CollectBtnBGroupClick");
    panel->collectBtnBGroup = video->GetGameObject();
    panel->BGroupContent =
        Label("BGroupContent", video->GetGameObject(), {}, {440, 100}, "WATCH TO COLLECT", 40, Color::White())
            ->GetGameObject();
    // The button and its label have separate active flags, so both must be switched on for the
    // label to be seen.
    panel->collectBtnBGroup->SetActive(false);
    panel->BGroupContent->SetActive(false);
    // Ties the panel's destruction to the end of the hide animation; without it a hidden panel
    // would stay in the scene.
    Bind(root, "OutAnimComplete", "onHideFinished");
    return root;
}

}  // namespace game::MysteriousGiftTemplate

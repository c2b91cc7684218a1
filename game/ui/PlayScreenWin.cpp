// The play screen's pieces of a won level: the mini star that flies into the
// score bar, the "Tap to skip" hint over the board, and the piggy-bank
// display (the pig with its counter, the "+" group, two lights
// and the coin burst). The texts sit on a screen layer laid out on the board's
// frame.
#include "game/ui/PlayScreenWin.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/PlayScreenPaint.h"

namespace game {

using playpaint::AddFlat;
using playpaint::Picture;

namespace {

constexpr const char* kMiniStar = "结算-小星星";
constexpr const char* kPig = "存钱罐";
constexpr const char* kPigLight = "存钱罐-光";
constexpr const char* kPigPlus = "存钱罐-加号底";
// A centred text at an anchored position of the screen layer.
eng::Ref<eng::Text> Label(const char* name, eng::GameObject* parent, eng::Vector2 at, eng::Vector2 size,
                          float fontSize) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    auto* rect = dynamic_cast<eng::RectTransform*>(go->GetTransform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    auto text = go->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->horizontalOverflow = eng::Text::HorizontalWrapMode::Overflow;
    return text;
}

eng::Ref<eng::GameObject> Group(const char* name, eng::GameObject* parent) {
    return eng::GameObject::Create<eng::RectTransform>(name, parent);
}

}  // namespace

void AddWinSprites(eng::SpriteAtlas& atlas) {
    AddFlat(atlas, kMiniStar, 26, 26, {255, 220, 60, 255}, {230, 160, 20, 255}, 4);
    AddFlat(atlas, kPig, 110, 90, {245, 160, 180, 255}, {190, 90, 120, 255}, 6);
    AddFlat(atlas, kPigLight, 170, 170, {255, 240, 150, 90}, {255, 240, 150, 0}, 20);
    AddFlat(atlas, kPigPlus, 150, 50, {60, 40, 30, 170}, {250, 200, 60, 255}, 3);
}

void BuildWinHud(eng::GameObject* hud, eng::SpriteAtlas& atlas) {
    PlayPanel* panel = PlayPanel::GetInstance();
    ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();

    auto templates = eng::GameObject::Create("winTemplates", hud);
    templates->SetActive(false);
    auto star = Picture("preStar", templates.Get(), atlas, kMiniStar, {0, 0, 0}, 45);
    objs->preStar = star->GetGameObject();
    anim->preStar = star->GetGameObject();
    // The texts over the board live on a screen layer of their own, laid out
    // on the 1920 x 1080 board frame (one canvas unit to a board unit).
    auto layer = eng::GameObject::Create<eng::RectTransform>("PlayTexts");
    layer->AddComponent<eng::Canvas>()->sortingOrder = 5;
    auto scaler = layer->AddComponent<eng::CanvasScaler>();
    scaler->matchWidthOrHeight = 1;

    // "Tap to skip" over the board, placed by the sweep.
    auto skip = Group("tapToSkip", layer.Get());
    dynamic_cast<eng::RectTransform*>(skip->GetTransform())->SetSizeDelta({360, 70});
    skip->AddComponent<eng::Image>()->color = {0.08f, 0.08f, 0.12f, 0.6f};
    auto skipText = Label("label", skip.Get(), {0, 0}, {360, 70}, 36);
    auto localized = skipText->GetGameObject()->AddComponent<LocalizationText>();
    localized->text = skipText;
    localized->Key("Tap to skip");
    skip->GetTransform()->SetLocalPosition({0, 280, 0});
    skip->SetActive(false);
    anim->tapToSkip = skip;

    // The piggy-bank display below the score bar's right end.
    auto piggy = eng::GameObject::Create("piggyBank", hud);
    piggy->GetTransform()->SetLocalPosition({640, 330, 0});
    panel->piggyBank = piggy;
    panel->piggyBankLight = Picture("light", piggy.Get(), atlas, kPigLight, {0, 0, 0}, 20);
    panel->piggyBankLight->color.a = 0;
    panel->piggyBankLight2 = Picture("light2", piggy.Get(), atlas, kPigLight, {0, 0, 0}, 20);
    panel->piggyBankLight2->GetTransform()->SetLocalScale({0, 0, 0});
    panel->piggyBankPig = Picture("pig", piggy.Get(), atlas, kPig, {0, 0, 0}, 21);
    auto add = Picture("add", piggy.Get(), atlas, kPigPlus, {0, 80, 0}, 22);
    add->color.a = 0;
    panel->piggyBankAdd = add->GetGameObject();
    // The counter and the "+" text on the screen layer, over the pig.
    auto texts = Group("piggyBankTexts", layer.Get());
    panel->piggyBankTexts = texts;
    panel->piggyBankText = Label("counter", texts.Get(), {640, 330 - 75}, {220, 50}, 36);
    panel->piggyBankAddText = Label("addText", texts.Get(), {640, 330 + 80}, {150, 50}, 34);
    panel->piggyBankAddText->color = {1, 0.9f, 0.3f, 0};
    texts->SetActive(false);
    auto burst = eng::GameObject::Create("burst", piggy);
    panel->piggyBankPS = burst->AddComponent<eng::ParticleSystem>();
    panel->piggyBankPS->shape = eng::ParticleShape::Coin;
    piggy->SetActive(false);
}

}  // namespace game

/*
 * Builds the HUD's tappable labels and hint banners as world sprites and hands them to the play
 * panel. BuildHudButtons places them and sets which start hidden; a tap runs from the collider
 * through HudButton to a PlayPanel method. HudLabel keeps what a picture was painted from, so
 * RepaintHudLabels can translate and paint it again later. Painted labels are shared through one
 * atlas held by Resources, so repainting in the same language reuses them.
 */
#include "game/ui/PlayScreenButtons.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Paint.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/app/Resources.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventInterfaces.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// A tap on a HUD button calls the HUD's handler.
class HudButton : public eng::Behaviour, public eng::IPointerDownHandler {
public:
    // A null handler makes a tap do nothing.
    void (PlayPanel::*handler)() = nullptr;
    void OnPointerDown(eng::PointerEventData& /*e*/) override {
        // The panel is looked up at the moment of the tap, so the button holds no pointer to it.
        // It must exist whenever a button can be tapped.
        if (handler) (PlayPanel::GetInstance()->*handler)();
    }
};

// The label a HUD picture shows; repainted when the HUD opens, once the
// language is loaded.
class HudLabel : public eng::Behaviour {
public:
    // Holds the key and not the translated text, because the translation changes with the
    // language.
    std::string key;
    int width = 0, height = 0;
    eng::Color fill;
};

// Without a localization manager the key itself is shown, which is why most keys are readable
// English.
std::string Localized(const std::string& key) {
    if (auto* words = LocalizationManager::GetInstance()) return words->GetValue(key);
    return key;
}

// A rounded label of width x height pixels, one pixel per board unit.
eng::SpritePtr LabelSprite(const std::string& text, int width, int height, eng::Color fill, eng::Color ink) {
    // The pictures live in one atlas kept for the run, one per text and size.
    auto* atlas = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", "hudButtons"));
    // The first label made creates the atlas and hands its ownership to Resources; later calls
    // find it there under the same two names.
    if (!atlas) {
        auto made = std::make_unique<eng::SpriteAtlas>();
        made->SetName("hudButtons");
        atlas = static_cast<eng::SpriteAtlas*>(eng::Resources::Keep("atlas", "hudButtons", std::move(made)));
    }
    // For example "+5#150x110". The colours are not part of the name, so labels with equal text
    // and size must also share their colours: the second would get the first one's picture.
    const std::string name = text + "#" + std::to_string(width) + "x" + std::to_string(height);
    if (atlas->Has(name)) return atlas->GetSprite(name);
    eng::render::Paint p(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The brown plate covers the whole picture and the fill is laid over it 4 pixels further in,
    // which leaves the rim. The inner radius is 4 smaller so that the corners run parallel: at
    // height 100 they are 30 and 26. The rim takes the fill's alpha, so the hint banners are
    // see-through as a whole.
    p.FillRoundRect({0, 0, w, h}, h * 0.3f, {0.25f, 0.17f, 0.08f, fill.a});
    p.FillRoundRect({4, 4, w - 8, h - 8}, h * 0.3f - 4, fill);
    p.DrawText(text, {w / 2, h / 2}, h * 0.42f, ink, true, w - 20);
    auto tex = std::make_shared<eng::Texture2D>(width, height);
    // The pixels are moved out of the painter, so it must not be used after this.
    tex->Pixels() = std::move(p.Pixels());
    tex->Apply();
    return atlas->Add(name, eng::Sprite::Create(tex, {0, 0, w, h}, {0.5f, 0.5f}, 1));
}

eng::Ref<eng::GameObject> Button(const char* name, eng::GameObject* parent, eng::Vector3 at, const std::string& key,
                                 int width, int height, eng::Color fill, void (PlayPanel::*handler)()) {
    auto go = eng::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    auto r = go->AddComponent<eng::SpriteRenderer>();
    r->sprite = LabelSprite(Localized(key), width, height, fill, eng::Color::White());
    r->sortingOrder = 20;
    auto label = go->AddComponent<HudLabel>();
    label->key = key;
    label->width = width;
    label->height = height;
    label->fill = fill;
    // Without a handler the object gets no collider and stays a plain picture, as the two hint
    // banners do.
    if (handler) {
        go->AddComponent<eng::BoxCollider2D>()->size = {static_cast<float>(width), static_cast<float>(height)};
        go->AddComponent<HudButton>()->handler = handler;
    }
    return go;
}

}  // namespace

// The argument true includes inactive objects. It is needed because the group, the function list
// and the hints start hidden and would otherwise keep their old language.
void RepaintHudLabels(eng::GameObject* hud) {
    for (auto& label : hud->GetComponentsInChildren<HudLabel>(true))
        if (auto r = label->GetComponent<eng::SpriteRenderer>())
            r->sprite = LabelSprite(Localized(label->key), label->width, label->height, label->fill, eng::Color::White());
}

void BuildHudButtons(eng::GameObject* hudRoot, PlayPanel& panel) {
    // The buttons show only while a level is played.
    auto group = eng::GameObject::Create("hudButtons", hudRoot);
    // BuildHudMarkers reads this group, the function list and the wild card button from the panel
    // and moves the latter two into a bottom-edge holder, so it has to run after this function.
    panel.hudButtons = group;
    eng::GameObject* hud = group.Get();
    const eng::Color green{0.30f, 0.68f, 0.25f, 1}, blue{0.22f, 0.50f, 0.85f, 1}, orange{0.95f, 0.55f, 0.10f, 1},
        red{0.80f, 0.30f, 0.22f, 1}, grey{0.35f, 0.35f, 0.40f, 1};
    panel.wildCardBtn = Button("wildCardBtn", hud, {660, -420, 0}, "WILD", 170, 100, orange, &PlayPanel::WildBtnClick);
    panel.endGameBtn = Button("endGameBtn", hud, {-850, -460, 0}, "GIVE UP", 210, 80, red, &PlayPanel::SureEndGame);
    panel.setBtn = Button("setBtn", hud, {-850, -360, 0}, "SETTINGS", 210, 80, grey, &PlayPanel::SetBtnClick);
    // The function list left of the stock; down (hidden) until the stock runs out.
    auto list = eng::GameObject::Create("functionList", hud);
    list->GetTransform()->SetLocalPosition({-470, -390, 0});
    panel.functionList = list;
    panel.add5Btn = Button("add5Btn", list.Get(), {0, 0, 0}, "+5", 150, 110, green, &PlayPanel::Add5BtnClick);
    panel.add3Btn = Button("add3Btn", list.Get(), {0, 140, 0}, "+3", 150, 110, blue, &PlayPanel::Add3BtnClick);
    panel.add5SaleBtn = Button("add5SaleBtn", list.Get(), {0, 280, 0}, "SALE", 150, 90, red, &PlayPanel::Add5BuyBtnClick);
    // The resting places are taken in the list's own coordinates, (0, 0) and (0, 140), so they
    // stay right when the list is moved.
    panel.add5Pos = panel.add5Btn->GetTransform()->LocalPosition();
    panel.add3Pos = panel.add3Btn->GetTransform()->LocalPosition();
    panel.add3Btn->SetActive(false);
    panel.add5SaleBtn->SetActive(false);
    list->SetActive(false);
    panel.wildTips = Button("wildTips", hud, {0, -200, 0}, "已有wild提示2", 900, 80, {0.1f, 0.1f, 0.1f, 0.85f}, nullptr);
    panel.wildTips->SetActive(false);
    panel.tips1 = Button("tips1", hud, {0, -230, 0}, "Tap a card one higher or lower than the open card.", 1000, 70,
                         {0.1f, 0.1f, 0.1f, 0.75f}, nullptr);
    panel.tips1->SetActive(false);
    // One switch hides the whole set; the parts switched off above stay off when the group is
    // shown.
    group->SetActive(false);
}

}  // namespace game

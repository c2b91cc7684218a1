/*
 * Builds the come-back popup's object tree in code and wires it to its panel component. Build
 * makes the root and the panel first, because each tile is stored in one of the panel's two lists
 * as soon as it is made. The tiles start hidden. The collect button and the end of the hide reach
 * the panel by method name, so those strings must match the names that ComebackPanel::Declare
 * registers.
 */
#include "game/events/ComebackTemplate.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "game/events/ComebackPanel.h"
#include "game/events/GiftSprites.h"
#include "game/ui/TemplateParts.h"

namespace game::ComebackTemplate {

namespace {

using eng::Color;
using eng::Ref;
using templateparts::Bind;
using templateparts::Box;
using templateparts::KeyButton;
using templateparts::kGreen;
using templateparts::kInk;
using templateparts::Label;
using templateparts::PlainText;
using templateparts::Rect;
using templateparts::Root;

const Color kRay{1.0f, 0.85f, 0.35f, 0.55f};
const Color kLight{1.0f, 0.97f, 0.70f, 1};

// One tile: a turning ray behind, four blinking lights, the icon and its count.
Ref<ComeBackItem> Tile(const std::string& name, const Ref<eng::GameObject>& parent, eng::Vector2 at) {
    auto root = Rect(name, parent, at, {240, 240});
    auto item = root->AddComponent<ComeBackItem>();
    item->rotateRt = Box("rotate", root, {}, {230, 60}, kRay)->GetGameObject();
    // Hangs on the first bar, so turning rotateRt turns both bars as one cross.
    Box("rotate2", item->rotateRt, {}, {60, 230}, kRay)->raycastTarget = false;
    auto lightGroup = Rect("lights", root, {}, {240, 240});
    item->lightCg = lightGroup->AddComponent<eng::CanvasGroup>();
    const eng::Vector2 spots[] = {{-90, 90}, {90, 90}, {90, -90}, {-90, -90}};
    for (size_t i = 0; i < 4; ++i) {
        auto light = Box("light" + std::to_string(i), lightGroup, spots[i], {28, 28}, kLight);
        light->raycastTarget = false;
        item->lights.push_back(light);
        // lights, delays and aniTimes are parallel lists, one entry per light; the delays come out
        // as 0, 0.25, 0.5 and 0.75.
        item->delays.push_back(0.25f * static_cast<float>(i));
        item->aniTimes.push_back(1.0f);
    }
    // Covers the last light's run: its delay of 0.75 plus its time of 1.0.
    item->aniTimeAll = 1.75f;
    item->rotateSpeed = 60;
    auto propGroup = Rect("prop", root, {}, {240, 240});
    item->propCg = propGroup->AddComponent<eng::CanvasGroup>();
    item->propIm = Box("propIm", propGroup, {0, 10}, {120, 120}, Color::White());
    item->propIm->raycastTarget = false;
    item->propText = PlainText("propText", propGroup, {0, -90}, {240, 60}, 44, kInk);
    root->SetActive(false);
    return item;
}

}  // namespace

Ref<eng::GameObject> Build(eng::BuildContext& ctx) {
    auto root = Root(ctx, "ComebackPanel");
    auto panel = root->AddComponent<ComebackPanel>();
    auto card = templateparts::Card(root, {900, 640});
    Label("title", card, {0, 230}, {800, 100}, "WELCOME BACK", 56, kInk);
    Label("content", card, {0, 150}, {800, 70}, "Here is a gift for your return!", 34, kInk);
    panel->items0 = Rect("items0", card, {0, 20}, {800, 240});
    // Centres at -260, 0 and 260 leave a gap of 20 between tiles 240 wide.
    for (int i = 0; i < 3; ++i)
        panel->item0s.push_back(Tile("item0" + std::to_string(i), panel->items0, {-260.f + 260.f * i, 0}));
    auto items1 = Rect("items1", card, {0, 0}, {800, 240});
    for (int i = 0; i < 3; ++i)
        panel->item1s.push_back(Tile("item1" + std::to_string(i), items1, {-260.f + 260.f * i, 0}));
    // Indexed by RewadType, whose largest value is Undo = 7, so eight entries are needed. Coins
    // alone gets a picture here.
    panel->propSps.resize(8);
    panel->propSps[static_cast<size_t>(ComebackPanel::RewadType::Coins)] = GiftSprites::ComebackCoinsSprite();
    KeyButton("collectBtn", card, {0, -230}, {360, 110}, kGreen, "COLLECT", "OnClick");
    Bind(root, "OutAnimations", "onHideFinished");
    return root;
}

}  // namespace game::ComebackTemplate

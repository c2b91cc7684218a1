/*
 * Builds four small node trees in code and hands their builders to the template registry by name.
 * Each builder creates a root under the parent in the build context, adds the component that will
 * drive it, stores the child pictures in that component's fields and returns the root. UiNode and
 * Picture are the shared helpers for the canvas ones; the brush is made of plain objects with
 * sprite renderers.
 */
#include "game/farm/FertileFieldObjectTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/farm/Brush.h"
#include "game/farm/FFLevelLock.h"
#include "game/farm/FFTip.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/farm/ffLevelFlash.h"

namespace game::FertileFieldObjectTemplates {

namespace {

using eng::Ref;

Ref<eng::GameObject> UiNode(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    auto* rt = static_cast<eng::RectTransform*>(go->GetTransform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return go;
}

Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size,
                        eng::Color color) {
    auto image = UiNode(name, parent, at, size)->AddComponent<eng::Image>();
    image->color = color;
    // Raycasts are switched off so that these decorations do not take clicks meant for a button
    // beneath them.
    image->raycastTarget = false;
    return image;
}

// The tile: the target picture, its suit icon, the order arrow and the tick.
Ref<eng::GameObject> BuildTip(eng::BuildContext& ctx) {
    auto go = UiNode("FFTip", ctx.parent, {0, 0}, {90, 120});
    auto tip = go->AddComponent<FFTip>();
    tip->mainImage = Picture("mainImage", go, {0, 0}, {90, 120}, eng::Color{1, 1, 1, 1});
    tip->tip2 = Picture("tip2", go, {28, 40}, {30, 30}, eng::Color{1, 1, 1, 1});
    tip->jiantou = Picture("jiantou", go, {55, 0}, {24, 24}, eng::Color{1, 1, 1, 1});
    // The tick starts with alpha 0, and so does its green fallback colour below, so a new tile
    // shows no tick until something raises the alpha.
    tip->gou = Picture("gou", go, {0, -10}, {60, 50}, eng::Color{1, 1, 1, 0});
    // The atlas is looked up once, while the tile is built. A tile built before the atlas is
    // loaded gets no tick or arrow sprite here.
    if (eng::SpriteAtlas* atlas = FertileFieldCtrl::GetInstance()->ffAtlas.Get()) {
        tip->gou->sprite = atlas->GetSprite("小绿勾");
        tip->jiantou->sprite = atlas->GetSprite("任务顺序签");
    } else {
        tip->gou->color = eng::Color{0.2f, 0.8f, 0.2f, 0};
    }
    return go;
}

// The spray can and its mist, over the board's cards.
Ref<eng::GameObject> BuildBrush(eng::BuildContext& ctx) {
    auto go = eng::GameObject::Create("Brush", ctx.parent);
    auto can = eng::GameObject::Create("brush", go)->AddComponent<eng::SpriteRenderer>();
    auto mist = eng::GameObject::Create("color", go)->AddComponent<eng::SpriteRenderer>();
    mist->color = eng::Color{1, 1, 1, 0};
    can->sortingOrder = mist->sortingOrder = 40;
    auto b = go->AddComponent<Brush>();
    b->brush = can;
    b->color = mist;
    b->SetSprites();
    return go;
}

// The lock: six pieces in two rows over the button, inactive until its level opens.
Ref<eng::GameObject> BuildLock(eng::BuildContext& ctx) {
    auto go = UiNode("FFLevelLock", ctx.parent, {0, 0}, {100, 60});
    go->SetActive(false);
    auto lock = go->AddComponent<FFLevelLock>();
    // The upper row has x = -45, -15 and 15; the lower one is shifted by half a step to -30, 0 and
    // 30. Pieces 36 wide at a step of 30 overlap by 6, so their boxes leave no gap.
    for (size_t i = 0; i < lock->images.size(); ++i)
        lock->images[i] = Picture("piece" + std::to_string(i + 1), go,
                                  {-45.f + 30.f * static_cast<float>(i % 3 + (i >= 3 ? 0.5f : 0.f)), i < 3 ? 12.f : -12.f},
                                  {36, 36}, eng::Color{0.45f, 0.4f, 0.35f, 1});
    return go;
}

// The light: a pale slanted band that crosses the button from left to right.
Ref<eng::GameObject> BuildFlash(eng::BuildContext& ctx) {
    auto go = UiNode("ffLevelFlash", ctx.parent, {0, 0}, {312, 150});
    auto flash = go->AddComponent<ffLevelFlash>();
    flash->light = Picture("light", go, {-170, 0}, {40, 150}, eng::Color{1, 1, 1, 0.35f});
    flash->light->GetTransform()->SetLocalEulerAngles({0, 0, -20});
    // Read back from the transform, so this has to follow the placement of the band.
    flash->startPos = flash->light->GetTransform()->LocalPosition();
    flash->length = 170;
    return go;
}

}  // namespace

void Register() {
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"FFTip", BuildTip},
        {"Brush", BuildBrush},
        {"FFLevelLock", BuildLock},
        {"ffLevelFlash", BuildFlash},
    };
    // Names already taken are skipped, so a repeated call changes nothing and a builder registered
    // earlier under one of these names stays in force.
    for (const auto& [name, build] : builders)
        if (!eng::Templates::Has(name)) eng::Templates::Register(name, build);
}

}  // namespace game::FertileFieldObjectTemplates

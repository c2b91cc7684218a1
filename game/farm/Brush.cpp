#include "game/farm/Brush.h"

#include "engine/core/GameObject.h"
#include "game/farm/FertileFieldCtrl.h"

namespace game {

void Brush::SetSprites() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    if (!ctrl->ffAtlas) return;
    const bool red = ctrl->brushColor == 1;
    if (brush) brush->sprite = ctrl->ffAtlas->GetSprite(red ? "红色喷漆" : "黑色喷漆");
    if (color) color->sprite = ctrl->ffAtlas->GetSprite(red ? "红色喷雾" : "黑色喷雾");
}

eng::Ref<Brush> Brush::Create(eng::Transform* parent, eng::Vector3 worldPosition) {
    auto go = eng::GameObject::Create("Brush", parent);
    go->GetTransform()->SetPosition(worldPosition);
    auto can = eng::GameObject::Create("brush", go.Get())->AddComponent<eng::SpriteRenderer>();
    auto mist = eng::GameObject::Create("color", go.Get())->AddComponent<eng::SpriteRenderer>();
    mist->color = eng::Color{1, 1, 1, 0};
    can->sortingOrder = mist->sortingOrder = 40;
    auto b = go->AddComponent<Brush>();
    b->brush = can;
    b->color = mist;
    b->SetSprites();
    return b;
}

void Brush::DestroyAll() {
    if (color) eng::Destroy(color->GetGameObject());
    eng::Destroy(GetGameObject());
}

}  // namespace game

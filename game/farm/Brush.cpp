/*
 * Makes the paint award's can and mist from a registered template, dresses both for the field's
 * current brush colour and destroys them as two separate objects.
 */
#include "game/farm/Brush.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/farm/FertileFieldObjectTemplates.h"
#include "game/farm/FertileFieldCtrl.h"

namespace game {

void Brush::SetSprites() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    if (!ctrl->ffAtlas) return;
    // Colour 1 is red and any other value black; with no atlas the old pictures stay.
    const bool red = ctrl->brushColor == 1;
    if (brush) brush->sprite = ctrl->ffAtlas->GetSprite(red ? "红色喷漆" : "黑色喷漆");
    if (color) color->sprite = ctrl->ffAtlas->GetSprite(red ? "红色喷雾" : "黑色喷雾");
}

eng::Ref<Brush> Brush::Create(eng::Transform* parent, eng::Vector3 worldPosition) {
    FertileFieldObjectTemplates::Register();
    auto go = eng::Templates::Instantiate("Brush", parent);
    if (!go) return {};
    go->GetTransform()->SetPosition(worldPosition);
    return go->GetComponent<Brush>();
}

void Brush::DestroyAll() {
    if (color) eng::Destroy(color->GetGameObject());
    eng::Destroy(GetGameObject());
}

}  // namespace game

#include "game/farm/TimerPlus.h"

#include "engine/app/Resources.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

eng::Ref<eng::GameObject> TimerPlus::MakeTemplate(eng::GameObject* parent) {
    auto* atlas = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", "timerPlusAtlas"));
    if (!atlas)
        atlas = static_cast<eng::SpriteAtlas*>(
            eng::Resources::Keep("atlas", "timerPlusAtlas", eng::render::ProceduralAtlas("timerPlusAtlas", {"TimerPlus"})));
    auto go = eng::GameObject::Create("TimerPlus", parent);
    go->SetActive(false);
    go->AddComponent<TimerPlus>();
    auto badge = go->AddComponent<eng::SpriteRenderer>();
    badge->sprite = atlas->GetSprite("TimerPlus");
    badge->sortingOrder = 5;  // above the level button
    go->GetTransform()->SetLocalPosition({0, 0.6f, 0});
    return go;
}

}  // namespace game

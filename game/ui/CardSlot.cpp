/*
 * Builds the card slot's object tree in code and connects its tap to the swap. A pointer press on
 * the collider reaches SlotTap, which invokes the button's onClick; Start has bound that to
 * BtnClick, which passes the swap on to CardAnimCtrl. The dust effect runs separately through an
 * Animator and a delayed call that ends it.
 */
#include "game/ui/CardSlot.h"

#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/EventInterfaces.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/play/rules/CardCtrl.h"

namespace game {

namespace {

// A tap on the slot's picture presses its button.
class SlotTap : public eng::Behaviour, public eng::IPointerDownHandler {
public:
    void OnPointerDown(eng::PointerEventData& /*e*/) override {
        if (auto slot = GetComponent<CardSlot>(); slot && slot->btn) slot->btn->onClick.Invoke();
    }
};

}  // namespace

const char* CardSlot::kHuiChenController = R"({"name": "HuiChen", "defaultState": "idle",
 "parameters": [{"name": "isPlay", "type": "bool", "default": false}],
 "states": [
  {"name": "idle", "duration": 0},
  {"name": "state1", "duration": 0.5}]})";

void CardSlot::Start() {
    if (btn && !bound) {
        bound = true;
        btn->onClick.Add(eng::Ref<CardSlot>(this), &CardSlot::BtnClick);
    }
}

void CardSlot::BtnClick() {
    // Taps during an undo or a jump are dropped, not queued, so a swap cannot begin while cards
    // are still moving.
    if (CardCtrl::GetInstance()->isRevoking || CardAnimCtrl::GetInstance()->isJumping) return;
    CardAnimCtrl::GetInstance()->CardSlotSwap();
}

void CardSlot::PlayHuiChenAnim() {
    if (huiChen) {
        huiChen->SetBool("isPlay", true);
        // Normalized time 0 restarts the state from its beginning even if it is already playing.
        huiChen->Play("state1", -1, 0);
    }
    // The delay equals the 0.5 second length of state1 in the controller text, so change both
    // together. The method is found by name through Declare.
    Invoke("StopHuiChenAnim", 0.5f);
}

void CardSlot::StopHuiChenAnim() {
    if (huiChen) huiChen->SetBool("isPlay", false);
}

eng::Ref<CardSlot> CardSlot::Build(eng::GameObject* hud, eng::SpriteAtlas& atlas) {
    auto go = eng::GameObject::Create("cardslot", hud);
    auto slot = go->AddComponent<CardSlot>();
    slot->bg = go->AddComponent<eng::SpriteRenderer>();
    // With no blank card in the atlas, the renderer is left without a sprite.
    slot->bg->sprite = atlas.Has("card/blank") ? atlas.GetSprite("card/blank") : nullptr;
    slot->bg->color = {0.35f, 0.55f, 0.75f, 0.8f};
    slot->bg->sortingOrder = 1;
    slot->btn = go->AddComponent<eng::Button>();
    go->AddComponent<eng::BoxCollider2D>()->size = {140, 218};
    go->AddComponent<SlotTap>();
    auto lightGo = eng::GameObject::Create("light", go);
    slot->light = lightGo->AddComponent<Light>();
    auto psGo = eng::GameObject::Create("ps", go);
    slot->ps = psGo->AddComponent<eng::ParticleSystem>();
    slot->ps->loop = false;
    slot->ps->duration = 0.5f;
    slot->ps->burstCount = 20;
    slot->ps->sortingOrder = 4;
    auto dustGo = eng::GameObject::Create("huiChen", go);
    slot->huiChen = dustGo->AddComponent<eng::Animator>();
    slot->huiChen->SetController(eng::AnimatorController::Parse(kHuiChenController));
    go->SetActive(false);
    return slot;
}

}  // namespace game

/*
 * Builds the card's object tree in code and stores its parts in the Card's fields. The face parts
 * hang under one container, while the collider is a child of the card itself, so hiding the
 * container leaves the tap area in place. No sprites are set here; whoever uses the card has to
 * supply them.
 */
#include "game/play/board/CardTemplate.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/board/Card.h"

namespace game {

namespace {

eng::Ref<eng::SpriteRenderer> Image(const std::string& name, eng::GameObject* parent) {
    return eng::GameObject::Create(name, parent)->AddComponent<eng::SpriteRenderer>();
}

}  // namespace

eng::Ref<Card> CardTemplate::Build(const std::string& name, eng::ParentArg parent) {
    eng::BuildScope scope;
    auto go = eng::GameObject::Create(name, parent);
    go->SetTag("Card");
    auto card = go->AddComponent<Card>();

    auto container = eng::GameObject::Create("cardContianer", go);
    card->cardContianer = container;
    card->cardBg = Image("cardBg", container.Get());
    auto doublePoint = eng::GameObject::Create("doublePoint", container);
    auto suitGo = eng::GameObject::Create("suitGo", container);
    card->doublePoint = doublePoint;
    card->suitGo = suitGo;
    // Slots 3 to 6 belong to the double-rank face, 7 to 9 to the colour card's large suit.
    for (int i = 0; i < 10; ++i) {
        // Slots 0 to 2 sit directly in the container. The grouping lets a whole face be switched
        // through doublePoint or suitGo without touching single images.
        eng::GameObject* parentOfSlot = i >= 3 && i <= 6 ? doublePoint.Get() : i >= 7 ? suitGo.Get() : container.Get();
        card->cardImages[static_cast<size_t>(i)] = Image("cardImage" + std::to_string(i), parentOfSlot);
    }
    // The face's corner: the rank, the small suit below it, the large suit in the middle.
    card->cardImages[0]->GetTransform()->SetLocalPosition({-38, 72, 0});
    // Slot 1 is the second rank, in the corner diagonally opposite slot 0.
    card->cardImages[1]->GetTransform()->SetLocalPosition({42, -80, 0});
    card->cardImages[2]->GetTransform()->SetLocalPosition({-38, 28, 0});
    card->cardImages[9]->GetTransform()->SetLocalPosition({12, -20, 0});
    card->addNNumsImage = Image("addNNumsImage", container.Get());
    card->rewardIm = Image("rewardIm", container.Get());

    auto colliderGo = eng::GameObject::Create("CardCollider", go);
    colliderGo->SetTag("CardCollider");
    auto collider = colliderGo->AddComponent<eng::BoxCollider2D>();
    // The collider takes full extents, so the half sizes are doubled to 140 by 218, the same
    // rectangle Card::WorldCorners uses.
    collider->size = {2 * Card::HalfWidth, 2 * Card::HalfHeight};
    return card;
}

}  // namespace game

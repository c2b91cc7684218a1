#pragma once
// The rope between the anchors of two tied cards: a sagging band between two
// lock icons that show whether the pair can be played.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Card;
class CordLock;
class RopeImage;

class Rope : public eng::Behaviour {
public:
    eng::Ref<CordLock> A, B;
    float precision = 30;  // spacing of the band's nodes
    float breadth = 20;    // width of the band
    eng::Ref<RopeImage> ropeImage;
    std::array<eng::Ref<eng::SpriteRenderer>, 2> cordLockIms;  // the lock icons at A and B
    std::array<eng::SpritePtr, 2> cordLockSps;                 // 0 the open lock, 1 the closed one
    bool UpdateAni = false;  // the band is recomputed every frame
    float Curvature = -40;   // the sag: -40 at rest, 0 straight
    bool isShare = false;    // a shake runs

    // Ties the two anchors to this rope, lets it sag at rest and draws it.
    void SetCards(const eng::Ref<CordLock>& cordLockA, const eng::Ref<CordLock>& cordLockB);
    // B's card for anchor A, otherwise A's card.
    Card* GetOtherCard(const CordLock* cordLock) const;
    eng::Transform* cordLockA() const;
    eng::Transform* cordLockB() const;
    // Places the lock icons on the anchors and recomputes the band.
    void UpdateRepe();
    // The lock icons and the cards' opacity from the pair's state.
    void SetCordLock();
    void SetCordLock(int index);
    void SetCardColor();
    // Open locks and full opacity: the pair is being played.
    void SetCordLockGreen();
    // The sag swings; ignored while a shake runs.
    void Shake();
    // The rope leaves the board with its second card.
    void Hide();

    void Update() override {
        if (UpdateAni) UpdateRepe();
    }
    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game

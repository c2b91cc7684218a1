/*
 * Draws a rope between two card anchors and shows on its two lock icons and on the cards' opacity
 * whether the pair can be played. SetCards ties the anchors to the rope and draws it; UpdateRepe
 * must run again whenever an anchor or Curvature changes, as Shake does on each tween step.
 * SetCordLock without an argument works out the lock state from both cards and then recolours
 * them.
 */
#include "game/play/rules/Rope.h"

#include <cmath>
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/Mirror.h"
#include "game/play/rules/RopeImage.h"

namespace game {

namespace {

// A mirror card is shielded while its mirror exists, an ice card while iceCount is above zero.
bool Shielded(const Card& c) {
    return (c.type == CardType::MirrorCard && c.mirror) || (c.type == CardType::IceCard && c.iceCount > 0);
}

void SetOpacity(Card& c, float a) {
    c.cg = a;
    eng::GameObject* face = c.cardContianer ? c.cardContianer.Get() : c.GetGameObject();
    for (auto& r : face->GetComponentsInChildren<eng::SpriteRenderer>(true))
        if (r) r->color.a = a;
}

}  // namespace

// Both anchors must be set, as they are dereferenced here without a check.
void Rope::SetCards(const eng::Ref<CordLock>& cordLockA, const eng::Ref<CordLock>& cordLockB) {
    A = cordLockA;
    B = cordLockB;
    A->rope = this;
    B->rope = this;
    Curvature = -40;
    UpdateRepe();
}

Card* Rope::GetOtherCard(const CordLock* cordLock) const {
    const CordLock* other = cordLock == A.Get() ? B.Get() : A.Get();
    return other ? other->card.Get() : nullptr;
}

eng::Transform* Rope::cordLockA() const { return cordLockIms[0] ? cordLockIms[0]->GetTransform() : nullptr; }
eng::Transform* Rope::cordLockB() const { return cordLockIms[1] ? cordLockIms[1]->GetTransform() : nullptr; }

void Rope::UpdateRepe() {
    if (!A || !B) return;
    eng::Transform* self = GetTransform();
    const eng::Vector2 p = A->AnchoredPosition(self), q = B->AnchoredPosition(self);
    const std::array<const CordLock*, 2> anchors{A.Get(), B.Get()};
    const std::array<eng::Vector2, 2> ends{p, q};
    for (size_t i = 0; i < 2; ++i) {
        if (!cordLockIms[i]) continue;
        cordLockIms[i]->GetGameObject()->SetActive(true);
        eng::Transform* icon = cordLockIms[i]->GetTransform();
        icon->SetLocalPosition({ends[i].x, ends[i].y, 0});
        icon->SetLocalEulerAngles({0, 0, anchors[i]->EulerAngles().z});
    }
    if (!ropeImage) return;
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The rope gets one node per precision units of distance. Fewer than two nodes, or a precision
    // of zero, clears the image instead, which also keeps n - 1 below from being zero.
    const int n = precision > 0 ? static_cast<int>(std::floor(d / precision)) : 0;
    if (n > 1) {
        // Longer ropes bend more: with Curvature -40 and a distance of 300, s is -40 - 20 = -60.
        // The sine is zero at both ends and 1 in the middle, so the ends stay on the anchors and
        // the middle moves by the full s.
        const float s = Curvature + d * Curvature / 600;
        std::vector<eng::Vector2> nodes;
        float len = 0;
        for (int i = 0; i < n; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(n - 1);
            nodes.push_back({p.x + dx * f, p.y + dy * f + s * std::sin(3.14159265f * f)});
            if (i > 0) {
                const float ax = nodes[i].x - nodes[i - 1].x, ay = nodes[i].y - nodes[i - 1].y;
                len += std::sqrt(ax * ax + ay * ay);
            }
        }
        ropeImage->SetDirty(std::move(nodes), q.x - p.x > 0, breadth, false, len + breadth);
    } else {
        ropeImage->SetDirty(std::nullopt, true, 0, true, 0);
    }
}

void Rope::SetCordLock() {
    Card* a = A ? A->card.Get() : nullptr;
    Card* b = B ? B->card.Get() : nullptr;
    if (!a || !b) return;
    // One hidden, covered or shielded card is enough to lock both ends.
    const bool open = !a->isHide && !b->isHide && a->tokenFactor != TokenFactor::Covered &&
                      b->tokenFactor != TokenFactor::Covered && !Shielded(*a) && !Shielded(*b);
    SetCordLock(open ? 0 : 1);
    SetCardColor();
}

void Rope::SetCordLock(int index) {
    if (index < 0 || index > 1) return;
    for (auto& icon : cordLockIms)
        if (icon) icon->sprite = cordLockSps[static_cast<size_t>(index)];
}

void Rope::SetCardColor() {
    Card* a = A ? A->card.Get() : nullptr;
    Card* b = B ? B->card.Get() : nullptr;
    if (!a || !b) return;
    const bool dimmed = a->isHide || b->isHide;
    for (auto [c, o] : {std::pair{a, b}, std::pair{b, a}}) {
        // A hidden card on either end fades both. Otherwise a card fades when it is free but its
        // partner is covered, or when only its partner is shielded: a plain free card roped to a
        // whole mirror gets 0.5 while the mirror card stays at 1.
        const bool half = dimmed || (c->tokenFactor == TokenFactor::Free && o->tokenFactor == TokenFactor::Covered) ||
                          (!Shielded(*c) && Shielded(*o));
        SetOpacity(*c, half ? 0.5f : 1.f);
    }
}

// Forces the open look without checking the cards; the next SetCordLock without an argument works
// it out afresh.
void Rope::SetCordLockGreen() {
    SetCordLock(0);
    for (const auto& anchor : {A, B})
        if (anchor && anchor->card) SetOpacity(*anchor->card, 1.f);
}

void Rope::Shake() {
    if (isShare) return;
    isShare = true;
    eng::Ref<Rope> self(this);
    auto get = [self] { return self->Curvature; };
    auto set = [self](float v) {
        self->Curvature = v;
        self->UpdateRepe();
    };
    eng::Sequence seq = eng::Tweens::NewSequence();
    seq.SetTarget(this);
    // Six swings of 0.15 s, 0.9 s in all, die down around -40 and end on it, the value SetCards
    // gives. Until then isShare turns further calls away.
    seq.Append(eng::Tweens::To(self, get, set, -60.f, 0.15f).SetEase(eng::Ease::InQuad));
    for (float v : {-25.f, -50.f, -35.f, -45.f, -40.f})
        seq.Append(eng::Tweens::To(self, get, set, v, 0.15f).SetEase(eng::Ease::OutQuad));
    seq.OnComplete([self] {
        if (self) self->isShare = false;
    });
}

void Rope::Hide() {
    GetTransform()->SetAsFirstSibling();
    for (auto& icon : cordLockIms)
        if (icon) icon->GetGameObject()->SetActive(false);
    // UpdateRepe is what switches the icons on and draws the nodes, so the rope stays hidden as
    // long as it is not called again.
    Curvature = 0;
    UpdateAni = false;
    if (ropeImage) ropeImage->SetDirty(std::nullopt, true, 0, true, 0);
}

void Rope::VisitRefs(eng::RefVisitor& v) {
    v(A);
    v(B);
    v(ropeImage);
    for (auto& icon : cordLockIms) v(icon);
}

}  // namespace game

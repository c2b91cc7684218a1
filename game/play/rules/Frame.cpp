/*
 * Ties a frame to the card it sits on and runs one looping arrow on it. Awake links card and frame
 * both ways, Start then reads isRising once to choose the arrow and hide the other, and PlayPS
 * shows, fades in or hides the whole object.
 */
#include "game/play/rules/Frame.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/play/board/Card.h"

namespace game {

void Frame::Awake() {
    // The card of this object or its nearest ancestor owns the frame.
    for (eng::Transform* t = GetTransform(); t; t = t->Parent()) {
        if (auto c = t->GetGameObject()->GetComponent<Card>()) {
            card = c;
            c->frame = this;
            break;
        }
    }
}

void Frame::Start() {
    if (isRising) {
        RedArrow();
        if (blackArrow) blackArrow->GetGameObject()->SetActive(false);
    } else {
        BlackArrow();
        if (redArrow) redArrow->GetGameObject()->SetActive(false);
    }
}

void Frame::RedArrow() {
    if (!redArrow) return;
    redArrow->GetGameObject()->SetActive(true);
    eng::Transform* t = redArrow->GetTransform();
    const eng::Vector3 p = t->LocalPosition();
    // With the defaults the climb runs from -11.5 to -11.5 + 87 = 75.5. The start height is set
    // first because the tween sets out from the present one.
    t->SetLocalPosition({p.x, arrowPosY, p.z});
    eng::Tweens::LocalMoveY(t, arrowPosY + arrowLength, 7.f).SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Restart);
}

void Frame::BlackArrow() {
    if (!blackArrow) return;
    blackArrow->GetGameObject()->SetActive(true);
    eng::Transform* t = blackArrow->GetTransform();
    const eng::Vector3 p = t->LocalPosition();
    // The climb with its signs turned: from 11.5 down to -75.5.
    t->SetLocalPosition({p.x, -arrowPosY, p.z});
    eng::Tweens::LocalMoveY(t, -(arrowPosY + arrowLength), 7.f)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Restart);
}

void Frame::PlayPS(bool b) {
    GetGameObject()->SetActive(b);
    if (!b || !image) return;
    eng::Ref<eng::SpriteRenderer> r = image;
    // Alpha drops to 0 first, or a frame already opaque would show no fade.
    r->color.a = 0;
    eng::Tweens::To(
        r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, 1.f, 1.f, "color.a");
}

void Frame::VisitRefs(eng::RefVisitor& v) {
    v(card);
    v(redArrow);
    v(blackArrow);
    v(image);
}

}  // namespace game

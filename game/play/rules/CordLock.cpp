#include "game/play/rules/CordLock.h"

#include "game/play/board/Card.h"
#include "game/play/rules/Rope.h"

namespace game {

Card* CordLock::OtherCard() const { return rope ? rope->GetOtherCard(this) : nullptr; }

void CordLock::VisitRefs(eng::RefVisitor& v) {
    v(card);
    v(rope);
}

}  // namespace game

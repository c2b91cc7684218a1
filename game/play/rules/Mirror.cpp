#include "game/play/rules/Mirror.h"

#include "engine/core/GameObject.h"
#include "game/play/board/Card.h"

namespace game {

void Mirror::Show(bool b) { GetGameObject()->SetActive(b); }

void Mirror::VisitRefs(eng::RefVisitor& v) { v(card); }

}  // namespace game

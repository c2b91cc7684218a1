#include "game/play/rules/Frame.h"

#include "engine/core/GameObject.h"
#include "game/play/board/Card.h"

namespace game {

void Frame::PlayPS(bool b) { GetGameObject()->SetActive(b); }

void Frame::VisitRefs(eng::RefVisitor& v) { v(card); }

}  // namespace game

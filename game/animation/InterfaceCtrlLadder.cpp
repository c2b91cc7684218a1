// The ladder slide of the board and the board placement the reward level asks
// for, until the board layout brings its own.
#include "engine/tween/Tweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/board/LevelModel.h"
#include "game/play/flow/LevelManager.h"

namespace game {

void InterfaceCtrl::LadderPanelMove(int i) {
    if (LevelManager::getinstance()->levelModel != LevelModel::Ladder) return;
    isPanelMoving = true;
    if (!board || (i != 1 && i != -1)) return;
    eng::Transform* t = board->GetTransform();
    // The board is in world units; the canvas width is in board units.
    const float width = canvasSize.x * t->LocalScale().x;
    const float time = i == 1 ? 1.f : 0.5f;
    eng::Ref<InterfaceCtrl> self(this);
    eng::Tweens::LocalMoveX(t, t->LocalPosition().x - static_cast<float>(i) * width, time).OnComplete([self] {
        if (self) self->isPanelMoving = false;
    });
}

void InterfaceCtrl::SetPanelTransform() {}

}  // namespace game

/*
 * Shows a small lock's icon, whose sprite name is a prefix chosen by lock type plus the point
 * number, and makes the chips transparent at the start.
 */
#include "game/play/rules/SmallLock.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/play/board/Model.h"

namespace game {

eng::SpriteRenderer* SmallLock::Body() const { return GetGameObject()->GetComponent<eng::SpriteRenderer>().Get(); }

void SmallLock::SmallLockUI(LockType type) {
    if (!smallLockImage) return;
    const char* prefix = type == LockType::Suit   ? "特殊玩法-加锁-花色"
                         : type == LockType::Rank ? "特殊玩法-加锁-"
                                                  : "特殊玩法-加锁-颜色";
    smallLockImage->sprite = Model::GetInstance()->GetPlayPanelSprite(prefix + std::to_string(point));
}

// Only alpha changes, so the chips stay active and keep their tint.
void SmallLock::Start() {
    for (auto& c : lockChip)
        if (c) c->color.a = 0;
    SmallLockUI(lockType);
}

}  // namespace game

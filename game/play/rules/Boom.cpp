/*
 * Stores the bomb's count and swaps its number sprite for the matching picture.
 */
#include "game/play/rules/Boom.h"

#include "game/play/board/Model.h"

namespace game {

void Boom::BoomNum(int n) {
    boomNum = n;
    if (boomNumImage) boomNumImage->sprite = Model::GetInstance()->GetPlayPanelSprite(kNumSprite + std::to_string(n));
}

}  // namespace game

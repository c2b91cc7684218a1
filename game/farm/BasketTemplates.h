#pragma once
// The templates of the crop basket panel and the pick game, made in code.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace game::BasketTemplates {

eng::Ref<eng::GameObject> BuildBasketPanel(eng::BuildContext& ctx);
eng::Ref<eng::GameObject> BuildCollectPanel(eng::BuildContext& ctx);

}  // namespace game::BasketTemplates

#pragma once
// The templates of the bigger-basket offer, the crop master's introduction
// and the pick prompt, made in code.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace game::CropMasterTemplates {

eng::Ref<eng::GameObject> BuildCollectUpgrade(eng::BuildContext& ctx);
eng::Ref<eng::GameObject> BuildCMintroduce(eng::BuildContext& ctx);
eng::Ref<eng::GameObject> BuildPickPrice(eng::BuildContext& ctx);

}  // namespace game::CropMasterTemplates

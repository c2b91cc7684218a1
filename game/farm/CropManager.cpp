#include "game/farm/CropManager.h"

#include "engine/core/GameObject.h"
#include "game/core/configs.h"

namespace game {

eng::Ref<CropManager> CropManager::instance;

CropManager* CropManager::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("CropManager")->AddComponent<CropManager>();
    return instance.Get();
}

int CropManager::HarvestLevel(int index) { return configs::cropConfig.CropKeys[index].harvestLevel; }

void CropManager::Awake() { instance = this; }

void CropManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

}  // namespace game

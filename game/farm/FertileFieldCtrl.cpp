#include "game/farm/FertileFieldCtrl.h"

#include "engine/core/GameObject.h"
#include "game/core/data/LevelDate.h"

namespace game {

eng::Ref<FertileFieldCtrl> FertileFieldCtrl::instance;

FertileFieldCtrl* FertileFieldCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("FertileFieldCtrl")->AddComponent<FertileFieldCtrl>();
    return instance.Get();
}

void FertileFieldCtrl::Awake() { instance = this; }

void FertileFieldCtrl::OnDestroy() {
    if (instance == this) instance.Reset();
}

int FertileFieldCtrl::FieldAllLevelCompleteMultiple(int fieldIndex) const {
    const auto& levels = LevelDate::GetInstance()->FF_LevelData;
    if (fieldIndex < 3 || fieldIndex > levels.Count() / 15 + 2) return 1;
    const int first = 15 * (fieldIndex - 3);
    int stars = 0;
    for (int i = first; i < first + 15; ++i) {
        if (i >= levels.Count() || levels[i] <= 0) return 1;
        stars += levels[i];
    }
    if (stars > 44) return 5;
    if (stars > 34) return 3;
    return 2;
}

void FertileFieldCtrl::GetFFAtlas() {}

void FertileFieldCtrl::GetFF_Resource() {}

}  // namespace game

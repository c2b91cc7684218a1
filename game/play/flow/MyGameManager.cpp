#include "game/play/flow/MyGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace game {

eng::Ref<MyGameManager> MyGameManager::instance;

MyGameManager* MyGameManager::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("MyGameManager")->AddComponent<MyGameManager>();
    return instance.Get();
}

void MyGameManager::Awake() { instance = this; }

void MyGameManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

int MyGameManager::GetBallCardMatchValue() {
    // A value drawn from the whole deck: the suit index first, then the rank index.
    const int suit = eng::Random::Range(0, 4);
    const int rank = eng::Random::Range(0, 13);
    return suit * 13 + rank;
}

void MyGameManager::CancelGiftCodeRequest() {
    if (!giftCodeRequest) return;
    giftCodeRequest->Abort();
    giftCodeRequest.reset();
}

}  // namespace game

#include "game/services/AudioManager.h"

#include "engine/core/GameObject.h"

namespace game {

AudioManager* AudioManager::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    return instance.Get();
}

void AudioManager::Awake() { instance = this; }

void AudioManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

}  // namespace game

#include "game/services/AudioManager.h"

#include "game/services/ANAManager.h"

#include "engine/core/GameObject.h"

namespace game {

AudioManager* AudioManager::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    return instance.Get();
}

void AudioManager::Awake() {
    instance = this;
    if (!audioSource) audioSource = GetGameObject()->AddComponent<eng::AudioSource>();
    if (!audioSourceBg) audioSourceBg = GetGameObject()->AddComponent<eng::AudioSource>();
}

void AudioManager::PlayWinStar1Audio() { ANAManager::GetInstance()->PlayNativeWinAudio(3); }
void AudioManager::PlayWinStar2Audio() { ANAManager::GetInstance()->PlayNativeWinAudio(4); }
void AudioManager::PlayWinStar3Audio() { ANAManager::GetInstance()->PlayNativeWinAudio(5); }

void AudioManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

}  // namespace game

/*
 * Plays music on one source and effects on another, so an effect can start or stop without
 * touching the music. The static calls go through GetInstance, which creates a manager when none
 * is registered, while the instance calls work on the object they are given. The effects source is
 * shared by the applause, the coin sound and the card rotation, so setting its clip or loop flag
 * for one affects the next.
 */
#include "game/services/AudioManager.h"

#include "engine/core/GameObject.h"
#include "game/core/data/Date.h"
#include "game/services/ANAManager.h"

namespace game {

AudioManager* AudioManager::GetInstance() {
    if (!Instance) Instance = eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    return Instance.Get();
}

// The latest manager to awake takes over the registration. Sources and clips already set are kept;
// only the gaps are filled.
void AudioManager::Awake() {
    Instance = this;
    if (!audioSource) audioSource = GetGameObject()->AddComponent<eng::AudioSource>();
    if (!audioSourceBg) audioSourceBg = GetGameObject()->AddComponent<eng::AudioSource>();
    // The scene's clips, where the scene set none.
    if (bgAudios.Count() == 0)
        for (const char* name : {"Music/map", "Music/level", "Music/applause"}) bgAudios.Add(eng::Audio::Clip(name));
    if (!moneyCulAudio) moneyCulAudio = eng::Audio::Clip("Clips/moneyCul");
    if (!SweeperCardRotateSound) SweeperCardRotateSound = eng::Audio::Clip("Clips/sweeperRotate");
}

void AudioManager::Start() {
    // A level entered before the first frame keeps its music.
    if (!audioSourceBg->clip) PlayBgAudio(0);
    audioSource->SetMute(Date::GetInstance()->isSoundMute);
    audioSourceBg->SetMute(Date::GetInstance()->isBgMusicMute);
}

// The index is recorded even when it is out of range or its clip is missing; in those cases the
// current music stays.
void AudioManager::PlayBgAudio(int index) {
    bgAudio = index;
    AudioManager* self = GetInstance();
    if (index >= 0 && index < self->bgAudios.Count()) self->PlayBGAudio(self->bgAudios[index]);
}

void AudioManager::PlayBGAudio(const eng::Ref<eng::AudioClip>& clip) {
    if (!audioSourceBg || !clip) return;
    // This also leaves a paused source paused: asking for the same clip does not resume it,
    // PlayBgMusic does.
    if (audioSourceBg->clip == clip) return;  // the music goes on
    audioSourceBg->clip = clip;
    audioSourceBg->loop = true;
    audioSourceBg->Play();
}

void AudioManager::PlayAppauseAudio() {
    AudioManager* self = GetInstance();
    if (self->bgAudios.Count() < 3 || !self->bgAudios[2]) return;
    self->audioSource->clip = self->bgAudios[2];
    // Clears the loop flag that the card rotation may have left set.
    self->audioSource->loop = false;
    self->audioSource->Play();
}

// Acts on the whole effects source, so a looping card rotation ends here as well.
void AudioManager::StopWinAudio() { GetInstance()->audioSource->Stop(); }

void AudioManager::PlayMoneyCulAudio() { audioSource->PlayOneShot(moneyCulAudio); }

void AudioManager::PlaySweeperCardRotateAudio() {
    AudioManager* self = GetInstance();
    self->audioSource->PlayOneShot(self->SweeperCardRotateSound);
}

void AudioManager::PlaySweeperCardRotateAudioPlay() {
    audioSource->clip = SweeperCardRotateSound;
    audioSource->loop = true;
    audioSource->Play();
}

void AudioManager::PlaySweeperCardRotateAudioStop() {
    audioSource->loop = false;
    audioSource->Stop();
}

void AudioManager::StopBgMusic() { audioSourceBg->Pause(); }
void AudioManager::PlayBgMusic() { audioSourceBg->UnPause(); }

// Reads Instance directly, since GetInstance would create a manager just to answer the question.
bool AudioManager::IsBgPlaying() { return Instance && Instance->audioSourceBg && Instance->audioSourceBg->IsPlaying(); }

// The native sound number is the star number plus 2: star 1 plays 3, star 3 plays 5.
void AudioManager::PlayWinStar1Audio() { ANAManager::GetInstance()->PlayNativeWinAudio(3); }
void AudioManager::PlayWinStar2Audio() { ANAManager::GetInstance()->PlayNativeWinAudio(4); }
void AudioManager::PlayWinStar3Audio() { ANAManager::GetInstance()->PlayNativeWinAudio(5); }

void AudioManager::OnDestroy() {
    // A manager that has already been replaced must not clear the registration of its successor.
    if (Instance == this) Instance.Reset();
}

}  // namespace game

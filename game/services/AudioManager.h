#pragma once
// The music and the longer clips: one looping music source and one effects
// source on the manager's object, muted as sources by the player's settings.
#include "engine/audio/Audio.h"
#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"

namespace game {

class AudioManager : public eng::Behaviour {
public:
    static inline eng::Ref<AudioManager> Instance;  // set when the component is created
    // The registered manager; a bare one is created when none is.
    static AudioManager* GetInstance();

    eng::Ref<eng::AudioSource> audioSource;    // effects
    eng::Ref<eng::AudioSource> audioSourceBg;  // music
    eng::Ref<eng::AudioClip> moneyCulAudio;    // the coin count
    eng::List<eng::Ref<eng::AudioClip>> bgAudios;  // 0 the map music, 1 the level music, 2 the applause
    eng::Ref<eng::AudioClip> SweeperCardRotateSound;
    // A panel's close sound has played and no hide animation has ended since.
    bool isPlayingPanelCloseAudio = false;

    static inline int bgAudio = 0;  // the index last asked of PlayBgAudio

    // Music index 0 (map) or 1 (level); the clip already playing goes on.
    static void PlayBgAudio(int index);
    void PlayBGAudio(const eng::Ref<eng::AudioClip>& clip);
    // The applause, once on the effects source.
    static void PlayAppauseAudio();
    // Stops the effects source (the win screen closing).
    static void StopWinAudio();
    void PlayMoneyCulAudio();
    // The card sweeper's rotation clip, once.
    static void PlaySweeperCardRotateAudio();
    // The rotation clip looping on the effects source, and its stop.
    void PlaySweeperCardRotateAudioPlay();
    void PlaySweeperCardRotateAudioStop();
    // Pause and resume the music source.
    void StopBgMusic();
    void PlayBgMusic();
    // Whether the music source plays; false while no manager exists.
    static bool IsBgPlaying();

    // The win screen's star sounds (win sounds 3 to 5), called by name.
    void PlayWinStar1Audio();
    void PlayWinStar2Audio();
    void PlayWinStar3Audio();
    static void Declare(eng::Methods<AudioManager> m) {
        m.Call("PlayWinStar1Audio", &AudioManager::PlayWinStar1Audio);
        m.Call("PlayWinStar2Audio", &AudioManager::PlayWinStar2Audio);
        m.Call("PlayWinStar3Audio", &AudioManager::PlayWinStar3Audio);
    }

    void Awake() override;
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(audioSource);
        v(audioSourceBg);
        v(moneyCulAudio);
        for (auto& clip : bgAudios) v(clip);
        v(SweeperCardRotateSound);
    }
    void OnDestroy() override;
};

}  // namespace game

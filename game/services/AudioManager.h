#pragma once
// The audio manager. What the game asks of it so far: the background music and
// the level sounds the game flow starts, and the flag that lets panels closing
// together play one close sound.
#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"

namespace game {

class AudioManager : public eng::Behaviour {
public:
    // The registered manager; a bare one is created when none is.
    static AudioManager* GetInstance();

    static inline int bgAudio = 0;          // the background track playing, 0 none
    static inline bool bgPlaying = false;   // the background-music source plays
    static inline int applauseCount = 0;    // applause plays started

    static void PlayBgAudio(int index) {
        bgAudio = index;
        bgPlaying = true;
    }
    static void PlayAppauseAudio() { ++applauseCount; }
    static inline int sweeperRotateCount = 0;  // card-sweeper rotation clips started
    // The card sweeper's rotation clip ("Clips/sweeperRotate"), once.
    static void PlaySweeperCardRotateAudio() { ++sweeperRotateCount; }
    static inline bool winAudioPlaying = false;
    // Stops the win music.
    static void StopWinAudio() { winAudioPlaying = false; }

    // The win screen's star sounds (win sounds 3 to 5), called by name.
    void PlayWinStar1Audio();
    void PlayWinStar2Audio();
    void PlayWinStar3Audio();
    static void Declare(eng::Methods<AudioManager> m) {
        m.Call("PlayWinStar1Audio", &AudioManager::PlayWinStar1Audio);
        m.Call("PlayWinStar2Audio", &AudioManager::PlayWinStar2Audio);
        m.Call("PlayWinStar3Audio", &AudioManager::PlayWinStar3Audio);
    }

    // A panel's close sound has played and no hide animation has ended since.
    bool isPlayingPanelCloseAudio = false;

    // The two engine sources: effects and music (made on the manager's object when missing).
    eng::Ref<eng::AudioSource> audioSource, audioSourceBg;

    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(audioSource);
        v(audioSourceBg);
    }
    void OnDestroy() override;

private:
    static inline eng::Ref<AudioManager> instance;
};

}  // namespace game

#pragma once
// The background music and the level sounds the game flow starts. The music
// player comes with the sound issue; these hold what the flow asks of it.
namespace game {

class AudioManager {
public:
    static inline int bgAudio = 0;          // the background track playing, 0 none
    static inline bool bgPlaying = false;   // the background-music source plays
    static inline int applauseCount = 0;    // applause plays started

    static void PlayBgAudio(int index) {
        bgAudio = index;
        bgPlaying = true;
    }
    static void PlayAppauseAudio() { ++applauseCount; }
};

}  // namespace game

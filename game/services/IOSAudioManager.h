#pragma once
// A clip loader for the other phone platform: clips are read from the
// streaming assets through a web request and played once on a source.
// Nothing in the Android game calls it.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/content/Assets.h"
#include "engine/core/Object.h"

namespace game {

class IOSAudioManager {
public:
    static inline int serialId = -1;
    static inline eng::Ref<eng::AudioSource> _AudioSource;
    static inline std::map<int, std::shared_ptr<eng::AudioClip>> _audioClips;
    // "file://" and the streaming assets' folder.
    static std::string _audioPath();

    static void Init(const eng::Ref<eng::AudioSource>& source) { _AudioSource = source; }
    // Starts loading the clip and answers its id at once (the first is 0).
    static int Load(const std::string& name);
    // Plays the id's clip once, when it has loaded.
    static void Play(int id);
};

}  // namespace game

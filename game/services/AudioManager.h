#pragma once
// The audio manager. What the panels need of it so far: the flag that lets
// panels closing together play one close sound.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class AudioManager : public eng::Behaviour {
public:
    // The registered manager; a bare one is created when none is.
    static AudioManager* GetInstance();

    // A panel's close sound has played and no hide animation has ended since.
    bool isPlayingPanelCloseAudio = false;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<AudioManager> instance;
};

}  // namespace game

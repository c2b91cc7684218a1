#pragma once
// The ad controller. From its creation on, the delayed-call scheduler and its
// pending calls survive scene loads, because the ad library's listeners hand
// their work to the game thread through it.
#include "engine/core/Behaviour.h"

namespace game {

class ADManager : public eng::Behaviour {
public:
    static inline bool isPlayingAD = false;  // a rewarded video plays
    static inline bool thereIsNoAds = false; // the player bought the ad removal
    void Awake() override;
};

}  // namespace game

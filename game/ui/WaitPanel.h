#pragma once
// The wait panel between challenge levels.
namespace game {

class WaitPanel {
public:
    // Recounts a challenge level's stars; the wait panel fills it in.
    static void ChallengeStarHandle() {}
};

}  // namespace game

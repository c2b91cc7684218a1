#pragma once
// A level button of the map. So far only what the running play asks of the
// button of its level: its number, its best mark, and the stars reached now.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Level : public eng::Behaviour {
public:
    std::array<eng::Ref<eng::SpriteRenderer>, 3> stars;  // the button's stars
    int starCount = 0;  // stars reached in the play now running
    int starMark = 0;   // best mark: -1 locked, 0 open, 1 to 3 stars
    int levelId = 0;
    eng::Ref<eng::GameObject> prop;  // the timer-plus token on the button, if any

    // Counts the running play's stars from the score, shows them on the
    // button, the play screen and the win screen, and drives the bonus bar.
    void GetStar();
    // Raises the best mark to the stars of this play.
    void LevelBestMark() { if (starCount > starMark) starMark = starCount; }
    // Shows the best mark on the button's stars.
    void TryRefreshMapStar();
    // Enters this level as a tap on the button does.
    void LoadLevel();

    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& s : stars) v(s);
        v(prop);
    }
};

}  // namespace game

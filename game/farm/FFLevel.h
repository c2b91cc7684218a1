#pragma once
// One fertile-field level button.
#include "engine/core/Behaviour.h"

namespace game {

class FFLevel : public eng::Behaviour {
public:
    int ID = 0;        // the level's id, which names its file "FF_Level" + ID
    int starMark = 0;  // the stars of this play
    // Recounts this play's stars; the fertile-field rules fill it in.
    void GetStar() {}
};

}  // namespace game

#pragma once
// One fertile-field level button.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"

namespace game {

class FFLevel : public eng::Behaviour {
public:
    int ID = 0;  // the level's id, which names its file "FF_Level" + ID
    int starCount = 0;  // the level's saved stars before this play
    int starMark = 0;   // the stars of this play
    // Recounts this play's stars; the fertile-field rules fill it in.
    void GetStar() {}

    // Raises the level's saved stars to this play's and saves them.
    void SaveLevelData();
    // Records this play's increment on the field; only logs until the field map is built.
    void StarMark() { eng::Log::Info("FFLevel::StarMark"); }
    // The stars fly onto the button; only logs until the field map is built.
    void GetStarAnim() { eng::Log::Info("FFLevel::GetStarAnim"); }
    // Target of "LoadLevel": opens the entry dialog on this level; only logs until the field map is built.
    void LoadLevel() { eng::Log::Info("FFLevel::LoadLevel"); }
    static void Declare(eng::Methods<FFLevel> m) { m.Call("LoadLevel", &FFLevel::LoadLevel); }
};

}  // namespace game

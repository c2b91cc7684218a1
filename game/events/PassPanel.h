#pragma once
// The pass panel.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class PassPanel : public eng::Behaviour {
public:
    // The pass points the panel shows.
    static inline int PtsCount = 0;
    // Turns on the album's pass; only logs until the pass panel is built.
    static void ActiveAlbumPass() { eng::Log::Info("PassPanel::ActiveAlbumPass"); }
    // Fills the points slider; only logs until the pass panel is built.
    static void InitPtsSlider() { eng::Log::Info("PassPanel::InitPtsSlider"); }
};

}  // namespace game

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
    // The first pass reward cell of a stamp pack not yet collected, by its
    // 0-based index; -1 until the pass's reward cells are built.
    static int GetStampPackNotCollectedIndex() { return -1; }
};

}  // namespace game

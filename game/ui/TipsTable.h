#pragma once
// The tutorial's tips as one table: for each tip number its text key, where
// its spot goes and what closing it does, with and without the taught action.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace game {
class TipsPanel;
}

namespace game::tips {

// The object a tip points at, or null when the screen or level lacks it.
using Target = eng::GameObject* (*)();
// A closing step; true stops the common ending (no state change afterwards).
using Close = bool (*)(TipsPanel&);

struct TipRow {
    int index = 0;
    const char* key = nullptr;  // localization key; null keeps the text shown before
    Target target = nullptr;    // null: the tip has no spot
    Target target2 = nullptr;   // the second spot of two-target tips
    Close spot = nullptr;       // the spot was tapped (or the back key)
    Close background = nullptr; // anywhere else was tapped
};

// The row of tip `index` (1 to 47), or null.
const TipRow* Row(int index);

// Where the current tip's spots go, resolved when the tip starts.
inline eng::Ref<eng::GameObject> spotTarget, spotTarget2;
// The rank code of the double-rank card tip 42 points at.
inline int pointedRank = 0;
// The ball card tip 41 points at.
inline eng::Ref<eng::GameObject> pointedBall;

// A UI object's position on the overlay, or a board object's screen point.
eng::Vector3 ScreenPosition(eng::GameObject* go);

}  // namespace game::tips

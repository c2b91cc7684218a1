#pragma once
// The crop master's current basket on the map: the range of levels whose stars
// fill it, its grade, the star count that completes it and the picks its grade
// gives in the pick game, with its picture and star count beside the range's
// last level.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/farm/BasketType.h"

namespace game {

class Basket : public eng::Behaviour {
public:
    // Grade thresholds per star-sum row of the crop table: none, wooden, steel, golden, ruby.
    std::array<std::array<int, 5>, 4> basketConfig{};
    int basketType = 0;   // the displayed grade (a BasketType)
    int basketLevel = 0;  // the crop's star-sum row; 0 while no crop develops
    eng::Ref<eng::Text> starCountText;
    eng::Ref<eng::Image> basketImage;
    int starCount = 0;       // stars held on the range's levels
    int FullStarCounts = 4;  // the stars that complete the basket at its grade
    int MAX_STAR_COUNT = 0;  // three stars for every level of the range
    int cropIndex = 0;       // the crop that owns the range
    int mapNum = 0;          // the map holding the range
    int pickCount = 0;       // picks the grade gives
    int startLevelIndex = 0, endLevelIndex = 14;  // the range: levels startLevelIndex + 1 to endLevelIndex
    bool isPicking = false;  // the pick game for this basket has been entered
    bool isInit = false;     // set up and in play; false for good once the last basket is used

    Basket();

    int StartLevelIndex() const { return startLevelIndex; }
    int EndLevelIndex() const { return endLevelIndex; }
    bool IsComplete() const { return starCount >= FullStarCounts; }

    // Sets the basket up for the crop whose harvest level is given.
    void InitBasketInfo(int LastLevelInThisCrop);
    // The range of the crop, then the stars held on it (locked levels add nothing).
    int calculateStarCount(int LastLevelInThisCrop);
    // The range of the crop ending at a harvest level, from the fixed range table.
    void GetLevelIndex(int levelIndex);
    // Grade (lifted by the collect upgrade), its star-sum row and the target.
    void CalculateBasketLevel();
    // The grade's picture and picks (two more with the pass bonus).
    void ChangeBasketSprite();
    void RefreshStarCountText();
    // Beside the range's last level, or on the button of the level after it.
    void BasketPos();

    // Whether increment more stars complete the basket; never for a mega basket
    // nor for a ruby one without the collect upgrade. Changes nothing.
    bool TryComplete(int increment) const;
    // Adds stars without re-grading; returns the new count.
    int AddStars(int increment);
    // Sets the grade here and in the basket panel's mirror.
    void ChangeBasketType(int newType);
    // Stars missing to the next threshold; 0 above every threshold.
    int NextBasketStarCount() const;
    // Extra picks the next grade would bring.
    int NextBasketPickExtra() const;
    // The basket's tap: the introduction while the range is unfinished, else the hand-in.
    void ShowCmIntroducePanel();

    // Whether the game's last level holds stars (false for a level count outside the star list).
    static bool LastLevelWon();
    // Whether the game's last basket has been used.
    static bool LastBasketUsed();

    void VisitRefs(eng::RefVisitor& v) override {
        v(starCountText);
        v(basketImage);
    }

private:
    int starSumType = 0;  // the range's crop row, also while no crop develops
};

}  // namespace game

#pragma once
// One challenge target of a fertile-field level: its picture, the order
// arrow, the tick shown once it is played and the small suit icon.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace game {

class Card;

class FFTip : public eng::Behaviour {
public:
    int rank = 1;  // 1-13, 0 any rank
    int suit = 1;  // 1 diamonds, 2 clubs, 3 hearts, 4 spades, 0 any suit, 5 any red, 6 any black
    eng::Ref<eng::Image> jiantou;    // the order arrow
    eng::Ref<eng::Image> mainImage;  // the target picture
    eng::Ref<eng::Image> gou;        // the tick
    eng::Ref<eng::Image> tip2;       // the small suit icon
    bool isComplete = false;
    int index = 0;  // place in the target list

    // The picture of the target, from the fertile-field atlas.
    void Init();
    // Checks a played or drawn card against this target (the current one,
    // with rank r and suit s); the bookkeeping goes through FertileFieldCtrl.
    void CheckTip(const Card& card, int r, int s, bool isAdditionCheck);
    // The target is done: the tick pops in and the next target becomes current.
    void Complete();
    // Back to not done: the tick's tweens stop and it turns transparent.
    void Refresh();
    // The tick shown at once (after an undo).
    void CompleteState();

    // Whether a card of this rank and suit meets target (r, s). A double-rank
    // card stores lower x 100 + higher and meets by either; s 5/6 take the colour;
    // a (0, 0) target meets only a card of suit 0.
    static bool Matches(int cardRank, int cardSuit, int r, int s);
    // The sprite names of the target picture (main picture, suit icon or "").
    static std::string MainSpriteName(int rank, int suit);
    static std::string SuitSpriteName(int rank, int suit);

    void VisitRefs(eng::RefVisitor& v) override {
        v(jiantou);
        v(mainImage);
        v(gou);
        v(tip2);
    }
};

// The target to be played next.
struct CurrentTip {
    int rank = 0;
    int suit = 0;
    int index = 0;
    // The HUD copy at index (null when there is none).
    FFTip* getTip() const;
};

}  // namespace game

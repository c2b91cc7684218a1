#pragma once
// A decorative playing card: a random face, then an endless tumble while it
// falls.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

class RotateCard : public eng::Behaviour {
public:
    float time = 8;
    eng::Ref<eng::Image> image, imageBG, suit_, rank_small, rank_big;
    int suit = 1, rank = 1;
    float scale = 1;
    int direction = 1;
    eng::Sequence s;

    struct Face {
        std::string suit, big, small;
    };
    // The sprite names of a suit (1 to 4) and rank (1 to 13): red for odd suits, black for even.
    static Face FaceOf(int suit, int rank);
    // How far the card falls in one cycle: 350 for a time of 8 or more, else 600.
    static float FallOf(float time) { return time < 8 ? 600.f : 350.f; }

    void RotateCardInit();

    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(image);
        v(imageBG);
        v(suit_);
        v(rank_small);
        v(rank_big);
    }

private:
    eng::Tween fall;
};

}  // namespace game

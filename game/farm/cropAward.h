#pragma once
// One face-down prize slot of the pick game: the crop that jumps into the
// basket when picked, the prize behind it and the glow that carries it to the
// collect button.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/farm/CropAwardType.h"

namespace game {

class CollectPanel;

class cropAward : public eng::Behaviour {
public:
    eng::Ref<eng::Image> lightImage;  // the glow behind the slot
    eng::Ref<eng::Image> cropImage;   // the crop that jumps into the basket
    eng::Ref<eng::Text> countText;    // "x<n>", or the coins in thousands with "K"
    eng::Ref<eng::Image> propImage;   // the prize picture
    int awardCount = 0;
    bool isPicked = false;
    CropAwardType cropAwardType1 = CropAwardType::none;
    eng::Ref<CollectPanel> panel;  // the pick game the slot belongs to

    // The slot's kind, amount, pictures, face-down and unpicked.
    void InitCropAward(int cropIndex, int kind);
    // The slot's tap: a pick, while picks are left and the slot is unpicked.
    void CollectCropAnim();

    // The label of a coin amount: thousands in their shortest decimal form with "K" (4350 gives "4.35K").
    static std::string CoinLabel(int amount);
    // The coins of a coin slot: the factor for r and the growing crop, times the ticket, in whole hundreds.
    static int CoinAmount(int r, int growingCrop, float ticket);

    void VisitRefs(eng::RefVisitor& v) override {
        v(lightImage);
        v(cropImage);
        v(countText);
        v(propImage);
        v(panel);
    }
};

}  // namespace game

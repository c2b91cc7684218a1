#pragma once
// One day card of the daily sign-in (also the record of a parsed reward row),
// and the reward kinds.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

enum class DayType { Money, Collect, BigPrice, Prop, FreePlay, Undo, WildCard, Add5, None };

class Day : public eng::Behaviour {
public:
    std::array<eng::SpritePtr, 2> lights;  // the second on days that are multiples of 7
    eng::Ref<eng::Image> highLightImage, tag1, colorBG, priceImage, lightImage2;
    eng::Ref<eng::Text> text3;  // the title
    DayType type = DayType::Money;
    DayType type2 = DayType::None;
    int num = 1;
    int count = 0, count2 = 0;
    std::vector<eng::Ref<eng::Image>> priceImageList;
    std::vector<eng::Ref<eng::Image>> priceCountList;
    eng::Ref<eng::Image> moneyPriceImage, priceCountImage, priceCount2Image, priceMoneyCountImage;
    eng::Ref<eng::GameObject> add;
    bool isCollected = false;

    // The card tagged "BigPrice" previews the next multiple-of-7 day.
    bool IsBigPrice() const;
    // Rewards, pictures and title; last IsTaskComplete.
    void SetDayInfo();
    // The big-prize card's day: the next multiple of 7 after the last visible card.
    void SetBigPrice();
    // A collected card shows its rewards faded.
    void IsTaskComplete();
    // Today's card: highlights on, collectable.
    void SetDayCanCollect();
    // Marked collected; its number joins the run's list (again on every start, harmless:
    // only membership is read).
    void SetDayCollected();

    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game

#pragma once
// One floating line beside the harvest button while a harvest is collected:
// a name and its coins.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class HarvestMoneyText : public eng::Behaviour {
public:
    eng::Ref<eng::Text> harvestName;
    eng::Ref<eng::Text> money;
    eng::Ref<eng::Image> image;

    eng::CanvasGroup* Cg() const { return cg.Get(); }
    void SetNameMoney(const std::string& name, const std::string& amount) {
        if (harvestName) harvestName->text = name;
        if (money) money->text = amount;
    }

    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(harvestName);
        v(money);
        v(image);
        v(cg);
    }

private:
    eng::Ref<eng::CanvasGroup> cg;
};

}  // namespace game

#pragma once
// One pre-level booster toggle of the level entry dialog. It shows the stock
// or the coin price, and its check mark says whether the booster goes into
// the next level. A booster out of stock is bought for coins when chosen and
// refunded when un-chosen or when the dialog closes.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/play/rules/DaoJuType.h"

namespace game {

class DaoJu : public eng::Behaviour {
public:
    eng::Ref<eng::Image> daoJuImage;  // the icon, at half alpha while locked
    eng::Ref<eng::Image> countBg;     // the stock badge
    eng::Ref<eng::Text> countText;
    eng::Ref<eng::Image> gou;         // the check mark
    eng::Ref<eng::Button> btn;
    game::DaoJuType DaoJuType = DaoJuType::none;
    bool isChoose = false;  // goes into the next level
    bool isOpen = false;    // unlocked
    eng::Ref<eng::CanvasGroup> recommendedCg;  // the wild fall's "recommended" badge; may be absent
    eng::Ref<eng::GameObject> priceGo;
    eng::Ref<eng::Text> priceText;
    float price = 0;  // the coin price while out of stock

    // The open levels that unlock the wild fall and the card slot.
    static constexpr int kWildFallOpenLevel = 35;
    static constexpr int kCardSlotOpenLevel = 60;

    // Sets the toggle up as the dialog opens; a booster never used before is
    // chosen on first sight (bought when out of stock).
    void Init();
    // The player's tap on the toggle.
    void BtnClick();
    // A toggle control of the scene changed.
    void ToggleValueChange(eng::Toggle* toggle);
    // True when the stock of that booster is above 0.
    static bool IsStock(game::DaoJuType type);

    // The stock, remembered choice and coins paid in the dialog of a booster.
    static int Stock(game::DaoJuType type);
    static bool Choice(game::DaoJuType type);
    static void SetChoice(game::DaoJuType type, bool chosen);
    static int PaidCoins(game::DaoJuType type);
    static void SetPaidCoins(game::DaoJuType type, int coins);
    static float PriceFactor(game::DaoJuType type);
    // The coin price shown: the float with thousands separators.
    static std::string PriceString(float price);

    static void Declare(eng::Methods<DaoJu> m) { m.Call("BtnClick", &DaoJu::BtnClick); }
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(daoJuImage);
        v(countBg);
        v(countText);
        v(gou);
        v(btn);
        v(recommendedCg);
        v(priceGo);
        v(priceText);
    }

private:
    int Index() const { return static_cast<int>(DaoJuType) - 1; }
    void FadeMark();
    bool bound = false;
};

// The built-in toggle template: icon, stock badge with its count, check mark,
// price with its text and, for the wild fall, the recommendation badge.
eng::Ref<DaoJu> MakeDaoJuToggle(game::DaoJuType type, eng::GameObject* parent);
// The entry dialog's atlas (EntrancePanel::spriteAtlas), drawn in code when the dialog has none.
eng::SpriteAtlas* EntranceAtlas();

}  // namespace game

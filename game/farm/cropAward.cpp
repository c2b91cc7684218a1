/*
 * Fills and plays one prize slot of the pick game. InitCropAward settles the amount for the given
 * kind, sets the label and pictures and returns the slot to its unpicked look. CollectCropAnim
 * then answers a tap: it sends the crop to the basket, grows the glow and tells the panel. Slots
 * share the panel's pickCount, which both gates the tap and decides at landing whether the round
 * ends.
 */
#include "game/farm/BasketArt.h"
#include "game/farm/cropAward.h"

#include <string>

#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/core/configs.h"
#include "game/farm/Basket.h"
#include "game/farm/CollectPanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/play/board/Model.h"
#include "game/play/rules/StreakBonus.h"

namespace game {

namespace {

// The strings are lookup keys into the basket atlas and must match its sprite names character for
// character.
const char* PrizeSprite(CropAwardType kind) {
    switch (kind) {
        case CropAwardType::freePlay: return "奖励-免费券";
        case CropAwardType::add5: return "奖励-加5";
        case CropAwardType::undo: return "奖励-撤回";
        case CropAwardType::money: return "奖励-金币";
        case CropAwardType::wild: return "奖励-wild";
        case CropAwardType::cardSweeper: return "奖励-风车牌道具";
        case CropAwardType::wildFall: return "奖励-桌⾯面Wild牌道具";
        case CropAwardType::cardSlot: return "奖励-手牌框道具";
        default: return "";
    }
}

// The crop's harvest picture from the map screen's atlas; the built-in ripe
// crop when the atlas has none.
eng::SpritePtr CropPicture(int cropIndex) {
    const auto& keys = configs::cropConfig.CropKeys;
    // An index outside the crop list gives no picture, and InitCropAward then skips the sizing.
    if (cropIndex < 0 || cropIndex >= keys.Count()) return {};
    const std::string& key = keys[cropIndex].key;
    if (Model* model = Model::GetInstance(); model && model->atlasmainPanelUI)
        if (auto s = model->atlasmainPanelUI->GetSprite(key + "收获")) return s;
    if (eng::SpriteAtlas* crops = CropManager::GetInstance()->BuiltInCropAtlas()) return crops->GetSprite(key + "成熟");
    return {};
}

}  // namespace

std::string cropAward::CoinLabel(int amount) {
    std::string label = std::to_string(amount / 1000);
    int rest = amount % 1000;
    if (rest > 0) {
        // Adding 1000 keeps the leading zeros of the remainder: for 4050 the rest 50 becomes
        // "1050", then "050", and after trimming "05", giving "4.05K".
        std::string frac = std::to_string(1000 + rest).substr(1);
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
        label += "." + frac;
    }
    return label + "K";
}

// The factor has three steps, for r below 34, from 34 to 66, and above 66. The upper two pay more
// while growingCrop is at most 10.
int cropAward::CoinAmount(int r, int growingCrop, float ticket) {
    float f = 0;
    if (r < 34) f = 1.5f;
    else if (r > 66) f = growingCrop <= 10 ? 4.0f : 3.0f;
    else f = growingCrop <= 10 ? 2.5f : 2.0f;
    // The product loses its fraction first, then integer division drops the tens and units: 2.5
    // times a ticket of 1250 is 3125, which gives 3100. A product below 100 gives 0.
    return static_cast<int>(f * ticket) / 100 * 100;
}

void cropAward::InitCropAward(int cropIndex, int kind) {
    cropAwardType1 = static_cast<CropAwardType>(kind);
    const int r = eng::Random::Range(0, 100);
    switch (cropAwardType1) {
        case CropAwardType::freePlay:
        case CropAwardType::add5: awardCount = r <= 49 ? 1 : 2; break;
        case CropAwardType::undo: awardCount = r <= 49 ? 2 : 3; break;
        case CropAwardType::money: {
            // The price follows the crop of the current basket when there is one; cropIndex is
            // only the fallback here, though it still selects the picture below.
            Basket* basket = CropMasterCtrl::currentBasket.Get();
            const int crop = basket ? basket->cropIndex : cropIndex;
            const float ticket = StreakBonus::TicketPriceJudgeTemp(CropManager::HarvestLevel(crop));
            awardCount = CoinAmount(r, CropManager::GetInstance()->GetCurrentCrop(), ticket);
            break;
        }
        default: awardCount = 1; break;
    }
    if (countText)
        countText->text = cropAwardType1 == CropAwardType::money ? CoinLabel(awardCount) : "x" + std::to_string(awardCount);
    if (cropImage) {
        cropImage->sprite = CropPicture(cropIndex);
        if (cropImage->sprite) {
            cropImage->SetNativeSize();
            if (auto* rect = dynamic_cast<eng::RectTransform*>(cropImage->GetTransform())) {
                const eng::Vector2 size = rect->SizeDelta();
                // Scales the picture with its proportions kept: a wide one to width 142, a tall or
                // square one to height 90. So 284 by 200 becomes 142 by 100, and 100 by 180
                // becomes 50 by 90. The test also keeps a zero size out of the division.
                if (size.x > 0 && size.y > 0)
                    rect->SetSizeDelta(size.x > size.y ? size * (142 / size.x) : size * (90 / size.y));
            }
        }
    }
    if (propImage)
        if (eng::SpriteAtlas* atlas = BasketArt::Atlas()) {
            propImage->sprite = atlas->GetSprite(PrizeSprite(cropAwardType1));
            if (propImage->sprite) propImage->SetNativeSize();
        }
    // Undoes any tint, transparency or hiding left from an earlier use of the slot.
    for (eng::Graphic* g : {static_cast<eng::Graphic*>(cropImage.Get()), static_cast<eng::Graphic*>(countText.Get()),
                            static_cast<eng::Graphic*>(propImage.Get()), static_cast<eng::Graphic*>(lightImage.Get())}) {
        if (!g) continue;
        g->color = eng::Color::White();
        g->GetGameObject()->SetActive(true);
    }
    if (cropImage) cropImage->GetTransform()->SetLocalPosition({0, 0, 0});
    if (lightImage) {
        lightImage->GetTransform()->SetLocalPosition({0, 0, 0});
        // The glow starts at scale 0 so that CollectCropAnim can grow it to 1.
        lightImage->GetTransform()->SetLocalScale({0, 0, 0});
    }
    isPicked = false;
}

void cropAward::CollectCropAnim() {
    CollectPanel* game = panel.Get();
    // isPicked makes a second tap on the same slot do nothing, so one slot cannot use two picks.
    if (!game || game->pickCount <= 0 || isPicked) return;
    Basket* basket = CropMasterCtrl::currentBasket.Get();
    const int t = basket ? basket->basketType : 0;
    if (cropImage) {
        eng::Ref<CollectPanel> owner(game);
        eng::Tweens::Jump(cropImage->GetTransform(), game->BasketSpot(t), 5 * CollectPanel::kWorldUnit, 1, 0.8f)
            .SetEase(eng::Ease::InSine)
            .OnComplete([owner] {
                // Read at landing, 0.8 s after the tap, so it sees pickCount as Pick left it. The
                // owner is tested again because the panel may have gone in the meantime.
                if (owner && owner->pickCount <= 0) owner->PickEnd();
            });
    }
    if (lightImage) eng::Tweens::Scale(lightImage->GetTransform(), 1, 0.4f).SetEase(eng::Ease::OutBack);
    game->Pick();
    isPicked = true;
}

}  // namespace game

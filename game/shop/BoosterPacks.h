#pragma once
// The three real-money packs of each booster, as both pack sale panels show
// them: the pack texts, the product positions and the booster picture's
// index in each panel (-1: that panel does not sell the booster).
#include <array>

#include "game/farm/CropAwardType.h"

namespace game {

struct BoosterPacks {
    CropAwardType type;
    std::array<const char*, 3> texts;
    std::array<int, 3> positions;  // in IAPLearn's product list
    int saleSprite;                // PropSalePanel::propSps
    int endSprite;                 // EndPropBuyPanel::propSps
};

inline constexpr std::array<BoosterPacks, 6> kBoosterPacks = {{
    {CropAwardType::add5, {"x5", "x20", "x30"}, {20, 21, 22}, 0, 4},
    {CropAwardType::undo, {"x25", "x100", "x150"}, {24, 25, 26}, 1, 5},
    {CropAwardType::wild, {"x3", "x12", "x18"}, {27, 28, 29}, 2, 3},
    {CropAwardType::cardSweeper, {"x2", "x8", "x14"}, {30, 31, 32}, -1, 1},
    {CropAwardType::wildFall, {"x2", "x8", "x14"}, {33, 34, 35}, -1, 0},
    {CropAwardType::cardSlot, {"x1", "x4", "x8"}, {36, 37, 38}, -1, 2},
}};

// The packs of a booster; null for a type no pack sale sells.
inline const BoosterPacks* FindBoosterPacks(CropAwardType type) {
    for (const BoosterPacks& p : kBoosterPacks)
        if (p.type == type) return &p;
    return nullptr;
}

}  // namespace game

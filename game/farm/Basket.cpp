/*
 * Works out the state of one crop's basket on the level map and keeps its picture, star text and
 * place in step with it. InitBasketInfo drives it: a harvest level gives the crop's level range,
 * the stars won in that range give a grade, and the grade gives the sprite and the number of
 * picks. The steps pass results through the basket's fields, so their order matters. The grade is
 * also copied to BasketPanel's static basketType. A tap ends in ShowCmIntroducePanel, which
 * explains the crop or hands the basket in.
 */
#include "game/farm/Basket.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/configs.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/CMintroducePanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/StarLog.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// Stars of a level by number; a level beyond the star list counts as locked.
int Mark(int level) {
    // Level numbers start at 1 and the list at 0, so level 1 reads marks[0]. Level 0 and numbers
    // past the end give -1 instead of reading outside the list.
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return level >= 1 && level <= marks.Count() ? marks[level - 1] : -1;
}

// Grade none is the one grade whose picture depends on the upgrade. A grade outside the enum gives
// null, which ChangeBasketSprite avoids by checking the range first.
const char* SpriteOf(int grade, bool upgraded) {
    switch (static_cast<BasketType>(grade)) {
        case BasketType::none: return upgraded ? "wooden有盖篮子" : "有盖篮子";
        case BasketType::wooden: return "wooden篮子完整-迷你";
        case BasketType::steel: return "steel篮子完整-迷你";
        case BasketType::golden: return "golden篮子完整-迷你";
        case BasketType::ruby: return "ruby篮子完整-迷你";
        case BasketType::mega: return "mega篮子完整-迷你";
    }
    return nullptr;
}

// Picks by grade, indexed with basketType from 0 to 5. NextBasketPickExtra repeats the differences
// between these entries, so change them together.
constexpr int kPicks[6] = {0, 1, 3, 5, 10, 15};

// The world position of a level's button on the shown map, from the map's layout.
bool ButtonPosition(int level, eng::Vector3& out) {
    LevelManager* levels = LevelManager::getinstance();
    auto ui = MyUIManager::GetInstance();
    MainPanel* hub = ui ? ui->mainPanel.Get() : nullptr;
    // The layout list covers the shown levels, starting at lowIndex: with lowIndex 191, level 210
    // is slot 19. A level outside it returns false and leaves out untouched.
    const int slot = level - levels->lowIndex;
    if (!hub || !hub->levelObjs2 || slot < 0 || slot >= levels->LevelConfig.LevelItemList.Count()) return false;
    const auto& item = levels->LevelConfig.LevelItemList[slot];
    out = hub->levelObjs2->GetTransform()->TransformPoint({item.x, item.y, 0});
    return true;
}

}  // namespace

Basket::Basket() {
    // Rows are picked by starSumType, columns by grade. Column 0 is 0, and the rest are the stars
    // needed for grades 1 to 4. Each row must rise, since the searches below stop at the first
    // match.
    basketConfig = {{{0, 4, 14, 18, 22}, {0, 6, 22, 32, 40}, {0, 8, 32, 40, 48}, {0, 10, 40, 50, 60}}};
}

bool Basket::LastLevelWon() { return Mark(LevelDate::LEVEL_COUNT) > 0; }

bool Basket::LastBasketUsed() {
    // A basket count of 0 makes last -1, and the use list may be shorter than the count; both
    // answer false before the list is asked.
    PlayerInfo* player = PlayerInfo::GetInstance();
    const int last = player->basket_Count - 1;
    return last >= 0 && last < player->isUseBasketList.Count() && player->IsBasketComplete(last);
}

// Once the final level is won and the last basket used, the basket hides itself and stays
// uninitialised. Otherwise the calls run in a fixed order: calculateStarCount sets the crop and
// range, CalculateBasketLevel needs these and the stars, and ChangeBasketSprite needs the
// resulting grade.
void Basket::InitBasketInfo(int LastLevelInThisCrop) {
    if (LastLevelWon() && LastBasketUsed()) {
        GetGameObject()->SetActive(false);
        isInit = false;
        return;
    }
    PlayerInfo::GetInstance()->UpdateIsUseBasketList();
    isPicking = false;
    isInit = true;
    starCount = calculateStarCount(LastLevelInThisCrop);
    CalculateBasketLevel();
    ChangeBasketSprite();
    RefreshStarCountText();
    auto ui = MyUIManager::GetInstance();
    if (ui && ui->IsExist<BasketPanel>())
        if (auto panel = ui->GetPanel<BasketPanel>()) {
            panel->UpgradeBasket(basketType, starCount);
            if (panel->upgradeTextColor) panel->upgradeTextColor->InitColor(basketType);
        }
    if (StarLog* log = CropMasterCtrl::starLog.Get()) log->ChangeBasketType(basketType);
    // A basket whose crop lies on another map than the shown one is hidden, yet the steps after
    // this still run for it.
    GetGameObject()->SetActive(mapNum == Date::GetInstance()->mapNum);
    BasketPos();
    if (ui && ui->IsExist<CMintroducePanel>())
        if (auto intro = ui->GetPanel<CMintroducePanel>()) intro->SetStarCountText(cropIndex);
}

void Basket::GetLevelIndex(int levelIndex) {
    // Harvest level, crop, map and the range's first and last level.
    struct Range {
        int upTo, crop, map, start, end;
    };
    static constexpr Range kRanges[] = {
        {14, 1, 1, 5, 14},       {30, 2, 1, 14, 30},      {50, 3, 1, 30, 50},      {70, 4, 1, 50, 70},
        {90, 5, 1, 70, 90},      {110, 6, 1, 90, 110},    {130, 7, 1, 110, 130},   {150, 8, 1, 130, 150},
        {170, 9, 1, 150, 170},   {190, 10, 1, 170, 190},  {210, 11, 2, 190, 210},  {230, 12, 2, 210, 230},
        {250, 13, 2, 230, 250},  {275, 14, 2, 250, 275},  {300, 15, 2, 275, 300},  {325, 16, 2, 300, 325},
        {345, 17, 2, 325, 345},  {365, 18, 2, 345, 365},  {390, 19, 2, 365, 390},
    };
    // The rows rise by upTo, so the first match is the right one: level 100 passes 90 and stops at
    // 110, giving crop 6 with the range 90 to 110.
    for (const Range& r : kRanges)
        if (levelIndex <= r.upTo) {
            cropIndex = r.crop;
            mapNum = r.map;
            startLevelIndex = r.start;
            endLevelIndex = r.end;
            return;
        }
    // Runs of 25 from level 391.
    const int n = (levelIndex - 390 + 24) / 25;
    // Level 400 gives n = 34 / 25 = 1, so crop 20 with the range 390 to 415; level 416 gives n =
    // 2, crop 21 and 415 to 440. Adding 24 rounds the division up, keeping a run's last level in
    // its own run.
    cropIndex = 19 + n;
    mapNum = LevelManager::GetMapNum(levelIndex);
    startLevelIndex = 365 + 25 * n;
    endLevelIndex = 390 + 25 * n;
}

int Basket::calculateStarCount(int LastLevelInThisCrop) {
    GetLevelIndex(LastLevelInThisCrop);
    int sum = 0;
    // The start level itself is not counted: a range of 90 to 110 sums levels 91 to 110, 20 levels
    // with at most 60 stars. A locked level's -1 counts as 0 so it can't lower the sum.
    for (int i = startLevelIndex; i < endLevelIndex; ++i) sum += std::max(0, Mark(i + 1));
    MAX_STAR_COUNT = 3 * (endLevelIndex - startLevelIndex);
    return sum;
}

void Basket::CalculateBasketLevel() {
    const auto& keys = configs::cropConfig.CropKeys;
    // A crop outside the config uses row 0, and the configured row is clamped to the four that
    // exist.
    starSumType = cropIndex >= 0 && cropIndex < keys.Count() ? std::clamp(keys[cropIndex].basketStarSumType, 0, 3) : 0;
    const auto& row = basketConfig[static_cast<size_t>(starSumType)];
    int grade = 0;
    if (CropManager::GetInstance()->currentDevelopCrop == 0) {
        basketLevel = 0;
    } else {
        basketLevel = starSumType;
        // Searching from the top finds the highest grade reached. In the row 0, 8, 32, 40, 48, a
        // count of 35 gives grade 2.
        for (int g = 4; g >= 1; --g)
            if (row[static_cast<size_t>(g)] <= starCount) {
                grade = g;
                break;
            }
    }
    // The next threshold is taken before the upgrade raises the grade, because thresholds follow
    // stars alone: 35 stars still aim for 40 although the upgrade shows grade 3. At grade 4 the
    // index stays at 4, the row's last entry.
    FullStarCounts = row[static_cast<size_t>(std::min(grade + 1, 4))];
    if (grade > 0 && PlayerInfo::GetInstance()->isCollectUpgrade) ++grade;
    basketType = grade;
    BasketPanel::basketType = grade;
}

void Basket::ChangeBasketSprite() {
    // This range test also guards the kPicks lookup below; an unknown grade keeps the old sprite
    // and pick count.
    if (basketType < 0 || basketType > 5) return;
    const bool upgraded = PlayerInfo::GetInstance()->isCollectUpgrade;
    if (basketImage)
        if (eng::SpriteAtlas* atlas = CropMasterCtrl::GetInstance()->basketAtlas.Get())
            basketImage->sprite = atlas->GetSprite(SpriteOf(basketType, upgraded));
    // The count is set afresh from the table before the bonus of 2, so repeated calls don't add
    // the bonus up.
    pickCount = kPicks[basketType];
    if (PlayerInfo::GetInstance()->pickUpAddition > 0) pickCount += 2;
}

void Basket::RefreshStarCountText() {
    if (starCountText) starCountText->text = std::to_string(starCount);
}

void Basket::BasketPos() {
    const int h = endLevelIndex;
    const int shown = Date::GetInstance()->mapNum;
    eng::Transform* t = GetTransform();
    eng::Transform* parent = t->Parent();
    // Turns a level button's world position into the parent's space, shifted sideways by dx. If
    // the button isn't in the current layout, the basket stays where it was.
    auto place = [&](int level, float dx) {
        eng::Vector3 world;
        if (!ButtonPosition(level, world)) return;
        eng::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
        t->SetLocalPosition({local.x + dx, local.y, local.z});
    };
    // The basket normally stands on the level after the harvest level. After a map's last crop
    // that level isn't used; the basket stands 150 to the right of the harvest level instead,
    // provided its map is shown.
    if (configs::cropConfig.mapLastCropHarvestLevel.Contains(h) || mapNum != shown) {
        if (mapNum == shown) place(h, 150);
    } else {
        place(h + 1, 0);
    }
    const eng::Vector3 p = t->LocalPosition();
    if (cropIndex == 49) t->SetLocalPosition({p.x - 100, p.y + 120, p.z});
    if (cropIndex == 10) t->SetLocalPosition({p.x - 50, p.y + 100, p.z});
}

// Tests whether the added stars would reach the next threshold, without adding them: 38 + 3 passes
// 40. Mega is the top grade. Ruby is the top without the upgrade, while with it ruby stands one
// above the star grade and can still rise.
bool Basket::TryComplete(int increment) const {
    if (basketType == static_cast<int>(BasketType::mega)) return false;
    if (basketType == static_cast<int>(BasketType::ruby) && !PlayerInfo::GetInstance()->isCollectUpgrade) return false;
    return starCount + increment >= FullStarCounts;
}

// Changes just the count and its text; grade, threshold and sprite keep their values until they
// are recalculated or set.
int Basket::AddStars(int increment) {
    starCount += increment;
    RefreshStarCountText();
    return starCount;
}

// Sets the grade here and in BasketPanel so the two agree. Sprite and pick count follow with the
// next ChangeBasketSprite.
void Basket::ChangeBasketType(int newType) {
    basketType = newType;
    BasketPanel::basketType = newType;
}

int Basket::NextBasketStarCount() const {
    // The first threshold above the count is the next goal: 35 stars in the row 0, 8, 32, 40, 48
    // need 5 more. A count equal to a threshold looks to the one after it, and past the last the
    // answer is 0.
    for (int threshold : basketConfig[static_cast<size_t>(starSumType)])
        if (threshold > starCount) return threshold - starCount;
    return 0;
}

int Basket::NextBasketPickExtra() const {
    if (IsComplete()) return 0;
    // The gain in picks from one grade to the next, as in kPicks: 1 to 3 and 3 to 5 give 2, 5 to
    // 10 and 10 to 15 give 5. None and mega give 0.
    switch (static_cast<BasketType>(basketType)) {
        case BasketType::wooden:
        case BasketType::steel: return 2;
        case BasketType::golden:
        case BasketType::ruby: return 5;
        default: return 0;
    }
}

void Basket::ShowCmIntroducePanel() {
    if (MyGameManager::GetInstance()->gameState != GameState::Selecting) return;
    LevelManager* levels = LevelManager::getinstance();
    // While the level after the harvest level isn't reached yet, the tap explains the crop. A won
    // final level is exempt, since no level follows it to be reached.
    if (levels->GetLatestLevel(0) < endLevelIndex + 1 && !LastLevelWon()) {
        if (auto intro = MyUIManager::GetInstance()->GetPanel<CMintroducePanel>()) intro->CMINTRODUCE_PANEL_ACTIVE(true);
        return;
    }
    const int next = endLevelIndex + 1;
    if (endLevelIndex != LevelDate::LEVEL_COUNT && LevelManager::GetMapNum(next) == mapNum) {
        // The next level's entry hands the basket in (the basket panel in its complete state).
        if (Level* button = levels->GetLevelByIDInCurrentLevels(next, true)) button->LoadLevel();
        return;
    }
    // Reached when the harvest level is the final one or the next level lies on another map, so
    // there is no following button on this map to load; the complete panel opens directly.
    BasketPanel::BASKET_PANEL_ACTIVE(true, BasketPanel::BasketState::complete);
}

}  // namespace game

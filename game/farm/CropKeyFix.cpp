// Older downloads of maps 17 to 20 name their plant pictures with a "2"
// suffix on the crop key; the keys follow the map's scene version.
#include <array>

#include "engine/app/Resources.h"
#include "engine/content/Assets.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/core/configs.h"
#include "game/farm/CropManager.h"

namespace game {

namespace {

struct OldKeys {
    int map;
    int lastVersion;  // at or below it the "2" keys are set
    std::array<const char*, 10> keys;
};

const std::array<OldKeys, 4> kOldKeys{{
    {17, 22299, {"黄豆2", "西兰花2", "白萝卜2", "莴苣菜2", "柿子2", "绣球花2", "雏菊2", "甜瓜2", "栗子2", "西洋菜2"}},
    {18, 22599, {"柑橘2", "银莲花2", "月季花2", "朱顶红2", "紫盆花2", "荠菜2", "蓝星花2", "圆锥石头花2", "宫灯百合2", "鳄梨2"}},
    {19, 22699, {"番荔枝2", "茉莉花2", "酸豆2", "龙宫果2", "人心果2", "红毛丹2", "猪笼草2", "龙眼2", "葫芦2", "菠萝蜜2"}},
    {20, 22799, {"龙船花2", "天堂鸟2", "榴莲2", "释迦2", "蛇皮果2", "胡椒2", "凤仙花2", "苋菜2", "橡胶2", "酸柑2"}},
}};

}  // namespace

void CropManager::FixedCropNameKey(int map) {
    const OldKeys* fix = nullptr;
    for (const auto& k : kOldKeys)
        if (k.map == map) fix = &k;
    if (!fix) return;
    const int version = SceneVersion(map);
    if (version < 0) return;  // the manifest does not know the map's scene file
    auto& keys = configs::cropConfig.CropKeys;
    const int first = 10 * map - 10;
    if (first + 10 > keys.Count()) return;
    if (version <= fix->lastVersion) {
        for (int i = 0; i < 10; ++i) keys[first + i].key = fix->keys[i];
        return;
    }
    if (keys[first].key != fix->keys[0]) return;
    // Newer content: the keys set earlier come back from the built-in table.
    auto text = eng::Resources::Load<eng::TextAsset>("cropConfig");
    CropConfig fresh;
    std::string error;
    if (!text || !eng::json::FromJson(text->Text(), fresh, &error)) {
        eng::Log::Error("cropConfig unreadable: " + error);
        return;
    }
    for (int i = 0; i < 10 && first + i < fresh.CropKeys.Count(); ++i) keys[first + i].key = fresh.CropKeys[first + i].key;
}

}  // namespace game

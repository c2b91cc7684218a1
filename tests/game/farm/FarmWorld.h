#pragma once
// A test world with the shipped crop table, a star list of the manifest's
// length, the crop controller made over it and, on request, map 1's crop
// layer under a map world whose level buttons stand at the shipped points.
#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/json/Json.h"
#include "engine/test/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/configs.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/farm/CropManager.h"
#include "game/play/flow/LevelManager.h"

namespace farmtest {

struct Point {
    float x = 0, y = 0;
};
ENG_JSON_FIELDS(Point, x, y)
struct LevelPoints {
    std::vector<Point> LevelItemList;
};
ENG_JSON_FIELDS(LevelPoints, LevelItemList)

class FarmWorld {
public:
    explicit FarmWorld(int levelCount = 4890) {
        game::configs::GetCropConfig();
        game::configs::filesConfig = {};
        game::configs::filesConfig.level_Count = levelCount;
        game::LevelDate::LEVEL_COUNT = levelCount;
        game::Date::GetInstance()->mapNum = 1;
    }
    ~FarmWorld() {
        game::CropManager::levelButton = nullptr;
        eng::Templates::Clear();
    }

    eng::test::World world;
    eng::Ref<eng::GameObject> mapWorld;
    std::vector<eng::Ref<eng::GameObject>> buttons;

    // Levels 1 to won carry a star, the next one is open, the rest locked.
    void Stars(int won) {
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < game::LevelDate::LEVEL_COUNT; ++i) marks.Add(i < won ? 1 : i == won ? 0 : -1);
    }
    // A fresh crop controller over the current stars.
    game::CropManager* Crops() {
        eng::Destroy(game::CropManager::GetInstance()->GetGameObject());
        world.Step();
        return game::CropManager::GetInstance();
    }
    game::CropManager* Manager() { return game::CropManager::GetInstance(); }

    // Map 1's world with its level buttons and its crop layer, started.
    void ShowMap1() {
        mapWorld = eng::GameObject::Create<eng::RectTransform>("MapWorld");
        mapWorld->AddComponent<eng::Canvas>();
        LevelPoints points;
        auto text = eng::Resources::Load<eng::TextAsset>("LevelMap1");
        if (text) eng::json::FromJson(text->Text(), points);
        buttons.clear();
        for (size_t i = 0; i < points.LevelItemList.size(); ++i) {
            auto b = eng::GameObject::Create<eng::RectTransform>("Level" + std::to_string(i + 1), mapWorld);
            b->GetTransform()->SetLocalPosition({points.LevelItemList[i].x, points.LevelItemList[i].y, 0});
            buttons.push_back(b);
        }
        game::CropManager::levelButton = [this](int level) -> eng::Transform* {
            if (level < 1 || level > static_cast<int>(buttons.size())) return nullptr;
            return buttons[level - 1]->GetTransform();
        };
        Manager()->LoadMapCrop(1, mapWorld->GetTransform());
        world.Step();
    }

    game::CropList* List(int crop) { return Manager()->MapCropMgr->GetAimCropList(crop); }
};

// The plants of a crop: growing shown, ripe shown.
inline int Growing(game::CropList* list) {
    int n = 0;
    for (auto& c : list->crops) n += c->grow->GetGameObject()->ActiveInHierarchy();
    return n;
}
inline int Ripe(game::CropList* list) {
    int n = 0;
    for (auto& c : list->crops) n += c->complete->GetGameObject()->ActiveInHierarchy();
    return n;
}

}  // namespace farmtest

#include "game/play/map/MapWindow.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"
#include "game/play/map/MapArt.h"
#include "game/play/map/mapCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/ui/CanvasMatch.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/play/map/ArrowChangeMap.h"
#include "game/play/map/NextFeildsBtn.h"

namespace game::MapWindow {

namespace {

eng::RectTransform* Rect(const eng::Ref<eng::GameObject>& go) {
    return dynamic_cast<eng::RectTransform*>(go->GetTransform());
}

// A child filling its parent.
eng::Ref<eng::GameObject> Stretched(const std::string& name, eng::ParentArg parent) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    eng::RectTransform* r = Rect(go);
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({0, 0});
    r->SetOffsetMax({0, 0});
    return go;
}

// A centred child of a fixed size at a local position.
eng::Ref<eng::GameObject> Centred(const std::string& name, eng::ParentArg parent, eng::Vector2 size,
                                  eng::Vector2 at = {}) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    eng::RectTransform* r = Rect(go);
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(at);
    return go;
}

eng::Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, const char* sprite, eng::Vector2 at) {
    auto go = Centred(name, parent, {10, 10}, at);
    auto image = go->AddComponent<eng::Image>();
    image->sprite = MapArt::MainPanelAtlas()->GetSprite(sprite);
    image->raycastTarget = false;
    image->SetNativeSize();
    return image;
}

// The level button: picture, label, three stars, stamp-pack icon, piggy-bank
// marker and decorations. The Level component goes on last, so that it wakes
// with its parts in place.
eng::Ref<eng::GameObject> BuildLevelButton(eng::BuildContext& ctx) {
    auto go = Centred(ctx.name.empty() ? "Level" : ctx.name, ctx.parent, {110, 110});
    auto picture = go->AddComponent<eng::Image>();
    picture->sprite = MapArt::MainPanelAtlas()->GetSprite(MapArt::kButton5);
    auto button = go->AddComponent<eng::Button>();
    button->targetGraphic = picture;

    auto objs = Centred("objs", go, {40, 40});
    Picture("flower", objs, MapArt::kDecoration, {62, 30});

    auto labelGo = Centred("textNum", go, {110, 70});
    auto label = labelGo->AddComponent<eng::RichText>();
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->autoSize = true;
    label->autoSizeMin = 18;
    label->autoSizeMax = 52.75f;
    label->raycastTarget = false;

    const std::array<eng::Vector3, 3> starPos{{{-38, 52, 0}, {0, 64, 0}, {38, 52, 0}}};
    std::array<eng::Ref<eng::Image>, 3> stars;
    for (int i = 0; i < 3; ++i)
        stars[static_cast<size_t>(i)] = Picture("star" + std::to_string(i), go, MapArt::kStar,
                                                {starPos[static_cast<size_t>(i)].x, starPos[static_cast<size_t>(i)].y});
    auto stamp = Centred("stampImg", go, {56, 56}, {44, -40});
    auto stampImg = stamp->AddComponent<eng::Image>();
    stampImg->raycastTarget = false;
    stamp->SetActive(false);
    auto piggy = Picture("piggyBank", go, MapArt::kPiggy, {-48, -44});
    piggy->GetGameObject()->SetActive(false);

    auto level = go->AddComponent<Level>();
    level->button = button;
    level->levelImage = picture;
    level->textNum = label;
    level->stars = stars;
    level->starPos = starPos;
    level->objs = objs;
    level->stampImg = stampImg;
    level->piggyBankGo = piggy->GetGameObject();
    return go;
}

// A button on the hub's edge, anchored at (ax, 0.5).
eng::Ref<eng::Button> EdgeButton(const std::string& name, eng::ParentArg parent, float ax, eng::Vector2 at) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    eng::RectTransform* r = Rect(go);
    r->SetAnchors({ax, 0.5f}, {ax, 0.5f});
    r->SetSizeDelta({120, 120});
    r->SetAnchoredPosition(at);
    auto hit = go->AddComponent<eng::Image>();
    hit->color = eng::Color::Clear();
    auto button = go->AddComponent<eng::Button>();
    button->targetGraphic = hit;
    return button;
}

// A map arrow: a swinging picture on a button that steps to the previous (-1) or next (+1) map.
eng::Ref<eng::GameObject> MapArrow(eng::GameObject* hubGo, int step) {
    const bool next = step > 0;
    auto button = EdgeButton(next ? "nextMapObj" : "preMapObj", hubGo, next ? 1.f : 0.f, {next ? -90.f : 90.f, -400});
    auto arrow = Picture("arrow", button->GetGameObject(), MapArt::kArrow, {});
    if (!next) arrow->GetTransform()->SetLocalScale({-1, 1, 1});
    button->GetGameObject()->AddComponent<ArrowChangeMap>()->arrow = arrow;
    button->onClick.Add([step] { MyUIManager::GetInstance()->ChangeMapPreNext(step); });
    return button->GetGameObject();
}

// The map's own controls: the arrows, the next-fields button, the challenge
// button of the last map and map 1's flowers.
void BuildMapControls(MainPanel& hub, eng::Ref<eng::GameObject> world) {
    eng::GameObject* hubGo = hub.GetGameObject();
    hub.preMapObj = MapArrow(hubGo, -1);
    hub.nextMapObj = MapArrow(hubGo, 1);
    auto nextFields = EdgeButton("nextFields", hubGo, 1.f, {-90, -250});
    Picture("image", nextFields->GetGameObject(), MapArt::kButton6, {});
    nextFields->GetGameObject()->AddComponent<NextFeildsBtn>();
    eng::Ref<MainPanel> owner(&hub);
    nextFields->onClick.Add([owner] {
        if (owner) owner->NextMapBtnClick();
    });
    auto challenge = EdgeButton("challengeBtn", hubGo, 1.f, {-90, 300});
    Picture("image", challenge->GetGameObject(), MapArt::kStar, {});
    challenge->GetGameObject()->SetActive(false);
    hub.challengeBtn = challenge->GetGameObject();
    // Map 1's flowers near the world's head.
    auto flowers = Centred("flowers", world, {200, 80}, {-kWorldWidth / 2 + 700, -420});
    for (int i = 0; i < 4; ++i) Picture("flower", flowers, MapArt::kDecoration, {-75.f + 50.f * static_cast<float>(i), 0});
    MyUIManager::GetInstance()->flowers = flowers;
}

}  // namespace

void RegisterTemplates() {
    if (!eng::Templates::Has("Map/LevelButton")) eng::Templates::Register("Map/LevelButton", BuildLevelButton);
}

void Build(MainPanel& hub, LevelManager& levels) {
    RegisterTemplates();
    eng::GameObject* hubGo = hub.GetGameObject();
    if (auto* r = dynamic_cast<eng::RectTransform*>(hubGo->GetTransform())) {
        r->SetAnchors({0, 0}, {1, 1});
        r->SetOffsetMin({0, 0});
        r->SetOffsetMax({0, 0});
    }
    // The scroll view takes drags anywhere on the screen; its first child, so the hub's buttons lie above it.
    auto view = Stretched("panelSR", hubGo);
    view->GetTransform()->SetAsFirstSibling();
    view->AddComponent<eng::Image>()->color = eng::Color::Clear();
    auto scroll = view->AddComponent<eng::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = eng::ScrollRect::MovementType::Clamped;

    auto world = Centred("world", view, {kWorldWidth, kWorldHeight});
    scroll->content = eng::Ref<eng::RectTransform>(Rect(world));
    // The three tile slots come first in the world, measured from its left edge.
    auto tiles = world->AddComponent<mapCtrl>();
    tiles->worldRT = eng::Ref<eng::RectTransform>(Rect(world));
    for (int i = 0; i < 3; ++i) {
        auto slotGo = eng::GameObject::Create<eng::RectTransform>("map" + std::to_string(i), world);
        eng::RectTransform* r = Rect(slotGo);
        r->SetAnchors({0, 0.5f}, {0, 0.5f});
        r->SetSizeDelta({mapCtrl::kTileWidth, mapCtrl::kTileHeight});
        auto slot = slotGo->AddComponent<map>();
        slot->rectTransform = eng::Ref<eng::RectTransform>(r);
        slot->image = slotGo->AddComponent<eng::Image>();
        slot->image->raycastTarget = false;
        slot->image->color = {1, 1, 1, 1};
        tiles->maps[static_cast<size_t>(i)] = slot;
    }
    if (Ctrl* hubCtrl = Ctrl::GetInstance()) hubCtrl->mapCtrl = tiles;
    // Map 1's tiles come with the game.
    LoadAssetBundle* loader = LoadAssetBundle::GetInstance();
    if (loader && !loader->lastGameMapAB && Date::GetInstance()->mapNum == 1) {
        tiles->map1_2 = eng::AssetBundle::LoadFromFile(loader->streamingAssetsPath + "/map1+2.ab");
        loader->lastGameMapAB = tiles->map1_2;
    }
    auto buttons = Centred("levelObjs2", world, {kWorldWidth, kWorldHeight});
    // The buttons wake together once the pool is laid out.
    buttons->SetActive(false);
    for (int i = 0; i < kPoolSize; ++i) {
        auto go = eng::Templates::Instantiate("Map/LevelButton", buttons);
        if (go) go->SetName("Level (" + std::to_string(i + 1) + ")");
        if (auto level = go ? go->GetComponent<Level>() : eng::Ref<Level>()) levels.levels.push_back(level);
    }
    BuildMapControls(hub, world);
    auto head = Picture("head", world, MapArt::kHead, {});
    // The label layer comes last, so labels and tokens draw above every button and the head.
    auto labels = Centred("levelIDObjs", world, {kWorldWidth, kWorldHeight});
    hub.levelObjs2 = buttons;
    hub.head = head->GetGameObject();
    hub.levelIDObjs = labels;
    hub.panelSR = scroll;

    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    layout->world = eng::Ref<eng::RectTransform>(Rect(world));
    if (eng::Canvas* canvas = eng::CanvasOf(hubGo); canvas && canvas->RootCanvas()) {
        eng::Canvas* root = canvas->RootCanvas();
        layout->canvas = eng::Ref<eng::RectTransform>(root->GetRectTransform());
        if (!root->GetComponent<CanvasMatch>()) root->GetGameObject()->AddComponent<CanvasMatch>();
        layout->canvasSize = root->Size();
    }
    // Map 1's world: its width and tiles from the manifest, then its head at the view's left edge.
    const auto& scenes = configs::filesConfig.scene;
    const bool listed = !scenes.Empty() && scenes[0].map_count > 0;
    layout->SetWorldLength(kWorldWidth, listed ? scenes[0].map_count : 8, listed ? scenes[0].mapTail_Length : 1080);
    Rect(world)->SetAnchoredPosition({kWorldWidth / 2 - CanvasMatch::canvasSize.x / 2, 0});

    buttons->SetActive(true);
    for (const auto& level : levels.levels) {
        level->GetGameObject()->SetActive(false);
        levels.standByLevelList.Add(level);
    }
    // A drag refreshes the window.
    eng::Ref<LevelManager> owner(&levels);
    eng::Ref<mapCtrl> tileOwner = tiles;
    scroll->onValueChanged.Add([owner, tileOwner](eng::Vector2) {
        if (owner) owner->InitDistributionLevel();
        if (tileOwner) tileOwner->UpdateMapsPos(true);
        // The head's edge guide follows a drag as it follows the scroll tweens.
        ObjAnimCtrl::GetInstance()->PlayerHeadGuideAnim();
    });
}

}  // namespace game::MapWindow

/*
 * Sets up and runs the crop master: the basket on the map, the star log and the guide shown at the
 * unlock. Awake loads the basket atlas and decides whether the feature is open, Build creates the
 * map objects, and Start then hides the basket or fills it for the current harvest level. The
 * unlock runs from CropMasterUnlockTips through an optional slide of the world to ShowGuide, and
 * CropMasterUnlockTipsOff removes the guide and may lead on to the introduction panel.
 */
#include "game/farm/CropMasterCtrl.h"

#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationText.h"
#include "game/farm/BasketArt.h"
#include "game/farm/CMintroducePanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterGuidePanel.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

eng::RectTransform* RectOf(const eng::Ref<eng::GameObject>& go) {
    // The cast gives null for a plain transform, so pass only objects created with a
    // RectTransform, as the helpers here do.
    return dynamic_cast<eng::RectTransform*>(go->GetTransform());
}

eng::Ref<eng::GameObject> Centred(const std::string& name, eng::ParentArg parent, eng::Vector2 size,
                                  eng::Vector2 pivot = {0.5f, 0.5f}) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    eng::RectTransform* r = RectOf(go);
    // With both anchors at the parent's centre, the size delta is the real size and an anchored
    // position is an offset from that centre.
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    return go;
}

eng::Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, eng::Vector2 size, eng::Color color) {
    auto image = Centred(name, parent, size)->AddComponent<eng::Image>();
    image->color = color;
    // Decoration must not catch taps meant for what lies beneath it. The map basket's image serves
    // as a button's target and is therefore made without this helper.
    image->raycastTarget = false;
    return image;
}

eng::Ref<eng::Text> Label(const std::string& name, eng::ParentArg parent, eng::Vector2 size, float fontSize) {
    auto text = Centred(name, parent, size)->AddComponent<eng::Text>();
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->fontSize = fontSize;
    text->color = eng::Color::White();
    text->raycastTarget = false;
    return text;
}

// The unlock guide: a full-screen layer with its canvas group and guide panel.
eng::Ref<eng::GameObject> BuildGuide(eng::BuildContext& ctx) {
    auto go = eng::GameObject::Create<eng::RectTransform>(ctx.name.empty() ? "CropMasterGuide" : ctx.name, ctx.parent);
    eng::RectTransform* r = RectOf(go);
    // Anchors in opposite corners with zero offsets stretch the layer over its parent, whatever
    // the parent's size.
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({0, 0});
    r->SetOffsetMax({0, 0});
    auto group = go->AddComponent<eng::CanvasGroup>();
    auto guide = go->AddComponent<CropMasterGuidePanel>();
    guide->canvasGroup = group;
    const char* keys[] = {"The crop master is open!", "Win stars to fill the crop baskets, then pick your prizes."};
    // The panel's number of text slots sets the loop's length, so keys needs an entry for each
    // slot. The first line is larger and stands 80 units above the second.
    for (size_t i = 0; i < guide->texts.size(); ++i) {
        auto text = Label("text" + std::to_string(i), go, {900, 80}, i == 0 ? 52.f : 40.f);
        RectOf(text->GetGameObject())->SetAnchoredPosition({0, i == 0 ? 60.f : -20.f});
        auto localized = text->GetGameObject()->AddComponent<LocalizationText>();
        localized->text = text;
        localized->key = keys[i];
        guide->texts[i] = localized;
    }
    return go;
}

}  // namespace

CropMasterCtrl* CropMasterCtrl::GetInstance() {
    // The new component is not stored here: Awake registers it, and the return below relies on
    // that.
    if (!instance) eng::GameObject::Create("CropMasterCtrl")->AddComponent<CropMasterCtrl>();
    return instance.Get();
}

void CropMasterCtrl::Build(CropMasterCtrl* ctrl, eng::Transform* mapWorld) {
    // The template is registered under its name just once, so a further Build keeps the builder
    // already there.
    if (!eng::Templates::Has(ctrl->preGuide)) eng::Templates::Register(ctrl->preGuide, BuildGuide);

    // The map basket: its picture and star count.
    auto basketGo = Centred("basket", mapWorld, {120, 100});
    auto basket = basketGo->AddComponent<Basket>();
    basket->basketImage = basketGo->AddComponent<eng::Image>();
    // The atlas comes from Awake, which must have run on ctrl by now. Without an atlas the basket
    // has no picture but still gets its count and button.
    basket->basketImage->sprite = ctrl->basketAtlas ? ctrl->basketAtlas->GetSprite("有盖篮子") : eng::SpritePtr();
    basket->starCountText = Label("starCountText", basketGo, {120, 50}, 36);
    RectOf(basket->starCountText->GetGameObject())->SetAnchoredPosition({0, -70});
    // A tap on the basket introduces the crop master, or hands the finished basket in.
    auto tap = basketGo->AddComponent<eng::Button>();
    tap->targetGraphic = basket->basketImage;
    tap->onClick.Add(basket, &Basket::ShowCmIntroducePanel);
    currentBasket = basket;

    // The star log: its plate, shown only while it runs, holds the light ring,
    // the bar, the count and the basket.
    auto logGo = Centred("starLog", mapWorld, {100, 122.5f});
    auto log = logGo->AddComponent<StarLog>();
    log->starCountBg = Picture("starCountBg", logGo, {100, 122.5f}, {0.36f, 0.25f, 0.16f, 0.92f});
    RectOf(log->starCountBg->GetGameObject())->SetAnchoredPosition({0, 120});
    auto plate = log->starCountBg->GetGameObject();
    log->lightLoop = Picture("lightLoop", plate, {200, 200}, {1, 0.93f, 0.55f, 0.25f});
    log->lightLoop->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    log->starBar = Picture("starBar", plate, {100, StarLog::kBarHeight}, {1, 0.8f, 0.1f, 1});
    {
        eng::RectTransform* bar = RectOf(log->starBar->GetGameObject());
        // With the pivot on the left edge, a change of width moves only the right end, so the bar
        // fills from left to right instead of from its middle.
        bar->SetPivot({0, 0.5f});
        bar->SetAnchoredPosition({-StarLog::kBarWidth / 2, 0});
    }
    log->starCountText = Label("starCountText", plate, {329.5f, 80}, 40);
    // At a quarter of its width the label takes up about 82 units, which fits the plate's 100.
    log->starCountText->GetTransform()->SetLocalScale({0.25f, 1, 1});
    log->basketImage = Picture("basketImage", plate, {120, 100}, eng::Color::White());
    RectOf(log->basketImage->GetGameObject())->SetAnchoredPosition({-190, 0});
    // Only the plate is switched off. The log's own object stays active, so its component is not
    // disabled along with the picture.
    plate->SetActive(false);
    starLog = log;
}

void CropMasterCtrl::Awake() {
    if (instance && instance.Get() != this) {
        // Destruction may take effect only after Start has been called, so the flag makes Start
        // leave the basket alone.
        duplicate = true;
        eng::Destroy(GetGameObject());
        return;
    }
    instance = eng::Ref<CropMasterCtrl>(this);
    basketAtlas = eng::Ref<eng::SpriteAtlas>(BasketArt::Atlas());
    // Either a star on level 6 or the recorded unlock is enough, so the feature stays open when
    // just one of them is present.
    isOpen = Level::SavedMark(6) > 0 || TaskDate::GetInstance()->isOpenCropMaster;
}

void CropMasterCtrl::Start() {
    if (duplicate) return;
    Basket* basket = currentBasket.Get();
    if (!basket) return;
    if (!isOpen) {
        basket->GetGameObject()->SetActive(false);
        return;
    }
    basket->InitBasketInfo(CurrentHarvestLevel());
}

void CropMasterCtrl::OnDestroy() {
    // A duplicate also ends up here, and it must not clear the basket and star log of the
    // registered controller.
    if (instance.Get() != this) return;
    instance.Reset();
    isOpen = false;
    currentBasket.Reset();
    starLog.Reset();
}

int CropMasterCtrl::CurrentHarvestLevel() {
    // The crop after the latest basket is the one being filled: index 3 gives the harvest level of
    // crop 4. Past the last crop the result is 0, meaning no harvest level.
    const int crop = PlayerInfo::GetInstance()->GetLastestBasketIndex() + 1;
    const auto& keys = configs::cropConfig.CropKeys;
    return crop >= 0 && crop < keys.Count() ? CropManager::HarvestLevel(crop) : 0;
}

void CropMasterCtrl::CropMasterUnlockTips() {
    // The unlock is recorded before the slide starts, so it does not depend on the guide ever
    // being reached.
    TaskDate::GetInstance()->IsOpenCropMaster(true);
    isOpen = true;
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // The slide takes a second, and the controller may be destroyed before it ends. The callback
    // tests this reference instead of using a bare pointer.
    eng::Ref<CropMasterCtrl> self(this);
    auto showGuide = [self] {
        if (self) self->ShowGuide();
    };
    // With no world to slide there is no tween whose end could open the guide, so it opens at
    // once.
    if (!layout->world) {
        showGuide();
        return;
    }
    const float x = layout->AspectRatio == 750 ? 6340.85f : 6572.55f;
    eng::Tweens::LocalMoveX(layout->world.Get(), x, 1).OnComplete(showGuide);
}

void CropMasterCtrl::ShowGuide() {
    // The scene's canvas carries the tag "View"; a canvas tagged "Canvas" wins when there is one.
    auto canvas = eng::GameObject::FindWithTag("Canvas");
    eng::Transform* parent = canvas ? canvas->GetTransform() : nullptr;
    // With neither a tagged canvas nor a UI manager, parent stays null and the guide is created
    // without one.
    if (!parent)
        if (auto ui = MyUIManager::GetInstance()) parent = ui->GetTransform();
    guideObj = eng::Templates::Instantiate(preGuide, parent);
    if (!guideObj) return;
    if (auto guide = guideObj->GetComponent<CropMasterGuidePanel>()) guide->CropMasterGuidePanelActive(true);
}

void CropMasterCtrl::ShowIntroPanel() {
    if (auto intro = MyUIManager::GetInstance()->GetPanel<CMintroducePanel>()) intro->CMINTRODUCE_PANEL_ACTIVE(true);
}

void CropMasterCtrl::CropMasterUnlockTipsOff(bool ifShowIntro) {
    if (guideObj) eng::Destroy(guideObj.Get());
    // Clearing the reference lets a repeated call pass without destroying the guide twice.
    guideObj.Reset();
    if (ifShowIntro) ShowIntroPanel();
}

bool CropMasterCtrl::IsAutoShowBasketPanelAtStart() const {
    if (!isOpen) return false;
    // The panel opens by itself in two cases: the last level is won and its basket is unused, or
    // the current harvest level has just been won. For harvest level 12 the second case holds at
    // an open-level count of exactly 13, and no longer at 14.
    if (Basket::LastLevelWon() && !Basket::LastBasketUsed()) return true;
    return LevelDate::GetInstance()->OpenLevelCount() == CurrentHarvestLevel() + 1;
}

void CropMasterCtrl::LoadNextStartLevelIndexLevel() {
    // A level can start only when the map's scene files are in the cache. Otherwise the hub's
    // selection step takes over and no level is loaded from here.
    if (!LoadAssetBundle::GetInstance()->IsAimSceneFilesCache(Date::GetInstance()->mapNum)) {
        auto ui = MyUIManager::GetInstance();
        if (ui && ui->mainPanel) ui->mainPanel->OnSelecting();
        return;
    }
    Basket* basket = currentBasket.Get();
    if (!basket) return;
    // The lookup goes by level ID, one above the basket's start index: index 6 asks for level 7.
    // If no such button is found, nothing starts.
    if (Level* button = LevelManager::getinstance()->GetLevelByIDInCurrentLevels(basket->startLevelIndex + 1, true))
        button->LoadLevel();
}

}  // namespace game

/*
 * Makes panels when they are asked for and keeps them by type in panelDir. Create turns the type
 * into a class name, which decides whether the object comes from the album bundle, the jigsaw
 * bundle or the UI templates; it then binds the template's handlers, hides animated panels and
 * marks the first frame. The open record, panelActive, is written by MyUIBase::setPanelActive and
 * only read here, to count the open popups and to find the top one. BACK_TO_MAP relies on that
 * record when it takes the dim layer away last.
 */
#include "game/ui/MyUIManager.h"

#include "game/shop/Multi_FuncPanel.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/PanelAnimation.h"
#include "game/collections/AlbumTemplates.h"
#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawTemplates.h"
#include "game/core/configs.h"
#include "game/core/content/DownLoadPanel.h"
#include "game/core/content/IsDownLoadPanel.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/events/GiftCodePanel.h"
#include "game/farm/CollectPanel.h"
#include "game/services/FaceBookPanel.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"
#include "engine/core/Time.h"
#include "game/ui/BoomPanel.h"
#include "game/ui/FunctionLockedPanel.h"
#include "game/ui/GetPropPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/UITemplates.h"
#include "game/ui/UseAdd5Panel.h"

namespace game {

// Built on the first call and then shared. The ID -2 belongs to several panels, so a name leads to
// an ID but an ID does not always lead back to one name.
const std::vector<PanelIdEntry>& MyUIManager::PanelIds() {
    static const std::vector<PanelIdEntry> table = {
        {1, "PlayPanel"}, {2, "BoomPanel"}, {3, "LockLosePanel"}, {4, "WinPanel"}, {5, "LosePanel"},
        {6, "EntrancePanel"}, {7, "SetPanel"}, {8, "EndPanel"}, {9, "RulePanel"}, {10, "SignInPanel"},
        {11, "SharePanel"}, {12, "FirstPurPanel"}, {13, "PurchasePanel"}, {14, "Harvest1Panel"},
        {15, "Harvest2Panel"}, {16, "Multi_FuncPanel"}, {17, "WelcomePanel"}, {18, "WaitPanel"},
        {19, "GiftPanel"}, {20, "GetPropPanel"}, {21, "MoreDlgPanel"}, {22, "CMintroducePanel"},
        {23, "BasketPanel"}, {24, "CollectPanel"}, {25, "PickPricePanel"}, {26, "ADPanel"},
        {27, "FaceBookPanel"}, {28, "BuyDaoJuPanel"}, {29, "PassPanel"}, {30, "MissionPanel"},
        {31, "PassTipsPanel"}, {32, "GoldGuidePanel"}, {33, "PurchaseGoldSucceedPanel"},
        {34, "MysteriousGiftPanel"}, {35, "FertileFieldPanel"}, {36, "FertileFieldPanel2"},
        {37, "CharityPanel"}, {38, "FiftyEightySalePanel"}, {39, "UpdatePushPanel"}, {40, "BarnPanel"},
        {41, "BarnUpgradePanel"}, {42, "MailPanel"}, {43, "GiftCodePanel"}, {44, "UpdateContentPanel"},
        {45, "ComebackPanel"}, {46, "StatisticsPanel"}, {47, "LevelGiftPanel"}, {48, "Add5SalePanel"},
        {49, "AlbumCatalogPanel"}, {50, "AlbumIntroductionPanel"}, {51, "AlbumPackOpenPanel"},
        {52, "AlbumStarCenterPanel"}, {53, "AlbumPackCompletePanel"}, {54, "UseAdd5Panel"},
        {55, "HarvestUpgradePanel"}, {56, "EndPropBuyPanel"}, {57, "PropSalePanel"},
        {58, "CollectUpgradePanel"}, {59, "RestorePurchasesPanel"}, {60, "WildTipPanel"},
        {61, "PiggyBankOpenPanel"}, {62, "PiggyBankPanel"}, {63, "RubyRushAddGemsPanel"},
        {64, "RubyRushUpcomingPanel"}, {65, "RubyRushPanel"}, {66, "RubyRushEndPanel"},
        {67, "JigsawRecallAddBoxPanel"}, {68, "JigsawRecallStatrPanel"}, {69, "JigsawRecallCompletePanel"},
        {70, "JigsawRecallEndPanel"}, {71, "JigsawRecallPreviewPanel"}, {72, "JigsawRecallPanel"},
        {73, "JigsawRecallTipPanel"}, {74, "JigsawRecallBuyPanel"}, {75, "BallCardEntrancePanel"},
        {-1, "MaskPanel"}, {-2, "NoAdsPanel"}, {-2, "CommentPanel"}, {-2, "DownLoadPanel"},
        {-2, "FunctionLockedPanel"}, {-2, "IsDownLoadPanel"},
    };
    return table;
}

// Panels missing from the table, such as LoadingPanel, get the caller's fallback.
int MyUIManager::PanelIdOf(const std::string& panel, int fallback) {
    for (const auto& e : PanelIds())
        if (panel == e.panel) return e.id;
    return fallback;
}

// Makes the manager object on first use, so callers need no set-up step.
eng::Ref<MyUIManager> MyUIManager::GetInstance() {
    if (instance) return instance;
    auto go = eng::GameObject::Create("MyUIManager");
    instance = go->AddComponent<MyUIManager>();
    return instance;
}

void MyUIManager::Awake() {
    // Also makes a manager that was not created through GetInstance the current one.
    instance = eng::Ref<MyUIManager>(this);
    Scene_Count = configs::filesConfig.scenes_count;
}

void MyUIManager::Start() { StartUpWork(); }

// The first-purchase countdown is advanced from here every frame, so it does not depend on that
// panel being open.
void MyUIManager::Update() { FirstPurPanel::FirstPurUpdate(static_cast<float>(eng::Time::DeltaTime())); }

void MyUIManager::OnDestroy() {
    // Only the current manager clears the reference; an older one destroyed late must not wipe out
    // its successor.
    if (instance.Get() == this) instance.Reset();
}

// Gives the bare class name that templates and bundles are looked up by: N4game8SetPanelE becomes
// game::SetPanel and then SetPanel. If demangling fails, the raw name goes through the same cut.
std::string MyUIManager::ClassName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Decides the source bundle in Create. An album panel left off this list would be looked for under
// "UI/" instead.
bool MyUIManager::IsAlbumGroup(const std::string& n) {
    return n == "AlbumCatalogPanel" || n == "AlbumIntroductionPanel" || n == "AlbumStarCenterPanel" ||
           n == "AlbumPackOpenPanel" || n == "AlbumPackCompletePanel";
}

bool MyUIManager::IsJigsawGroup(const std::string& n) {
    return n == "JigsawRecallAddBoxPanel" || n == "JigsawRecallBuyPanel" || n == "JigsawRecallCompletePanel" ||
           n == "JigsawRecallEndPanel" || n == "JigsawRecallPanel" || n == "JigsawRecallPreviewPanel" ||
           n == "JigsawRecallStatrPanel" || n == "JigsawRecallTipPanel";
}

// Looks only; a type not made yet gives an empty reference and creates nothing.
eng::Ref<eng::Behaviour> MyUIManager::Made(std::type_index type) const {
    auto it = panelDir.find(type);
    return it == panelDir.end() ? eng::Ref<eng::Behaviour>() : it->second;
}

namespace {

// A bundle panel: the template its content bundle names; none while the bundle is closed.
eng::Ref<eng::GameObject> FromBundle(const eng::Ref<eng::AssetBundle>& bundle, const std::string& name,
                                     eng::Transform* parent) {
    // Create then returns before recording anything, so the panel can be asked for again once the
    // bundle is open.
    if (!bundle) {
        eng::Log::Warning("Panel " + name + " asked for while its content bundle is not open");
        return {};
    }
    auto asset = bundle->LoadAsset<eng::TemplateAsset>(name);
    if (!asset) {
        eng::Log::Error("Panel " + name + " is missing from its content bundle");
        return {};
    }
    return eng::Templates::Instantiate(asset->builder, parent, bundle.Get());
}

// Binds the buttons the template marked with a handler name, through the panel's method table only.
void BindTemplateHandlers(eng::GameObject* root, eng::Behaviour* panel) {
    auto* base = dynamic_cast<MyUIBase*>(panel);
    // The true argument takes in inactive children, so buttons on parts that start hidden are
    // bound as well.
    for (auto& binding : root->GetComponentsInChildren<PanelBinding>(true)) {
        if (!base) {
            eng::Log::Error("Panel " + root->Name() + " binds handlers but is no panel; " + binding->method +
                            " stays unbound");
            continue;
        }
        base->BindByName(binding->GetGameObject(), binding->event, binding->method);
    }
}

}  // namespace

// Returns an empty reference on any failure and files the panel only after every check has passed,
// so panelDir never holds a half-made one.
eng::Ref<eng::Behaviour> MyUIManager::Create(std::type_index type, const Finder& find) {
    const std::string name = ClassName(type);
    // Without a canvas the panel goes under the manager's own object.
    eng::Transform* parent = canvas ? canvas.Get() : GetTransform();
    eng::Ref<eng::GameObject> go;
    auto* loader = LoadAssetBundle::GetInstance();
    if (IsAlbumGroup(name)) {
        AlbumTemplates::Register();
        go = FromBundle(loader->albumAB, name, parent);
    } else if (IsJigsawGroup(name)) {
        JigsawTemplates::Register();
        go = FromBundle(loader->JigsawRecallMainAB, name, parent);
    } else {
        const std::string path = "UI/" + name;
        // The UI templates are registered only when the wanted path is absent.
        if (!eng::Templates::Has(path)) UITemplates::RegisterMissing();
        go = eng::Templates::Instantiate(path, parent);
    }
    if (!go) return {};
    // The caller supplies the search for its own component type, since only a type index is known
    // here.
    auto panel = find(go.Get());
    if (!panel) {
        eng::Log::Error("The template of " + name + " has no " + name);
        // The object is already in the scene, so it has to be removed when it turns out to be
        // unusable.
        eng::Destroy(go);
        return {};
    }
    BindTemplateHandlers(go.Get(), panel.Get());
    // A panel with its own show animation starts hidden, until its first show.
    if (go->GetComponent<eng::PanelAnimation>()) go->SetActive(false);
    panelDir[type] = panel;
    // Makes a show or hide requested right after creation wait one frame.
    if (auto* base = dynamic_cast<MyUIBase*>(panel.Get())) base->Init();
    return panel;
}

int MyUIManager::GetPanelActiveCount() const {
    int n = 0;
    // Starts at 2 so that PlayPanel, ID 1, does not count as a popup; otherwise the dim layer
    // could not be hidden during a level.
    for (int i = 2; i < kPanelCount; ++i) n += panelActive[static_cast<size_t>(i)] ? 1 : 0;
    return n;
}

// The highest open ID wins: with 1 and 7 open the state is 7, with only 1 open it is 1, and with
// none it is 0.
int MyUIManager::GetPanelState() const {
    for (int i = kPanelCount - 1; i >= 1; --i)
        if (panelActive[static_cast<size_t>(i)]) return i;
    return 0;
}

void MyUIManager::BACK_TO_MAP() {
    if (IsExist<LockLosePanel>()) lockLosePanel()->BACK_TO_MAP();
    LosePanel::GetInstance()->BACK_TO_MAP();
    // The pop-up is closed only if it was ever made.
    if (IsExist<BoomPanel>()) {
        auto boom = boomPanel();
        boom->isActiving = false;
        boom->setPanelActive(boom->boomPanel, false, boom->panelID);
    }
    // Uses the stored level HUD, else the class's own instance; if both are empty the step is
    // skipped.
    if (auto hud = playPanel ? playPanel : eng::Ref<PlayPanel>(PlayPanel::GetInstance())) hud->BACK_TO_MAP();
    // Must come last: the dim layer's hide is ignored while an ID from 2 up is still recorded as
    // open, so the closes above need to clear their records first.
    if (auto mask = maskPanel()) mask->MASK_PANEL_ACTIVE(false);
}

// Resets nothing on panels that do not exist yet.
void MyUIManager::Clear() {
    if (IsExist<GetPropPanel>()) getPropPanel()->RefreshTimes();
    if (IsExist<UseAdd5Panel>()) useAdd5Panel()->RefreshTimes();
}

std::vector<eng::Ref<eng::GameObject>> MyUIManager::loadingImages() {
    // Hands out a copy of the list, empty when there is no loading panel.
    auto cover = loadingPanel();
    return cover ? cover->loadingImages : std::vector<eng::Ref<eng::GameObject>>{};
}

// These accessors store nothing themselves; each asks GetPanel by type on every call.
eng::Ref<FiftyEightySalePanel> MyUIManager::fiftyEightySalePanel() { return GetPanel<FiftyEightySalePanel>(); }
eng::Ref<GiftCodePanel> MyUIManager::giftCodePanel() { return GetPanel<GiftCodePanel>(); }
eng::Ref<FaceBookPanel> MyUIManager::faceBookPanel() { return GetPanel<FaceBookPanel>(); }
eng::Ref<LoadingPanel> MyUIManager::loadingPanel() { return GetPanel<LoadingPanel>(); }
eng::Ref<UseAdd5Panel> MyUIManager::useAdd5Panel() { return GetPanel<UseAdd5Panel>(); }
eng::Ref<SetPanel> MyUIManager::setPanel() { return GetPanel<SetPanel>(); }
eng::Ref<MaskPanel> MyUIManager::maskPanel() { return GetPanel<MaskPanel>(); }
eng::Ref<NoAdsPanel> MyUIManager::noAdsPanel() { return GetPanel<NoAdsPanel>(); }
eng::Ref<FunctionLockedPanel> MyUIManager::functionLockedPanel() { return GetPanel<FunctionLockedPanel>(); }
eng::Ref<DownLoadPanel> MyUIManager::downLoadPanel() { return GetPanel<DownLoadPanel>(); }
eng::Ref<IsDownLoadPanel> MyUIManager::isDownLoadPanel() { return GetPanel<IsDownLoadPanel>(); }
eng::Ref<BoomPanel> MyUIManager::boomPanel() { return GetPanel<BoomPanel>(); }
eng::Ref<LockLosePanel> MyUIManager::lockLosePanel() { return GetPanel<LockLosePanel>(); }
eng::Ref<GetPropPanel> MyUIManager::getPropPanel() { return GetPanel<GetPropPanel>(); }
eng::Ref<CollectPanel> MyUIManager::collectPanel() { return GetPanel<CollectPanel>(); }

}  // namespace game

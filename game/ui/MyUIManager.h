#pragma once
// The panel manager: the registry of panels and the record of which are open.
// A panel is made the first time it is asked for (from the built-in template
// "UI/" + its class name, or, for the album and jigsaw panels, from their
// content bundle), placed under `canvas`, given Init, and kept for the life of
// the scene. The map hub, the in-level HUD and the tutorial overlay are
// permanent scene objects held in fields.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "game/ui/MainPanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/TipsPanel.h"

namespace game {

class FiftyEightySalePanel;
class GiftCodePanel;
class FaceBookPanel;
class LoadingPanel;
class UseAdd5Panel;
class SetPanel;
class MaskPanel;
class NoAdsPanel;
class FunctionLockedPanel;
class DownLoadPanel;
class IsDownLoadPanel;
class BoomPanel;
class LockLosePanel;
class GetPropPanel;
class CollectPanel;
class UpdateContentPanel;
class ComebackPanel;
class Multi_FuncPanel;
class SignInPanel;
class LevelGiftPanel;
class BasketPanel;
class MoreDlgPanel;
class MysteriousGiftPanel;
class CharityPanel;
class FirstPurPanel;
class GiftPanel;
class AlbumPackOpenPanel;
class GoldGuidePanel;
class PiggyBankPanel;
class PassPanel;
class PassTipsPanel;
class CommentPanel;
class RubyRushUpcomingPanel;
class RubyRushPanel;
class RubyRushEndPanel;
class JigsawRecallEndPanel;
class JigsawRecallStatrPanel;
class JigsawRecallPanel;
class JigsawRecallPreviewPanel;

// One row of the panel-ID table.
struct PanelIdEntry {
    int id;
    const char* panel;
};

class MyUIManager : public eng::Behaviour {
public:
    static constexpr int kPanelCount = 79;  // IDs 0 to 78

    // The registered manager; a bare one is made and registered when none is.
    static eng::Ref<MyUIManager> GetInstance();

    // The panel-ID table: tracked IDs 1 to 75, the dim layer -1 and the untracked notices -2.
    static const std::vector<PanelIdEntry>& PanelIds();
    // The ID of a panel class from the table; `fallback` when the class is not in it.
    static int PanelIdOf(const std::string& panel, int fallback = 0);
    bool isBarnSave = false;          // the barn's accrual has run since the app last resumed

    // ---- the barn (MyUIManagerBarn.cpp) ----
    int thisTimesLessHarvest = 0;            // harvests lost in the last accrual
    bool isHaveShowBardUpgradeTips = false;  // the barn's upgrade offer was shown in this run
    bool isShowBardUpgradeTips = false;      // the offer is due when the barn panel closes
    // The harvests that ripened while the player was away go into the barn, up
    // to its capacity, once until the next pause; true when the barn holds any.
    bool IsBarnAutoHarvest();
    // A full barn that lost harvests offers a bigger one, once per run.
    void IsBarnShowUpgradePanel();

    // ---- start-up popup rules (MyUIManagerStartup.cpp) ----
    // The scene-start work the launch sequence reads: once per scene, from the
    // manager's Start or, when the map placement builds the launch sequence
    // first, from there.
    void StartUpWork();
    bool startUpDone = false;
    // The barn at launch and on resume: it holds harvests, is not open, and the barn test is on.
    bool IsShowBarnPanelAtStart();
    // A new day since the player left clears the more-sign-in mark, once per leave time.
    void IsTodayMoreDlgShowReset();
    // The day manager found a new day and level 7 is reached.
    bool IsShowSignInPanelAtStart() const;
    // The charity gift: never collected, the latest ticket above the coins, nothing ever bought.
    bool IsShowCharityPanelAtStart() const;
    // The 50/80 sale at launch; sets how the sale panel is opened.
    bool IsShowFiftyEightySalePanelAtStart();
    // The first-purchase offer two calendar days after its window, at every second launch.
    bool IsShowFirstPurAtStart() const;
    // Debug resets of the first-purchase offer and the 50/80 sale (debug-tool builds only).
    void ResetFirstPur();
    void ResetFiftyFifty();

    // ---- data ----
    eng::Ref<eng::Transform> canvas;  // where made panels are placed (the manager's own transform when unset)
    eng::Ref<MainPanel> mainPanel;
    eng::Ref<PlayPanel> playPanel;
    eng::Ref<TipsPanel> tipsPanel;
    eng::Ref<eng::Canvas> UICanvas;
    std::array<bool, kPanelCount> panelActive{};
    int panelState = 0;  // the highest open panel ID among 1..78, else 0 (compared with PanelState)
    bool isFiftyEightySaleEffective = true;
    int Scene_Count = 0;  // the manifest's map count, read when the manager is made
    int mapChangeNum = 1;  // the step of the last switch request (target minus the map shown then)
    int Barn_Max_Capacity = 13;
    int aimMapNum = 1;  // the map the player wants to reach
    static inline bool isChangeMaping = false;  // a map change runs; the map window stands still
    eng::Sequence loadingImageAnim;              // the cover's looping dots; built once
    eng::Ref<eng::GameObject> flowers;           // shown on map 1 only

    // ---- the registry ----
    // The one instance of T, made on first use; none for an album or jigsaw
    // panel whose bundle is not open, or when the template is missing.
    template <class T>
    eng::Ref<T> GetPanel() {
        eng::Ref<eng::Behaviour> made = Made(typeid(T));
        if (!made)
            made = Create(typeid(T), [](eng::GameObject* go) -> eng::Ref<eng::Behaviour> {
                auto c = go->GetComponentInChildren<T>(true);
                return c ? eng::Ref<eng::Behaviour>(c.Get()) : eng::Ref<eng::Behaviour>();
            });
        return eng::Ref<T>(dynamic_cast<T*>(made.Get()));
    }
    // Whether the panel of type T has been made, without making it.
    template <class T>
    bool IsExist() const {
        return static_cast<bool>(Made(typeid(T)));
    }
    // The class name the templates use for a type ("MaskPanel" for game::MaskPanel).
    static std::string ClassName(std::type_index type);
    // Album-group and jigsaw-group panels come from their content bundles.
    static bool IsAlbumGroup(const std::string& className);
    static bool IsJigsawGroup(const std::string& className);

    // ---- the open record ----
    std::array<bool, kPanelCount>& PanelActive() { return panelActive; }
    // Open panels among IDs 2 to 78 (the HUD, 1, is not counted).
    int GetPanelActiveCount() const;
    // The highest open ID in 78..1, or 0.
    int GetPanelState() const;
    // Closes what a lost level left open, then the dim layer.
    void BACK_TO_MAP();
    // The end of every level: resets the per-level offer counters.
    void Clear();
    // ---- map switching (MyUIManagerMaps.cpp) ----
    // Switches to map num behind the loading cover when its files are on the
    // device, else hands over to the download question or progress panel.
    void ChangeMap(int num);
    // The map arrows: the previous (-1) or next (+1) map.
    void ChangeMapPreNext(int num);
    // Target of "InvokeChangeMapHandle": builds the new map 2 s into a switch.
    void InvokeChangeMapHandle();
    // Builds map mapNum; isStart is the build when the scene starts.
    void ChangeMapHandle(int mapNum, bool isStart);
    void LoadScene1(bool isStart);
    void LoadSceneMapStart(int mapNum);
    eng::Routine LoadAimScene(int mapNum);
    eng::RoutineHandle aimScene;  // the LoadAimScene of the last switch; running until the map is built
    // The loading cover of a map change, and the same cover without one.
    void ShowLoadNextField();
    void HideLoadNextField();
    void LoadNextFieldWithSelecting(bool b);
    // Starts the cover's dot animation from its beginning.
    void LoadingAnim();
    // A map arrow waiting on the download panels lets the map follow the scroll
    // again when they close; a switch behind the cover is left alone.
    void EndWaitingMapChange();
    // The map whose build failed during the last switch, 0 when none; the
    // switch back to the previous map is then under way.
    int failedMapNum = 0;

    // ---- one property per panel class ----
    eng::Ref<FiftyEightySalePanel> fiftyEightySalePanel();
    eng::Ref<GiftCodePanel> giftCodePanel();
    eng::Ref<FaceBookPanel> faceBookPanel();
    eng::Ref<LoadingPanel> loadingPanel();
    eng::Ref<UseAdd5Panel> useAdd5Panel();
    eng::Ref<SetPanel> setPanel();
    eng::Ref<MaskPanel> maskPanel();
    eng::Ref<NoAdsPanel> noAdsPanel();
    eng::Ref<FunctionLockedPanel> functionLockedPanel();
    eng::Ref<DownLoadPanel> downLoadPanel();
    eng::Ref<IsDownLoadPanel> isDownLoadPanel();
    eng::Ref<BoomPanel> boomPanel();
    eng::Ref<LockLosePanel> lockLosePanel();
    eng::Ref<GetPropPanel> getPropPanel();
    eng::Ref<CollectPanel> collectPanel();
    // The popups the popup queue opens (MyUIManagerQueuePanels.cpp).
    eng::Ref<UpdateContentPanel> updateContentPanel();
    eng::Ref<ComebackPanel> comebackPanel();
    eng::Ref<Multi_FuncPanel> multi_FuncPanel();
    eng::Ref<SignInPanel> signInPanel();  // the free-coins hub's sign-in page
    eng::Ref<LevelGiftPanel> levelGiftPanel();
    eng::Ref<BasketPanel> basketPanel();
    eng::Ref<MoreDlgPanel> moreDlgPanel();
    eng::Ref<MysteriousGiftPanel> mysteriousGiftPanel();
    eng::Ref<CharityPanel> charityPanel();
    eng::Ref<FirstPurPanel> firstPurPanel();
    eng::Ref<GiftPanel> giftPanel();
    eng::Ref<AlbumPackOpenPanel> albumPackOpenPanel();
    eng::Ref<GoldGuidePanel> goldGuidePanel();
    eng::Ref<PiggyBankPanel> piggyBankPanel();
    eng::Ref<PassPanel> passPanel();
    eng::Ref<PassTipsPanel> passTipsPanel();
    eng::Ref<CommentPanel> commentPanel();
    eng::Ref<RubyRushUpcomingPanel> rubyRushUpcomingPanel();
    eng::Ref<RubyRushPanel> rubyRushPanel();
    eng::Ref<RubyRushEndPanel> rubyRushEndPanel();
    eng::Ref<JigsawRecallEndPanel> jigsawRecallEndPanel();
    eng::Ref<JigsawRecallStatrPanel> jigsawRecallStatrPanel();
    eng::Ref<JigsawRecallPanel> jigsawRecallPanel();
    eng::Ref<JigsawRecallPreviewPanel> jigsawRecallPreviewPanel();
    // The loading cover's animated images.
    std::vector<eng::Ref<eng::GameObject>> loadingImages();

    static void Declare(eng::Methods<MyUIManager> m) {
        m.Call("InvokeChangeMapHandle", &MyUIManager::InvokeChangeMapHandle);
    }

    void Awake() override;
    // The start-up work, before any object's first frame builds the launch sequence.
    void Start() override;
    // Every frame: the first-purchase countdown.
    void Update() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(canvas);
        v(mainPanel);
        v(playPanel);
        v(tipsPanel);
        v(UICanvas);
        v(flowers);
        for (auto& [type, panel] : panelDir) v(panel);
    }

private:
    // The crop layer of a map under the world, the head placed, the layer drawn before the head.
    void PlaceMapCrop(int mapNum);
    // The map's arrows and challenge button for the map shown.
    void RefreshMapMarkers();
    using Finder = std::function<eng::Ref<eng::Behaviour>(eng::GameObject*)>;
    eng::Ref<eng::Behaviour> Made(std::type_index type) const;
    eng::Ref<eng::Behaviour> Create(std::type_index type, const Finder& find);

    std::map<std::type_index, eng::Ref<eng::Behaviour>> panelDir;
    static inline eng::Ref<MyUIManager> instance;
};

}  // namespace game

#pragma once
// The tutorial overlay: numbered tips shown over the board, a permanent object
// of the main scene. Only what play and the flow ask of it so far: which tips
// have run, and the calls that show and close them.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class TipsPanel : public eng::Behaviour {
public:
    // The registered overlay; a bare one is created when none is.
    static TipsPanel* GetInstance();

    static inline bool isTipsIndex4Complete = false;  // tutorial step 4 (the streak task / wild button) is done
    bool isTipsIndex5On = false;                      // the streak award's tip is showing
    bool isActiving = false;
    int tipsIndex = 0;         // the running tutorial tip
    bool isRevoking = false;   // the tutorial's undo step waits for the undo
    int wildCardTipsCount = 0;
    int upgradeBarTipsShown = 0;  // times the bonus bar's tip was asked for
    int revokeTipsAsked = 0;      // times the undo tip was offered
    std::string lastTip;          // the first-time tip shown last, by name

    // Shows the next tutorial tip; for now it only marks the award tip as on.
    void TipsON() { isTipsIndex5On = true; }
    // The bonus bar's tip; for now it only counts.
    void UpgradeBarTips() { ++upgradeBarTipsShown; }
    // The undo tip after a missed move; for now it only counts.
    void CheckRevokeTips() { ++revokeTipsAsked; }
    // Closes the tip; handled marks it as done.
    void TipsOFF(bool handled);
    // Hides the tip pointing at a card.
    void TipsCardOFF() {}
    // Destroys the tutorial's highlight frames around cards, if any.
    void ClearTipsFrame() {}
    // Target of "WildCardTips": points at the wild button when nothing fits.
    void WildCardTips() { ++wildCardTipsCount; }
    // A first-time tip by name ("TipsON", "BallLevelTips", ...).
    void ShowTip(const std::string& name);
    // Tip 17 on the win screen's x2; until it is drawn, its closing runs at once.
    void DoubleMoneyTips();
    // Tip 29 (the fertile fields) and tip 26 (the pass), started by the popup
    // queue; until the tutorial draws them they mark their flag and release the queue.
    void IsShowFerTileFieldTips();
    void PassTips();
    // Tips 32 (the barn), 34 (the album) and 38 (the jigsaw), started by the
    // popup queue; until the tutorial draws them they do what their starters
    // do before the tip shows and release the queue.
    void BarnTips();
    void AlbumOpenedTips();
    void JigsawRecallTips();
    // Target of "ShowFertileFieldStarTips": the fertile-field star tip; until
    // the tutorial draws it, it only marks the tip as seen.
    void ShowFertileFieldStarTips();
    // The entry dialog's first-time tips. Until the tutorial is built each one
    // only records its name and hands the dialog its input back; the queued
    // ones (stamp pack, card slot) also release the popup queue.
    void BallTips();
    void CardSwiperTips();
    void WildFallTips();
    void EntranceStampPackTutorial();
    void CardSlotTips();
    // The entry dialog's hint line, and the running tip's text once a level starts; nothing yet.
    void CheckMainPanelTipsOn() {}
    void TipsTextON() {}
    // Cancels a delayed tip of the first levels; nothing is delayed yet.
    void CancelTipsInstructionsONInvoke() {}

    // The tutorial's pointing finger and its check-point marker, when the overlay has them.
    eng::Ref<eng::Image> tipsFinger;
    eng::Ref<eng::RectTransform> checkPointImageRT;
    // The next-level tip after the crop master's introduction; only counted until the tutorial draws it.
    int nextLevelTipsShown = 0;
    void NextLevelTips() { ++nextLevelTipsShown; }
    // The harvest tip has run (read from the saved flag when the overlay wakes).
    bool isTipsHarvestComplete = false;
    // The first harvest's tip; only counted until the tutorial draws it.
    int harvestTipsShown = 0;
    void HarvestTips() { ++harvestTipsShown; }

    static void Declare(eng::Methods<TipsPanel> m) {
        m.Call("WildCardTips", &TipsPanel::WildCardTips).Call("NextLevelTips", &TipsPanel::NextLevelTips);
        m.Call("ShowFertileFieldStarTips", &TipsPanel::ShowFertileFieldStarTips);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(tipsFinger);
        v(checkPointImageRT);
    }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game

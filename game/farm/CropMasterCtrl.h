#pragma once
// The crop master: whether the feature is open (level 6 won or its unlock tip
// shown), its current basket and star log, the unlock guide, and the start-up
// question whether the basket panel opens by itself.
//
// One controller at a time: a second one destroys its own object. The fields
// other screens read (isOpen, currentBasket, starLog, starIncrement) are kept
// on the class, so they read the registered controller's values.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"
#include "engine/render/SpriteAtlas.h"
#include "game/farm/Basket.h"
#include "game/farm/StarLog.h"

namespace game {

class CropMasterCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static CropMasterCtrl* GetInstance();
    // Builds the map basket and the star log under the map world and hands them to the controller.
    static void Build(CropMasterCtrl* ctrl, eng::Transform* mapWorld);

    static inline int starIncrement = 0;  // the stars a level added (the level set-up resets it)
    static inline bool isOpen = false;
    static inline eng::Ref<Basket> currentBasket;
    static inline eng::Ref<StarLog> starLog;

    eng::Ref<eng::SpriteAtlas> basketAtlas;     // baskets, reward icons and multiplier digits
    std::string preGuide = "CropMaster/Guide";  // the unlock guide's template
    eng::Ref<eng::GameObject> guideObj;         // the guide while it is shown

    // The unlock tip: saved as shown, the world slides to the baskets, then the guide.
    void CropMasterUnlockTips();
    // The guide under the object tagged "Canvas" (else the hub canvas), opened.
    void ShowGuide();
    void ShowIntroPanel();
    // The tip closes: the guide goes, and the introduction opens when asked.
    void CropMasterUnlockTipsOff(bool ifShowIntro);
    // Whether the basket panel opens by itself at start-up.
    bool IsAutoShowBasketPanelAtStart() const;
    // After the wait panel's switch to the basket's map: the first level of
    // the range, or the map given back when its files are not on the device.
    void LoadNextStartLevelIndexLevel();
    // The harvest level of the current basket's crop (0 without a crop table).
    static int CurrentHarvestLevel();

    static void Declare(eng::Methods<CropMasterCtrl> m) {
        m.Call("LoadNextStartLevelIndexLevel", &CropMasterCtrl::LoadNextStartLevelIndexLevel);
    }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(basketAtlas);
        v(guideObj);
    }

private:
    bool duplicate = false;
    static inline eng::Ref<CropMasterCtrl> instance;
};

}  // namespace game

#pragma once
// A level button of the map. The scene holds a fixed pool of them; the map
// window (LevelManager) places them on the levels in view and takes them back
// when they leave it. A button shows its level's picture, number label, stars
// and lock look, and a tap on it is the guarded way into the level.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/invoke/Methods.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/farm/TimerPlus.h"

namespace game {

class Level : public eng::Behaviour {
public:
    eng::Vector2 levelpos;                // local position when the button was made
    eng::Ref<eng::Button> button;
    eng::Ref<eng::RichText> textNum;      // the level number
    std::array<eng::Ref<eng::Image>, 3> stars;
    eng::Ref<eng::GameObject> objs;       // decorations, shown while the level is open
    bool isOpen = false;
    eng::Ref<eng::Image> levelImage;
    int levelType = 0;                    // picture variant, 0 or 1
    int starCount = 0;                    // stars reached in the play now running
    int starMark = 0;                     // best mark as the button knows it: -1 locked, 0 open, 1 to 3 stars
    int currentStarCount = 0;             // the mark already shown on the map
    std::array<eng::Vector3, 3> starPos{};  // local positions of the star images
    int levelId = 0;
    eng::Ref<eng::GameObject> prop;  // the timer-plus token on the button, if any
    bool isTransfer = false;              // the label sits in the label layer
    eng::Ref<eng::Image> stampImg;        // the stamp-pack icon
    eng::Color m_GrayColor{0.55f, 0.55f, 0.55f, 1};
    eng::Ref<eng::GameObject> piggyBankGo;

    // The saved mark of a level; -1 (locked) for a number outside the saved list.
    static int SavedMark(int levelId);
    // The picture variant of a level number.
    static int LevelTypeOf(int levelId);

    // Label, picture, stamp-pack icon and piggy-bank marker, when the scene starts.
    void LevelInit();
    // The button picture for the level's variant, at native size.
    void GetSprite();
    // Moves the label into the label layer (once) over the button and formats it.
    void IDTextMove();
    // Open look (white, stars up to the mark, decorations) or locked look (grey).
    void ShowLevel(bool b);
    // The stamp-pack icon, when the album places a pack on this level.
    void CheckStampPackShow(int levelStarMark);
    void HideStampPack();
    // The piggy-bank marker on the bank's level.
    void CheckPiggyBank();
    // Set-up of a placed button when the map is first built (makes its token).
    void GetLevelInfo();
    // Set-up of a button for its (new) level (no token).
    void RefreshLevelInfo();

    // The tap: the guarded entry, then the three-star hunt stops.
    void LevelBtnClick();
    // Makes this open button the chosen one and saves it as the last level.
    void SetChooseLevel();
    // The guarded entry into the level.
    void LoadLevel();
    // Target of "GetMapStar": the stars show, then the post-win map-star flow runs.
    void GetMapStar();
    // After the win screen: the new stars show unless the crop basket shows them.
    void TryRefreshMapStar();
    // Raises the known best mark to the stars of the play just won.
    void LevelBestMark();
    // Counts the running play's stars from the score, shows them on the
    // button, the play screen and the win screen, and drives the bonus bar.
    void GetStar();

    static void Declare(eng::Methods<Level> m) {
        m.Call("LoadLevel", &Level::LoadLevel);
        m.Call("GetMapStar", &Level::GetMapStar);
    }
    void Awake() override;
    void Start() override { LevelInit(); }
    void VisitRefs(eng::RefVisitor& v) override {
        v(prop);
        v(button);
        v(textNum);
        for (auto& s : stars) v(s);
        v(objs);
        v(levelImage);
        v(stampImg);
        v(piggyBankGo);
    }

private:
    void GetLevelType();
    // The saved mark into starMark and currentStarCount, and the star images.
    void SetUpStars();
};

}  // namespace game

#pragma once
// One fertile-field level button: its lock state and stored stars, the
// challenge targets drawn on it, the star rule while it is played and the
// star and unlock animations after a win.
#include <array>
#include <string>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Image.h"
#include "game/farm/FFTip.h"

namespace game {

class FertileField;

enum class FFLevelState { Lock = 0, Unlock = 1, Completed = 2 };

class FFLevel : public eng::Behaviour {
public:
    FFLevelState State = FFLevelState::Lock;
    int ID = 0;          // the level's id, which names its file "FF_Level" + ID
    int levelIndex = 0;  // 0-14 on the page, bottom row first
    int grade = 5;       // the row: 5 bottom .. 1 top
    int starCount = 0;   // the level's saved stars before this play
    int starMark = 0;    // the stars of this play
    int bgLength = 312;  // the width the row layout uses

    eng::Ref<eng::Image> Bg, challengeNumImage, levelImage, completeImage;
    eng::Ref<eng::GameObject> unlockObj, completeObj, tipsContainer, btn;
    eng::Ref<eng::GameObject> lockObj;  // the lock graphic of a row opening, until it has played
    eng::List<eng::Ref<FFTip>> FFTips;
    std::array<eng::Ref<eng::Image>, 3> stars;
    // The page the button sits on (null for a bare button).
    eng::Ref<FertileField> field;

    int StarCount() const { return starCount; }
    static FFLevelState StateOf(int stored) {
        return stored < 0 ? FFLevelState::Lock : stored == 0 ? FFLevelState::Unlock : FFLevelState::Completed;
    }
    // The stars a MarkPercent earns: thresholds 5/12, 0.75 and 1.0, each reached at least.
    static int StarsFor(float markPercent);
    // The face and the width of a button (the page's currentGrade decides a won button's face).
    static std::string FaceOf(FFLevelState state, int levelIndex, int grade, int currentGrade, int& width);

    void Init();
    void StateChange();
    // Target of "LoadLevel": opens the entry dialog on this level.
    void LoadLevel();
    // The target tiles from the level file.
    void GenerateTips();
    // Recounts this play's stars.
    void GetStar();
    // At the win: the page records the increment and opens rows.
    void StarMark();
    void LevelComplete();
    // Raises the level's saved stars to this play's and saves them; never lowers.
    void SaveLevelData();
    // The stars fly onto the button after the win screen.
    void GetStarAnim();
    void HideUnlockObj();
    void UnLockAnim();

    static void Declare(eng::Methods<FFLevel> m) { m.Call("LoadLevel", &FFLevel::LoadLevel); }

    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game

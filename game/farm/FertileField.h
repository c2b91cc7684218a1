#pragma once
// One page of the fertile-field map: the 15 level buttons of a field as a
// pyramid of five rows (bottom row 5 levels, top row 1), its star total and
// the harvest multiplier the stars give its crop.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/farm/FFLevel.h"

namespace game {

class FertileField : public eng::Behaviour {
public:
    int fieldIndex = 1;     // the field shown (1-based)
    int starCount = 0;      // stars of its 15 levels (0-45)
    int currentGrade = 1;   // the row being worked on; 0 once the top level is won
    int starIncrement = 0;  // stars the last win added to a level
    int OpenLockGrade = 0;  // the row whose completion opened the row above (0: none)
    int multiple = 1;       // the harvest multiplier shown
    bool isNeedUnlockAnim = false;  // the last win completed a row or the top level

    eng::Ref<eng::Text> starCountText, cropName, text1, text2;
    eng::Ref<eng::Image> starMask;
    std::array<eng::Ref<eng::Image>, 2> stars;  // 0 the grey big star, 1 the filled one
    eng::Ref<eng::Image> multipleImage, starLight;
    eng::List<eng::Ref<FFLevel>> FFLevels;  // in levelIndex order


    void InitField();
    void GoAimField();
    void RefreshText();
    void HarvestPlus();
    bool IsFieldComplete() const;
    bool IsUnlockNextRowLevel(int grade) const;
    void OpenNextLevels(int grade, int levelIndex);
    void FFLevelsGridLayout();
    void RefreshStarCount();
    void GetResource();
    // The page label counts up to the new star total, then the big star fills.
    eng::Routine StarAnim();
    // The levels of the opened row fade in one after another.
    eng::Routine UnlockNextLevel();

    // The grade (row) of a levelIndex, and the first levelIndex of a row.
    static int GradeOf(int levelIndex);
    static int FirstIndexOf(int grade);
    // The harvest multiplier of a complete field with these stars.
    static int MultipleFor(int stars) { return stars >= 45 ? 5 : stars >= 35 ? 3 : 2; }

    void VisitRefs(eng::RefVisitor& v) override {
        v(starCountText);
        v(cropName);
        v(text1);
        v(text2);
        v(starMask);
        for (auto& s : stars) v(s);
        v(multipleImage);
        v(starLight);
        for (auto& l : FFLevels) v(l);
    }
};

}  // namespace game

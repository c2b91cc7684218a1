#pragma once
// The fertile fields: 15 challenge levels per field, each field opened by a
// crop. The controller runs a level's challenge (targets on the HUD, the check
// of every played card and its undo), opens a field's bottom row, pages the
// field map and gives the harvest multiplier of a won field.
#include <vector>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteAtlas.h"
#include "game/farm/FFLevel.h"
#include "game/farm/FFTip.h"
#include "game/play/board/TaskItem.h"

namespace game {

class Card;
class FertileField;
class FertileFieldPanel;

class FertileFieldCtrl : public eng::Behaviour {
public:
    // The HUD copies of the running level's targets.
    eng::List<eng::Ref<FFTip>> challengeTipsList;
    // After each counted move, the number of targets done in a row; bottom entry 0.
    std::vector<int> playPanelTipsStack;
    // The fertile-field level being entered, played or on show.
    eng::Ref<FFLevel> currentFFLevel;
    eng::Ref<eng::SpriteAtlas> ffAtlas;
    // The target tile template.
    eng::Ref<FFTip> preTip;
    int FertileFieldIndex = 1;  // which of the two pages is current (1 or 2)
    int Start_Index = 1;        // the first field
    int End_Index = 0;          // number of fields shipped
    bool isMoving = false;      // a page slides
    bool isLoading = false;     // a level is being entered (cleared when the entry dialog hides)
    bool isChallengeComplete = false;
    bool isNoFinishChallengeWin = false;  // the board was cleared without meeting the challenge
    bool isUnlocking = false;
    bool isAddStaring = false;
    CurrentTip currentTip;
    int theLastIndex = 0;
    int brushColor = 1;  // the paint award's colour: 1 red, 0 black
    float scaleFix = 1;
    int completeCount = 0, preCompleteCount = 0;

    // The registered controller; a bare one is created when none is.
    static FertileFieldCtrl* GetInstance();

    // The HUD targets of the level being entered.
    void GeneratePlayPanelTips(const std::vector<TaskItem>& tasks);
    // b true: the field map fades away under the HUD; false: it comes back and the HUD targets go.
    void FertilefieldMode(bool b);
    void SetCurrentTip(int index);
    // Checks a played or drawn card against the current target.
    void CheckTip(const Card& card, bool isAdditionCheck);
    void RefreshPlayPanelTips();
    void ChallengeComplete();
    // Takes the check of the last counted move back.
    void PopOutStack();
    // Whether this level's streak may award the paint brush: every target is
    // the same colour (5 or 6); sets brushColor.
    bool IsPaintAward();
    // Opens the bottom row of the field whose first entry is levelID.
    void OpenNextFieldFFLevel(int levelID);
    // The harvest multiplier of crop fieldIndex: 1 until its field (crop - 2)
    // is fully won, then 2, 3 with more than 34 stars, 5 with all 45.
    int FieldAllLevelCompleteMultiple(int fieldIndex) const;
    void NextMap();
    void PreMap();
    // The field to show first: the one holding the first level not won, or
    // the one before while that field is still locked.
    int aimFieldIndex() const;
    bool IsCanLoadLevel() const { return !(isMoving || isLoading || isUnlocking || isAddStaring); }
    void ClearState();

    FertileFieldPanel* Panel() const;
    FertileField* currentField() const;
    FertileField* fertileField1() const;
    FertileField* fertileField2() const;
    eng::GameObject* AllFertileFieldOBj() const;

    // The atlas and the tile template's pictures from the fertile-field bundle.
    void GetFFAtlas();
    void GetFF_Resource();
    // The number of fields the saved list holds.
    static int FieldCount();

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& t : challengeTipsList) v(t);
        v(currentFFLevel);
        v(preTip);
    }

private:
    static eng::Ref<FertileFieldCtrl> instance;
};

}  // namespace game

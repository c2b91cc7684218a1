#pragma once
// The fertile fields: 15 levels per field, each field opened by a crop.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteAtlas.h"
#include "game/farm/FFLevel.h"
#include "game/farm/FFTip.h"
#include "engine/containers/List.h"

namespace game {

class FertileFieldCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static FertileFieldCtrl* GetInstance();

    // The harvest multiplier of crop fieldIndex: 1 until its field (crop - 2)
    // is fully won, then 2, 3 with more than 34 stars, 5 with all 45.
    int FieldAllLevelCompleteMultiple(int fieldIndex) const;

    // The fertile-field level being entered or played.
    eng::Ref<FFLevel> currentFFLevel;
    // The fertile-field level's challenge was met.
    bool isChallengeComplete = false;
    // The running challenge's targets.
    eng::List<eng::Ref<FFTip>> challengeTipsList;
    // The board was cleared without meeting the challenge.
    bool isNoFinishChallengeWin = false;
    // A fertile-field level is being entered (cleared when the entry dialog hides).
    bool isLoading = false;
    // The paint award: the brush colour (1 red, else black) and the atlas of its icons.
    int brushColor = 1;
    eng::Ref<eng::SpriteAtlas> ffAtlas;
    // Whether this level's streak may award the paint brush; fixes the brush
    // colour. Stands at false until the fertile-field challenges are built.
    bool IsPaintAward() { return false; }
    // Undo of a streak hit in fertile-field mode; nothing to take back yet.
    void PopOutStack() {}
    // Take the atlas and the tip pictures from the fertile-field bundle.
    void GetFFAtlas();
    void GetFF_Resource();

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<FertileFieldCtrl> instance;
};

}  // namespace game

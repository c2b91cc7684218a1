#pragma once
// One reward cell of the pass: its code, track, grade and amount, and its
// look (background, picture, amount, grade frame, lock, tick, dot).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/MissionAwardType.h"

namespace game {

class missionAward : public eng::Behaviour {
public:
    MissionAwardType missionAwardType = MissionAwardType::coin;
    int missionAwardGrade = 0;  // 0 the free track, 1 the gold track
    eng::Ref<eng::Image> bg;
    eng::Ref<eng::Image> award;
    eng::Ref<eng::GameObject> gou;
    eng::Ref<eng::GameObject> lock;
    eng::Ref<eng::Image> gradeImage;
    eng::Ref<eng::Text> gradeText;
    eng::Ref<eng::Text> count;
    eng::Ref<eng::GameObject> redPoint;
    int grade = 0;  // the cell's grade number, from 1
    int sum = 0;    // the amount as a number; 0 for the effect codes
    bool isOpen = false, isGot = false, isLock = false;
    // The amount as the table gives it (the count text shows it formatted).
    std::string amount;

    // The look of the cell's state.
    void Init();
    // The reward picture: the code's list sprite at its native size, packs 88.5 x 126.
    void GetSprite();
    // The amount text: coins with thousands separators, effects as given, others "x" + amount.
    void GetCount();
    // A tap: the tooltip of a reward not yet reached or not yet owned.
    void ShowBubble();
    // The table row: code and amount (its number for all but the effects), then the text.
    void SetReward(MissionAwardType type, const std::string& countText);

    void Start() override;
    static void Declare(eng::Methods<missionAward> m) { m.Call("ShowBubble", &missionAward::ShowBubble); }
    void VisitRefs(eng::RefVisitor& v) override {
        v(bg);
        v(award);
        v(gou);
        v(lock);
        v(gradeImage);
        v(gradeText);
        v(count);
        v(redPoint);
    }
};

}  // namespace game

#pragma once
// The play screen: the areas where stock, waste and award cards lie, and the
// counters of the draws since the last played board card.
#include <stack>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class PlayPanel : public eng::Behaviour {
public:
    // The registered panel; a bare one is created when none is.
    static PlayPanel* GetInstance();

    eng::Ref<eng::GameObject> handCardField;     // the stock area
    eng::Ref<eng::GameObject> handCardFieldTop;  // the layer above the stock, where a drawn card flies
    eng::Ref<eng::GameObject> removeField;       // the waste area; its last child is the open card
    eng::Ref<eng::GameObject> propRemoveField;   // played add-N cards, out of sight
    eng::Ref<eng::GameObject> wildCardField;     // where the wild booster's card starts
    eng::Ref<eng::GameObject> awardCardField;    // where a streak award's card waits
    eng::Ref<eng::GameObject> revokeBtn;         // the undo button
    eng::Ref<eng::GameObject> add3Btn;           // three stock cards for a video

    // True while a level is being played.
    bool isActiving = false;
    // The stock-card buttons are slid in.
    bool isShowFunction = false;
    // Three-card grants for a video in this level.
    int A = 0;
    // Draws since the last played board card, and its value after every move.
    int Flip = 0;
    std::stack<int> FlipStack;
    // The give-up count the deal steering reads.
    int Fail = 0;
    // The owned stock of the wild card, undo and +5 boosters as decimal text,
    // their count badges and the coin prices shown instead when none is owned.
    std::string wildCardCountText, revokeCountText, add5CountText;
    eng::Ref<eng::GameObject> wildCardCountImage, revokeCountImage, add5CountImage;
    eng::Ref<eng::GameObject> wildCardMoneyImage, revokePriceText, Add5PriceText;

    // Opens the screen for a dealt level; its opening ends in the deal.
    void OpenForLevel();
    // Hides the screen when the level is left.
    void Close();
    // The undo button shows while the undo stack holds more than one record.
    void ShowRevokeBtn();
    // Resets the steering counters of the level.
    void TestDataClear();
    // Slides the stock-card buttons in or out by their rules; only logs until they are built.
    void ShowFunctionList();

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(handCardField);
        v(handCardFieldTop);
        v(removeField);
        v(propRemoveField);
        v(wildCardField);
        v(awardCardField);
        v(revokeBtn);
        v(add3Btn);
        v(wildCardCountImage);
        v(revokeCountImage);
        v(add5CountImage);
        v(wildCardMoneyImage);
        v(revokePriceText);
        v(Add5PriceText);
    }

private:
    static eng::Ref<PlayPanel> instance;
};

}  // namespace game

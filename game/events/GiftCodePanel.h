#pragma once
// The gift-code panel: code entry on a keypad, the 15-second wait for the
// game server's answer, the result views and the claim's coin flight.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/ui/MyUIBase.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/core/GiftRequest.h"
#include "game/ui/MyUIBase.h"

namespace game {

enum class GiftCodeState { WrongCode, Succeed, Wait, OverTime, Repeat, GiftCode, NoLoginMail, None };

class GiftCodePanel : public MyUIBase {
public:
    static constexpr int PanelID = 43;
    static constexpr int CodeLength = 6;

    // The current view; Wait while a request is out.
    static inline GiftCodeState giftCodeState = GiftCodeState::GiftCode;
    // A code from a launch link that has not been sent yet.
    static inline std::string deepLinkGiftCode;

    bool isActiving = false;                       // the panel is shown
    eng::Ref<eng::PanelAnimation> giftCodePanel;   // the frame's show animation
    eng::Ref<eng::GameObject> closeBtn, okBtn;
    eng::Ref<eng::Text> text_OKbtn, text_discribe, text_coinCount;
    std::vector<eng::Ref<eng::Text>> codes;        // the six digit slots
    std::string text_15s;                          // seconds left of the wait, as "14s"
    eng::Ref<eng::Text> countdown;                 // shows text_15s
    eng::Ref<eng::GameObject> coinImage;           // where the claimed coins fly from
    eng::Ref<eng::GameObject> panel;               // the dialog frame
    eng::Ref<eng::GameObject> giftCodeObj;         // the keypad and the digit slots
    eng::Ref<eng::GameObject> dim;                 // the dim layer under the frame

    int result = 0;     // the last answer's result
    int coinCount = 0;  // the last answer's coins
    int currentCodeIndex = 0;  // digits entered since the panel was last shown

    GiftCodePanel() { panelID = PanelID; }

    // The link's code while one waits, else the digit slots joined.
    std::string Code() const;

    void GiftCodePanelActive(bool show);
    // Shows the panel 0.1 s later, in the view of giftCodeState.
    void ShowPanel();
    // Takes the answer's result and coins, then shows the panel.
    void ShowPanel(const GiftRequest& answer);

    // Keypad: the digit goes into the next slot, at most six per showing.
    void EnterCode(int digit);
    // The OK button turns green once the code is complete.
    void CheckCode();
    void ClearCode();

    void OkBtnClick();
    void CloseBtnClick();
    // The claim: the coins (credited with the answer) fly to the map's
    // counter, which counts up; the panel closes 2 s later.
    void GetCoins();

    void RequestSucceed(const GiftRequest& answer);
    void RequestFail();
    void RequestRepeat();
    void RequestNoMatching();
    // Shows the time-out view, with a retry.
    void RequestOverTime();
    // Only while waiting: aborts the pending request, closes the panel; state None.
    void RequestCancel();

    // An opening through the settings panel's gift-code button (or the
    // launch link's queue step): the next close by the player releases the
    // popup queue.
    void EnterFromButton();

    // The "UI/GiftCodePanel" template.
    static void RegisterTemplate();

    static void Declare(eng::Methods<GiftCodePanel> m) {
        m.Call("CloseBtnClick", &GiftCodePanel::CloseBtnClick);
        m.Call("OkBtnClick", &GiftCodePanel::OkBtnClick);
        m.Event("EnterCode", &GiftCodePanel::EnterCode);
    }
    void Update() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    eng::Routine ShowPanelLater();
    eng::Routine NoMatchingLater();
    eng::Routine ReopenEntryLater();
    eng::Routine CoinCountUpLater();
    // The view of giftCodeState (message, frame, OK, keypad, countdown, coins).
    void ApplyView();
    void SetOkSprite(const std::string& spriteName);
    void SetFrame(float width, float height, float y);
    void SetMessage(const std::string& text, float y);
    // The player's close: releases the popup queue once per opening.
    void ReleaseQueue();

    bool holdsQueue = false;  // opened by an entry whose close still has to release the queue
    bool reopening = false;   // the retry's reopening of the entry view, which is no new entry
};

}  // namespace game

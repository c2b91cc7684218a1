#pragma once
// The share tab of the free-coins hub: a text message or an e-mail with an
// invitation, each channel paying a coin reward once a day.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class SharePanel : public MyUIBase {
public:
    SharePanel() { panelID = 11; }

    // The store web page when the setting "store.webLink" is unset.
    static constexpr const char* kStoreWebLink = "https://store.quillbrook.example/details?id=org.quillbrook.cards";

    eng::Ref<eng::Button> shareByMessage, shareByMail;
    bool isShareEmail = false, isShareSMS = false;  // today's reward of the channel was taken
    eng::Ref<eng::GameObject> preRotateMoney;       // the flying coin's template
    float getMoneyTimer = 0;
    bool isActiving = false;
    int shareAwardMoney = 0;
    std::array<eng::Ref<eng::Text>, 2> moneyCountText;          // 0 the mail button's reward, 1 the message one's
    std::array<eng::Ref<eng::GameObject>, 2> texts_shareAgain;  // the shared-already marks, same order
    std::string iOSUrl;                                         // the other platform's store link; unused here

    // Called by the hub when it is made: binds the two buttons.
    void InitAwake();
    void SHARE_PANEL_ACTIVE(bool b);
    // The hub's share button: the reward on both buttons, the game state Share.
    void ShowSharePanel();
    // A new day began since the last leave; true once per saved leave time.
    bool IsReset();
    // Half a tenth of the open levels' ticket price, in tens of coins.
    void ShareAwardMoneyJudge();
    void TextActive(int index, bool shared);
    void ShareByMessage();
    void ShareByMail();
    void GetShareSMSAward();
    void GetShareEmailAward();
    // Credits shareAwardMoney coins, saved now; the counter counts up when the coins land.
    void GetShareMoney();
    // One coin from the button's position, offset by (x, y), flying to the level HUD's coin icon.
    void GenerateRotateMoney(float x, float y, eng::Button* button);
    void ShareByFaceBook() {}

    static void Declare(eng::Methods<SharePanel> m) {
        m.Call("GetShareSMSAward", &SharePanel::GetShareSMSAward)
            .Call("GetShareEmailAward", &SharePanel::GetShareEmailAward)
            .Call("GetShareMoney", &SharePanel::GetShareMoney);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(shareByMessage);
        v(shareByMail);
        v(preRotateMoney);
        for (auto& t : moneyCountText) v(t);
        for (auto& t : texts_shareAgain) v(t);
    }

private:
    // One channel's reward, once a day: the message channel or the mail one.
    void Award(bool sms);
    static std::string StoreLink();
};

}  // namespace game

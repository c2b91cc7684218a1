#pragma once
// The update prompt (panel 39): the update form sends the player to the store
// page; after an update made from it, the reward form pays 2 free plays and
// twice the ticket price in coins.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class UpdatePushPanel : public MyUIBase {
public:
    UpdatePushPanel() { panelID = 39; }

    bool isActiving = false;
    eng::Ref<eng::PanelAnimation> Panel;
    eng::Ref<eng::Text> text_title, text_titleShadow, content, cancelBtnText, OKBtnText;
    eng::Ref<eng::Button> cancelBtn, OkBtn;
    eng::Ref<eng::GameObject> rewardObj;
    std::array<eng::Ref<eng::Image>, 2> gifts;
    std::array<eng::Ref<eng::Text>, 2> giftsTexts;  // the second shows the coins
    // The prompt's update button was pressed since the app started (read by the bulk save).
    static inline bool isUpdateBtnClick = false;
    std::string occasion;  // "launch" or "interval"

    // The registry's prompt shown for an occasion.
    static void Show(const std::string& occasion);
    void ShowPanel(const std::string& occasion);
    void PanelActive(bool b);
    // The reward form: the reward block, no cancel button, the OK button centred.
    void UpdateSucceed();
    void OkBtnClick();
    void CloseBtnClick();
    // Pays the update reward at once, then flies the icons to the coin counter and hides.
    void GetReward();
    // The reward: twice the current ticket price.
    static int RewardCoins();

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(Panel);
        v(text_title);
        v(text_titleShadow);
        v(content);
        v(cancelBtnText);
        v(OKBtnText);
        v(cancelBtn);
        v(OkBtn);
        v(rewardObj);
        for (auto& g : gifts) v(g);
        for (auto& t : giftsTexts) v(t);
    }

private:
    // The update form's layout, put back at every show.
    void UpdateForm();
    eng::Vector2 okAt{};
    std::array<eng::Vector2, 2> giftsAt{};
    bool paying = false;  // the reward was paid; the panel only hides now
};

}  // namespace game

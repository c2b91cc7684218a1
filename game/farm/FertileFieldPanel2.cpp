/*
 * Runs the notice over the field map: it works out an award, fills the texts for the current state
 * and acts on closing. The caller sets state, then opens; the amount computed there is what
 * OKBtnClick pays before it closes the notice. Closing reads state once more to start the next
 * unlock or reload the level, then clears it to 0.
 */
#include "game/farm/FertileFieldPanel2.h"

#include "engine/core/Log.h"
#include "engine/math/Num.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "game/core/configs.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/farm/CropManager.h"
#include "game/farm/FFLevel.h"
#include "game/farm/FertileField.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/StreakBonus.h"

namespace game {

namespace {

int CropCount() { return configs::cropConfig.CropKeys.Count(); }

// An index outside the crop table gives an empty name, so BodyText can ask for a crop past the
// end.
std::string CropName(int index) { return index >= 0 && index < CropCount() ? CropManager::GetCropName(index) : ""; }

void Place(const eng::Ref<eng::Text>& text, eng::Vector2 at) {
    if (!text) return;
    if (auto* rt = dynamic_cast<eng::RectTransform*>(text->GetTransform())) rt->SetAnchoredPosition(at);
}

}  // namespace

FertileFieldPanel2* FertileFieldPanel2::GetInstance() {
    if (!instance) {
        auto found = eng::GameObject::FindObjectOfType<FertileFieldPanel2>(true);
        if (found)
            instance = found;
        else
            instance = eng::GameObject::Create("FertileFieldPanel2")->AddComponent<FertileFieldPanel2>();
    }
    return instance.Get();
}

// Field 1 belongs to crop 3, whose harvest level sets the ticket p. With p = 101, state 2 pays
// 151, cut down from 151.5, and state 3 pays 101.
int FertileFieldPanel2::AwardFor(int state, int fieldIndex) {
    if (state != 2 && state != 3) return 0;
    const int crop = fieldIndex + 2;
    if (crop < 0 || crop >= CropCount()) return 0;
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    const int level = CropManager::HarvestLevel(crop);
    // Without a StreakBonus object the static price function stands in, so an award is still
    // worked out.
    const float p = streak ? streak->TicketPriceJudge(level) : StreakBonus::TicketPriceJudgeTemp(level);
    return state == 2 ? eng::num::TruncToInt(p * 1.5f) : eng::num::TruncToInt(p);
}

// Gives a localization key, not the text; the opening code looks it up. The award states have no
// title.
std::string FertileFieldPanel2::TitleKey(int state) {
    if (state == 1) return "Keep up!";
    if (state == 4) return "Stay Tuned!";
    return "";
}

std::string FertileFieldPanel2::BodyText(int state, int amount, int fieldIndex) {
    LocalizationManager* loc = LocalizationManager::GetInstance();
    switch (state) {
        case 1:
            return loc->GetValue("Keep up!文本");
        case 2:
            return eng::text::Format(loc->GetValue("FertileField完成最后阶梯奖励"), amount, CropName(fieldIndex + 2));
        case 3:
            return eng::text::Format(loc->GetValue("FertileField完成阶梯奖励"), amount);
        case 4:
            // The crop of the first field not shipped yet; none past the crop table.
            return eng::text::Format(loc->GetValue("Stay Tuned!文本"),
                                     CropName(FertileFieldCtrl::GetInstance()->End_Index + 3));
        default:
            return "";
    }
}

void FertileFieldPanel2::FertileFieldPanel2Active(bool b) {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    if (panel) setPanelActive(panel, b, panelID);
    if (b) {
        shown = true;
        FertileField* field = ctrl->currentField();
        const int fieldIndex = field ? field->fieldIndex : 1;
        amount = AwardFor(state, fieldIndex);
        const bool award = state == 2 || state == 3;
        if (coinText) {
            coinText->GetGameObject()->SetActive(award);
            coinText->text = std::to_string(amount);
        }
        if (bigText) {
            bigText->GetGameObject()->SetActive(!award);
            bigText->text = award ? "" : LocalizationManager::GetInstance()->GetValue(TitleKey(state));
        }
        Place(bigText, {-7, 144});
        Place(smallText, award ? eng::Vector2{-3, 77} : eng::Vector2{-3, -25});
        if (smallText) smallText->text = BodyText(state, amount, fieldIndex);
        if (state == 2 && field) field->HarvestPlus();
        return;
    }
    // A close without an opening stops here, so a repeated call does not unlock or reload a second
    // time.
    if (!shown) return;
    shown = false;
    FertileField* field = ctrl->currentField();
    // State 3 only runs the unlock; any other state reloads the current level when the
    // end-of-level operation was Retry.
    if (state == 3) {
        if (field) field->StartRoutine(field->UnlockNextLevel());
    } else if (LevelManager::getinstance()->endLevelOperation == EndLevelOperation::Retry && ctrl->currentFFLevel) {
        ctrl->currentFFLevel->LoadLevel();
    }
    state = 0;
}

void FertileFieldPanel2::OKBtnClick() {
    // The payment comes before the close because closing resets state to 0, which also keeps a
    // second click from paying again.
    if ((state == 2 || state == 3) && amount > 0) {
        PlayerInfo* player = PlayerInfo::GetInstance();
        player->StartRoutine(player->GetMoney(amount, player->Money(), true, true, true, 0, false));
    }
    FertileFieldPanel2Active(false);
}

}  // namespace game

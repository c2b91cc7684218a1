/*
 * Offers the collected day's one or two rewards a second time and pays them when the video's grant
 * arrives. Opening copies the day's kinds and counts into the panel's fields, and the grant pays
 * and animates from those fields, not from the day. `collecting` spans the time from the payment
 * to the end of the first reward's flight, whose completion hides the panel.
 */
#include "game/shop/MoreDlgPanel.h"

#include <string>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/DayManager.h"
#include "game/events/SignInSprites.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"
#include "game/shop/ShopSprites.h"
#include "game/shop/VideoOffer.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/WinPanel.h"

namespace game {

void MoreDlgPanel::ShowPanelAtStart() {
    TaskDate::GetInstance()->IsTodayMoreDlgShow(true);
    // Invoke goes by the name registered in Declare, so the two strings must stay equal.
    Invoke("ShowMoreDlgPanel", 0.5f);
    if (WinPanel* win = WinPanel::GetInstance()) win->CancelInvoke("LoadNextLevel");
}

void MoreDlgPanel::ShowReward(const eng::Ref<eng::Image>& image, const eng::Ref<eng::Text>& text, DayType type,
                              int count, bool second) {
    if (image) {
        eng::Tweens::KillTarget(image->GetTransform());
        image->sprite = GetPropSprite(type);
        image->GetGameObject()->SetActive(image->sprite != nullptr);
        if (image->sprite) image->SetNativeSize();
        // FlyReward leaves the picture faded to 0 and enlarged, so alpha and scale are put back
        // before it shows again.
        image->color.a = 1;
        image->GetTransform()->SetLocalScale({1, 1, 1});
        eng::Vector3 at = image->GetTransform()->LocalPosition();
        if (type != DayType::Money) at.x = -63;
        else if (second) at.x = -118;
        image->GetTransform()->SetLocalPosition(at);
    }
    if (text) {
        text->GetGameObject()->SetActive(true);
        text->color.a = 1;
        // 250 coins read "250", while three undos read "x3".
        text->text = type == DayType::Money ? std::to_string(count) : "x" + std::to_string(count);
    }
}

void MoreDlgPanel::MOREDLG_PANEL_ACTIVE(bool b) {
    if (b) {
        collecting = false;
        OpenPopup();
        // Without a collected day both kinds fall back to None with count 0, for which
        // GetPropAward pays nothing.
        Day* day = DayManager::GetInstance()->collectDay.Get();
        propType1 = day ? day->type : DayType::None;
        propCount1 = day ? day->count : 0;
        propType2 = day ? day->type2 : DayType::None;
        propCount2 = day ? day->count2 : 0;
        ShowReward(propImage1, prop1Text, propType1, propCount1, false);
        if (propType2 == DayType::None) {
            if (propImage2) propImage2->GetGameObject()->SetActive(false);
            if (prop2Text) prop2Text->GetGameObject()->SetActive(false);
            if (propImage1) {
                eng::Vector3 at = propImage1->GetTransform()->LocalPosition();
                at.y = -86;
                propImage1->GetTransform()->SetLocalPosition(at);
            }
        } else {
            ShowReward(propImage2, prop2Text, propType2, propCount2, true);
        }
        return;
    }
    // Hiding twice would hand over to the next step twice, so a panel that is already hidden stops
    // here.
    if (!isActiving) return;
    collecting = false;
    TaskDate* task = TaskDate::GetInstance();
    if (task->IsFristInSiwLevel()) {
        ClosePopup();
        return;
    }
    // The first time the queue hands over to the next level's entry dialog.
    isActiving = false;
    setPanelActive(uiElement, false, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    LevelManager* levels = LevelManager::getinstance();
    const int next = levels->currentLevel + 1;
    // With currentLevel 6 this looks for level 7; when the lookup finds none, the entry dialog is
    // opened by number instead.
    if (Level* level = levels->GetLevelByIDInCurrentLevels(next, true)) level->LoadLevel();
    else EntrancePanel::OpenForLevel(next);
    // With the flag raised, a later hide takes the ClosePopup branch above.
    task->IsFristInSiwLevel(true);
}

void MoreDlgPanel::CollectBtnClick() { VideoOffer::Watch(RewardVideoType::moreDlg, "more_dlg"); }

void MoreDlgPanel::GetDlg() {
    eng::Log::Info("MoreDlgPanel::GetDlg");
    // `collecting` is set before anything is paid, so a second call during the flight cannot pay
    // again.
    if (!isActiving || collecting) return;
    collecting = true;
    // Both rewards are paid now, so a quit during the flights loses neither.
    GetPropAward(propType1, propCount1);
    if (propType2 != DayType::None) GetPropAward(propType2, propCount2);
    FlyReward(propImage1, prop1Text, 0, 1.5f, true);
    if (propType2 != DayType::None) FlyReward(propImage2, prop2Text, 1.f, 1.f, false);
}

void MoreDlgPanel::FlyReward(const eng::Ref<eng::Image>& image, const eng::Ref<eng::Text>& text, float delay,
                             float scale, bool hideAfter) {
    eng::Ref<MoreDlgPanel> self(this);
    eng::Sequence seq = eng::Tweens::NewSequence();
    if (delay > 0) seq.AppendInterval(delay);
    if (text) seq.Append(eng::Tweens::Fade(text.Get(), 0, 0.3f));
    if (image) {
        eng::Transform* picture = image->GetTransform();
        // Without a button the picture's own position is the target, so it stays in place and the
        // sequence keeps its timing.
        const eng::Vector3 target = collectBtn ? collectBtn->GetTransform()->Position() : picture->Position();
        // Joined to the text's fade so that both share the same 0.3 s; without a text there is no
        // step to join, so the scaling becomes a step of its own.
        if (text) seq.Join(eng::Tweens::Scale(picture, scale, 0.3f));
        else seq.Append(eng::Tweens::Scale(picture, scale, 0.3f));
        seq.Append(eng::Tweens::Move(picture, target, 0.5f));
    }
    if (collectBtn) {
        eng::Transform* button = collectBtn->GetTransform();
        seq.Append(eng::Tweens::Scale(button, 1.1f, 0.15f).SetEase(eng::Ease::Linear));
        seq.Append(eng::Tweens::Scale(button, 1.f, 0.15f).SetEase(eng::Ease::Linear));
    }
    if (image) seq.Append(eng::Tweens::Fade(image.Get(), 0, 0.5f));
    if (hideAfter)
        seq.OnComplete([self] {
            // The decline link may have hidden the panel during the flight. That clears
            // `collecting`, so the end of the flight then does nothing.
            if (self && self->collecting) self->MOREDLG_PANEL_ACTIVE(false);
        });
}

void MoreDlgPanel::GetPropAward(DayType type, int count) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    switch (type) {
        // The routine runs on the player, not on this panel, so hiding the panel does not stop the
        // payment.
        case DayType::Money: player->StartRoutine(player->GetMoney(count, player->Money(), true, true, true, 0, false)); break;
        case DayType::FreePlay: player->FreePlayCount(player->FreePlayCount() + count); break;
        case DayType::Undo: player->RevokeCount(player->RevokeCount() + count); break;
        case DayType::WildCard: player->WildCardCount(player->WildCardCount() + count); break;
        case DayType::Add5: player->Add5Count(player->Add5Count() + count); break;
        default: break;
    }
}

eng::SpritePtr MoreDlgPanel::GetPropSprite(DayType type) {
    switch (type) {
        case DayType::Money: return ShopSprite("通用-金币76");
        case DayType::FreePlay: return SignInSprite("商店-道具-免费券");
        case DayType::Undo: return SignInSprite("商店-道具-撤回");
        case DayType::WildCard: return SignInSprite("商店-道具-wild-new");
        case DayType::Add5: return SignInSprite("商店-道具-加5new");
        default: return {};
    }
}

}  // namespace game

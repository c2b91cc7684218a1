/*
 * Opens and closes the field map screen and handles its back, previous and next buttons. Opening
 * counts the fields, puts page 1 in view with page 2 one canvas width to the right, lets page 1
 * pick its field and fades the groups in, with input held back until InAnimComplete. Paging is
 * left to FertileFieldCtrl, which shares its page index, End_Index and busy flags with this
 * screen.
 */
#include "game/farm/FertileFieldPanel.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/farm/FertileFieldPanel2.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/TipsPanel.h"

namespace game {

namespace {

constexpr int kPanelID = 35;

void SetInput(const eng::Ref<eng::CanvasGroup>& group, bool b) {
    if (!group) return;
    group->interactable = b;
    group->blocksRaycasts = b;
}

}  // namespace

void FertileFieldPanel::Awake() {
    panelID = kPanelID;
    GetResource();
    if (fertileField2) fertileField2->GetTransform()->SetLocalPosition({InterfaceCtrl::GetInstance()->canvasSize.x, 0, 0});
}

void FertileFieldPanel::GetResource() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    // Without the atlas the flag stays unset, so each later opening tries again; once the pictures
    // are set, further calls return here.
    if (isGetResource || !ctrl->ffAtlas) return;
    isGetResource = true;
    for (auto& page : {fertileField1, fertileField2})
        if (page) page->GetResource();
    LoadAssetBundle* bundles = LoadAssetBundle::GetInstance();
    if (ffTitle) ffTitle->sprite = ctrl->ffAtlas->GetSprite("FERTILE FIELD");
    if (backTextImage) backTextImage->sprite = bundles->GetFF_Resource("BACK");
    if (bg) bg->sprite = bundles->GetFF_Resource("fertileField背景");
    for (auto& b : {preMapBtn, nextMapBtn})
        if (b)
            if (auto image = b->GetComponent<eng::Image>()) image->sprite = ctrl->ffAtlas->GetSprite("地图页左箭头");
}

void FertileFieldPanel::FertileFieldPanelActive(bool b) {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    MyGameManager* flow = MyGameManager::GetInstance();
    if (!b) {
        if (panel) setPanelActive(panel, false, kPanelID);
        isActiving = false;
        flow->isFertileFieldMode = false;
        return;
    }
    // Without a shipped field there is nothing to browse.
    ctrl->End_Index = FertileFieldCtrl::FieldCount();
    if (ctrl->End_Index < 1) {
        eng::Log::Warning("Fertile field: the manifest ships no field; the screen stays closed");
        return;
    }
    if (panel) setPanelActive(panel, true, kPanelID);
    isActiving = true;
    GetResource();
    flow->isFertileFieldMode = true;
    const float width = InterfaceCtrl::GetInstance()->canvasSize.x;
    if (allFields) allFields->GetTransform()->SetLocalPosition({0, 0, 0});
    if (fertileField1) fertileField1->GetTransform()->SetLocalPosition({0, 0, 0});
    if (fertileField2) fertileField2->GetTransform()->SetLocalPosition({width, 0, 0});
    ctrl->FertileFieldIndex = 1;
    ctrl->currentFFLevel.Reset();
    if (fertileField1) fertileField1->GoAimField();
    for (size_t i = 0; i < canvasGroups.size(); ++i) {
        if (!canvasGroups[i]) continue;
        // A fade left over from an earlier opening would keep changing the alpha against the new
        // one, so it is ended before the reset to 0.
        eng::Tweens::KillTarget(canvasGroups[i].Get());
        canvasGroups[i]->alpha = 0;
        // Groups 0 to 4 start at 1, 1.25, 1.5, 1.75 and 2 seconds, and group 5 starts together
        // with group 4. Each fade lasts 1 second, so the last ones end at 3 seconds.
        const float start = i < 5 ? 1.f + 0.25f * static_cast<float>(i) : 2.f;
        eng::Tweens::Fade(canvasGroups[i].Get(), 1.f, 1.f).SetDelay(start).SetEase(eng::Ease::Linear);
    }
    if (!TaskDate::GetInstance()->IsFerTileFieldStarTips()) {
        isActiving = false;
        TipsPanel::GetInstance()->Invoke("ShowFertileFieldStarTips", 2.5f);
        SetInput(content, false);
    }
    // GoAimField may have chosen a later field, so the button is judged by the field now on page
    // 1. At the first field, or with no page 1, it is hidden.
    const int shown = fertileField1 ? fertileField1->fieldIndex : ctrl->Start_Index;
    if (preMapBtn) preMapBtn->SetActive(shown != ctrl->Start_Index);
    // Input waits for the show animation.
    SetInput(content, false);
    // With no panel there is no show animation to end, so input is opened at once; otherwise it
    // would stay off.
    if (!panel) InAnimComplete();
}

void FertileFieldPanel::InAnimComplete() { SetInput(content, true); }

void FertileFieldPanel::BackUpBtnClick() {
    FertileFieldPanelActive(false);
    MyGameManager::GetInstance()->gameState = GameState::Selecting;
    LoadAssetBundle::GetInstance()->DataChangeDelay();
}

void FertileFieldPanel::NextMapBtnClick() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    if (ctrl->isLoading || !TakesInput() || !ctrl->IsCanLoadLevel()) return;
    FertileField* field = ctrl->currentField();
    if (!field) return;
    if (field->fieldIndex < ctrl->End_Index) {
        ctrl->NextMap();
        return;
    }
    // On the last field the notice opens instead of a page turn: with End_Index 3, field 2 goes on
    // to the next page and field 3 lands here. The state is set first because the opening call
    // chooses its texts by it.
    FertileFieldPanel2* notice = FertileFieldPanel2::GetInstance();
    notice->state = 4;
    notice->FertileFieldPanel2Active(true);
}

void FertileFieldPanel::PreMapBtnClick() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    if (ctrl->isLoading || !TakesInput() || !ctrl->IsCanLoadLevel()) return;
    FertileField* field = ctrl->currentField();
    if (field && field->fieldIndex != ctrl->Start_Index) ctrl->PreMap();
}

void FertileFieldPanel::ShowStarTips() { TipsPanel::GetInstance()->ShowFertileFieldStarTips(); }

void FertileFieldPanel::SetPanelScale() {
    // The factor is 1 on a canvas 1920 wide and 1.25 at 2400. The controller keeps it too, in
    // scaleFix.
    const float f = InterfaceCtrl::GetInstance()->canvasSize.x / 1920.f;
    FertileFieldCtrl::GetInstance()->scaleFix = f;
    for (auto& page : {fertileField1, fertileField2})
        if (page) page->GetTransform()->SetLocalScale({f, f, f});
    if (ffTitle) ffTitle->GetTransform()->SetLocalScale({f, f, f});
}

}  // namespace game

/*
 * Counts newly won stars as box fragments and plays their flight into the meter. The show call
 * with arguments saves the new counts at once but draws the old ones; ShowAni then waits for the
 * win screen and hands over to Fly, which ends by writing the saved counts. The flag shownNew
 * links these steps: it is false only while a flight is still owed, so each win is animated at
 * most once.
 */
#include "game/collections/JigsawRecallAddBoxPanel.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/DelayManager.h"
#include "game/events/RubyRushAddGemsPanel.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/WinPanel.h"

namespace game {

// With 7 fragments and n = 3 the total is 10: one box is added and 2 fragments remain. A call
// gives at most one box, so n must not exceed 8 if the rest is to stay below a full box. BoxTip
// changes only when a box is earned.
bool JigsawRecallAddBoxPanel::AddFragments(int n) {
    const int total = JigsawRecall::BoxFragment() + n;
    if (total < JigsawRecall::FragmentsPerBox) {
        JigsawRecall::BoxFragment(total);
        return false;
    }
    JigsawRecall::BoxFragment(total - JigsawRecall::FragmentsPerBox);
    JigsawRecall::Box(JigsawRecall::Box() + 1);
    JigsawRecall::BoxTip = JigsawRecall::Box() % 5 == 0;
    return true;
}

void JigsawRecallAddBoxPanel::PANEL_ACTIVE_Show(int first, int count) {
    startIndex = first;
    add = count;
    // Both old counts must be read before AddFragments overwrites them; the flight starts from
    // them.
    oldBox = JigsawRecall::Box();
    oldFragment = JigsawRecall::BoxFragment();
    boxEarned = AddFragments(count);
    shownNew = false;
    // The meter opens on the counts from before; the flight brings the new ones.
    Place();
    Write(oldBox, static_cast<float>(oldFragment));
}

void JigsawRecallAddBoxPanel::PANEL_ACTIVE_Show() {
    shownNew = true;
    Place();
    Write(JigsawRecall::Box(), static_cast<float>(JigsawRecall::BoxFragment()));
}

void JigsawRecallAddBoxPanel::Place() {
    EndPropBuyPanel* offer = EndPropBuyPanel::GetInstance();
    // The meter sits on the right and moves to the left side while the offer panel is showing.
    if (auto* rt = dynamic_cast<eng::RectTransform*>(GetTransform()))
        rt->SetAnchoredPosition({offer && offer->isShowing ? -725.f : 725.f, 0});
    isShowing = true;
    setPanelActive(uiElement ? uiElement : GetComponent<eng::PanelAnimation>(), true, -2);
    // The flying stars stay invisible at scale 0 until Fly places them.
    for (auto& s : starRts)
        if (s) s->GetTransform()->SetLocalScale({0, 0, 0});
}

void JigsawRecallAddBoxPanel::Write(int box, float fragment) {
    if (boxText) boxText->text = std::to_string(box);
    if (boxFragmentText) boxFragmentText->text = std::to_string(static_cast<int>(std::lround(fragment))) + "/8";
    // One eighth per fragment, so 3 fragments fill 0.375 of the meter.
    if (boxFragmentIm) boxFragmentIm->SetFillAmount(fragment * 0.125f);
}

void JigsawRecallAddBoxPanel::NotAni() {
    shownNew = true;
    Write(JigsawRecall::Box(), static_cast<float>(JigsawRecall::BoxFragment()));
}

void JigsawRecallAddBoxPanel::ShowAni() {
    if (shownNew) return;
    // Waits for the win screen's stars to land.
    if (eng::Tweens::IsTweening("starAnim")) {
        // Every retry starts again at the shownNew check, so a NotAni call in the meantime cancels
        // the waiting flight.
        DelayManager::DelayCallBack(0.05f, [this] { ShowAni(); }, eng::Ref<eng::Object>(this));
        return;
    }
    WinPanel* win = WinPanel::GetInstance();
    // A closing win screen: the fragments are already counted, nothing to show.
    if (!win || !win->Interactable()) {
        shownNew = true;
        return;
    }
    Fly();
}

void JigsawRecallAddBoxPanel::Fly() {
    // Set before the sequence is built, so a further ShowAni call cannot start a second flight.
    shownNew = true;
    WinPanel* win = WinPanel::GetInstance();
    eng::Sequence seq = eng::Tweens::NewSequence();
    seq.SetTarget(this);
    const eng::Vector3 land = starRt ? starRt->GetTransform()->Position() : GetTransform()->Position();
    // The new stars leave the win screen's star slots together and land on the meter's star (1 s).
    for (int k = 0; k < add; ++k) {
        // With startIndex 1 and add 2, slots 1 and 2 fly; slots beyond the list are skipped.
        const size_t slot = static_cast<size_t>(startIndex + k);
        if (slot >= starRts.size() || !starRts[slot]) continue;
        eng::Transform* t = starRts[slot]->GetTransform();
        if (win && slot < win->stars.size() && win->stars[slot]) t->SetPosition(win->stars[slot]->GetTransform()->Position());
        t->SetLocalScale({0.85f, 0.85f, 1});
        seq.Insert(0, eng::Tweens::Move(t, land, 1.f));
        seq.Insert(0, eng::Tweens::Scale(t, 0.3f, 1.f));
        seq.InsertCallback(1.f, [t] { t->SetLocalScale({0, 0, 0}); });
    }
    float at = 1.f;
    if (starRt) {
        seq.Insert(at, eng::Tweens::Scale(starRt->GetTransform(), 0.33f, 0.15f));
        seq.Insert(at + 0.15f, eng::Tweens::Scale(starRt->GetTransform(), 0.3f, 0.15f));
    }
    // The meter's star pulses from 1.0 to 1.3 s, and the counting begins after that.
    at += 0.3f;
    // The counter counts while the fill runs; a box fills the meter first and starts it over.
    auto shown = std::make_shared<float>(static_cast<float>(oldFragment));
    // The lambdas share ownership of the shown value because they still run after Fly has
    // returned.
    auto count = [this, shown](float to, float d) {
        return eng::Tweens::To([shown] { return *shown; },
                               [this, shown](float v) {
                                   *shown = v;
                                   if (boxFragmentText)
                                       boxFragmentText->text = std::to_string(static_cast<int>(std::lround(v))) + "/8";
                               },
                               to, d);
    };
    // Going from 7 fragments to 10, the text runs up to 8/8, the callback at 2.4 s shows the new
    // box and 0/8, and the steps below then count up to 2/8.
    if (boxEarned) {
        if (boxFragmentIm) seq.Insert(at, eng::Tweens::FillAmount(boxFragmentIm.Get(), 1.f, 1.f));
        seq.Insert(at, count(8.f, 0.6f));
        at += 1.1f;
        const int box = JigsawRecall::Box();
        seq.InsertCallback(at, [this, shown, box] {
            if (boxText) boxText->text = std::to_string(box);
            *shown = 0;
            if (boxFragmentIm) boxFragmentIm->SetFillAmount(0);
            if (boxFragmentText) boxFragmentText->text = "0/8";
        });
    }
    const float fragment = static_cast<float>(JigsawRecall::BoxFragment());
    if (boxFragmentIm) seq.Insert(at, eng::Tweens::FillAmount(boxFragmentIm.Get(), fragment * 0.125f, 1.f));
    seq.Insert(at, count(fragment, 0.6f));
    seq.InsertCallback(at + 1.f, [this] {
        // Reads the saved counts again, so the meter ends on the true values whatever the tweens
        // left behind.
        Write(JigsawRecall::Box(), static_cast<float>(JigsawRecall::BoxFragment()));
        auto ui = MyUIManager::GetInstance();
        if (ui && ui->IsExist<RubyRushAddGemsPanel>())
            if (auto gems = ui->GetPanel<RubyRushAddGemsPanel>(); gems && gems->isShowing) gems->ShowAni();
    });
}

void JigsawRecallAddBoxPanel::PANEL_ACTIVE_Hide() {
    isShowing = false;
    setPanelActive(uiElement ? uiElement : GetComponent<eng::PanelAnimation>(), false, -2);
}

}  // namespace game

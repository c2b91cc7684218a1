/*
 * Runs the charity gift in two taps. ClickAnim opens the box on one timeline that ends by fading
 * in the rewards and the collect button; CollectBtnClick credits the gift first and then flies the
 * icons. The flags isClick and isCollect make each step run once and in this order. The timeline
 * callbacks hold a Ref to the panel and test it, because the panel's object is destroyed once its
 * hide ends.
 */
#include "game/events/CharityPanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/rules/PropCtrl.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// The halves' wobble: three squashes 0.1 s apart, 0.2 s each.
void Wobble(eng::Sequence& seq, float at, eng::Transform* t) {
    seq.Insert(at, eng::Tweens::Scale(t, eng::Vector3{0.9f, 1.1f, 1}, 0.2f));
    seq.Insert(at + 0.1f, eng::Tweens::Scale(t, eng::Vector3{1.1f, 0.9f, 1}, 0.2f));
    // The last step returns to scale 1, so a wobble started at 1.1 s is back in shape at 1.5 s.
    seq.Insert(at + 0.2f, eng::Tweens::Scale(t, eng::Vector3{1, 1, 1}, 0.2f));
}

void SetAlpha(eng::Graphic* g, float a) {
    if (!g) return;
    eng::Color c = g->color;
    c.a = a;
    g->color = c;
}

// Where the flights end: the hub's coin icon or its harvest button, else where they are.
eng::Vector3 HubTarget(bool harvest, eng::Transform* fallback) {
    auto ui = MyUIManager::GetInstance();
    MainPanel* hub = ui ? ui->mainPanel.Get() : nullptr;
    const eng::Ref<eng::GameObject>& target = !hub ? eng::Ref<eng::GameObject>() : harvest ? hub->harvestBtn : hub->moneyImage;
    return target ? target->GetTransform()->Position() : fallback->Position();
}

}  // namespace

void CharityPanel::CharityPanelActive(bool b) {
    if (!b) {
        // The pulse loops without end, so a hide before the box was opened has to stop it here.
        t.Kill();
        ClosePopup();
        return;
    }
    // A second show would start another endless pulse and overwrite t, the only handle that can
    // stop the first.
    if (isActiving) return;
    OpenPopup();
    if (gift)
        t = eng::Tweens::Scale(gift->GetTransform(), eng::Vector3{0.95f, 1.05f, 1}, 1)
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1, eng::LoopType::Yoyo);
}

void CharityPanel::ClickAnim() {
    if (isClick || !isActiving) return;
    isClick = true;
    // Rewind restores the scale from before the pulse; Kill alone would leave the box at whatever
    // squash the loop had reached.
    t.Rewind();
    t.Kill();
    const bool harvest = TaskDate::GetInstance()->IsShowHarvestBtn();
    eng::Ref<CharityPanel> self(this);
    eng::Sequence seq = eng::Tweens::NewSequence();
    if (gift) {
        eng::Transform* box = gift->GetTransform();
        seq.Insert(0, eng::Tweens::Scale(box, eng::Vector3{1.3f, 0.65f, 1}, 0.5f));
        // The shake runs from 0.5 s to 1.1 s, the moment the halves replace the box.
        seq.Insert(0.5f, eng::Tweens::ShakePosition(box, 0.6f, 10.f, 50, 90.f).SetEase(eng::Ease::OutCubic));
    }
    // The closed box gives way to its two halves.
    seq.InsertCallback(1.1f, [self] {
        if (!self) return;
        // The box's lid is a separate child picture, so the whole subtree is made transparent, not
        // just the box image.
        if (self->gift)
            for (const auto& g : self->gift->GetGameObject()->GetComponentsInChildren<eng::Graphic>()) SetAlpha(g.Get(), 0);
        SetAlpha(self->giftTop.Get(), 1);
        SetAlpha(self->giftButtom.Get(), 1);
    });
    if (giftTop) {
        eng::Transform* top = giftTop->GetTransform();
        Wobble(seq, 1.1f, top);
        // The canvas height as target makes the lid's rise follow the screen size.
        seq.Insert(1.1f, eng::Tweens::LocalMoveY(top, InterfaceCtrl::GetInstance()->canvasSize.y, 0.5f));
        seq.Insert(1.1f, eng::Tweens::Fade(giftTop.Get(), 0, 1));
    }
    if (giftButtom) {
        Wobble(seq, 1.1f, giftButtom->GetTransform());
        seq.InsertCallback(1.2f, [self] {
            if (self && self->ps) self->ps->Play();
        });
        seq.Insert(1.1f, eng::Tweens::Fade(giftButtom.Get(), 0, 1));
    }
    // The bottom half is gone: the rewards and the collect button come in.
    seq.InsertCallback(2.1f, [self] {
        if (!self) return;
        if (self->collectBtn) self->collectBtn->GetGameObject()->SetActive(true);
        if (self->content1) self->content1->Key("赠送窗口文本3");
        if (self->content2) self->content2->Key("享受你的农场时光");
    });
    // Offsets count from 2.1 s, when both halves have faded out: the collect button's offset of 2
    // fades it in from 4.1 s to 5.1 s.
    auto fadeIn = [&](eng::Graphic* g, float at) {
        if (g) seq.Insert(2.1f + at, eng::Tweens::Fade(g, 1, 1));
    };
    // An index past the end of the list gives null, which fadeIn skips, so shorter lists are
    // allowed.
    auto icon = [&](size_t i) { return i < gifts.size() ? gifts[i].Get() : nullptr; };
    auto text = [&](size_t i) { return i < giftsTexts.size() ? giftsTexts[i].Get() : nullptr; };
    fadeIn(icon(0), 0);
    fadeIn(icon(1), 0.5f);
    fadeIn(text(0), 0.5f);
    fadeIn(text(1), 1);
    if (harvest) {
        fadeIn(icon(2), 1);
        fadeIn(text(2), 1.5f);
    }
    if (collectBtn) fadeIn(collectBtn->targetGraphic.Get(), 2);
    fadeIn(collectImage.Get(), 2);
}

void CharityPanel::CollectBtnClick() {
    if (isCollect || !isClick || !isActiving) return;
    isCollect = true;
    // The whole gift is credited and saved with its flag: a quit from here on loses nothing
    // and never brings the gift back. The count-up's delay only waits for the coin icon.
    TaskDate* task = TaskDate::GetInstance();
    // Read once, so that the speed-up's grant and the flight of its icon follow the same answer.
    const bool harvest = task->IsShowHarvestBtn();
    task->IsCharity(true);
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->StartRoutine(player->GetMoney(moneyCount, player->Money(), true, true, false, 1.5f, false));
    player->FreePlayCount(player->FreePlayCount() + FreePlays);
    if (harvest) PropCtrl::GetInstance()->HarvestSpeedUp();

    if (collectBtn) collectBtn->interactable = false;
    eng::Ref<CharityPanel> self(this);
    eng::Sequence seq = eng::Tweens::NewSequence();
    for (const auto& text : giftsTexts)
        if (text) seq.Insert(0, eng::Tweens::Fade(text.Get(), 0, 0.5f));
    for (size_t i = 0; i < gifts.size(); ++i) {
        // Without the harvest button the third icon was never faded in, so it does not fly either.
        if (!gifts[i] || (i == 2 && !harvest)) continue;
        eng::Transform* icon = gifts[i]->GetTransform();
        // The icons leave at 0.5 s, once the texts have faded, and land at 1.5 s. That matches the
        // 1.5 s delay given to GetMoney and the moment the panel closes, so change the three
        // together.
        seq.Insert(0.5f, eng::Tweens::Move(icon, HubTarget(i == 2, icon), 1));
    }
    seq.InsertCallback(1.5f, [self] {
        if (self) self->CharityPanelActive(false);
    });
}

void CharityPanel::OutAnimComplete() { eng::Destroy(GetGameObject()); }

}  // namespace game

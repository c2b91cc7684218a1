/*
 * Runs the star counter on a level's button after a win and decides what follows. StarLogAnim
 * starts two things side by side: the CountStars routine, which adds the stars to the current
 * basket, and a tween sequence, which opens and closes the plate. Install moves the button, its
 * number and the log above the map for that time. When the sequence ends, UnInstall puts them back
 * and StarLogAnimComplete reads the basket the routine has filled to choose the next step.
 */
#include "game/farm/StarLog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/Basket.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/BasketType.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// Null for a missing component as well as for one without a RectTransform, so callers need a
// single check.
eng::RectTransform* RectOf(const eng::Component* c) {
    return c ? dynamic_cast<eng::RectTransform*>(c->GetTransform()) : nullptr;
}

MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}

eng::Transform* MapWorld() {
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    return layout->world ? layout->world.Get() : nullptr;
}

}  // namespace

void StarLog::VisitRefs(eng::RefVisitor& v) {
    v(starBar);
    v(starCountBg);
    v(starCountText);
    v(lightLoop);
    v(basketImage);
    v(level);
}

void StarLog::Start() {
    if (lightLoop)
        eng::Tweens::LocalRotate(lightLoop->GetTransform(), {0, 0, 360}, 8, eng::RotateMode::LocalAxisAdd)
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1, eng::LoopType::Yoyo);
    // Armed at start and again when the app resumes; StarLogAnim clears it, so the forced showing
    // happens once each time.
    needShowStarLogAnim = true;
}

void StarLog::StarLogAnim(Level* aimLevel, int increment) {
    level = eng::Ref<Level>(aimLevel);
    StartRoutine(CountStars(increment));
    Install(aimLevel);
    if (starCountBg) starCountBg->GetGameObject()->SetActive(true);

    eng::Sequence seq = eng::Tweens::NewSequence();
    eng::RectTransform* bg = RectOf(starCountBg.Get());
    eng::RectTransform* bar = RectOf(starBar.Get());
    eng::Transform* text = starCountText ? starCountText->GetTransform() : nullptr;
    if (bg) seq.Insert(0, eng::Tweens::SizeDelta(bg, {381, 122.5f}, 0.2f));
    if (lightLoop) {
        seq.Insert(0, eng::Tweens::Scale(lightLoop->GetTransform(), 1, 0.2f));
        seq.Insert(0, eng::Tweens::Fade(lightLoop.Get(), 1, 0.2f));
    }
    if (text) seq.Insert(0, eng::Tweens::ScaleX(text, 1, 0.2f));
    if (lightLoop) {
        // Closing begins at 2 s whatever the increment. Counting takes half a second per star, so
        // three stars are done at 1.5 s, before the plate shrinks.
        seq.Insert(2, eng::Tweens::Fade(lightLoop.Get(), 0.25f, 0.2f));
        seq.Insert(2, eng::Tweens::Scale(lightLoop->GetTransform(), 0.5f, 0.2f));
    }
    if (text) seq.Insert(2, eng::Tweens::ScaleX(text, 0.25f, 0.2f));
    if (bg) seq.Insert(2, eng::Tweens::SizeDelta(bg, {100, 122.5f}, 0.2f));
    if (bar) seq.Insert(2, eng::Tweens::SizeDelta(bar, {100, kBarHeight}, 0.2f));
    eng::Ref<StarLog> self(this);
    eng::Ref<Level> target(aimLevel);
    // The log or the button may be destroyed while the tweens run, so both are held as references
    // and looked up again at the end.
    seq.OnComplete([self, target] {
        if (!self) return;
        if (self->starCountBg) self->starCountBg->GetGameObject()->SetActive(false);
        // The button goes back to its container before the hand-over, because the next step may
        // open a panel or change the game state.
        self->UnInstall(target.Get());
        self->StarLogAnimComplete();
    });
    needShowStarLogAnim = false;
}

eng::Routine StarLog::CountStars(int increment) {
    Basket* basket = CropMasterCtrl::currentBasket.Get();
    if (!basket) co_return;
    // At least 1, so a basket with no target does not divide by zero.
    const float full = static_cast<float>(std::max(1, basket->FullStarCounts));
    starBarValue = static_cast<float>(basket->starCount) / full;
    SetBarWidth(starBarValue * kBarWidth);
    // With 7 of 20 stars and 3 new ones the bar starts at 0.35, about 115 wide, and grows to 0.5,
    // 164.75 wide, over 1.5 s. The end value is capped at 1 so the bar cannot outgrow its frame.
    starBarValue = std::min(static_cast<float>(basket->starCount + increment) / full, 1.f);
    if (eng::RectTransform* bar = RectOf(starBar.Get()))
        eng::Tweens::SizeDeltaX(bar, starBarValue * kBarWidth, static_cast<float>(increment) * 0.5f);
    for (int i = 0; i < increment; ++i) {
        ShowCount(basket->starCount, basket->FullStarCounts);
        co_await eng::Seconds(0.5);
        // Fetched again after the wait, as the current basket may have changed or gone in that
        // half second. If it is gone, the remaining stars are not added.
        basket = CropMasterCtrl::currentBasket.Get();
        if (!basket) co_return;
        basket->AddStars(1);
        ShowCount(basket->starCount, basket->FullStarCounts);
    }
}

void StarLog::ShowCount(int count, int target) {
    if (starCountText) starCountText->text = std::to_string(count) + " / " + std::to_string(target);
}

void StarLog::SetBarWidth(float width) {
    if (eng::RectTransform* bar = RectOf(starBar.Get())) bar->SetSizeDelta({width, kBarHeight});
}

void StarLog::Install(Level* aimLevel) {
    if (!aimLevel) return;
    eng::Transform* button = aimLevel->GetTransform();
    eng::Transform* t = GetTransform();
    t->SetParent(button, false);
    // First among the button's children, so the log is drawn behind the others.
    t->SetSiblingIndex(0);
    t->SetLocalPosition({0, 0, 0});
    if (eng::Transform* world = MapWorld()) {
        // The log is already the button's child and moves with it. The number is not, as it has
        // its own container in the hub, so it is moved separately, after the button, to stay on
        // top.
        button->SetParent(world);
        if (aimLevel->textNum) aimLevel->textNum->GetTransform()->SetParent(world);
    }
}

void StarLog::UnInstall(Level* aimLevel) {
    MainPanel* hub = Hub();
    eng::Transform* world = MapWorld();
    if (aimLevel && hub && hub->levelObjs2) aimLevel->GetTransform()->SetParent(hub->levelObjs2->GetTransform());
    // Takes the log off the button, which would otherwise keep it as a child after going back to
    // the hub's container.
    if (world) GetTransform()->SetParent(world);
    if (aimLevel && aimLevel->textNum && hub && hub->levelIDObjs)
        aimLevel->textNum->GetTransform()->SetParent(hub->levelIDObjs->GetTransform());
}

void StarLog::StarLogAnimComplete() {
    Basket* basket = CropMasterCtrl::currentBasket.Get();
    if (!basket) {
        ObjAnimCtrl::GetInstance()->MapStarAnimEndHandle(level.Get());
        return;
    }
    // Mega is the last grade, and ruby can go on to it only with isCollectUpgrade; the other
    // grades can be upgraded.
    const bool upgradable = basket->basketType != static_cast<int>(BasketType::mega) &&
                            !(basket->basketType == static_cast<int>(BasketType::ruby) &&
                              !PlayerInfo::GetInstance()->isCollectUpgrade);
    // The order matters: a full basket that can be upgraded goes to the upgrade first. One that
    // cannot starts the harvest only when its end level has a saved mark above 0. In all other
    // cases, such as 12 of 20 stars, the map flow simply goes on.
    if (basket->IsComplete() && upgradable) {
        BasketPanel::BASKET_PANEL_ACTIVE(true, BasketPanel::BasketState::upgrade);
    } else if (basket->IsComplete() && Level::SavedMark(basket->endLevelIndex) > 0) {
        MyGameManager::GetInstance()->TurnGameState(GameState::Harvest1);
    } else {
        ObjAnimCtrl::GetInstance()->MapStarAnimEndHandle(level.Get());
    }
}

void StarLog::ChangeBasketType(int newType) {
    const char* sprite = nullptr;
    switch (newType) {
        // Only grade 0 has two pictures, chosen by isCollectUpgrade at the time of the call, so a
        // later change of that flag needs another call to show.
        case 0: sprite = PlayerInfo::GetInstance()->isCollectUpgrade ? "wooden有盖篮子" : "有盖篮子"; break;
        case 1: sprite = "wooden篮子完整-迷你"; break;
        case 2: sprite = "steel篮子完整-迷你"; break;
        case 3: sprite = "golden篮子完整-迷你"; break;
        case 4: sprite = "ruby篮子完整-迷你"; break;
        case 5: sprite = "wooden篮子完整-迷你"; break;  // the log shows a mega basket as the wooden one
        default: break;
    }
    // An unknown grade or a missing atlas leaves the previous picture in place.
    if (sprite && basketImage)
        if (eng::SpriteAtlas* atlas = CropMasterCtrl::GetInstance()->basketAtlas.Get())
            basketImage->sprite = atlas->GetSprite(sprite);
    basketType = newType;
}

}  // namespace game

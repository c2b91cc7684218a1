// The hourly harvest's clock: the countdown of the running hour, the moment a
// harvest becomes due, and the video and booster speed-ups that halve the hour.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Timer.h"
#include "game/core/data/TaskDate.h"
#include "game/events/MissionManager.h"
#include "game/farm/Btn_HarvestAnim.h"
#include "game/farm/CropManager.h"
#include "game/play/rules/PropCtrl.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

MainPanel* Hub() {
    // Null while there is no UI manager or no hub panel. The callers then leave out the display
    // work, but the harvest flags are still kept.
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}

constexpr float kHour = 3600;
constexpr float kHalfHour = 1800;
constexpr float kSpeedUpSeconds = 7200;

}  // namespace

std::string CropManager::HarvestTimerHandle() {
    // The absolute difference, so a clock set back still counts forward.
    const int elapsed = Timer::timer(TaskDate::GetInstance()->HarvestTimer(), eng::Clock::Now());
    timer = static_cast<float>(elapsed);
    // Either flag adds the half hour, and both together add it just once. With one set, 1800 s
    // elapsed already make a full hour.
    if (isHalfTime || isContinueSpeedUp) timer = static_cast<float>(elapsed) + kHalfHour;
    if (timer >= kHour) {
        time = zeroStr;
        return time;
    }
    const int m = static_cast<int>(timer / 60);
    const int s = static_cast<int>(timer) % 60;
    minute = static_cast<float>(m);
    seconds = static_cast<float>(s);
    // The text counts down from 59 in both parts, so 0 s gives "59:59" and 3599 s gives "00:00".
    // At 3000 s, m is 50 and s is 0, which gives "09:59"; the added zero keeps two digits. The
    // fields minute and seconds hold the elapsed parts, not the ones shown.
    time = (m >= 50 ? "0" : "") + std::to_string(59 - m) + (s >= 50 ? ":0" : ":") + std::to_string(59 - s);
    return time;
}

// Call this after HarvestTimerHandle: timer must hold the hour's count here, and
// HarvestSpeedUpHandle puts the seconds since the speed-up into the same field.
void CropManager::HarvestDueCheck() {
    if (timer >= kHour) {
        timeToHarvest = true;
        // The carried half hour ends with the hour it belongs to, so it does not shorten the next
        // one.
        isContinueSpeedUp = false;
    }
    // Without a plant layer timeToHarvest stays set, and a later call with a layer finishes the
    // step. isCanHarvest keeps the button and ripening animations from starting again on each
    // call.
    if (!timeToHarvest || isCanHarvest || !MapCropMgr) return;
    if (Btn_HarvestAnim* button = Btn_HarvestAnim::GetInstance()) button->Anim();
    isCanHarvest = true;
    MapCropMgr->CropTurnCompleteAnim();
    IsCanHarvest(true);
}

void CropManager::IsCanHarvest(bool b) {
    MainPanel* hub = Hub();
    if (!hub) return;
    if (hub->harvestTimeText) hub->harvestTimeText->GetGameObject()->SetActive(!b);
    if (!b)
        if (Btn_HarvestAnim* button = Btn_HarvestAnim::GetInstance()) button->StopAnim();
    hub->ChangeText_Collect(b);
}

float CropManager::HarvestSpeedUpHandle() {
    timer = static_cast<float>(MissionManager::TotalSecondDifference(TaskDate::GetInstance()->HarvestSpeedUpTime(),
                                                                     eng::Clock::Now()));
    return timer;
}

void CropManager::TurnOffSpeedUp() {
    isHalfTime = false;
    if (MainPanel* hub = Hub(); hub && hub->harvestShalou) {
        // The pop-up may still be running, and it would raise the scale again after the reset
        // below. Zero is also the size from which the next pop-up grows.
        eng::Tweens::KillTarget(hub->harvestShalou->GetTransform());
        hub->harvestShalou->SetActive(false);
        hub->harvestShalou->GetTransform()->SetLocalScale({0, 0, 0});
    }
    // isContinueSpeedUp takes over the 1800 s from isHalfTime. Without it the countdown would jump
    // back: at 1200 s elapsed the text would go from "09:59" to "39:59".
    if (timer < kHour || PropCtrl::GetInstance()->IsDaoJuHarvestSpeedUp()) isContinueSpeedUp = true;
}

void CropManager::HarvestShalouAnim() {
    if (PropCtrl::GetInstance()->isDaoJuHarvestSpeedUp) return;
    MainPanel* hub = Hub();
    if (!hub || !hub->harvestShalou) return;
    hub->harvestShalou->SetActive(true);
    eng::Sequence seq = eng::Tweens::NewSequence();
    // The hourglass pops up in 1.5 s while the ring fades in over 1 s. The ring fades out from
    // second 3 to second 5, although its turn and return take 12 s.
    seq.Insert(0, eng::Tweens::Scale(hub->harvestShalou->GetTransform(), 1, 1.5f).SetEase(eng::Ease::OutBack, 5));
    if (eng::Image* ring = hub->harvestLightLoop.Get()) {
        seq.Insert(0, eng::Tweens::Fade(ring, 1, 1));
        seq.Insert(0, eng::Tweens::LocalRotate(ring->GetTransform(), {0, 0, 360}, 6, eng::RotateMode::LocalAxisAdd)
                          .SetLoops(2, eng::LoopType::Yoyo));
        seq.Insert(3, eng::Tweens::Fade(ring, 0, 2));
    }
}

void CropManager::InitHarvestSpeedUp() {
    const float video = HarvestSpeedUpHandle();
    // The video speed-up lasts two hours: 7199 s still count as running and 7200 s do not. A
    // difference of 0 does not count either.
    if ((video > 0 && video < kSpeedUpSeconds) || PropCtrl::GetInstance()->IsDaoJuHarvestSpeedUp()) {
        isHalfTime = true;
        HarvestShalouAnim();
    }
}

}  // namespace game

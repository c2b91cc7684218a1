/*
 * Runs a mission row by counting matching reports into the manager's map, which is what gets
 * saved, and mirroring the count in the row's own progress. MissionInit rebuilds goal, text and
 * state from the code and that map, so missionsType and missionGrade must be set before it runs. A
 * live report changes data and points but not the row's look, which waits for the next MissionInit
 * or ChangeState.
 */
#include "game/events/Mission.h"

#include <string>

#include "game/core/data/PlayerInfo.h"
#include "game/events/MissionManager.h"
#include "game/events/MissionPanel.h"
#include "game/play/flow/LevelManager.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// Returns a reference, so counts written through it reach the manager's own map.
eng::Dictionary<int, int>& MapOf(MissionManager* m, MissionGrade grade) {
    return grade == MissionGrade::daily ? m->dailyMissions : m->weeklyMissions;
}

eng::SpritePtr PassSprite(const std::string& name) {
    auto* m = MissionManager::GetInstance();
    return m->passAtlas ? m->passAtlas->GetSprite(name) : eng::SpritePtr{};
}

// A sprite that cannot be found leaves the previous picture in place.
void SetPicture(const eng::Ref<eng::Image>& image, const std::string& name) {
    if (!image) return;
    if (auto sprite = PassSprite(name)) {
        image->sprite = sprite;
        image->SetNativeSize();
    }
}

void SetAlpha(const eng::Ref<eng::Image>& image, float alpha) {
    if (image) image->color.a = alpha;
}

}  // namespace

void Mission::Bind() {
    MissionManager* manager = MissionManager::GetInstance();
    // Start and GenerateMission may both call this; without the test the row would be registered
    // twice and count each report twice. A different manager gets a new registration.
    if (listener && boundTo == manager) return;
    listener = manager->missionValueChangeDelegare.Add(eng::Ref<Mission>(this), &Mission::MissionValueChange);
    boundTo = manager;
}

void Mission::OnDestroy() {
    // HasInstance comes first because GetInstance would create a manager during teardown. The
    // listener id has meaning only in the delegate that issued it.
    if (listener && MissionManager::HasInstance() && boundTo == MissionManager::GetInstance())
        MissionManager::GetInstance()->missionValueChangeDelegare.Remove(listener);
    listener = 0;
}

void Mission::MissionInit() {
    Bind();
    const MissionInfo& info = MissionInfoOf(missionsType);
    Mission_Max = info.goal;
    if (describeText) {
        describeText->parameter[0] = info.p0;
        // Codes with one parameter clear the second, so no earlier code's text stays.
        describeText->parameter[1] = info.p1;
        describeText->Key(info.key);
    }
    auto& map = MapOf(MissionManager::GetInstance(), missionGrade);
    const int* saved = map.Find(static_cast<int>(missionsType));
    progress = saved ? *saved : 0;
    // Passing true keeps a mission loaded as finished, such as 8 of 8, from paying its points
    // again.
    ChangeState(progress < Mission_Max ? MissionState::Going : MissionState::Complete, true);
    if (missionGrade == MissionGrade::weekly) SetPicture(ptsImage, "积分+5");
    if (progressText) progressText->text = std::to_string(progress) + "/" + std::to_string(Mission_Max);
    if (slider) slider->SetValueWithoutNotify(percent());
}

void Mission::ChangeState(MissionState state, bool isInit) {
    missionState = state;
    const bool locked = state == MissionState::Lock;
    const bool complete = state == MissionState::Complete;
    if (locked) SetPicture(ptsImage, "锁");
    // Puts back the points picture that the lock had replaced; a weekly row gets its picture in
    // MissionInit.
    if (state == MissionState::Going && missionGrade == MissionGrade::daily) SetPicture(ptsImage, "积分+1");
    if (describeText) describeText->GetGameObject()->SetActive(!locked);
    if (lockText) lockText->SetActive(locked);
    if (btn) btn->GetGameObject()->SetActive(state == MissionState::Going);
    if (slider) slider->GetGameObject()->SetActive(state == MissionState::Going);
    if (gou) gou->GetGameObject()->SetActive(complete);
    const float alpha = complete ? 0.5f : 1.f;
    SetAlpha(gou, alpha);
    SetAlpha(Bg, alpha);
    SetAlpha(image, alpha);
    // MissionValueChange pays a live completion itself, so following it with a non-initial
    // Complete here would pay twice.
    if (complete && !isInit) {
        PlayerInfo* player = PlayerInfo::GetInstance();
        player->PtsCount(player->PtsCount() + (missionGrade == MissionGrade::daily ? 1 : 5));
    }
}

void Mission::MissionValueChange(MissionsType type) {
    MissionManager* manager = MissionManager::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Locked and finished rows ignore reports, and at pass grade 30 nothing counts.
    if (!manager->isOpen || player->PassGrade() == 30 || missionState != MissionState::Going || type != missionsType)
        return;
    auto& map = MapOf(manager, missionGrade);
    const int code = static_cast<int>(type);
    if (!map.ContainsKey(code)) map.Add(code, 0);
    progress = ++map[code];
    // With a goal of 8, the eighth report completes the mission and pays once; the ninth is
    // stopped by the state test above.
    if (progress >= Mission_Max && Mission_Max > 0) {
        missionState = MissionState::Complete;
        if (missionGrade == MissionGrade::daily) {
            manager->OpenOneDailyMission();
            player->PtsCount(player->PtsCount() + 1);
        } else {
            player->PtsCount(player->PtsCount() + 5);
        }
    }
    // During play the counts stay in memory, so reports cause no file writes until a later save.
    if (!PlayPanel::GetInstance()->isActiving) manager->SaveMissionData();
}

bool Mission::RefreshMission(int /*i*/) {
    // The caller must add the drawn code to dailyMissions before refreshing another row, or both
    // could draw the same one. A failed draw leaves this row unchanged.
    const int code = MissionManager::DrawCode(0, kDailyCodeCount, MissionManager::GetInstance()->dailyMissions);
    if (code < 0) return false;
    missionsType = static_cast<MissionsType>(code);
    progress = 0;
    missionState = MissionState::Going;
    MissionInit();
    return true;
}

void Mission::GotoCompleteBtnClick() {
    if (auto panel = MyUIManager::GetInstance()->GetPanel<MissionPanel>()) panel->MISSION_PANEL_ACTIVE(false);
    if (missionsType != MissionsType::harvestTwice) LevelManager::getinstance()->GotoAndLoadNextLevel();
}

}  // namespace game

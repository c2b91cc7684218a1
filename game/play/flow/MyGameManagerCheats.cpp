// The game manager's cheats, reached from the debug panel. They exist only in
// builds with the debug tools. Each ignores an input that would write outside
// its list, with one log line, and leaves the save as it was.
#if QB_DEBUG_TOOLS
#include <string>

#include "engine/core/Log.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/Mission.h"
#include "game/events/MissionManager.h"
#include "game/events/PassPanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/FFTip.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

void Ignored(const std::string& what) { eng::Log::Info("cheat ignored: " + what); }

// Both level cheats call this as their last step, after the marks are changed. FixData runs before
// the level save, so the save comes after whatever it adjusts.
void SaveLevels() {
    PlayerInfo::GetInstance()->FixData(true);
    LevelDate::GetInstance()->SaveLevelDateEveryLevel();
}

}  // namespace

// Levels count from 1 and marks from 0, so level count sits at index count - 1. OpenLevel(5) turns
// marks of 0 or less at indices 0 to 3 into 2 stars and keeps better ones, sets index 4 to 0
// (open, its stars dropped) and index 5 to -1 (locked). Marks further up are not touched.
void MyGameManager::OpenLevel(int count) {
    LevelDate* levels = LevelDate::GetInstance();
    auto& marks = levels->levelStarMark;
    if (count < 1 || count > marks.Count()) {
        Ignored("OpenLevel " + std::to_string(count));
        return;
    }
    for (int i = 0; i < count - 1; ++i)
        if (marks[i] <= 0) marks[i] = 2;
    marks[count - 1] = 0;
    if (count < marks.Count()) marks[count] = -1;
    levels->firstTry = true;
    SaveLevels();
}

// With open at 20, indices 20 down to 15 become -1 and index 14 becomes 0, which drops its stars.
// The bounds tests matter at both ends: open can equal the list size, and for a small open the
// lower indices fall below zero.
void MyGameManager::Levelclose5() {
    LevelDate* levels = LevelDate::GetInstance();
    auto& marks = levels->levelStarMark;
    const int open = levels->OpenLevelCount();
    // Entries open down to open - 5 lock, open - 6 stays playable; only entries inside the list.
    for (int i = open; i >= open - 5; --i)
        if (i >= 0 && i < marks.Count()) marks[i] = -1;
    if (open - 6 >= 0 && open - 6 < marks.Count()) marks[open - 6] = 0;
    SaveLevels();
}

void MyGameManager::FastPass() {
    Model* model = Model::GetInstance();
    CardCtrl* cards = CardCtrl::GetInstance();
    Card* open = cards->currentCard.Get();
    Card* free = nullptr;
    for (const auto& c : model->tableCard)
        if (c && c->tokenFactor == TokenFactor::Free) {
            free = c.Get();
            break;
        }
    if (!free || !open) {
        Ignored("FastPass without a free card");
        return;
    }
    // The open card turns wild only so that RemoveCard accepts the free card as a move. The old
    // type is kept because a refused move has to give it back, and the table list is cleared only
    // after the move was accepted.
    const int openType = open->type;
    open->type = CardType::WildCard;
    // A move the board refuses now (a deal or a move still running) leaves the level as it was.
    if (!cards->RemoveCard(free, false)) {
        open->type = openType;
        Ignored("FastPass while the board takes no move");
        return;
    }
    model->tableCard.Clear();
}

// Plays one move per call, in a fixed order of preference: the first board card that RemoveCard
// accepts, else the front stock card, else the +5 button. The stock branch returns whether or not
// its move was accepted, so the +5 button is reached only when the stock is empty or its front
// entry is null.
void MyGameManager::a() {
    Model* model = Model::GetInstance();
    CardCtrl* cards = CardCtrl::GetInstance();
    findCard = true;
    // A copy: a played card leaves the list.
    const auto board = model->tableCard;
    for (const auto& c : board)
        if (c && cards->RemoveCard(c.Get(), false)) return;
    if (!model->handCardList.Empty() && model->handCardList[0]) {
        cards->RemoveCard(model->handCardList[0].Get(), false);
        return;
    }
    if (PlayPanel* play = PlayPanel::GetInstance()) play->Add5BtnClick();
}

void MyGameManager::HarvestRightNow() { CropManager::GetInstance()->timeToHarvest = true; }

void MyGameManager::AddDaoJu10() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->CardSweeperCount(10);
    player->WildFallCount(10);
    player->CardSlotCount(10);
}

void MyGameManager::RefreshMissionAward() {
    auto& got = PlayerInfo::GetInstance()->IsMissionAwardGot;
    // Clears at most the first 60 flags, and fewer when the list is shorter.
    for (int i = 0; i < 60 && i < got.Count(); ++i) got[i] = false;
}

void MyGameManager::CompleteAllMission() {
    MissionManager* missions = MissionManager::GetInstance();
    // Shared by the daily and weekly lists. Null and locked rows are skipped; the others get full
    // progress in the row and in the dictionary before their state changes.
    auto complete = [](std::vector<eng::Ref<Mission>>& rows, eng::Dictionary<int, int>& progress) {
        for (auto& row : rows) {
            if (!row || row->missionState == MissionState::Lock) continue;
            row->progress = row->Mission_Max;
            const int code = static_cast<int>(row->missionsType);
            // The dictionary is keyed by mission type, so rows of one type share an entry and the
            // last row wins: maxima of 3 and then 5 leave 5.
            if (progress.ContainsKey(code))
                progress[code] = row->Mission_Max;
            else
                progress.Add(code, row->Mission_Max);
            row->ChangeState(MissionState::Complete, false);
        }
    };
    complete(missions->dailyMissionItems(), missions->dailyMissions);
    complete(missions->weeklyMissionItems(), missions->weeklyMissions);
    missions->SaveMissionData();
}

void MyGameManager::UpGradePass() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->PtsCount(player->PtsCount() + 5);
    // The points are added even when no pass panel exists; only the redraw depends on it.
    if (PassPanel* pass = PassPanel::Get()) {
        pass->InitPtsSlider();
        pass->InitPass();
    }
}

void MyGameManager::ticketDiscount() { PlayerInfo::GetInstance()->TicketReduction(2); }

void MyGameManager::CompleteChallenge() {
    FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
    for (auto& tip : ff->challengeTipsList)
        if (tip) tip->Complete();
    ff->isChallengeComplete = true;
}

void MyGameManager::OpenFertileFieldLevel() {
    auto& fields = LevelDate::GetInstance()->FF_LevelData;
    for (int i = 0; i < 60 && i < fields.Count(); ++i) fields[i] = 3;
}

void MyGameManager::ChangeToAimMap(int num) {
    if (num < 1 || num > LevelManager::MapCount()) {
        Ignored("ChangeToAimMap " + std::to_string(num));
        return;
    }
    MyUIManager::GetInstance()->ChangeMap(num);
}

}  // namespace game
#endif

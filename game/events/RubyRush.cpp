#include "game/events/RubyRush.h"

#include "game/core/data/DataFile.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void RubyRush::LoadData() {
    startTime = DataFile::Load<eng::DateTime>("RubyRushStartTime", eng::DateTime::MinValue);
    gems = DataFile::Load<int>("RubyRushGems", 0);
    openStart = DataFile::Load<bool>("RubyRushOpenStart", false);
    winningStreak = DataFile::Load<int>("RubyRushWinningStreak", 0);
    robtNameIndex = DataFile::Load<int>("RubyRushRobtNameIndex", 0);
}

void RubyRush::SaveData() {
    DataFile::Save("RubyRushStartTime", startTime);
    DataFile::Save("RubyRushRobtNameIndex", robtNameIndex);
}

}  // namespace game

namespace game {

void RubyRush::UpdateBtn() {
    auto ui = MyUIManager::GetInstance();
    if (!ui || !ui->mainPanel || !ui->mainPanel->rubyRushBtn) return;
    ui->mainPanel->rubyRushBtn->SetActive(Time2State() != RubyRushState::NotStart);
}

}  // namespace game

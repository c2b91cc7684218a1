// The parts of PlayerInfo that reach the screens, the sound bank and other
// subsystems.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/PassPanel.h"
#include "game/farm/BarnPanel.h"
#include "game/farm/Harvest2Panel.h"
#include "game/play/board/Model.h"
#include "game/services/ANAManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/UseAdd5Panel.h"

namespace game {

namespace {

bool IsLevelPlaying() { return PlayPanel::GetInstance()->isActiving; }

// The in-level HUD's booster button: the owned count as text, its badge when
// the count is not 0, the coin price otherwise.
void ShowStock(int count, std::string& text, const eng::Ref<eng::GameObject>& badge,
               const eng::Ref<eng::GameObject>& price) {
    text = std::to_string(count);
    if (badge) badge->SetActive(count != 0);
    if (price) price->SetActive(count == 0);
}

}  // namespace

void PlayerInfo::ShowMoney(int value) {
    if (auto mainPanel = MyUIManager::GetInstance()->mainPanel) mainPanel->moneyText = Model::numberHandle(std::to_string(value));
}

void PlayerInfo::Money(int value) {
    money = value;
    ShowMoney(money);
    DataFile::Save("money", money);
}

void PlayerInfo::WildCardCount(int value) {
    Store(wildCardCount, value, "wildCardCount");
    auto* hud = PlayPanel::GetInstance();
    ShowStock(wildCardCount, hud->wildCardCountText, hud->wildCardCountImage, hud->wildCardMoneyImage);
}

void PlayerInfo::RevokeCount(int value) {
    Store(revokeCount, value, "revokeCount");
    auto* hud = PlayPanel::GetInstance();
    ShowStock(revokeCount, hud->revokeCountText, hud->revokeCountImage, hud->revokePriceText);
}

void PlayerInfo::Add5Count(int value) {
    Store(add5Count, value, "add5Count");
    auto* hud = PlayPanel::GetInstance();
    ShowStock(add5Count, hud->add5CountText, hud->add5CountImage, hud->Add5PriceText);
    auto ui = MyUIManager::GetInstance();
    if (ui->IsExist<UseAdd5Panel>()) ui->useAdd5Panel()->UpdateAdd5Count(add5Count);
}

void PlayerInfo::PtsCount(int value) {
    ptsCount = std::min(value, 150);
    if (auto* pass = PassPanel::Get()) pass->PtsCount = ptsCount;
    if (!IsLevelPlaying()) DataFile::Save("ptsCount", ptsCount);
}

void PlayerInfo::PassGrade(int value) {
    passGrade = value;
    if (!IsLevelPlaying()) DataFile::Save("passGrade", passGrade);
}

int PlayerInfo::Barn_Coin_Count() const { return Harvest2Panel::HarvestMoneyAccount() * barn_stock_count; }

int PlayerInfo::Barn_Less_Times() const {
    return std::min(barn_less_times, BarnPanel::Barn_Max_Capacity - barn_capacity);
}

// ---------------------------------------------------------------- money

void PlayerInfo::AddMoney(int count) {
    money += count;
    DataFile::Save("money", money);
}

void PlayerInfo::ChangeMoneyInUI(int value) {
    money = value;
    ShowMoney(money);
}

void PlayerInfo::ChangeMoneyInUITweening(int additon) {
    t1 = StartRoutine(CountUp(money - additon, money, 0, false, false));
}

eng::Routine PlayerInfo::GetMoney(int count, int result, bool isSave, bool isPlayAudio, bool isCulMoney,
                                  float delayTime, bool isPurchase) {
    // The coins are credited now, on top of whatever the balance has become;
    // the delay and the count-up only animate the HUD.
    money += count;
    if (isSave) {
        DataFile::Save("money", money);
        if (isPurchase && Date::GetInstance()->login > 0) StartRoutine(Date::GetInstance()->AutoSaveData());
    }
    return CountUp(result, result + count, delayTime, isPlayAudio, isCulMoney);
}

eng::Routine PlayerInfo::CountUp(int from, int to, float delayTime, bool isPlayAudio, bool isCulMoney) {
    if (delayTime != 0) co_await eng::Seconds(delayTime);
    if (isPlayAudio)
        ANAManager::GetInstance()->PlayNativeHitsTaskAudio(4);
    else if (isCulMoney)
        ANAManager::GetInstance()->PlayNativeWinAudio(7);
    // One second, eased out, the value rounded half to even at every step.
    double elapsed = 0;
    while (elapsed < 1.0) {
        co_await eng::NextFrame();
        elapsed = std::min(1.0, elapsed + eng::Time::DeltaTime());
        const double eased = 1 - (1 - elapsed) * (1 - elapsed);
        ShowMoney(static_cast<int>(std::nearbyint(from + (to - from) * eased)));
    }
    // The count ends on the real balance, which later changes may have moved.
    ShowMoney(money);
}

void PlayerInfo::LogOriLeftCard() {
    if (levelFlurry.oriLeftCard == -1) levelFlurry.oriLeftCard = Model::GetInstance()->tableCard.Count();
}

}  // namespace game

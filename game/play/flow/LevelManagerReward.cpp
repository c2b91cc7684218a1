// The reward level: an endless scrolling board of face-up coin cards, built
// column by column as the board scrolls, with a stock of wild cards.
#include "engine/core/GameObject.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/services/AudioManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// Builds an endless board of coin cards column by column, with rewardLevelColumn recording how far
// it has got. LoadRewardLevel resets the run, and RewardLevelGenerateCards fills the first view,
// deals the wild cards and sets the board rolling. As the board scrolls,
// RollRewardLevelGenerateCardsOneGroup adds more columns. Both loops ask RewardLevelHasRoom and
// end because each new group raises the column count.
constexpr float kColumnWidth = 154;

// The anchored x of the roll check point.
float CheckPointX() {
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // Without a check point the whole canvas width counts as room.
    return layout->rollCheckPoint ? layout->rollCheckPoint->GetTransform()->LocalPosition().x : 0.f;
}

}  // namespace

void LevelManager::LoadRewardLevel() {
    AudioManager::PlayBgAudio(1);
    MyGameManager* flow = MyGameManager::GetInstance();
    flow->rewardCoins = 0;
    flow->rewardTimes = 180;
    RewardLevelGenerateCards();
    InitLevelObj(true);
}

bool LevelManager::RewardLevelHasRoom(float offestX) const {
    const float W = InterfaceCtrl::GetInstance()->canvasSize.x;
    // With W 1920, the check point at 300 and no scroll, the left side is 1620. Column count 12
    // gives 1540 and passes, 13 gives 1694 and fails, so 13 columns are built.
    return W - CheckPointX() + offestX > static_cast<float>(rewardLevelColumn) * kColumnWidth - 2 * kColumnWidth;
}

void LevelManager::RewardLevelGenerateCards() {
    Model* model = Model::GetInstance();
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    ObjAnimCtrl::GetInstance()->StartPointAnim(false);
    // Reset before the loop, which would otherwise take the columns of an earlier run as already
    // built.
    rewardLevelColumn = 0;
    while (RewardLevelHasRoom(0)) RewardLevelGenerateCardsOneGroup();

    const int n = LevelDate::GetInstance()->RewardType() == 0 ? 3 : 10;
    for (int k = 0; k < n; ++k) model->GenerateHandCard(CardType::WildCard, 0, 0, 0, n);

    for (const auto& c : model->fieldCard)
        if (c && !c->upCardList.Empty()) c->tokenFactor = TokenFactor::Covered;

    levelModel = LevelModel::Roll;
    layout->SetPanelTransform();
    for (auto* m : {&layout->rollCheckPoint, &layout->tree, &layout->rollCheckPointRightImage})
        if (*m) (*m)->SetActive(true);
    if (layout->preEndPointImage && !layout->fields.empty() && layout->fields[0]) {
        layout->endPointImage = eng::Instantiate(layout->preEndPointImage, layout->fields[0].Get(), false);
        layout->endPointImage->SetActive(false);
    }
    layout->isLockNoMove = false;
    layout->Move();

    PlayPanel* panel = PlayPanel::GetInstance();
    if (panel->ladder) panel->ladder->SetActive(false);
    if (panel->ladderBg) panel->ladderBg->SetActive(false);
    if (panel->ladderCount) panel->ladderCount->GetGameObject()->SetActive(false);
    CardCtrl* cards = CardCtrl::GetInstance();
    cards->theLeftestCardOnTable = CardCtrl::GetTheLeftestCardOnBoard(model->tableCard, false);
    cards->theRightestCardOnTable = CardCtrl::GetTheRightestCardOnBoard(model->tableCard, false);
}

void LevelManager::RewardLevelGenerateCardsOneGroup() {
    const int k = rewardLevelColumn;
    Model* model = Model::GetInstance();
    const float x = kColumnWidth * static_cast<float>(k);
    // Rows from the top: -190 from column 2 on except every fourth from 5,
    // 42 always, 274 except every fourth from 3.
    for (float y : {-190.f, 42.f, 274.f}) {
        // Columns 0 and 1 and then 5, 9, 13 go without this card. The comparison is exact because
        // y comes from the same literals.
        if (y == -190.f && (k < 2 || (k - 2) % 4 == 3)) continue;
        // Columns 3, 7, 11 lack this card, so no column has fewer than two.
        if (y == 274.f && k % 4 == 3) continue;
        Card* card = model->GenerateCard(CardType::NormalCard, 0);
        card->GetTransform()->SetLocalPosition({x, y, 0});
        card->tokenFactor = TokenFactor::Free;
        // Columns grow to the right, so the newest card is always the rightmost.
        CardCtrl::GetInstance()->theRightestCardOnTable = card;
    }
    ++rewardLevelColumn;
}

// Each further 154 of scroll makes room for one more column, and one call adds as many as are due.
void LevelManager::RollRewardLevelGenerateCardsOneGroup(float offestX) {
    while (RewardLevelHasRoom(offestX)) RewardLevelGenerateCardsOneGroup();
}

}  // namespace game

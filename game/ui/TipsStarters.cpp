// The tip table and the starters other screens call.
#include <array>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/DelayManager.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/PassPanel.h"
#include "game/farm/BarnPanel.h"
#include "game/farm/Basket.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/FertileFieldPanel.h"
#include "game/farm/Harvest2Panel.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/Model.h"
#include "game/play/rules/CordLock.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/rules/BallBasket.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/BallCardEntrancePanel.h"
#include "game/ui/CardSlot.h"
#include "game/ui/DaoJu.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ScoreProgressBar.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/TipsTable.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

// Resolves a ref to the object a tip can point at. A GameObject ref is its own answer, while a
// component ref yields its owner. An empty component ref gives null, which StartTip takes as a
// missing target, so rows can pass optional buttons straight in.
template <class T>
eng::GameObject* Go(const eng::Ref<T>& r) {
    if constexpr (std::is_same_v<T, eng::GameObject>) return r.Get();
    else return r ? r->GetGameObject() : nullptr;
}

// Null without the UI manager or when it holds no main panel. The table rows test the result
// before using it, so a tip aimed at a hub button is skipped when there is no hub.
MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}

// Shares its name with the card class, which is why the code here spells the type ::game::Card. An
// id that GetCardById cannot find gives null, and the tip that wanted the card is then skipped.
eng::GameObject* Card(int id) {
    ::game::Card* c = Model::GetInstance()->GetCardById(id);
    return c ? c->GetGameObject() : nullptr;
}

// Plays the pointed card on the player's behalf. The card is looked up again by id because it may
// have gone since the tip was started; in that case nothing happens.
void PlayCard(int id) {
    if (::game::Card* c = Model::GetInstance()->GetCardById(id)) CardCtrl::GetInstance()->RemoveCard(c, false);
}

eng::GameObject* LevelButton(int level) {
    Level* button = LevelManager::getinstance()->GetLevelByIDInCurrentLevels(level, true);
    return button ? button->GetGameObject() : nullptr;
}

// The slot is indexed before anything is tested, so i must be a valid position in daoJus; the
// table passes 0, 1 and 2. An empty slot gives null.
eng::GameObject* Booster(int i) {
    EntrancePanel* entry = EntrancePanel::GetInstance();
    return entry->daoJus[static_cast<size_t>(i)] ? Go(entry->daoJus[static_cast<size_t>(i)]->daoJuImage) : nullptr;
}

// Hands input back only while the entry dialog is active and not playing its animation. In the
// other cases the dialog's input state is left untouched.
void EntryInteractable() {
    if (auto* entry = EntrancePanel::GetInstance(); entry->isActiving && !entry->inAnimPlay) entry->DialogInteractable(true);
}

// The result is a constant false, so that a closing handler can change the state and return in one
// statement, as Gaming does.
bool SetState(GameState s) {
    MyGameManager::GetInstance()->TurnGameState(s);
    return false;
}

// Star mark of a level numbered from 1, or -1 when the list has no entry for it. With five marks
// stored, Mark(5) reads marks[4] and Mark(6) gives -1. Callers tell the cases apart: Mark(3) < 0
// means no entry or a negative mark, while Mark(6) > 0 needs a positive one.
int Mark(int level) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return level - 1 >= 0 && level - 1 < marks.Count() ? marks[level - 1] : -1;
}

// Closing handler for tips started from the popup queue: the queue moves on only when the tip
// closes.
bool Dequeue(TipsPanel&) {
    EventQueue::Dequeue();
    return false;
}
bool Gaming(TipsPanel&) { return SetState(GameState::Gaming); }
bool Entry(TipsPanel&) {
    EntryInteractable();
    return false;
}

// The sweeper tip hands on to the wild-fall tip when that is due; otherwise
// (or when that tip cannot show) the entry dialog takes input again.
bool SwiperTipClosed(TipsPanel& t) {
    // Entry 1 is the wild-fall flag that BoosterTip saves. The list may be shorter than that, so
    // its length is tested first: with 35 open levels, {true} still starts the wild-fall tip,
    // while {true, true} does not. With 34 open levels it is not due either way.
    const auto& flags = TaskDate::GetInstance()->IsHaveDaoJuTips();
    if (LevelDate::GetInstance()->OpenLevelCount() > 34 && !(flags.Count() > 1 && flags[1])) {
        // When this tip finds no target, BoosterTip has already called EntryInteractable. The test
        // of isActiving below decides whether the dialog stays with the new tip.
        t.WildFallTips();
        if (t.isActiving) return true;
    }
    EntryInteractable();
    return false;
}

// Each row holds its number, a label, the target, a second target and two closing handlers. Where
// the two handlers differ, the first carries out the pointed action, such as playing the card or
// pressing the button, and the second closes without it. Null means the row has nothing to add
// there. Row n must stay at position n - 1, because tips::Row finds rows by position and does not
// compare the number.
const std::array<tips::TipRow, 47> kTips = {{
    {1, "没牌提示", [] { return Go(PlayPanel::GetInstance()->handCardField); },
     nullptr,
     [](TipsPanel& t) {
         // The hand can be empty or its first ref unset by the time the tip closes, so both are
         // tested before the card is played.
         Model* model = Model::GetInstance();
         if (!model->handCardList.Empty() && model->handCardList[0])
             CardCtrl::GetInstance()->RemoveCard(model->handCardList[0].Get(), false);
         t.ClearTipsFrame();
         return false;
     },
     [](TipsPanel& t) {
         t.ClearTipsFrame();
         return false;
     }},
    {2, "加牌提示", [] { return Go(PlayPanel::GetInstance()->handCardField); }, nullptr,
     [](TipsPanel& t) {
         PlayPanel::GetInstance()->Add5BtnClick();
         MyGameManager::GetInstance()->Add5CardTipsHandle();
         // -1 matches no row, so no tip counts as running from here on. It is set before UIUpdate
         // so that the refresh already sees it.
         t.tipsIndex = -1;
         PlayPanel::GetInstance()->UIUpdate();
         return false;
     },
     nullptr},
    {3, "任务栏提示", [] { return Go(PlayPanel::GetInstance()->hitTaskBG); }, nullptr, nullptr, nullptr},
    {4, "wild提示", [] { return Go(PlayPanel::GetInstance()->wildCardBtn); }, nullptr,
     [](TipsPanel& t) {
         PlayPanel::GetInstance()->WildBtnClick();
         TipsPanel::isTipsIndex4Complete = true;
         // Drops a display call still pending under this name, so that it cannot bring the tip
         // back after it was closed.
         t.CancelInvoke("TipsInstructionsON");
         return false;
     },
     [](TipsPanel& t) {
         TipsPanel::isTipsIndex4Complete = true;
         t.CancelInvoke("TipsInstructionsON");
         return false;
     }},
    {5, "双倍奖励提示", [] { return Go(PlayPanel::GetInstance()->hitTaskBG); }, nullptr,
     [](TipsPanel& t) {
         // The streak check and the award flag belong to a close made in the Tips state; in
         // another state this handler does nothing. The second handler does the same, so the
         // result does not depend on how the tip was closed.
         if (MyGameManager::GetInstance()->gameState == GameState::Tips) {
             if (auto streak = LevelManager::getinstance()->streakBonus) streak->CheckHitsTaskComplete(nullptr);
             t.isTipsIndex5On = true;
         }
         return false;
     },
     [](TipsPanel& t) {
         if (MyGameManager::GetInstance()->gameState == GameState::Tips) {
             if (auto streak = LevelManager::getinstance()->streakBonus) streak->CheckHitsTaskComplete(nullptr);
             t.isTipsIndex5On = true;
         }
         return false;
     }},
    {6, "撤回提示", [] { return Go(PlayPanel::GetInstance()->revokeBtn); }, nullptr,
     [](TipsPanel& t) {
         // CheckRevokeTips tests this flag, so closing the tip either way stops it from being
         // offered again. Both flags are set before the undo button is pressed, so the click
         // already sees isRevoking as false.
         t.isRevokeTipsOn = true;
         t.isRevoking = false;
         PlayPanel::GetInstance()->RevokeBtnClick();
         return false;
     },
     [](TipsPanel& t) {
         t.isRevokeTipsOn = true;
         t.isRevoking = false;
         return false;
     }},
    {7, "消除提示", [] { return Card(19); }, nullptr,
     [](TipsPanel&) {
         PlayCard(19);
         return false;
     },
     nullptr},
    {8, nullptr, [] { return Hub() ? Go(Hub()->harvestBtn) : nullptr; }, nullptr,
     [](TipsPanel&) {
         if (Hub()) Hub()->HarvestBtnClick();
         return true;
     },
     [](TipsPanel& t) {
         // Queues the crop master's tip unless the next-level tip has run or level 6 has a
         // positive mark. CropMasterOpenGuideTips repeats the same test, since either may change
         // during the delay.
         if (!(t.isTipsNextLevelComplete || Mark(6) > 0)) t.Invoke("CropMasterOpenGuideTips", 2);
         return true;
     }},
    {9, "下一关提示", [] { return LevelButton(6); }, nullptr,
     [](TipsPanel&) {
         // The state goes back to Selecting before level 6 is loaded. The button is looked up
         // again and may be null, in which case only the state changes.
         SetState(GameState::Selecting);
         if (Level* six = LevelManager::getinstance()->GetLevelByIDInCurrentLevels(6, true)) six->LoadLevel();
         return true;
     },
     [](TipsPanel&) {
         LevelManager::getinstance()->SetEndLevelOperation(EndLevelOperation::ToMap);
         return false;
     }},
    {10, "横移提示", [] { return Card(0); }, nullptr,
     [](TipsPanel&) {
         // Gaming is restored before the card is removed, so the move is made in normal play and
         // not in the tip's state.
         SetState(GameState::Gaming);
         Model* model = Model::GetInstance();
         if (!model->fieldCard.Empty() && model->fieldCard[0])
             CardCtrl::GetInstance()->RemoveCard(model->fieldCard[0].Get(), false);
         return true;
     },
     [](TipsPanel&) {
         SetState(GameState::Gaming);
         return true;
     }},
    {11, "数值牌提示", [] { return Card(1); }, nullptr, nullptr, nullptr},
    {12, "锁提示",
     [] {
         // Points at the first small lock of the current big lock. Without a big lock, or with no
         // small locks left on it, the target is null and the tip is skipped.
         Lock* lock = LockCtrl::GetInstance()->currentBigLock.Get();
         return lock && !lock->smallLocks.Empty() ? Go(lock->smallLocks[0]) : nullptr;
     },
     nullptr, nullptr, nullptr},
    {13, "炸弹提示", [] { return Card(24); }, nullptr, nullptr, nullptr},
    {14, "花色牌提示", [] { return Card(1); }, nullptr, nullptr, nullptr},
    {15, "梯子提示", [] { return Go(PlayPanel::GetInstance()->ladderBg); }, nullptr, nullptr, nullptr},
    {16, "收获加速提示",
     [] {
         auto ui = MyUIManager::GetInstance();
         // The panel is fetched only once IsExist has confirmed it. The cast is needed because the
         // lambda's return type is deduced: a bare nullptr would have a different type from the
         // GameObject pointer returned below.
         if (!ui || !ui->IsExist<Harvest2Panel>()) return static_cast<eng::GameObject*>(nullptr);
         return Go(ui->GetPanel<Harvest2Panel>()->img_tipsPos);
     },
     nullptr,
     [](TipsPanel&) {
         SetState(GameState::Selecting);
         return true;
     },
     [](TipsPanel&) {
         SetState(GameState::Selecting);
         return true;
     }},
    {17, "金币双倍提示美国区B组", [] { return Go(TipsPanel::GetInstance()->doubleMoneyTipsPos); }, nullptr,
     [](TipsPanel&) {
         // The Win state is set before EndAni runs. Both handlers and the fallback in
         // DoubleMoneyTips make this same pair of calls, so the win screen goes on whether the tip
         // is followed, dismissed or not shown. Change them together.
         MyGameManager::GetInstance()->gameState = GameState::Win;
         WinPanel::GetInstance()->EndAni();
         return true;
     },
     [](TipsPanel&) {
         MyGameManager::GetInstance()->gameState = GameState::Win;
         WinPanel::GetInstance()->EndAni();
         return true;
     }},
    {18, "随机牌提示", [] { return Card(2); }, nullptr, nullptr, nullptr},
    {19, nullptr, [] { return LevelButton(15); }, nullptr,
     [](TipsPanel&) {
         CropMasterCtrl::GetInstance()->CropMasterUnlockTipsOff(true);
         return true;
     },
     [](TipsPanel& t) {
         // Following the tip passes true to the crop master, dismissing it passes false. After a
         // dismissal the next-level tip is scheduled, so the player is still led onward.
         CropMasterCtrl::GetInstance()->CropMasterUnlockTipsOff(false);
         t.Invoke("NextLevelTips", 1);
         return true;
     }},
    {20, "升级进度条提示",
     [] {
         auto bar = PlayPanel::GetInstance()->upgradeBar;
         return bar ? Go(bar->award) : nullptr;
     },
     nullptr, nullptr, nullptr},
    {21, "cardSwiper进入窗口引导文本", [] { return Booster(0); }, nullptr, SwiperTipClosed, SwiperTipClosed},
    {22, "wildFall进入窗口引导文本", [] { return Booster(1); }, nullptr, Entry, Entry},
    {23, "cardSlot进入窗口引导文本", [] { return Booster(2); }, nullptr, Entry, Entry},
    {24, "cardSlot引导文本",
     [] {
         auto slot = PlayPanel::GetInstance()->cardslot;
         return slot ? Go(slot->bg) : nullptr;
     },
     nullptr,
     [](TipsPanel& t) {
         if (auto slot = PlayPanel::GetInstance()->cardslot) slot->BtnClick();
         // Starts the second half of the card slot lesson: after 0.5, CardSlotTips3 shows row 25,
         // which points at the same slot. It checks again that the play panel is active, as the
         // level may have ended in between.
         t.Invoke("CardSlotTips3", 0.5f);
         return false;
     },
     nullptr},
    {25, "cardSlot引导文本2",
     [] {
         auto slot = PlayPanel::GetInstance()->cardslot;
         return slot ? Go(slot->bg) : nullptr;
     },
     nullptr,
     [](TipsPanel&) {
         if (auto slot = PlayPanel::GetInstance()->cardslot) slot->BtnClick();
         return false;
     },
     nullptr},
    {26, "通行证引导", [] { return Hub() ? Go(Hub()->passBtn) : nullptr; }, nullptr,
     [](TipsPanel&) {
         // Following the tip opens the pass and leaves the popup queue where it is; dismissing it
         // releases the queue through Dequeue.
         if (Hub()) Hub()->PassBtnClick();
         return false;
     },
     Dequeue},
    {27, "冰块提示一", [] { return Card(8); }, nullptr,
     [](TipsPanel&) {
         // The state leaves the tip before the card is played. Card 8 is the one whose rank
         // IceCardTips1 used to set the open card.
         SetState(GameState::Gaming);
         PlayCard(8);
         return false;
     },
     Gaming},
    {28, "冰块提示二", [] { return Card(2); }, nullptr,
     [](TipsPanel&) {
         SetState(GameState::Gaming);
         PlayCard(2);
         return false;
     },
     Gaming},
    {29, "FertileField引导", [] { return Hub() ? Go(Hub()->fertileFieldBtn) : nullptr; }, nullptr,
     [](TipsPanel&) {
         if (Hub()) Hub()->FertileFieldBtnClick();
         // Following the tip leads into the fertile field, so the popups still queued are dropped
         // and the end-of-level operation is reset. A dismissal goes on with the queue instead.
         EventQueue::Clear();
         LevelManager::getinstance()->SetEndLevelOperation(EndLevelOperation::None);
         return false;
     },
     Dequeue},
    {30, "收牌任务引导", [] { return Go(PlayPanel::GetInstance()->challengBG); }, nullptr, nullptr, nullptr},
    {31, nullptr,
     [] {
         auto ui = MyUIManager::GetInstance();
         if (!ui || !ui->IsExist<FertileFieldPanel>()) return static_cast<eng::GameObject*>(nullptr);
         return Go(ui->GetPanel<FertileFieldPanel>()->firstStar);
     },
     nullptr,
     [](TipsPanel&) {
         // Wakes the field panel and gives its content input back. The second handler does the
         // same, and ShowFertileFieldStarTips relies on that when the star is missing, so the two
         // must stay alike.
         if (auto field = MyUIManager::GetInstance()->GetPanel<FertileFieldPanel>()) {
             field->isActiving = true;
             if (field->content) field->content->interactable = true;
         }
         return false;
     },
     [](TipsPanel&) {
         if (auto field = MyUIManager::GetInstance()->GetPanel<FertileFieldPanel>()) {
             field->isActiving = true;
             if (field->content) field->content->interactable = true;
         }
         return false;
     }},
    {32, "仓库引导", [] { return Hub() ? Go(Hub()->barnBtn) : nullptr; }, nullptr,
     [](TipsPanel&) {
         // The barn opens whether the tip is followed or dismissed, and the hub then takes input
         // again.
         BarnPanel::ShowPanel();
         if (Hub()) Hub()->MainPanelInteractable(true);
         return false;
     },
     [](TipsPanel&) {
         BarnPanel::ShowPanel();
         if (Hub()) Hub()->MainPanelInteractable(true);
         return false;
     }},
    {33, "免费金币整合提示", [] { return Hub() ? Go(Hub()->freeCoinBtn) : nullptr; }, nullptr,
     [](TipsPanel&) {
         if (Hub()) Hub()->FreeCoinBtnClick();
         return false;
     },
     nullptr},
    {34, "集邮簿开放提示", [] { return Hub() ? Go(Hub()->albumBtn) : nullptr; }, nullptr, Dequeue, Dequeue},
    {35, nullptr,
     [] {
         AlbumCtrl* album = AlbumCtrl::Instance();
         return album ? album->TutorialPassReward.Get() : nullptr;
     },
     nullptr,
     [](TipsPanel&) {
         // The pass panel is put away only if it exists, then the stamp pack tutorial moves to
         // step 2. Both handlers do this, so a dismissal does not stop the tutorial.
         if (auto ui = MyUIManager::GetInstance(); ui && ui->IsExist<PassPanel>())
             ui->GetPanel<PassPanel>()->PASS_PANEL_ACTIVE(false, false);
         AlbumCtrl::StartGetStampPackTutorial(2);
         return false;
     },
     [](TipsPanel&) {
         if (auto ui = MyUIManager::GetInstance(); ui && ui->IsExist<PassPanel>())
             ui->GetPanel<PassPanel>()->PASS_PANEL_ACTIVE(false, false);
         AlbumCtrl::StartGetStampPackTutorial(2);
         return false;
     }},
    {36, nullptr,
     [] {
         AlbumCtrl* album = AlbumCtrl::Instance();
         return album ? album->TutorialLevel.Get() : nullptr;
     },
     nullptr, nullptr, nullptr},
    {37, "关卡入口卡包提示", [] { return EntrancePanel::GetInstance()->stampPackBtn.Get(); }, nullptr,
     [](TipsPanel&) {
         EntryInteractable();
         // The next popup is released through a delayed call of 0 and not from inside this
         // handler. With nothing waiting in the queue no call is scheduled.
         if (EventQueue::EventCount() > 0) DelayManager::DelayCallBack(0, [] { EventQueue::Dequeue(); });
         return false;
     },
     [](TipsPanel&) {
         EntryInteractable();
         if (EventQueue::EventCount() > 0) DelayManager::DelayCallBack(0, [] { EventQueue::Dequeue(); });
         return false;
     }},
    {38, "拼图回忆开放提示",
     [] {
         MainPanel* hub = Hub();
         if (!hub || !hub->jigsawRecallBtn) return static_cast<eng::GameObject*>(nullptr);
         // Prefers the object that carries the button's image, which may sit on a child. Without
         // an image the tip points at the button object itself.
         auto image = hub->jigsawRecallBtn->GetComponentInChildren<eng::Image>(true);
         return image ? image->GetGameObject() : hub->jigsawRecallBtn.Get();
     },
     nullptr, Dequeue, Dequeue},
    {39, "气球提示",
     [] {
         auto basket = InterfaceCtrl::GetInstance()->ballBasket;
         return basket ? Go(basket->tipPos) : nullptr;
     },
     nullptr, nullptr, nullptr},
    {40, "气球进入提示",
     [] {
         auto ui = MyUIManager::GetInstance();
         if (!ui || !ui->IsExist<BallCardEntrancePanel>()) return static_cast<eng::GameObject*>(nullptr);
         return Go(ui->GetPanel<BallCardEntrancePanel>()->tipIm);
     },
     nullptr, Entry, Entry},
    {41, "气球提示2", [] { return tips::pointedBall.Get(); }, nullptr,
     [](TipsPanel&) {
         // pointedBall was stored by BallCardTipsActive when the tip was chosen. The card is
         // looked up on that object now, so nothing is played if the object is gone or carries no
         // card.
         SetState(GameState::Gaming);
         if (auto ball = tips::pointedBall)
             if (auto c = ball->GetComponent<::game::Card>()) CardCtrl::GetInstance()->RemoveCard(c.Get(), false);
         return false;
     },
     Gaming},
    {42, nullptr, [] { return tips::spotTarget.Get(); }, nullptr, Gaming, Gaming},
    {43, nullptr, nullptr, nullptr, nullptr, nullptr},
    {44, "镜像牌引导", [] { return Card(15); },
     [] { return Go(TipsPanel::GetInstance()->removeFieldIm); },
     [](TipsPanel&) {
         SetState(GameState::Gaming);
         if (::game::Card* c = Model::GetInstance()->GetCardById(15)) {
             // The card is made the chosen one before it is removed; keep this order.
             CardCtrl::GetInstance()->ChangeChooseCard(c);
             CardCtrl::GetInstance()->RemoveCard(c, false);
         }
         return false;
     },
     Gaming},
    {45, "绳子牌引导", [] { return Card(8); }, [] { return Card(9); }, Gaming, Gaming},
    {46, "镜像牌引导2", [] { return tips::spotTarget.Get(); }, nullptr, Gaming, Gaming},
    {47, "绳子牌引导", [] { return tips::spotTarget.Get(); }, [] { return tips::spotTarget2.Get(); }, Gaming, Gaming},
}};

}  // namespace

namespace tips {

// Turns a tip number into its row: 1 reads kTips[0] and 47 reads kTips[46]. Numbers outside 1 to
// 47 give null, including the -1 left in tipsIndex when the add-cards tip closes.
const TipRow* Row(int index) {
    if (index < 1 || index > static_cast<int>(kTips.size())) return nullptr;
    return &kTips[static_cast<size_t>(index - 1)];
}

// Gives a point in screen pixels with z set to 0. A null object gives the default vector, so a
// caller cannot tell that case from the result alone.
eng::Vector3 ScreenPosition(eng::GameObject* go) {
    if (!go) return {};
    const eng::Vector3 p = go->GetTransform()->Position();
    // UI under an overlay canvas already sits in screen pixels; board objects go through the camera.
    if (dynamic_cast<eng::RectTransform*>(go->GetTransform())) {
        // Only an overlay canvas has its positions in pixels already. UI under another kind of
        // canvas falls through to the camera like a board object.
        auto canvas = go->GetComponentInParent<eng::Canvas>();
        if (canvas && canvas->renderMode == eng::RenderMode::Overlay) return {p.x, p.y, 0};
    }
    if (eng::Camera* camera = eng::Camera::Main()) {
        const eng::Vector3 s = camera->WorldToScreenPoint(p);
        return {s.x, s.y, 0};
    }
    // Without a main camera the world position is passed on unconverted.
    return {p.x, p.y, 0};
}

}  // namespace tips

// Resolves the row's targets; a tip whose object is missing is not shown.
bool TipsPanel::StartTip(int index, const char* name) {
    // Written before the checks, so lastTip also names a tip that was then skipped. Success only
    // records the targets and the number; the caller still has to call TipsInstructionsON, and
    // does its flag saving or board changes in between.
    lastTip = name;
    const tips::TipRow* row = tips::Row(index);
    if (!row) return false;
    eng::GameObject* first = row->target ? row->target() : nullptr;
    // A row without a target function, such as 43, passes with an empty spotTarget. Only the first
    // target is required: a missing second one leaves spotTarget2 empty and the tip still starts.
    if (row->target && !first) {
        eng::Log::Info(std::string("Tip ") + name + " skipped: its target is missing");
        return false;
    }
    eng::GameObject* second = row->target2 ? row->target2() : nullptr;
    // Rows 42, 46 and 47 read these same globals as their targets. BoardTip fills them beforehand,
    // and the row's answer is then written back unchanged.
    tips::spotTarget = eng::Ref<eng::GameObject>(first);
    tips::spotTarget2 = eng::Ref<eng::GameObject>(second);
    tipsIndex = index;
    return true;
}

// Offers the add-cards tip once, when the player is stuck: level 3 has a mark of 0 or more, a
// level is running, the hand is empty, cards remain on the table and none can be removed.
void TipsPanel::CheckAdd5Tips() {
    TaskDate* task = TaskDate::GetInstance();
    if (task->IsHaveAdd5Tips() || Mark(3) < 0 || LevelManager::getinstance()->currentLevel == -1) return;
    Model* model = Model::GetInstance();
    if (!model->handCardList.Empty() || model->tableCard.Empty()) return;
    // Must run before CanRemoveCardList is read, so that the list reflects the current open card.
    model->CheckCanRemoveCard(CardCtrl::GetInstance()->currentCard.Get(), false);
    if (!CardAnimCtrl::GetInstance()->CanRemoveCardList.Empty()) return;
    if (!StartTip(2, "CheckAdd5Tips")) return;
    // Saved only after StartTip succeeds. If the hand field is missing, the tip stays unseen and
    // can be offered on a later check.
    task->IsHaveAdd5Tips(true);
    MyGameManager::GetInstance()->gameState = GameState::Tips;
    TipsInstructionsON();
}

// isRevokeTipsOn is set when row 6 closes, not here, so the tip can be offered again until it has
// been closed once. Pending invokes are dropped only when the tip is really about to show.
void TipsPanel::CheckRevokeTips() {
    if (isRevokeTipsOn || !StartTip(6, "CheckRevokeTips")) return;
    CancelInvoke();
    TipsInstructionsON();
}

void TipsPanel::FristLevelTips() {
    if (StartTip(7, "FristLevelTips")) TipsInstructionsON();
}

void TipsPanel::HarvestTips() {
    // Three gates: the tip has run, level 6 already has a positive mark, or the hub's harvest
    // button is missing. The test order matters, because StartTip changes lastTip and the targets.
    if (isTipsHarvestComplete || Mark(6) > 0 || !StartTip(8, "HarvestTips")) return;
    // The member stops repeats in this session and the saved flag keeps the fact beyond it; set
    // both together.
    isTipsHarvestComplete = true;
    TaskDate::GetInstance()->IsTipsHarvestComplete(true);
    if (Hub()) Hub()->OffSelecting();
    TipsInstructionsON();
}

void TipsPanel::NextLevelTips() {
    if (isTipsNextLevelComplete || Mark(6) > 0) return;
    // Pressed before StartTip, because the tip points at the button of level 6 among the current
    // levels. If that button is still not found, the flags below stay unset and the tip can be
    // tried again.
    if (Hub()) Hub()->HeadGradeBtnClick();
    if (!StartTip(9, "NextLevelTips")) return;
    isTipsNextLevelComplete = true;
    TaskDate::GetInstance()->IsTipsNextLevelComplete(true);
    TipsInstructionsON();
}

namespace {
// Shared path for tips that keep no saved flag. Each call shows the tip again if its target
// exists, so the caller decides when it is due.
void LevelTip(TipsPanel& t, int index, const char* name) {
    if (t.ShowTipAt(index, name)) t.TipsInstructionsON();
}
}  // namespace

// Gives the free helper functions here a way into StartTip. It only prepares the tip; they draw it
// with TipsInstructionsON afterwards.
bool TipsPanel::ShowTipAt(int index, const char* name) { return StartTip(index, name); }

void TipsPanel::RollLevelTips() { LevelTip(*this, 10, "RollLevelTips"); }
void TipsPanel::NumberCardTips() { LevelTip(*this, 11, "NumberCardTips"); }
void TipsPanel::LockTips() { LevelTip(*this, 12, "LockTips"); }
void TipsPanel::BoomCardTips() { LevelTip(*this, 13, "BoomCardTips"); }
void TipsPanel::ColorCardTips() { LevelTip(*this, 14, "ColorCardTips"); }
void TipsPanel::LadderTips() { LevelTip(*this, 15, "LadderTips"); }
void TipsPanel::HarvestSpeedUpTips() { LevelTip(*this, 16, "HarvestSpeedUpTips"); }
void TipsPanel::RandomCardTips() { LevelTip(*this, 18, "RandomCardTips"); }
void TipsPanel::UpgradeBarTips() {
    TaskDate* task = TaskDate::GetInstance();
    if (task->IsTipsUpgradeBar() || !StartTip(20, "UpgradeBarTips")) return;
    task->IsTipsUpgradeBar(true);
    TipsInstructionsON();
}

void TipsPanel::DoubleMoneyTips() {
    // The win screen is waiting for EndAni, which the tip's closing handlers call. A skipped tip
    // has no closing, so the same steps are run here.
    if (!StartTip(17, "DoubleMoneyTips")) {
        // Nothing to point at: the tip's closing runs at once.
        MyGameManager::GetInstance()->gameState = GameState::Win;
        WinPanel::GetInstance()->EndAni();
        return;
    }
    TipsInstructionsON();
}

void TipsPanel::CropMasterOpenGuideTips() {
    // Row 19 points at level 15, so without that button neither the basket nor the crop master is
    // touched.
    if (isTipsNextLevelComplete || Mark(6) > 0 || !StartTip(19, "CropMasterOpenGuideTips")) return;
    CropMasterCtrl* master = CropMasterCtrl::GetInstance();
    // The basket is optional. With a latest basket index of 2, it is filled with the data for
    // HarvestLevel(3). It is moved onto the button of level 15 and switched on last, once its
    // content and place are set.
    if (auto basket = CropMasterCtrl::currentBasket) {
        // The basket shown is the next one the player will fill.
        basket->InitBasketInfo(CropManager::HarvestLevel(PlayerInfo::GetInstance()->GetLastestBasketIndex() + 1));
        if (eng::GameObject* fifteen = LevelButton(15))
            basket->GetTransform()->SetPosition(fifteen->GetTransform()->Position());
        basket->GetGameObject()->SetActive(true);
    }
    // Opens what CropMasterUnlockTipsOff closes in row 19's handlers, so the two calls must stay
    // paired.
    master->CropMasterUnlockTips();
    TipsInstructionsON();
    // The finger and the check-point marker are hidden after TipsInstructionsON, so that this has
    // the last word over what that call sets up. Either ref may be empty.
    if (tipsFinger) tipsFinger->color.a = 0;
    if (checkPointImageRT) checkPointImageRT->GetGameObject()->SetActive(false);
}

namespace {
// The entry dialog's booster tips: flag i saved, one booster given when none, booster i chosen.
bool BoosterTip(TipsPanel& t, int index, int flag, const char* name) {
    // The dialog gets its input back here on failure, so callers need not do it. Nothing is saved
    // or given away in that case, and false lets a queued caller release the queue.
    if (!t.ShowTipAt(index, name)) {
        EntryInteractable();
        return false;
    }
    TaskDate* task = TaskDate::GetInstance();
    // The list may be shorter than needed, so it is padded with false first. For flag 2 and an
    // empty list it grows to {false, false, false} and ends as {false, false, true}. The edited
    // list is then stored through the setter.
    eng::List<bool> flags = task->IsHaveDaoJuTips();
    while (flags.Count() <= flag) flags.Add(false);
    flags[flag] = true;
    task->IsHaveDaoJuTips(flags);
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The booster is granted before its button is pressed below, so the player has at least one to
    // choose. A player who already owns some gets no extra.
    if (flag == 0 && player->CardSweeperCount() <= 0) player->CardSweeperCount(1);
    if (flag == 1 && player->WildFallCount() <= 0) player->WildFallCount(1);
    if (flag == 2 && player->CardSlotCount() <= 0) player->CardSlotCount(1);
    if (auto daoJu = EntrancePanel::GetInstance()->daoJus[static_cast<size_t>(flag)]) daoJu->BtnClick();
    t.TipsInstructionsON();
    return true;
}
}  // namespace

void TipsPanel::CardSwiperTips() {
    eng::Log::Info("Tips Mask On : " + eng::Clock::Now().ToString());
    BoosterTip(*this, 21, 0, "CardSwiperTips");
}
void TipsPanel::WildFallTips() { BoosterTip(*this, 22, 1, "WildFallTips"); }
void TipsPanel::CardSlotTips() {
    // Comes from the popup queue, so a tip that cannot show must release it or the next popup
    // would wait. BoosterTip has already given the dialog its input back.
    if (!BoosterTip(*this, 23, 2, "CardSlotTips")) EventQueue::Dequeue();
}

void TipsPanel::CardSlotTips2() {
    // Runs in play, not in the entry dialog, so an inactive play panel stops it. Entry 3 of the
    // booster flags, after the three used by the dialog's tips, marks it as seen.
    if (!PlayPanel::GetInstance()->isActiving || !StartTip(24, "CardSlotTips2")) return;
    eng::List<bool> flags = TaskDate::GetInstance()->IsHaveDaoJuTips();
    while (flags.Count() <= 3) flags.Add(false);
    flags[3] = true;
    TaskDate::GetInstance()->IsHaveDaoJuTips(flags);
    TipsInstructionsON();
}

// Follow-up of row 24, invoked from its first handler. It saves no flag of its own.
void TipsPanel::CardSlotTips3() {
    if (PlayPanel::GetInstance()->isActiving && StartTip(25, "CardSlotTips3")) TipsInstructionsON();
}

void TipsPanel::PassTips() {
    // When the tip shows, its closing handlers decide about the queue; when it cannot, the queue
    // is released at once.
    if (StartTip(26, "PassTips")) TipsInstructionsON();
    else EventQueue::Dequeue();
}

namespace {
// The open card takes the rank one above the pointed card (a King's is an Ace) and is redrawn.
void RankAbove(int id) {
    ::game::Card* pointed = Model::GetInstance()->GetCardById(id);
    ::game::Card* open = CardCtrl::GetInstance()->currentCard.Get();
    if (!pointed || !open) return;
    // A pointed 9 makes the open card a 10. A pointed 13 would give 14, which wraps to 1. Either
    // way the two cards end up on neighbouring ranks.
    open->rank = pointed->rank + 1 == 14 ? 1 : pointed->rank + 1;
    Model::GetInstance()->SwitchCardColorNum(*open);
}
}  // namespace

void TipsPanel::IceCardTips1() {
    if (!StartTip(27, "IceCardTips1")) return;
    // The open card is changed only after StartTip has found card 8, so a skipped tip leaves the
    // board as it was. It happens before the tip is drawn, so the player sees the new rank.
    RankAbove(8);
    TipsInstructionsON();
}

void TipsPanel::IceCardTips2() {
    if (!StartTip(28, "IceCardTips2")) return;
    RankAbove(2);
    TipsInstructionsON();
}

void TipsPanel::IsShowFerTileFieldTips() {
    // Saved before StartTip, so the tip counts as seen even when it is skipped. The hub opens the
    // field first because the tip points at the hub's field button.
    TaskDate::GetInstance()->IsFerTileFieldTips(true);
    if (Hub()) Hub()->OpenFertileField();
    LevelManager::getinstance()->SetEndLevelOperation(EndLevelOperation::None);
    if (StartTip(29, "IsShowFerTileFieldTips")) TipsInstructionsON();
    else EventQueue::Dequeue();
}

void TipsPanel::ShowFertileFieldChallengeTips() {
    TaskDate* task = TaskDate::GetInstance();
    // The flag is saved only once the tip has its target, so a level without the challenge display
    // leaves it for later.
    if (task->IsFerTileFieldChallengeTips() || !StartTip(30, "ShowFertileFieldChallengeTips")) return;
    task->IsFerTileFieldChallengeTips(true);
    TipsInstructionsON();
}

void TipsPanel::ShowFertileFieldStarTips() {
    TaskDate::GetInstance()->IsFerTileFieldStarTips(true);
    // TipsInstructionsON returns nothing; the return only ends the method before the fallback. The
    // fallback needs the row's handler to be non-null, which row 31 provides.
    if (StartTip(31, "ShowFertileFieldStarTips")) return TipsInstructionsON();
    // Without its star the field map still opens, as the tip's closing would.
    if (const tips::TipRow* row = tips::Row(31)) row->background(*this);
}

void TipsPanel::BarnTips() {
    TaskDate::GetInstance()->IsBarnTips(true);
    LevelManager::getinstance()->SetEndLevelOperation(EndLevelOperation::None);
    // The barn button is switched on before StartTip, because it is the tip's target. The button
    // and the saved flag stay set even if the tip is then skipped.
    if (Hub()) Hub()->BarnBtnActive(true);
    if (StartTip(32, "BarnTips")) TipsInstructionsON();
    else EventQueue::Dequeue();
}

void TipsPanel::Multi_FuncPanelTips() {
    if (!StartTip(33, "Multi_FuncPanelTips")) return;
    TaskDate::GetInstance()->IsMulti_FuncPanelTips(true);
    TipsInstructionsON();
}

void TipsPanel::AlbumOpenedTips() {
    // Marked as seen before the target is looked up, so a missing album button does not bring the
    // tip back. In that case the queue is released here and not by row 34's handlers.
    TaskDate::GetInstance()->IsAlbumOpenedTips(true);
    if (!StartTip(34, "AlbumOpenedTips")) return EventQueue::Dequeue();
    TipsInstructionsON();
}

void TipsPanel::AlbumStampPackTutorial(int index) {
    // Accepts only rows 35 and 36. Another index stops before StartTip, so lastTip and the stored
    // targets keep their values.
    if ((index == 35 || index == 36) && StartTip(index, "AlbumStampPackTutorial")) TipsInstructionsON();
}

void TipsPanel::EntranceStampPackTutorial() {
    // A skipped tip has no closing, so input and the queue are released here. A shown tip leaves
    // both to row 37's handlers, and is saved as seen only in that case.
    if (!StartTip(37, "EntranceStampPackTutorial")) {
        EntryInteractable();
        EventQueue::Dequeue();
        return;
    }
    TaskDate::GetInstance()->IsEntranceAlbumTips(true);
    TipsInstructionsON();
}

void TipsPanel::JigsawRecallTips() {
    JigsawRecall::Tip(true);
    if (!StartTip(38, "JigsawRecallTips")) return EventQueue::Dequeue();
    TipsInstructionsON();
}

void TipsPanel::BallLevelTips() {
    TaskDate* task = TaskDate::GetInstance();
    if (task->IsBallCardStartTips() || !StartTip(39, "BallLevelTips")) return;
    task->IsBallCardStartTips(true);
    TipsInstructionsON();
}

void TipsPanel::BallTips() {
    TaskDate* task = TaskDate::GetInstance();
    // A tip already seen and a missing target end the same way: the dialog gets its input back.
    // Without this the player would be left at a dialog that ignores input.
    if (task->IsBallCardInTips() || !StartTip(40, "BallTips")) {
        EntryInteractable();
        return;
    }
    task->IsBallCardInTips(true);
    TipsInstructionsON();
}

void TipsPanel::BallCardTipsActive() {
    TaskDate* task = TaskDate::GetInstance();
    if (task->IsBallCardGameTips()) return;
    auto basket = InterfaceCtrl::GetInstance()->ballBasket;
    if (!basket) return;
    // Looks for balls that go with the open card. No basket or no match means no tip, and since
    // nothing is saved, a later call can try again.
    const auto matches = basket->GetMath(CardCtrl::GetInstance()->currentCard.Get());
    if (matches.Empty() || !matches[0]) return;
    // Must be stored before StartTip, because row 41 reads pointedBall as its target. Its first
    // handler later plays the card on that same object.
    tips::pointedBall = eng::Ref<eng::GameObject>(matches[0]->GetGameObject());
    if (!StartTip(41, "BallCardTipsActive")) return;
    task->IsBallCardGameTips(true);
    TipsInstructionsON();
}

namespace {
// The move-time tips point at a free card found on the board.
bool BoardTip(TipsPanel& t, int index, const char* name, ::game::Card* card, ::game::Card* partner) {
    // No suitable card on the board is an ordinary case: the tip is left unseen and the stored
    // targets are not touched. A missing partner only leaves the second target empty.
    if (!card) return false;
    tips::spotTarget = eng::Ref<eng::GameObject>(card->GetGameObject());
    tips::spotTarget2 = eng::Ref<eng::GameObject>(partner ? partner->GetGameObject() : nullptr);
    return t.ShowTipAt(index, name);
}
}  // namespace

void TipsPanel::DoublePointTips() {
    TaskDate* task = TaskDate::GetInstance();
    if (task->IsDoublePointCardGameTips()) return;
    ::game::Card* card = Model::GetInstance()->GetDoublePointCardOnTable();
    if (!BoardTip(*this, 42, "DoublePointTips", card, nullptr)) return;
    // Records the rank of the card pointed at. It is set before the tip is drawn, so the display
    // can already use it.
    tips::pointedRank = card->rank;
    task->IsDoublePointCardGameTips(true);
    TipsInstructionsON();
}

void TipsPanel::RewardLevelTips() {
    // Row 43 has no target function, so StartTip succeeds whatever is on the board, and the flag
    // is saved on each call.
    if (!StartTip(43, "RewardLevelTips")) return;
    TaskDate::GetInstance()->IsRewardLevelTips(true);
    TipsInstructionsON();
}

void TipsPanel::ReflectionCardStartTips() {
    if (!StartTip(44, "ReflectionCardStartTips")) return;
    // The same flag is read by ReflectionCardOldPlayerTips, so a player who saw this tip does not
    // get the other one. This method does not test the flag; its caller decides when it runs.
    TaskDate::GetInstance()->IsReflectionCardTips(true);
    TipsInstructionsON();
}

void TipsPanel::RopeCardStartTips() {
    if (!StartTip(45, "RopeCardStartTips")) return;
    TaskDate::GetInstance()->IsRopeCardTips(true);
    TipsInstructionsON();
}

void TipsPanel::ReflectionCardOldPlayerTips() {
    TaskDate* task = TaskDate::GetInstance();
    if (task->IsReflectionCardTips()) return;
    // Finds its card on the board, unlike ReflectionCardStartTips, which points at card 15. The
    // flag is saved only if a card was found.
    if (!BoardTip(*this, 46, "ReflectionCardOldPlayerTips", Model::GetInstance()->GetReflectionCardOnTable(), nullptr))
        return;
    task->IsReflectionCardTips(true);
    TipsInstructionsON();
}

void TipsPanel::RopeCardOldPlayerTips() {
    TaskDate* task = TaskDate::GetInstance();
    if (task->IsRopeCardTips()) return;
    ::game::Card* card = Model::GetInstance()->GetRopeCardOnTable();
    ::game::Card* partner = card && card->cordLock ? card->cordLock->OtherCard() : nullptr;
    // The second target is the card at the other end of the rope. A rope card without a cordLock
    // still gets the tip, with a single target.
    if (!BoardTip(*this, 47, "RopeCardOldPlayerTips", card, partner)) return;
    task->IsRopeCardTips(true);
    TipsInstructionsON();
}

void TipsPanel::ShowTip(const std::string& name) {
    // Maps a name to its starter by exact match. A tip that is to be started by name must be
    // listed here, and its name should equal the one its starter passes to StartTip, so that
    // lastTip stays the same.
    static const std::pair<const char*, void (TipsPanel::*)()> kByName[] = {
        {"TipsON", &TipsPanel::TipsON},
        {"BallLevelTips", &TipsPanel::BallLevelTips},
        {"RollLevelTips", &TipsPanel::RollLevelTips},
        {"ReflectionCardStartTips", &TipsPanel::ReflectionCardStartTips},
        {"RopeCardStartTips", &TipsPanel::RopeCardStartTips},
        {"NumberCardTips", &TipsPanel::NumberCardTips},
        {"BoomCardTips", &TipsPanel::BoomCardTips},
        {"ColorCardTips", &TipsPanel::ColorCardTips},
        {"LadderTips", &TipsPanel::LadderTips},
        {"LockTips", &TipsPanel::LockTips},
        {"IceCardTips1", &TipsPanel::IceCardTips1},
        {"IceCardTips2", &TipsPanel::IceCardTips2},
        {"RandomCardTips", &TipsPanel::RandomCardTips},
        {"HarvestSpeedUpTips", &TipsPanel::HarvestSpeedUpTips},
    };
    for (const auto& [n, starter] : kByName)
        if (name == n) {
            // Set before the call because a starter may return before it reaches StartTip, as
            // BallLevelTips does once its tip was seen. lastTip then still names the tip that was
            // asked for.
            lastTip = name;
            (this->*starter)();
            return;
        }
    // An unknown name only logs a warning; lastTip and the running tip stay as they were.
    eng::Log::Warning("No tip starter named " + name);
}

}  // namespace game

#include "game/ui/EventQueue.h"

#include "game/collections/JigsawRecallPanel.h"

#include <vector>

#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/Timer.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/PiggyBank.h"
#include "game/events/PiggyBankPanel.h"
#include "game/events/RubyRush.h"
#include "game/play/flow/LevelManager.h"
#include "game/services/CommentPanel.h"
#include "game/services/UpdateContentPanel.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/GiftPanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/TopCanvas.h"
#include "game/events/GiftCodePanel.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/SetPanel.h"

namespace game {

EventQueue& EventQueue::Instance() {
    static EventQueue queue;
    return queue;
}

void EventQueue::AddLast(Action action) { Instance().m_Actions.push_back(std::move(action)); }

void EventQueue::AddFirst(Action action) { Instance().m_Actions.push_front(std::move(action)); }

void EventQueue::Dequeue() {
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(false);
    auto& actions = Instance().m_Actions;
    if (actions.empty()) return;
    // Out of the list before it runs: a step may queue others.
    Action next = std::move(actions.front());
    actions.pop_front();
    if (next) next();
}

void EventQueue::Clear() {
    Instance().m_Actions.clear();
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(false);
}

bool EventQueue::CheckLowTime(int i) {
    auto& low = Instance().lowEvents;
    auto it = low.find(i);
    return it == low.end() || (eng::Clock::Now() - it->second).TotalSeconds() > 30 * 60;
}

namespace {

bool Reached(int level) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return level >= 1 && level <= marks.Count() && marks[level - 1] >= 0;
}

EventQueue::Action SaleStep() {
    return EventQueue::PanelStep<FiftyEightySalePanel>(MyUIManager::GetInstance()->fiftyEightySalePanel(),
                                                        [](FiftyEightySalePanel& p) { p.ShowPanel(); },
                                                        "FiftyEightySalePanel");
}

EventQueue::Action PiggyStep() {
    return EventQueue::PanelStep<PiggyBankPanel>(MyUIManager::GetInstance()->GetPanel<PiggyBankPanel>(),
                                                  [](PiggyBankPanel& p) { p.PANEL_ACTIVE_Show(); }, "PiggyBankPanel");
}

EventQueue::Action JigsawStep() {
    return EventQueue::PanelStep<JigsawRecallPanel>(MyUIManager::GetInstance()->GetPanel<JigsawRecallPanel>(),
                                                     [](JigsawRecallPanel& p) { p.PANEL_ACTIVE_Show(); },
                                                     "JigsawRecallPanel");
}

// A promotion whose panel is not made yet opens nothing and lets the queue go on.
EventQueue::Action NotMadeStep(const std::string& name) {
    return EventQueue::PanelStep<PiggyBankPanel>({}, {}, name);
}

void Promotions() {
    TaskDate* task = TaskDate::GetInstance();
    const bool saleRunning = !FirstPurPanel::IsFirstPurActive() && task->IsFiftyEightySaleStart() &&
                             Timer::fiftyEightySaleTimer <= 10799;
    const bool conditions[6] = {
        Reached(76),
        FirstPurPanel::ShowTimeIng() && !Date::GetInstance()->IsFirstPurChase(),
        saleRunning,
        PiggyBank::active,
        PlayerInfo::GetInstance()->RubyRushGroup() == "A" && RubyRush::Time2State() == RubyRushState::Runing &&
            RubyRush::openStart,
        JigsawRecall::Active(),
    };
    std::vector<int> candidates;
    for (int i = 0; i < 6; ++i)
        if (conditions[i] && EventQueue::CheckLowTime(i)) candidates.push_back(i);
    if (candidates.empty()) return;
    if (eng::Random::Value() >= 0.2f) return;
    const int picked = candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
    EventQueue::Instance().lowEvents[picked] = eng::Clock::Now();
    switch (picked) {
        case 2: EventQueue::AddLast(SaleStep()); break;
        case 3: EventQueue::AddLast(PiggyStep()); break;
        case 0: EventQueue::AddLast(NotMadeStep("PassPanel")); break;
        case 1: EventQueue::AddLast(NotMadeStep("FirstPurPanel")); break;
        case 4: EventQueue::AddLast(NotMadeStep("RubyRushPanel")); break;
        default: EventQueue::AddLast(JigsawStep()); break;
    }
}

}  // namespace

void EventQueue::EventOnLaunch() {
    MyUIManager* ui = MyUIManager::GetInstance().Get();
    MyGameManager* flow = MyGameManager::GetInstance();
    TaskDate* task = TaskDate::GetInstance();
    if (UpdateContentPanel::IsShowAtLaunch()) AddLast([] { UpdateContentPanel::ShowPanel(); });
    if (ui->IsShowBarnPanelAtStart()) AddLast(NotMadeStep("BarnPanel"));
    if (flow->isGiftCode) {
        flow->isGiftCode = false;
        AddLast([] {
            SetPanel::GiftCodeBtnClick();
            GiftCodePanel::giftCodeState = GiftCodeState::Wait;
        });
    }
    if (ui->IsShowCharityPanelAtStart()) AddLast(NotMadeStep("CharityPanel"));
    if (ui->IsShowFiftyEightySalePanelAtStart())
        AddLast([sale = SaleStep()] {
            TaskDate* t = TaskDate::GetInstance();
            if (!t->IsFiftyEightySaleStart()) {
                t->FiftyEightySaleTime(eng::Clock::Now());
                t->IsFiftyEightySaleStart(true);
            }
            sale();
        });
    if (Reached(76) && task->IsPassTips() == 0)
        AddLast([] {
            TipsPanel::GetInstance()->PassTips();
            TaskDate::GetInstance()->IsPassTips(1);
        });
}

void EventQueue::EventOnBackMain(int win) {
    ++backMainCalls;
    lastBackMainWin = win;
    TaskDate* task = TaskDate::GetInstance();
    const int level = LevelManager::getinstance()->currentLevel;
    if (win <= 0) {
        if (GiftPanel::isSendGift) AddLast(NotMadeStep("GiftPanel"));
        if (win == -1) return;
    } else {
        if (win == 2 && CommentPanel::isShowCommentPanel(level))
            AddLast([] { MyUIManager::GetInstance()->GetPanel<CommentPanel>()->ShowCommentPanel(); });
        if (PiggyBank::active && PiggyBank::NewStage) {
            PiggyBank::NewStage = false;
            AddLast(PiggyStep());
        }
        if (!task->IsFerTileFieldTips() && win == 2 && level == 50)
            AddLast([] { TipsPanel::GetInstance()->IsShowFerTileFieldTips(); });
        if (Reached(76) && task->IsPassTips() == 0)
            AddLast([] {
                TipsPanel::GetInstance()->PassTips();
                TaskDate::GetInstance()->IsPassTips(1);
            });
        JigsawRecall::BoxTip = false;
    }
    // After every result but a replay.
    if (!FirstPurPanel::IsFirstPurActive() && task->IsFiftyEightySaleStart() && Timer::fiftyEightySaleTimer >= 10800 &&
        !task->IsFiftyEightySale()) {
        AddLast(SaleStep());
    } else if (task->fiftyEightySaleNew) {
        task->fiftyEightySaleNew = false;
        AddLast(SaleStep());
    }
    if (EventCount() == 0) Promotions();
}

}  // namespace game

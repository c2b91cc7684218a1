/*
 * Decides which popups are due at launch and after a level, and runs them one at a time.
 * EventOnLaunch and EventOnBackMain test the game's data and append steps in the order the player
 * will see them; neither starts the run, which is done by Dequeue. Most tests are made while
 * queuing, but some steps look again when their turn comes, because an earlier popup may have
 * changed the answer. The small Step helpers wrap a panel and its show method so that a panel that
 * is gone is skipped and the queue goes on. A random promotion is considered only when a return to
 * the map leaves the queue empty.
 */
#include "game/ui/EventQueue.h"

#include "game/collections/JigsawRecallPanel.h"

#include <vector>

#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/AlbumPackOpenPanel.h"
#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawRecallEndPanel.h"
#include "game/collections/JigsawRecallPanel.h"
#include "game/collections/JigsawRecallPreviewPanel.h"
#include "game/collections/JigsawRecallStatrPanel.h"
#include "game/core/Ctrl.h"
#include "game/core/Timer.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/CharityPanel.h"
#include "game/events/ComebackPanel.h"
#include "game/events/GiftCodePanel.h"
#include "game/events/GoldGuidePanel.h"
#include "game/events/LevelGiftPanel.h"
#include "game/events/MissionManager.h"
#include "game/events/MysteriousGiftPanel.h"
#include "game/events/PassPanel.h"
#include "game/events/PiggyBank.h"
#include "game/events/PiggyBankPanel.h"
#include "game/events/RubyRush.h"
#include "game/events/RubyRushEndPanel.h"
#include "game/events/RubyRushPanel.h"
#include "game/events/RubyRushUpcomingPanel.h"
#include "game/events/SignInPanel.h"
#include "game/farm/BarnPanel.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/CollectPanel.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CommentPanel.h"
#include "game/services/FaceBookPanel.h"
#include "game/services/UpdateContentPanel.h"
#include "game/shop/ADManager.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/GiftPanel.h"
#include "game/shop/MoreDlgPanel.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/SetPanel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/TopCanvas.h"

namespace game {

EventQueue& EventQueue::Instance() {
    static EventQueue queue;
    return queue;
}

void EventQueue::AddLast(Action action) { Instance().m_Actions.push_back(std::move(action)); }

void EventQueue::AddFirst(Action action) { Instance().m_Actions.push_front(std::move(action)); }

void EventQueue::Dequeue() {
    // Released before the empty check, so the Dequeue after the last popup still gives input back
    // although nothing is left to run.
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(false);
    auto& actions = Instance().m_Actions;
    if (actions.empty()) return;
    // Out of the list before it runs: a step may queue others.
    Action next = std::move(actions.front());
    // The step now lives in a local, so it stays alive while it runs even if it calls Dequeue or
    // Clear itself.
    actions.pop_front();
    // Calling an empty std::function would throw, hence the test.
    if (next) next();
}

void EventQueue::Clear() {
    Instance().m_Actions.clear();
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(false);
}

bool EventQueue::CheckLowTime(int i) {
    auto& low = Instance().lowEvents;
    auto it = low.find(i);
    // Strictly more than 1800 seconds: a promotion picked at 12:00:00 is still held back at
    // 12:30:00 and free just after. One without an entry counts as free.
    return it == low.end() || (eng::Clock::Now() - it->second).TotalSeconds() > 30 * 60;
}

namespace {

using Action = EventQueue::Action;

// Levels count from 1 and the marks from 0, so Reached(76) reads marks[75]. A negative mark, or a
// level outside the list, means not reached.
bool Reached(int level) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return level >= 1 && level <= marks.Count() && marks[level - 1] >= 0;
}

// A missing ad manager counts as no video, so callers need no null check of their own.
bool NoVideo() {
    auto ads = Ctrl::GetInstance()->adManager;
    return !ads || ads->thereIsNoAds;
}

// The panel of type T fetched now, shown by `show` when the step runs.
template <class T>
Action Step(eng::Ref<T> panel, void (T::*show)(), const char* name) {
    return EventQueue::PanelStep<T>(panel, [show](T& p) { (p.*show)(); }, name);
}

template <class T>
Action Step(void (T::*show)(), const char* name) {
    // The panel is looked up here, while the step is being queued; the step keeps only the handle,
    // and PanelStep checks it again at run time.
    return Step<T>(MyUIManager::GetInstance()->GetPanel<T>(), show, name);
}

Action SaleStep() { return Step(MyUIManager::GetInstance()->fiftyEightySalePanel(), &FiftyEightySalePanel::ShowPanel, "FiftyEightySalePanel"); }

Action PiggyStep() { return Step(&PiggyBankPanel::PANEL_ACTIVE_Show, "PiggyBankPanel"); }

Action SeasonEndStep() {
    // The call made is static; the panel is passed only so that the step is skipped when the
    // collect panel is gone.
    return EventQueue::PanelStep<CollectPanel>(
        MyUIManager::GetInstance()->collectPanel(), [](CollectPanel&) { CollectPanel::DisActiveAtStart(); }, "CollectPanel");
}

// A tutorial tip of the permanent overlay, asked for when the step runs.
Action TipStep(void (TipsPanel::*tip)()) {
    // Nothing here calls Dequeue: the tip has to do that when it closes, or the steps behind it
    // keep waiting.
    return [tip] { (TipsPanel::GetInstance()->*tip)(); };
}

Action PassTipStep() {
    return [] {
        TipsPanel::GetInstance()->PassTips();
        // Marked as shown when the step runs, not when it is queued, so a step dropped by Clear
        // leaves the tip due for next time.
        TaskDate::GetInstance()->IsPassTips(1);
    };
}

bool PiggyEndedFull() { return PiggyBank::active && PiggyBank::CanCollect() && PiggyBank::TimeEnd(); }

bool RubyRushPlayer() { return PlayerInfo::GetInstance()->RubyRushGroup() == "A"; }

// Builds the tournament board; true when the player's rank reward changed.
bool RubyRankChanged() {
    std::vector<RubyRush::IPlayer*> rank;
    int playerIndex = 0;
    // The board and the player's index are filled only because GetRankNew needs somewhere to put
    // them; both are dropped and just the result is used.
    return RubyRush::GetRankNew(rank, playerIndex);
}

// The jigsaw's chapter notices: the end of a running chapter that is over,
// or the start of a ready one while none runs and the jigsaw bundle is open.
void QueueJigsawChapter() {
    if (JigsawRecall::Active()) {
        if (JigsawRecall::IsEnd())
            EventQueue::AddLast(Step(&JigsawRecallEndPanel::PANEL_ACTIVE_Show, "JigsawRecallEndPanel"));
        // Returns even when the running chapter is not over: a start notice must not be queued
        // while a chapter is active.
        return;
    }
    if (LoadAssetBundle::GetInstance()->JigsawRecallMainAB && JigsawRecall::HasNewOpen() &&
        JigsawRecall::IsReadyOpen())
        EventQueue::AddLast(Step(&JigsawRecallStatrPanel::PANEL_ACTIVE_Show, "JigsawRecallStatrPanel"));
}

Action FirstPurStep() { return FirstPurPanel::QueueStep(); }

Action PassStep() {
    // Opens the pass by way of the main panel's own button handler, so the step is skipped when
    // the main panel is gone.
    return Step(MyUIManager::GetInstance()->mainPanel, &MainPanel::PassBtnClick, "MainPanel");
}

// The jigsaw promotion opens the chapter still being filled, or the chapter
// list when every picture is complete.
Action JigsawPromotionStep() {
    return [] {
        // Looked up when the step runs, so pictures completed while it waited are counted. A
        // negative index means no chapter is left to fill.
        const int index = JigsawRecall::UnCompleteIndex();
        if (index < 0) {
            // The step is built and called at once, not queued: this keeps PanelStep's handling of
            // a missing panel, which logs and goes on with the queue.
            Step(&JigsawRecallPreviewPanel::PANEL_ACTIVE_Show, "JigsawRecallPreviewPanel")();
            return;
        }
        EventQueue::PanelStep<JigsawRecallPanel>(MyUIManager::GetInstance()->GetPanel<JigsawRecallPanel>(),
                                                 [index](JigsawRecallPanel& p) { p.PANEL_ACTIVE_Show(index); },
                                                 "JigsawRecallPanel")();
    };
}

// Queues at most one promotion. The position in conditions is the promotion's number throughout:
// it is the key in lowEvents and the case in the switch, so the three must be kept in step when
// one is added or moved.
void Promotions() {
    TaskDate* task = TaskDate::GetInstance();
    // The timer limit complements the one in EventOnBackMain: up to 10799 the running sale is only
    // a promotion, from 10800 on it is queued there directly.
    const bool saleRunning = !FirstPurPanel::IsFirstPurActive() && task->IsFiftyEightySaleStart() &&
                             Timer::fiftyEightySaleTimer <= 10799;
    const bool conditions[6] = {
        Reached(76),
        FirstPurPanel::ShowTimeIng() && !Date::GetInstance()->IsFirstPurChase(),
        saleRunning,
        PiggyBank::active,
        RubyRushPlayer() && RubyRush::Time2State() == RubyRush::State::Runing && RubyRush::openStart,
        JigsawRecall::Active(),
    };
    std::vector<int> candidates;
    for (int i = 0; i < 6; ++i)
        if (conditions[i] && EventQueue::CheckLowTime(i)) candidates.push_back(i);
    if (candidates.empty()) return;
    // Rolled before anything is recorded: a failed roll leaves lowEvents alone, so the same
    // promotions can be tried on the next return.
    if (eng::Random::Value() >= 0.2f) return;
    // The count is passed as the upper end, so this relies on Range leaving that end out: three
    // candidates must give 0, 1 or 2.
    const int picked = candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
    // Stamped when picked, not when shown, so a promotion whose panel turns out to be gone still
    // waits its 30 minutes.
    EventQueue::Instance().lowEvents[picked] = eng::Clock::Now();
    switch (picked) {
        case 0: EventQueue::AddLast(PassStep()); break;
        case 1: EventQueue::AddLast(FirstPurStep()); break;
        case 2: EventQueue::AddLast(SaleStep()); break;
        case 3: EventQueue::AddLast(PiggyStep()); break;
        case 4: EventQueue::AddLast(Step(&RubyRushPanel::PANEL_ACTIVE_Show, "RubyRushPanel")); break;
        // Number 5, the jigsaw.
        default: EventQueue::AddLast(JigsawPromotionStep()); break;
    }
}

}  // namespace

// The order of the blocks is the order of the popups. Steps are appended behind whatever already
// waits, and the tests before each AddLast see the state at launch, before any of these popups has
// run.
void EventQueue::EventOnLaunch() {
    MyUIManager* ui = MyUIManager::GetInstance().Get();
    MyGameManager* flow = MyGameManager::GetInstance();
    TaskDate* task = TaskDate::GetInstance();
    Date* date = Date::GetInstance();
    // What's new, once, for a player updating from an earlier version.
    if (UpdateContentPanel::IsShowAtLaunch())
        AddLast(EventQueue::PanelStep<UpdateContentPanel>(ui->GetPanel<UpdateContentPanel>(),
                                                          [](UpdateContentPanel& p) { p.PanelActive(true); },
                                                          "UpdateContentPanel"));
    // A new day: the come-back reward, then the daily sign-in.
    const bool newDay = ui->IsShowSignInPanelAtStart();
    if (newDay) {
        if (ComebackPanel::IsShowComeBack())
            AddLast(EventQueue::PanelStep<ComebackPanel>(ui->GetPanel<ComebackPanel>(),
                                                         [](ComebackPanel& p) { p.PANEL_ACTIVE(true); }, "ComebackPanel"));
        AddLast(Step(ui->signInPanel(), &SignInPanel::ShowPanelAtStart, "SignInPanel"));
    }
    if (PlayerInfo::GetInstance()->HasThousandLevelReward(LevelDate::GetInstance()->OpenLevelCount()))
        AddLast(EventQueue::PanelStep<LevelGiftPanel>(ui->GetPanel<LevelGiftPanel>(),
                                                      [](LevelGiftPanel& p) { p.LevelGift_PANEL_ACTIVE(true); },
                                                      "LevelGiftPanel"));
    if (CropMasterCtrl::GetInstance()->IsAutoShowBasketPanelAtStart()) AddLast([] { BasketPanel::ShowPanelAtStart(); });
    if (ui->IsShowBarnPanelAtStart()) AddLast([] { BarnPanel::ShowPanel(); });
    // The request is used up while queuing, so a second call does not queue the gift code again.
    if (flow->isGiftCode) {
        flow->isGiftCode = false;
        AddLast([] {
            SetPanel::GiftCodeBtnClick();
            // Set after the click handler, so Wait is what remains whatever the handler wrote
            // there.
            GiftCodePanel::giftCodeState = GiftCodeState::Wait;
        });
    }
    // Kept behind the sign-in step queued above, because the first offer depends on what the
    // player did in that popup.
    if (newDay) {
        // The video offers look at the video and the page again when their turn comes.
        if (!task->IsTodayCollectSignInDouble() && date->isCanWatchAd())
            AddLast([signIn = ui->signInPanel(), more = ui->GetPanel<MoreDlgPanel>()] {
                // isCollect can only be judged now, once the sign-in popup has had its turn. When
                // the offer opens, the panel carries the queue on; otherwise this step must call
                // Dequeue itself.
                if (!NoVideo() && signIn && signIn->isCollect && more) {
                    more->ShowPanelAtStart();
                    return;
                }
                // Reported only when the missing video is the reason; a sign-in not collected or a
                // missing panel is passed over silently.
                if (NoVideo()) AnalyticsManager::GetInstance()->SendReward_Btn_Not_Show("more_dlg");
                Dequeue();
            });
        AddLast([gift = ui->GetPanel<MysteriousGiftPanel>()] {
            if (!NoVideo() && gift) {
                gift->ShowPanelAtStart();
                return;
            }
            Dequeue();
            if (NoVideo()) AnalyticsManager::GetInstance()->SendReward_Btn_Not_Show("mysterious_gift");
        });
    }
    if (ui->IsShowCharityPanelAtStart()) AddLast(Step(&CharityPanel::ShowPanel, "CharityPanel"));
    if ((FirstPurPanel::ShowTimeOut() && !date->IsFirstPurChase()) || ui->IsShowFirstPurAtStart())
        AddLast(FirstPurStep());
    if (ui->IsShowFiftyEightySalePanelAtStart())
        AddLast([sale = SaleStep()] {
            // The sale starts when its popup's turn comes, not when it was queued, so waiting
            // behind other popups costs the player no sale time. A sale already started keeps its
            // start time.
            TaskDate* t = TaskDate::GetInstance();
            if (!t->IsFiftyEightySaleStart()) {
                t->FiftyEightySaleTime(eng::Clock::Now());
                t->IsFiftyEightySaleStart(true);
            }
            sale();
        });
    if (!task->IsAlbumOpenedTips() && AlbumCtrl::IsAlbumEntranceEnabled()) AddLast(TipStep(&TipsPanel::AlbumOpenedTips));
    if (Reached(76) && task->IsPassTips() == 0) AddLast(PassTipStep());
    if (MissionManager::GetInstance()->isRefreshAll) AddLast(SeasonEndStep());
    if (!JigsawRecall::Tip() && JigsawRecall::IsOpen()) AddLast(TipStep(&TipsPanel::JigsawRecallTips));
    if (PiggyEndedFull()) AddLast(PiggyStep());
    if (RubyRushPlayer()) {
        // Read once so both branches judge the same moment. A running tournament that was already
        // opened queues nothing at launch; its rank changes are looked at in EventOnBackMain.
        const RubyRush::State state = RubyRush::Time2State();
        if ((state == RubyRush::State::CountDown || state == RubyRush::State::Runing) && !RubyRush::openStart)
            AddLast(Step(&RubyRushUpcomingPanel::PANEL_ACTIVE_Show, "RubyRushUpcomingPanel"));
        else if (state == RubyRush::State::End && RubyRush::gems > 0)
            AddLast(Step(&RubyRushEndPanel::PANEL_ACTIVE_Show, "RubyRushEndPanel"));
    }
    QueueJigsawChapter();
}

// Works in layers: the gift after a loss or replay, then the notices of any win, some of them for
// a first win only, then the offers and events that follow every result except a replay. A
// promotion comes last, and only when nothing else waits.
void EventQueue::EventOnBackMain(int win) {
    // Recorded before the early return, so replays are counted too.
    ++backMainCalls;
    lastBackMainWin = win;
    MyUIManager* ui = MyUIManager::GetInstance().Get();
    TaskDate* task = TaskDate::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    Date* date = Date::GetInstance();
    const int level = LevelManager::getinstance()->currentLevel;
    if (win <= 0) {
        if (GiftPanel::isSendGift) AddLast(Step(&GiftPanel::ShowGiftPanel, "GiftPanel"));
        if (win == -1) return;  // a replay: nothing more, no promotion
    } else {
        // The album controller may not exist; then there are no packs to open.
        if (AlbumCtrl* album = AlbumCtrl::Instance(); album && album->GetAllPacksCount() > 0)
            AddLast(EventQueue::PanelStep<AlbumPackOpenPanel>(
                ui->GetPanel<AlbumPackOpenPanel>(), [](AlbumPackOpenPanel& p) { p.AlbumPackOpen_PANEL_ACTIVE(true); },
                "AlbumPackOpenPanel"));
        if (player->HasThousandLevelReward(LevelDate::GetInstance()->OpenLevelCount()))
            AddLast(EventQueue::PanelStep<LevelGiftPanel>(ui->GetPanel<LevelGiftPanel>(),
                                                          [](LevelGiftPanel& p) { p.LevelGift_PANEL_ACTIVE(true); },
                                                          "LevelGiftPanel"));
        if (level == 10 && !task->IsFourteenShowFirPur() && !date->IsFirstPurChase()) AddLast(FirstPurStep());
        if (win == 2) {
            if (level == 6 && !task->IsFristInSiwLevel())
                AddLast([hub = eng::Ref<Multi_FuncPanel>(Multi_FuncPanel::GetInstance())] {
                    // Two objects can be missing here, the hub and the sign-in panel inside it.
                    // PanelStep checks only one, so this step does its own check, log line and
                    // Dequeue.
                    if (!hub || !hub->signInPanel) {
                        eng::Log::Info("EventQueue: SignInPanel is not there, skipped");
                        Dequeue();
                        return;
                    }
                    hub->signInPanel->ShowSignInPanel();
                });
            if (CommentPanel::isShowCommentPanel(level))
                AddLast(Step(&CommentPanel::ShowCommentPanel, "CommentPanel"));
        }
        if (GoldGuidePanel::IsShowPanel()) {
            // Updated while queuing, after IsShowPanel has answered, so the panel's step already
            // finds the new value when it runs.
            GoldGuidePanel::isShowPanel = player->PassGrade();
            AddLast(EventQueue::PanelStep<GoldGuidePanel>(ui->GetPanel<GoldGuidePanel>(),
                                                          [](GoldGuidePanel& p) { p.GoldGuidePanelActive(true); },
                                                          "GoldGuidePanel"));
        }
        if (PiggyBank::active && PiggyBank::NewStage) {
            // Cleared with the queuing so that one new stage opens the piggy bank once, not after
            // each later win.
            PiggyBank::NewStage = false;
            AddLast(PiggyStep());
        }
        if (Reached(76)) {
            PassPanel* pass = PassPanel::Get();
            // Only an even number of waiting free awards opens the pass: 2 or 4 do, 1 or 3 do not,
            // so the popup does not come with every single award.
            if (pass && pass->newAward && pass->freeAwardCanCollectCount > 0 && pass->freeAwardCanCollectCount % 2 == 0)
                AddLast(PassStep());
        }
        if (RubyRushPlayer() && RubyRush::stageReward > 0)
            AddLast(Step(&RubyRushPanel::PANEL_ACTIVE_Show, "RubyRushPanel"));
        if (!task->IsFerTileFieldTips() && win == 2 && level == 50) AddLast(TipStep(&TipsPanel::IsShowFerTileFieldTips));
        if (win == 2) {
            // Asked only on the first win of these four levels; winning one of them again (win 1)
            // does not bring the panel back.
            if ((level == 80 || level == 120 || level == 160 || level == 200) && date->Login() == 0)
                AddLast(Step(ui->faceBookPanel(), &FaceBookPanel::AutoOpenSaveData, "FaceBookPanel"));
            if (player->BarnTest() > 0 && level == 85 && !task->IsBarnTips()) AddLast(TipStep(&TipsPanel::BarnTips));
            if (!task->IsAlbumOpenedTips() && AlbumCtrl::IsAlbumEntranceEnabled())
                AddLast(TipStep(&TipsPanel::AlbumOpenedTips));
        }
        // Not tied to a first win: the tip is queued on any win until its flag is set.
        if (Reached(76) && task->IsPassTips() == 0) AddLast(PassTipStep());
        if (!JigsawRecall::Tip() && JigsawRecall::IsOpen()) AddLast(TipStep(&TipsPanel::JigsawRecallTips));
        if (JigsawRecall::Active() && JigsawRecall::BoxTip && !JigsawRecall::IsEnd())
            AddLast(EventQueue::PanelStep<JigsawRecallPanel>(ui->GetPanel<JigsawRecallPanel>(),
                                                             [](JigsawRecallPanel& p) { p.PANEL_ACTIVE_Show(); },
                                                             "JigsawRecallPanel"));
        // Cleared after every win, also when the test above queued nothing, so an old box notice
        // does not turn up after a later level.
        JigsawRecall::BoxTip = false;
    }
    // After every result but a replay.
    if (!FirstPurPanel::IsFirstPurActive() && task->IsFiftyEightySaleStart() && Timer::fiftyEightySaleTimer >= 10800 &&
        !task->IsFiftyEightySale()) {
        AddLast(SaleStep());
    } else if (task->fiftyEightySaleNew) {
        // One announcement per new sale. Being the else branch, it also keeps the sale step from
        // being queued twice in one return.
        task->fiftyEightySaleNew = false;
        AddLast(SaleStep());
    }
    if (FirstPurPanel::ShowTimeOut() && !date->IsFirstPurChase()) AddLast(FirstPurStep());
    if (MissionManager::GetInstance()->isRefreshAll) AddLast(SeasonEndStep());
    if (PiggyEndedFull()) AddLast(PiggyStep());
    if (RubyRushPlayer()) {
        // Unlike at launch, a running tournament already opened is checked for a changed rank
        // reward. RubyRankChanged builds the whole board, so it stands behind the state test and
        // is not called in the other states.
        const RubyRush::State state = RubyRush::Time2State();
        if ((state == RubyRush::State::CountDown || state == RubyRush::State::Runing) && !RubyRush::openStart)
            AddLast(Step(&RubyRushUpcomingPanel::PANEL_ACTIVE_Show, "RubyRushUpcomingPanel"));
        else if (state == RubyRush::State::Runing && RubyRankChanged())
            AddLast(Step(&RubyRushPanel::PANEL_ACTIVE_Show, "RubyRushPanel"));
        else if (state == RubyRush::State::End && RubyRush::gems > 0)
            AddLast(Step(&RubyRushEndPanel::PANEL_ACTIVE_Show, "RubyRushEndPanel"));
    }
    QueueJigsawChapter();
    // Counts every waiting step, including those queued before this call, so a promotion never
    // lines up behind another popup.
    if (EventCount() == 0) Promotions();
}

}  // namespace game

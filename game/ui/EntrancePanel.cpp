/*
 * Runs the dialog between choosing a level and playing it: it shows the level's title, stars,
 * price and an optional video-ad offer, then starts the level or backs out.
 * ENTRANCE_PANEL_ACTIVE(true) fills it in a fixed order, because the ticket state needs the price
 * worked out with the title, and the ad offer needs the ticket state. Input stays locked from
 * there until InAnimComplete, which also decides on tutorials. OKBtnClick reads the level file,
 * builds the level, hides the dialog and then charges, while CloseBtnClick clears the booster
 * selection and refunds coins. Two counters outlive a single opening and make the discount and
 * booster offers take turns.
 */
#include "game/ui/EntrancePanel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawRecallAddBoxPanel.h"
#include "game/core/Jsons.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/core/Ctrl.h"
#include "game/events/RubyRush.h"
#include "game/farm/FFLevel.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/LevelStart.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/ADManager.h"
#include "game/shop/ADPanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/BallCardEntrancePanel.h"
#include "game/ui/EntranceSprites.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MarketCtrl.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/TipsPanel.h"

namespace game {

namespace {

// Set by Awake or by GetInstance's last resort, and cleared by OnDestroy when it still points at
// the dying panel.
eng::Ref<EntrancePanel> instance;

// The index is shared with RandomRewardByAD, where 0, 1 and 2 select the booster count to raise,
// so reordering these names would show one booster and grant another.
const char* const kDaoJuPictures[3] = {"风车牌道具", "桌⾯面Wild牌道具", "手牌框道具"};

// Gives null for an empty reference or for a transform of another kind. The sizing calls on bg use
// the result directly, so a wired bg must sit on a RectTransform.
eng::RectTransform* RectOf(const eng::Ref<eng::GameObject>& go) {
    return go ? dynamic_cast<eng::RectTransform*>(go->GetTransform()) : nullptr;
}

void SetLocalX(const eng::Ref<eng::GameObject>& go, float x) {
    if (!go) return;
    auto p = go->GetTransform()->LocalPosition();
    go->GetTransform()->SetLocalPosition({x, p.y, p.z});
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->ActiveSelf(); }

// Walks from the last child down, so the indices still to visit stay valid even if a destroyed
// child leaves the list at once.
void ClearTargets(const eng::Ref<eng::GameObject>& targets) {
    if (!targets) return;
    auto* t = targets->GetTransform();
    for (int i = t->ChildCount() - 1; i >= 0; --i) eng::Destroy(t->GetChild(i)->GetGameObject());
}

// Levels count from 1 and the list from 0, so level 15 needs at least 15 entries and a mark of 0
// or more at index 14. A negative mark counts as not reached. The level passed in must be at least
// 1.
bool LevelReached(int level) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return marks.Count() >= level && marks[level - 1] >= 0;
}

ADManager* Ads() { return Ctrl::GetInstance()->adManager.Get(); }
// A missing ad manager counts as having no video, so once this returns false Ads() can be used
// without another null test.
bool NoVideo() {
    ADManager* ads = Ads();
    return !ads || ads->thereIsNoAds;
}

// The type is set before the notice is activated, so it is in place when the notice comes up.
void Notice(TipsType type) {
    NoAdsPanel* notice = NoAdsPanel::GetInstance();
    notice->tipsType = type;
    notice->NOADS_PANEL_ACTIVE(true);
}

// The ticket text: whole coins with thousands separators.
std::string Coins(int n) { return Model::numberHandle(std::to_string(n)); }

}  // namespace

// Tries the cached panel, then the UI manager's, and last makes a bare object. A bare one has no
// widgets wired by a template, which is why the methods here test their references before use.
EntrancePanel* EntrancePanel::GetInstance() {
    if (instance) return instance.Get();
    if (auto ui = MyUIManager::GetInstance())
        if (auto made = ui->GetPanel<EntrancePanel>()) return made.Get();
    instance = eng::GameObject::Create("EntrancePanel")->AddComponent<EntrancePanel>();
    return instance.Get();
}

// Keeps an animation that is already wired and otherwise looks on the same object. It may still
// end up null, and then the show and hide code calls the completion steps itself.
void EntrancePanel::Awake() {
    instance = this;
    if (!entrancePanel) entrancePanel = GetComponent<eng::PanelAnimation>();
}

// The comparison keeps a panel that is no longer the current one from wiping the reference to its
// successor.
void EntrancePanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

void EntrancePanel::VisitRefs(eng::RefVisitor& v) {
    v(entrancePanel);
    v(bg);
    v(mainPanelTips);
    v(title);
    v(title2);
    v(plainTitle);
    v(starsBlock);
    for (auto& s : stars) v(s);
    v(ticketBlock);
    v(costBlock);
    v(freeBlock);
    v(discountBlock);
    v(infiniteMark);
    v(goldBadge);
    v(ticketText);
    v(discountText);
    v(discountTimeText);
    v(freeTimeText);
    v(freeCountText);
    v(adBtnGroup);
    v(circleImage);
    v(pictureFrame);
    v(adBtnBg);
    v(randomDaoJuPicture);
    v(adBtnText);
    v(rouletteText);
    v(okBtn);
    v(closeBtn);
    v(daoJuRow);
    v(ffBlock);
    v(ffTargets);
    v(stampPackBtn);
    v(rubyBadge);
    for (auto& t : daoJuIntroTexts) v(t);
    v(daoJuIntroBtnImage);
    v(panelMask);
}

// The flag is recorded even when there is no panel animation to pass it on to.
void EntrancePanel::DialogInteractable(bool on) {
    interactable = on;
    if (entrancePanel) MyUIBase::SetInteractable(entrancePanel, on);
}

void EntrancePanel::CanvasDisabled() { DialogInteractable(false); }

void EntrancePanel::PlaceOk(float x) { SetLocalX(okBtn, x); }

// ---- showing ----

void EntrancePanel::ENTRANCE_PANEL_ACTIVE(bool b) {
    // Both directions go through here. Hiding is handled first and returns early, and everything
    // after that block prepares a showing.
    LevelManager* levels = LevelManager::getinstance();
    MyGameManager* flow = MyGameManager::GetInstance();
    auto ui = MyUIManager::GetInstance();
    if (!b) {
        setPanelActive(entrancePanel, false, panelID);
        LoadLevelText(std::to_string(levels->currentLevel));
        if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
        // Besides stopping Update, this ends the booster picture loop: RandomDaoJuAnim returns
        // without scheduling itself again once the flag is false.
        isActiving = false;
        levels->endLevelOperation = EndLevelOperation::None;
        if (ui->mainPanel) {
            ui->mainPanel->OnSelecting();
            ui->mainPanel->MainPanelInteractable(true);
        }
        if (flow->isFertileFieldMode) FertileFieldCtrl::GetInstance()->isLoading = false;
        BallCardEntrancePanel::PANEL_ACTIVE_Hide();
        if (ui->IsExist<JigsawRecallAddBoxPanel>())
            if (auto meter = ui->GetPanel<JigsawRecallAddBoxPanel>(); meter && meter->IsShow()) meter->PANEL_ACTIVE_Hide();
        // With no ad button beside it, the OK button goes back to the centre.
        if (!Shown(adBtnGroup)) PlaceOk(0);
        // Without an animation no end of one will arrive, so the closing work, including the
        // release of isLoaded, is done here.
        if (!entrancePanel) OutAnimComplete();
        return;
    }
    // The chosen level's button becomes the one in play.
    levels->SetCurrentLevelChooseLevel();
    // 1. The panel, the titles, the dim layer; no input until the show animation ends.
    setPanelActive(entrancePanel, true, panelID);
    // Has to run before the ticket state is chosen: it makes the streak bonus judge the price for
    // this level, and TicketTurnDiscount reads that price.
    LoadLevelText(std::to_string(levels->currentLevel));
    if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(true);
    isActiving = true;
    // Cleared for each opening, so that UpdateOfferCounters counts this visit unless an ad button
    // is used during it.
    isWatchAD = false;
    purchaseOpened = false;
    DialogInteractable(false);
    inAnimPlay = true;
    // 2. Layout.
    if (flow->isFertileFieldMode) {
        FertileFieldMode();
    } else {
        MarketCtrl::HarvestToEntrance();
        if (LevelReached(15)) {
            // Stars and title are moved only when the booster row was hidden, since the layout has
            // to make room for the row when it comes back.
            if (daoJuRow && !daoJuRow->ActiveSelf()) {
                daoJuRow->SetActive(true);
                if (starsBlock) starsBlock->GetTransform()->SetLocalPosition({0, 368, 0});
                if (title2) title2->GetGameObject()->GetTransform()->SetLocalPosition({0, 196, 0});
            }
            // 8.7 is the row's resting height with the booster descriptions closed, the same value
            // DaoJuIntroPanelActive returns it to.
            if (daoJuRow) daoJuRow->GetTransform()->SetLocalPosition({0, 8.7f, 0});
            OnDaoJuIntroPanelClose();
            for (auto& t : daoJuIntroTexts)
                if (t) {
                    t->GetGameObject()->SetActive(false);
                    t->color = daoJUTextColor;
                }
            Show(ticketBlock, true);
            NormalMode();
            for (const auto& toggle : daoJus)
                if (toggle) toggle->Init();
            if (bg) RectOf(bg->GetGameObject())->SetSizeDelta({1360, 900});
        } else {
            if (bg) RectOf(bg->GetGameObject())->SetSizeDelta({1150, 800});
            // Before level 15 is reached there is no booster row, so the dialog is smaller and the
            // plain title replaces title2.
            Show(daoJuRow, false);
            if (title2) title2->GetGameObject()->SetActive(false);
            if (plainTitle) plainTitle->GetGameObject()->SetActive(true);
        }
    }
    // 3. Stars.
    StarHandle(levels->currentLevel);
    // 4. The ticket state, first match wins.
    TaskDate* task = TaskDate::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Zero seconds left still counts as free time; a negative value means there is none. The
    // period outranks free plays, and both outrank a discount, so free plays are not used up while
    // it runs.
    if (task->IsFree() >= 0) {
        ticketState = TicketState::freeTime;
        TicketTurnFree();
        if (freeTimeText) freeTimeText->text = FreeTimerHandle(task->IsFree());
        Show(infiniteMark, true);
    } else if (player->FreePlayCount() != 0) {
        ticketState = TicketState::free;
        TicketTurnFree();
        if (freeCountText) {
            freeCountText->parameter[0] = std::to_string(player->FreePlayCount());
            freeCountText->Key("FreePlay剩余");
        }
        Show(infiniteMark, false);
    } else if (ADPanel::IsDiscount()) {
        TicketTurnDiscount();
    } else {
        TicketTurnNormal();
    }
    // 5. The tutorial's hint line.
    TipsPanel::GetInstance()->CheckMainPanelTipsOn();
    // 6. The ad offer.
    ChooseOffer();
    // 7. The stamp pack has no feature in this build.
    m_IsPackLevel = false;
    // With m_IsPackLevel false, the stamp-pack tutorial in ShowTipsJudge is skipped, and closing
    // the booster descriptions keeps this button hidden too.
    Show(stampPackBtn, false);
    // 8. The gem-tournament badge while a season runs.
    Show(rubyBadge, PlayerInfo::GetInstance()->RubyRushGroup() == "A" && RubyRush::Time2State() == RubyRush::State::Runing);
    // 9. The ball-card intro over the dialog.
    if (IsBallLevel()) BallCardEntrancePanel::PANEL_ACTIVE_Show();
    // 10.
    if (!Shown(adBtnGroup)) PlaceOk(0);
    // Locks input again after the steps above, so nothing they enabled can be pressed before
    // InAnimComplete.
    InAnimStart();
    // A dialog without a show animation (no template) has shown at once.
    if (!entrancePanel) InAnimComplete();
}

// The level is stored before the state changes, so whatever reacts to Waiting finds the new level.
void EntrancePanel::OpenForLevel(int level) {
    LevelManager::getinstance()->currentLevel = level;
    MyGameManager::GetInstance()->TurnGameState(GameState::Waiting);
}

// Fertile-field mode is tested before the challenge flag and wins if both are set. A challenge
// level shows no number, hence the cleared parameter.
void EntrancePanel::LoadLevelText(const std::string& level) {
    MyGameManager* flow = MyGameManager::GetInstance();
    std::string key = "关卡", parameter = level;
    LevelManager* levels = LevelManager::getinstance();
    if (flow->isFertileFieldMode) {
        key = "CHALLENGE";
        // The number shown is the fertile-field level's own ID, with the passed level as a
        // fallback while none is selected. For ID 7 the text of the key is followed by " 7".
        auto ff = FertileFieldCtrl::GetInstance()->currentFFLevel;
        parameter = ff ? std::to_string(ff->ID) : level;
    } else if (flow->isChallenge) {
        key = "difficult level";
        parameter.clear();
    }
    for (auto& t : {title, title2, plainTitle}) {
        if (!t) continue;
        // The parameter goes in before Key is called, the same order as for the free-play count.
        t->parameter[0] = parameter;
        t->Key(key);
    }
    // The fertile-field title is the key's text, a blank and the level's ID.
    if (key == "CHALLENGE")
        for (auto& t : {title, title2, plainTitle})
            if (t && t->text) t->text->text += " " + parameter;
    StreakBonus* streak = levels->streakBonus.Get();
    if (!streak) return;
    // The price is judged by the level passed in, even when the title shows a fertile-field ID.
    int n = std::atoi(level.c_str());
    streak->TicketPriceJudge(n);
    if (ticketText) ticketText->text = Coins(static_cast<int>(streak->ticket));
}

// Fertile-field results come from their own list, by ID counted from 1. A challenge level, or a
// number outside its list, keeps zero stars instead of reading past the end.
void EntrancePanel::StarHandle(int level) {
    MyGameManager* flow = MyGameManager::GetInstance();
    LevelDate* date = LevelDate::GetInstance();
    int won = 0;
    if (flow->isFertileFieldMode) {
        auto ff = FertileFieldCtrl::GetInstance()->currentFFLevel;
        if (ff && ff->ID >= 1 && ff->ID <= date->FF_LevelData.Count()) won = date->FF_LevelData[ff->ID - 1];
    } else if (!flow->isChallenge && level >= 1 && level <= date->levelStarMark.Count()) {
        won = date->levelStarMark[level - 1];
    }
    // Stars below the won count are white and the rest grey: won = 2 lights the first two. Zero or
    // a negative mark lights none.
    for (int k = 0; k < 3; ++k)
        if (stars[k]) stars[k]->color = k < won ? eng::Color{1, 1, 1, 1} : eng::Color{0.4f, 0.4f, 0.4f, 1};
    // With stars still to win here, the jigsaw box meter shows beside the dialog.
    if (JigsawRecall::Active() && !flow->isChallenge && won <= 1)
        if (auto meter = MyUIManager::GetInstance()->GetPanel<JigsawRecallAddBoxPanel>()) meter->PANEL_ACTIVE_Show();
}

// This layout has no star block and no booster row, and it uses the smaller background and the
// plain title. NormalMode puts back everything hidden here except the background size, which its
// caller sets.
void EntrancePanel::FertileFieldMode() {
    if (bg) RectOf(bg->GetGameObject())->SetSizeDelta({1150, 800});
    Show(ffBlock, true);
    Show(daoJuRow, false);
    Show(starsBlock, false);
    if (title2) title2->GetGameObject()->SetActive(false);
    if (plainTitle) plainTitle->GetGameObject()->SetActive(true);
    // The copies of an earlier level's challenge targets go.
    ClearTargets(ffTargets);
}

void EntrancePanel::NormalMode() {
    Show(ffBlock, false);
    Show(starsBlock, true);
    if (title2) title2->GetGameObject()->SetActive(true);
    Show(daoJuRow, true);
    if (plainTitle) plainTitle->GetGameObject()->SetActive(false);
}

// Closes the side blocks and puts the price in the middle. The free and discount variants move it
// to -170 to make room for their block.
void EntrancePanel::TicketTurnNormal() {
    ticketState = TicketState::normal;
    SetLocalX(costBlock, 0);
    Show(freeBlock, false);
    Show(discountBlock, false);
}

// Leaves ticketState alone because two states share this look, freeTime and free. The caller sets
// the state and picks the matching text.
void EntrancePanel::TicketTurnFree() {
    SetLocalX(costBlock, -170);
    Show(freeBlock, true);
    Show(discountBlock, false);
}

// Expects the price to have been judged already. The reduced price is cut to whole coins: a ticket
// of 1001 gives 750.75 and shows 750. EntryPrice uses the same formula, so a change here must be
// made there as well.
void EntrancePanel::TicketTurnDiscount() {
    ticketState = TicketState::discount;
    SetLocalX(costBlock, -170);
    Show(freeBlock, false);
    Show(discountBlock, true);
    // Restores full opacity, since TicketTurnDiscountAni starts its fade from 0.
    if (discountBlock)
        if (auto g = discountBlock->GetComponent<eng::CanvasGroup>()) g->alpha = 1;
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    const int ticket = streak ? static_cast<int>(streak->ticket) : 0;
    if (discountText) discountText->text = Coins(static_cast<int>(static_cast<float>(ticket) * 0.75f));
    Show(goldBadge, PlayerInfo::GetInstance()->TicketReduction() > 1);
}

// Applies the finished discount layout first, then rewinds position and opacity to play the
// change. With both parts present it waits 1 second, slides the price for 0.8 and fades the block
// in for 0.8, so 2.6 seconds in all. The state and the text are right from the first frame.
void EntrancePanel::TicketTurnDiscountAni() {
    TicketTurnDiscount();
    SetLocalX(costBlock, 0);
    eng::Ref<eng::CanvasGroup> group;
    if (discountBlock) {
        group = discountBlock->GetComponent<eng::CanvasGroup>();
        // The fade needs a canvas group, so one is added when the block has none.
        if (!group) group = discountBlock->AddComponent<eng::CanvasGroup>();
        group->alpha = 0;
    }
    auto seq = eng::Tweens::NewSequence();
    seq.AppendInterval(1.f);
    if (costBlock) seq.Append(eng::Tweens::LocalMoveX(costBlock->GetTransform(), -170, 0.8f));
    if (group)
        seq.Append(eng::Tweens::To(
            group, [group] { return group ? group->alpha : 1.f; },
            [group](float a) {
                if (group) group->alpha = a;
            },
            1.f, 0.8f));
    seq.SetTarget(this);
}

// Hours are not wrapped into days: 3661 gives 01:01:01 and 90000 gives 25:00:00. Negative input
// shows as zero.
std::string EntrancePanel::FreeTimerHandle(int seconds) {
    if (seconds < 0) return "00:00:00";
    char out[32];
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return out;
}

// Keeps the countdowns current while the dialog is open and changes the ticket state when one runs
// out, so the player need not reopen it.
void EntrancePanel::Update() {
    if (!isActiving) return;
    if (ticketState == TicketState::freeTime) {
        const int left = TaskDate::GetInstance()->IsFree();
        // When the free period ends, remaining free plays take over, and without any the normal
        // price returns. The side block is already open in the first case, so only the mark and
        // the count text change.
        if (left >= 0) {
            if (freeTimeText) freeTimeText->text = FreeTimerHandle(left);
        } else if (PlayerInfo::GetInstance()->FreePlayCount() > 0) {
            ticketState = TicketState::free;
            Show(infiniteMark, false);
            if (freeCountText) {
                freeCountText->parameter[0] = std::to_string(PlayerInfo::GetInstance()->FreePlayCount());
                freeCountText->Key("FreePlay剩余");
            }
        } else {
            TicketTurnNormal();
        }
    } else if (ADPanel::isDiscount) {
        // The discount lasts while discountTimer has not passed discountTimeCount, or for as long
        // as TicketReduction() is 2, whatever the timer says. Clearing the flag below also brings
        // EntryPrice back to the full price.
        if (ADPanel::discountTimer <= ADPanel::discountTimeCount || PlayerInfo::GetInstance()->TicketReduction() == 2) {
            if (discountTimeText) discountTimeText->text = ADPanel::DiscountTimerHandle();
        } else {
            ADPanel::isDiscount = false;
            TicketTurnNormal();
        }
    }
    // Repeated every frame, so an unlock from elsewhere does not last during the show animation or
    // a tutorial. Nothing in this method unlocks again.
    if (inAnimPlay || MyGameManager::GetInstance()->gameState == GameState::Tips) DialogInteractable(false);
}

void EntrancePanel::InAnimStart() {
    inAnimPlay = true;
    DialogInteractable(false);
}

// Unlocking has to come before the tutorial check, because a tutorial locks the dialog again and
// the reverse order would undo that.
void EntrancePanel::InAnimComplete() {
    inAnimPlay = false;
    DialogInteractable(true);
    ShowTipsJudge();
}

// isLoaded is released only here, after the dialog has gone, so further OK presses during the hide
// animation are ignored.
void EntrancePanel::OutAnimComplete() {
    isLoaded = false;
    ResetDaoJuIntroPanel();
    MarketCtrl::HarvestToMain();
}

// The button's pulse is delayed by 0.35 seconds, which is the circle's two passes of 0.175, so one
// follows the other.
void EntrancePanel::CircleImageAnim() {
    if (circleImage)
        eng::Tweens::Scale(circleImage->GetTransform(), 1.1f, 0.175f).SetEase(eng::Ease::Linear).SetLoops(2, eng::LoopType::Yoyo);
    if (adBtnGroup)
        eng::Tweens::Scale(adBtnGroup->GetTransform(), 0.95f, 0.175f)
            .SetEase(eng::Ease::Linear)
            .SetLoops(2, eng::LoopType::Yoyo)
            .SetDelay(0.35f);
}

// At most one of the first three tutorials starts directly, in order of priority. Others go into
// the event queue and wait their turn.
void EntrancePanel::ShowTipsJudge() {
    const GameState s = MyGameManager::GetInstance()->gameState;
    // The level may already be starting when the animation ends, and then no tutorial may cover
    // it.
    if (s == GameState::Licensing || s == GameState::Gaming) return;
    const int n = LevelDate::GetInstance()->OpenLevelCount();
    TaskDate* task = TaskDate::GetInstance();
    TipsPanel* tips = TipsPanel::GetInstance();
    const auto& flags = task->IsHaveDaoJuTips();
    // A flag list that is too short reads as not yet shown, so the tutorial still appears.
    auto flag = [&](int i) { return flags.Count() > i && flags[i]; };
    if (IsBallLevel() && !task->IsBallCardInTips()) {
        CanvasDisabled();
        tips->BallTips();
    } else if (n > 14 && !flag(0)) {
        CanvasDisabled();
        tips->CardSwiperTips();
    } else if (n > 34 && !flag(1)) {
        CanvasDisabled();
        tips->WildFallTips();
    }
    // The queued steps may run after the dialog has gone, so they test this reference first. If it
    // is empty they hand on to the next event, as otherwise the queue would stop there.
    eng::Ref<EntrancePanel> self(this);
    if (m_IsPackLevel && !task->m_IsEntranceAlbumTips)
        EventQueue::AddLast([self] {
            if (!self) return EventQueue::Dequeue();
            self->CanvasDisabled();
            TipsPanel::GetInstance()->EntranceStampPackTutorial();
        });
    // With 60 open levels and the first two flags set, this queued tutorial is the one left to
    // show, provided the ball tutorial is not due.
    if (n >= 60 && !flag(2))
        EventQueue::AddLast([self] {
            if (!self) return EventQueue::Dequeue();
            self->CanvasDisabled();
            TipsPanel::GetInstance()->CardSlotTips();
        });
    // Starts the queue after everything has been added to it.
    EventQueue::Dequeue();
}

// True for a first try at a level without stars whose file contains ball cards. The cheap tests
// come first because the last one reads the level file, and this runs both while opening and after
// the show animation.
bool EntrancePanel::IsBallLevel() {
    MyGameManager* flow = MyGameManager::GetInstance();
    LevelDate* date = LevelDate::GetInstance();
    const int level = LevelManager::getinstance()->currentLevel;
    if (flow->isFertileFieldMode || !date->firstTry || level < 1) return false;
    if (level <= date->levelStarMark.Count() && date->levelStarMark[level - 1] > 0) return false;
    PushConfigTest document;
    bool isFixed = false;
    // A file that cannot be read is no ball level; OK reports it when it is entered.
    if (!Jsons::GetInstance()->ReadLevelFile(std::to_string(level), flow->isChallenge, document, isFixed))
        return false;
    return document.GameSetting.ballCardCount > 0;
}

// ---- the ad offer ----

bool EntrancePanel::RandomDaoJuRewardLimit() const {
    // True means the booster ad is withheld. Players outside both test groups are never withheld;
    // inside one, having at most 250 open levels or any sign of a purchase is enough.
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (!player->IOSCA22300() && !player->Google_CA_GB_22600()) return false;
    return LevelDate::GetInstance()->OpenLevelCount() <= 250 || Date::GetInstance()->IsFirstPurChase() ||
           player->IsHaveBuySth();
}

// The booster offer also needs normal mode and level 61 reached. Where it fails, ChooseOffer falls
// back to the discount or to no button.
bool EntrancePanel::FreeBoosterAllowed() const {
    return !RandomDaoJuRewardLimit() && !MyGameManager::GetInstance()->isFertileFieldMode && LevelReached(61);
}

// Needs the ticket state already set. From D = 0 and R = -1 the discount is offered; three entries
// without watching bring D to 3, and the next opening sets D = -1, R = 0 and offers the booster.
// Three more entries bring R to 3, which resets to D = 0, R = -1 and the discount. Closing and
// reopening gives the same offer again, since only entries count.
void EntrancePanel::ChooseOffer() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    int& D = inLevelWithoutDIscountTimes;
    int& R = inLevelWithoutRandomDaojuTimes;
    const bool ffMode = MyGameManager::GetInstance()->isFertileFieldMode;
    const bool canWatch = Date::GetInstance()->isCanWatchAd();
    if (NoVideo() || !canWatch) {
        // Reported when the player was allowed to watch but no video was there. The name sent
        // follows which offer would have been likely, with D > 2 matching the D >= 3 branch below.
        if (NoVideo() && canWatch) {
            const bool powerups = (ticketState == TicketState::discount || player->FreePlayCount() > 0 ||
                                   player->TicketReduction() > 0 || D > 2) &&
                                  !ffMode && LevelReached(61);
            AnalyticsManager::GetInstance()->SendReward_Btn_Not_Show(powerups ? "powerups" : "ticket_discount");
        }
        DontShowADBtn();
        return;
    }
    Show(adBtnGroup, true);
    // A ticket that is already reduced or free leaves nothing for a discount ad to give, so the
    // booster is the only possible offer.
    if (ticketState == TicketState::discount || player->FreePlayCount() > 0 || player->TicketReduction() > 0) {
        if (FreeBoosterAllowed()) {
            ShowADRandomDaoJuBtn();
            // Makes the next ordinary opening take the R >= 3 branch and show the discount.
            R = 3;
        } else {
            DontShowADBtn();
        }
        return;
    }
    if (R >= 3) {
        D = 0;
        R = -1;
        ShowADdisCountBtn();
    } else if (D >= 3) {
        D = -1;
        R = 0;
        FreeBoosterAllowed() ? ShowADRandomDaoJuBtn() : ShowADdisCountBtn();
    } else if (D >= 0) {
        ShowADdisCountBtn();
    } else {
        FreeBoosterAllowed() ? ShowADRandomDaoJuBtn() : ShowADdisCountBtn();
    }
}

// Runs on entering a level. If an ad button was used, the click has already set both counters and
// they must stay as they are.
void EntrancePanel::UpdateOfferCounters() {
    if (isWatchAD) return;
    // -1 jumps to 1 so that the first entry counts as one. This happens when the D >= 3 branch set
    // D to -1 but had to show the discount because boosters were not allowed.
    auto advance = [](int& c) { c = c == -1 ? 1 : c + 1; };
    if (adType == EntranceADType::TicketDiscount) advance(inLevelWithoutDIscountTimes);
    else if (adType == EntranceADType::RandomDaoJu) advance(inLevelWithoutRandomDaojuTimes);
}

void EntrancePanel::ShowADdisCountBtn() {
    adType = EntranceADType::TicketDiscount;
    Show(adBtnGroup, true);
    // This test group gets the ad button on the right and OK on the left; the others get them the
    // other way round. The list length is checked before index 2 is read.
    if (PlayerInfo::GetInstance()->testGroupList.Count() > 2 && PlayerInfo::GetInstance()->testGroupList[2] == 12) {
        SetLocalX(adBtnGroup, 300);
        PlaceOk(-300);
        SetLocalX(circleImage, 200);
    } else {
        PlaceOk(300);
        SetLocalX(adBtnGroup, -300);
    }
    if (randomDaoJuPicture) randomDaoJuPicture->GetGameObject()->SetActive(false);
    if (adBtnText) adBtnText->Key("持续20分钟");
    Show(circleImage, true);
    if (adBtnBg) adBtnBg->sprite = EntranceSprite("绿色按钮-通用");
    // Stops the picture loop that an earlier booster offer may have left pending.
    CancelInvoke("RandomDaoJuAnim");
}

void EntrancePanel::ShowADRandomDaoJuBtn() {
    adType = EntranceADType::RandomDaoJu;
    Show(adBtnGroup, true);
    if (adBtnText) adBtnText->Key("Power-up文本1");
    PlaceOk(-300);
    SetLocalX(adBtnGroup, 300);
    Show(circleImage, false);
    if (pictureFrame) pictureFrame->GetTransform()->SetLocalScale({1, 1, 0});
    if (randomDaoJuPicture) {
        // Puts the picture and its frame back where they belong, because GetRandomDaoJuAnim moves
        // and enlarges them.
        randomDaoJuPicture->GetGameObject()->GetTransform()->SetLocalPosition({-191, 23, 0});
        randomDaoJuPicture->GetGameObject()->SetActive(true);
    }
    if (adBtnBg) adBtnBg->sprite = EntranceSprite("蓝色按钮-通用");
    // Cancelled before restarting, so that two loops never run side by side and double the pace.
    CancelInvoke("RandomDaoJuAnim");
    RandomDaoJuAnim();
}

// Shows one picture and schedules itself again in half a second. The index is kept between
// openings, so the cycle goes on where it stopped.
void EntrancePanel::RandomDaoJuAnim() {
    if (!isActiving) return;
    if (randomDaoJuPicture) randomDaoJuPicture->sprite = EntranceSprite(kDaoJuPictures[randomDaoJuAnimIndex]);
    randomDaoJuAnimIndex = (randomDaoJuAnimIndex + 1) % 3;
    Invoke("RandomDaoJuAnim", 0.5f);
}

// Clearing adType matters as much as hiding the button: UpdateOfferCounters then counts nothing
// for this visit.
void EntrancePanel::DontShowADBtn() {
    PlaceOk(0);
    Show(adBtnGroup, false);
    adType = EntranceADType::None;
    CancelInvoke("RandomDaoJuAnim");
}

void EntrancePanel::ADBtnClick() {
    if (adType == EntranceADType::TicketDiscount) WatchDiscountADBtnClick();
    else if (adType == EntranceADType::RandomDaoJu) RandomRewardBtnClick();
}

void EntrancePanel::WatchDiscountADBtnClick() {
    AnalyticsManager::GetInstance()->SendRewardVideoBtnClick("ticket_discount");
    if (NoVideo()) {
        Notice(TipsType::NoAdv);
        return;
    }
    // Set before hiding the dialog for the ad panel. D = 0 and R = -1 restart the cycle, so an
    // ordinary next opening offers the discount again.
    isWatchAD = true;
    inLevelWithoutDIscountTimes = 0;
    inLevelWithoutRandomDaojuTimes = -1;
    ENTRANCE_PANEL_ACTIVE(false);
    ADPanel::AD_PANEL_ACTIVE(true);
}

void EntrancePanel::RandomRewardBtnClick() {
    if (isLoaded) return;
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The reward ends in OKBtnClick, so the entry must be affordable before the video plays;
    // otherwise the player would watch it and still be sent to the shop.
    if (player->Money() < EntryPrice() && player->FreePlayCount() <= 0 && ticketState != TicketState::freeTime) {
        OpenShop();
        return;
    }
    if (NoVideo()) {
        Notice(TipsType::NoAdv);
        return;
    }
    isWatchAD = true;
    // With R = 0 and D = -1 the booster stays the next ordinary offer, if still allowed.
    inLevelWithoutDIscountTimes = -1;
    inLevelWithoutRandomDaojuTimes = 0;
    ADManager* ads = Ads();
    // The type is set before the ad is requested, so it is known by the time the ad runs.
    ads->rewardVideoType = RewardVideoType::powerups;
    ads->showRewardAd();
}

// Grants one booster, marks it as selected for this level and starts the roulette, which ends by
// pressing OK. The counts are raised before the animation, which is for show only.
void EntrancePanel::RandomRewardByAD() {
    eng::Log::Info("EntrancePanel::RandomRewardByAD");
    MyGameManager::GetInstance()->isRandomDaoJuing = true;
    LevelManager* levels = LevelManager::getinstance();
    int chosen = 0;
    for (bool b : levels->isUseDaoJu) chosen += b ? 1 : 0;
    // Draws again until it hits a booster not yet selected: with the first and third chosen, only
    // index 1 is accepted. With all three chosen the redraw is skipped, because it could never
    // end.
    int index = eng::Random::Range(0, 3);
    while (chosen < 3 && levels->isUseDaoJu[index]) index = eng::Random::Range(0, 3);
    PlayerInfo* player = PlayerInfo::GetInstance();
    switch (index) {
        case 0: player->CardSweeperCount(player->CardSweeperCount() + 1); break;
        case 1: player->WildFallCount(player->WildFallCount() + 1); break;
        default: player->CardSlotCount(player->CardSlotCount() + 1); break;
    }
    if (chosen < 3) levels->isUseDaoJu[index] = true;
    GetRandomDaoJuAnim(index);
    // An earlier roulette is stopped so that it cannot also run to its end and press OK.
    if (roulette) StopRoutine(roulette);
    roulette = StartRoutine(RandomDaoJuAnimSpeedUp(index));
}

void EntrancePanel::GetRandomDaoJuAnim(int /*index*/) {
    if (randomDaoJuPicture) {
        auto* t = randomDaoJuPicture->GetGameObject()->GetTransform();
        eng::Tweens::LocalMoveX(t, -300, 1.f);
        eng::Tweens::LocalMoveY(t, 350, 1.f).SetEase(eng::Ease::OutBack);
    }
    if (pictureFrame) eng::Tweens::Scale(pictureFrame->GetTransform(), 2.5f, 1.f);
    // The slow picture loop must stop, or it would overwrite the roulette's pictures.
    CancelInvoke("RandomDaoJuAnim");
    PanelMaskActive(true);
}

void EntrancePanel::PanelMaskActive(bool b) {
    if (!panelMask) return;
    // The tween callbacks hold their own reference and test it, so they do not depend on the
    // panel's member.
    eng::Ref<eng::Image> mask = panelMask;
    auto get = [mask] { return mask ? mask->color.a : 0.f; };
    auto set = [mask](float a) {
        if (mask) mask->color.a = a;
    };
    if (b) {
        mask->GetGameObject()->SetActive(true);
        eng::Tweens::To(mask, get, set, 0.6f, 0.5f);
    } else {
        // The mask is switched off when the fade has finished; doing it at the start would cut the
        // fade short.
        eng::Tweens::To(mask, get, set, 0.f, 1.f).OnComplete([mask] {
            if (mask) mask->GetGameObject()->SetActive(false);
        });
    }
}

// Twelve flips of 0.133 seconds make four rounds of the three pictures in about 1.6 seconds. Then
// the granted picture stays for 1 second before OK is pressed, about 2.6 seconds in total.
eng::Routine EntrancePanel::RandomDaoJuAnimSpeedUp(int index) {
    isRoulette = true;
    rouletteIndex = index;
    rouletteFlips = 0;
    if (rouletteText) rouletteText->GetGameObject()->SetActive(true);
    for (int i = 0; i < 12; ++i) {
        if (randomDaoJuPicture) randomDaoJuPicture->sprite = EntranceSprite(kDaoJuPictures[i % 3]);
        ++rouletteFlips;
        co_await eng::Seconds(0.133);
    }
    if (randomDaoJuPicture) {
        randomDaoJuPicture->sprite = EntranceSprite(kDaoJuPictures[index]);
        eng::Ref<eng::Image> picture = randomDaoJuPicture;
        eng::Tweens::Scale(picture->GetGameObject()->GetTransform(), 1.2f, 0.2f).SetLoops(2, eng::LoopType::Yoyo);
    }
    PanelMaskActive(false);
    co_await eng::Seconds(1.0);
    if (rouletteText) rouletteText->GetGameObject()->SetActive(false);
    isRoulette = false;
    OKBtnClick();
}

// ---- entering ----

int EntrancePanel::EntryPrice() const {
    // Zero without a streak bonus. It follows the discount flag and not ticketState, so a price
    // comes back even in the free period, and OKBtnClick has to leave that case out itself.
    LevelManager* levels = LevelManager::getinstance();
    const int ticket = levels->streakBonus ? static_cast<int>(levels->streakBonus->ticket) : 0;
    return ADPanel::isDiscount ? static_cast<int>(static_cast<float>(ticket) * 0.75f) : ticket;
}

void EntrancePanel::OpenShop() {
    // The origin of the visit is recorded before the shop opens, so it is set when the shop
    // appears.
    purchaseOpened = true;
    PurchasePanel::from = 2;
    FirstPurPanel::firPurFrom = FirPurFrom::Ticket;
    PurchasePanel::Show();
}

bool EntrancePanel::OKBtnClick() {
    // 1.
    if (isLoaded) return false;
    // Returns true only if the level was entered. Every refusal comes before isLoaded is set, so
    // after one the player can press OK again.
    MarketCtrl::HarvestToMain();
    // 2. and 3.
    LevelManager* levels = LevelManager::getinstance();
    MyGameManager* flow = MyGameManager::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Taken once, up front, so the amount checked is the amount charged: hiding the dialog further
    // down has the ticket price judged again.
    const int price = EntryPrice();
    const bool freeTime = ticketState == TicketState::freeTime;
    if (player->Money() < price && player->FreePlayCount() == 0 && !freeTime) {
        OpenShop();
        return false;
    }
    // The level file is read and checked first; a refused file changes nothing
    // and the download notice shows.
    PushConfigTest document;
    bool isFixed = false;
    if (flow->isFertileFieldMode) {
        if (!LevelStart::ReadFertileField(document)) return false;
    } else if (!LevelStart::Read(levels->currentLevel, flow->isChallenge, document, isFixed)) {
        return false;
    }
    // 4.
    isLoaded = true;
    player->TempComboCount(0);
    flow->InitAddPropsStatus();
    // 5. The level is built and prepared to deal; the state turns Gaming there.
    if (flow->isFertileFieldMode) {
        player->FFTempTotalCount(player->FFTempTotalCount() + 1);
        LevelStart::BeginFertileField(document);
        // The target copies shown in the dialog are no longer needed once the level has begun.
        ClearTargets(ffTargets);
    } else {
        player->FarmTempTotalCount(player->FarmTempTotalCount() + 1);
        LevelStart::Build(levels->currentLevel, document, flow->isChallenge, isFixed);
    }
    // 6.
    ENTER_DOCUMENT();
    // 7. A free play always goes before coins; the free-play period spends nothing.
    if (!freeTime) {
        // With a price of 750 and one free play, the play is used and the coins stay; the next
        // entry costs 750. The check above ensures there are enough coins when no play is left.
        if (player->FreePlayCount() >= 1) player->FreePlayCount(player->FreePlayCount() - 1);
        else player->Money(player->Money() - price);
    }
    // 8.
    UpdateOfferCounters();
    flow->isRandomDaoJuing = false;
    return true;
}

// The dialog is hidden first, since that also resets the main panel and the end-of-level
// operation, and the play panel comes up after it.
void EntrancePanel::ENTER_DOCUMENT() {
    ENTRANCE_PANEL_ACTIVE(false);
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(true);
    TipsPanel::GetInstance()->TipsTextON();
}

// Returns the recorded amounts, for example 300, 0 and 500 as 800 coins. Each record is zeroed
// once paid back, so a second call returns nothing.
void EntrancePanel::RefundDaoJuMoney() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    for (DaoJuType type : {DaoJuType::cardswiper, DaoJuType::wildfall, DaoJuType::cardslot}) {
        const int paid = DaoJu::PaidCoins(type);
        if (paid <= 0) continue;
        player->Money(player->Money() + paid);
        DaoJu::SetPaidCoins(type, 0);
    }
}

void EntrancePanel::CloseBtnClick() {
    // Closing does not touch the offer counters, so looking at the dialog without playing does not
    // move the ad cycle on.
    LevelManager::getinstance()->IsUseDaoJuClear();
    // The coins paid here for boosters out of stock come back.
    RefundDaoJuMoney();
    ENTRANCE_PANEL_ACTIVE(false);
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
}

// Toggles the booster descriptions and ignores presses while a change is under way. The first text
// tells which way to go: hidden or missing means they are closed and should open.
void EntrancePanel::DaoJuIntroPanelActive() {
    if (isDaoJuIntroPanelTransfroming || !daoJuRow) return;
    isDaoJuIntroPanelTransfroming = true;
    const bool closed = !Shown(daoJuIntroTexts[0] ? daoJuIntroTexts[0]->GetGameObject() : eng::Ref<eng::GameObject>());
    eng::Ref<EntrancePanel> self(this);
    if (closed) {
        // Opening lifts the row for 1 second and then fades the texts in for half a second. The
        // guard is dropped when the third text has finished.
        eng::Tweens::LocalMoveY(daoJuRow->GetTransform(), 120, 1.f).OnComplete([self] {
            if (!self) return;
            int left = 0;
            for (auto& t : self->daoJuIntroTexts) left += t ? 1 : 0;
            // Without any text no fade would end to release the guard, so it is released here.
            if (left == 0) self->isDaoJuIntroPanelTransfroming = false;
            for (auto& t : self->daoJuIntroTexts) {
                if (!t) continue;
                t->GetGameObject()->SetActive(true);
                eng::Ref<eng::Text> text = t;
                eng::Tweens::To(
                    text, [text] { return text ? text->color.a : 1.f; },
                    [text](float a) {
                        if (text) text->color.a = a;
                    },
                    1.f, 0.5f)
                    .OnComplete([self, text] {
                        if (self && text == self->daoJuIntroTexts[2]) self->isDaoJuIntroPanelTransfroming = false;
                    });
            }
        });
        if (title2) title2->GetGameObject()->SetActive(false);
        Show(ticketBlock, false);
        if (daoJuIntroBtnImage) daoJuIntroBtnImage->sprite = EntranceSprite("下箭头图标");
        Show(stampPackBtn, false);
    } else {
        // Closing hides the texts at once while the row slides back, and the guard holds until the
        // slide ends.
        eng::Tweens::LocalMoveY(daoJuRow->GetTransform(), 8.7f, 0.5f).OnComplete([self] {
            if (self) self->isDaoJuIntroPanelTransfroming = false;
        });
        OnDaoJuIntroPanelClose();
    }
}

void EntrancePanel::OnDaoJuIntroPanelClose() {
    // Below this level the dialog uses the plain title and no booster row, so bringing back title2
    // here would show two titles.
    if (!LevelReached(15)) return;
    for (auto& t : daoJuIntroTexts)
        if (t) {
            t->GetGameObject()->SetActive(false);
            // Undoes the full opacity left by the fade, so the next opening starts from the set
            // colour.
            t->color = daoJUTextColor;
        }
    if (title2) title2->GetGameObject()->SetActive(true);
    Show(ticketBlock, true);
    if (daoJuIntroBtnImage) daoJuIntroBtnImage->sprite = EntranceSprite("i图标");
    Show(stampPackBtn, m_IsPackLevel);
}

// The dialog can close in the middle of a slide or fade. The tweens are stopped and the guard is
// cleared by hand, so the next opening does not depend on their completion callbacks.
void EntrancePanel::ResetDaoJuIntroPanel() {
    if (daoJuRow) eng::Tweens::KillTarget(daoJuRow->GetTransform());
    for (auto& t : daoJuIntroTexts)
        if (t) eng::Tweens::KillTarget(t);
    isDaoJuIntroPanelTransfroming = false;
}

// ---- the quit counter ----

void EntrancePanel::Fail() {
    // Counts repeats in a row on one level; another level starts again at 1. Calls on levels 5, 5
    // and 6 leave the count at 1, and going back to 5 also starts from 1.
    const int level = LevelManager::getinstance()->currentLevel;
    if (level == failLevel) {
        ++failCount;
    } else {
        failLevel = level;
        failCount = 1;
    }
}

}  // namespace game

/*
 * Builds and drives the pass's view: points become a grade, the grade and the player's saved flags
 * decide the state of both tracks' cells, and the list scrolls to the cell that matters. Create
 * loads the reward tables once and is called by the entry points that may run before Start.
 * InitPass then redraws in a fixed order, since the grade set by InitPtsSlider feeds the cells,
 * and the counts feed the button looks. Opening the panel runs InitPass again; closing it stops
 * the countdown and releases the event queue. The collecting itself is in PassPanelCollect.cpp,
 * which calls back into the recount and the close here.
 */
#include "game/events/PassPanel.h"

#include <climits>
#include <string>

#include "engine/app/Resources.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/Jsons.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/GiftCodeButtons.h"
#include "game/events/MissionManager.h"
#include "game/events/MissionPanel.h"
#include "game/events/PassTemplates.h"
#include "game/events/PassTipsPanel.h"
#include "game/events/PurchaseGoldSucceedPanel.h"
#include "game/play/board/Model.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

namespace {

// The list's x for a 1-based cell position n is 2972 - 190 * n: position 1 gives 2782, position 10
// gives 1072.
constexpr float kListStart = 2972, kCellStep = 190;

std::string L(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The two collect-button pictures of the button atlas, painted into it when it lacks them.
eng::SpritePtr ButtonSprite(const std::string& name) {
    GiftCodeButtons::Sprite(GiftCodeButtons::Green);  // loads or paints the atlas
    eng::SpriteAtlas* atlas = Model::GetInstance()->atlasButton.Get();
    if (!atlas) return {};
    if (!atlas->Has(name)) {
        const std::vector<std::string> names{"绿色按钮", "灰色按钮-旧"};
        // The painted atlas is kept under its own key, so a later call that finds it cached copies
        // from it instead of painting again.
        eng::Object* kept = eng::Resources::Cached("atlas", "atlasButtonPass");
        if (!kept) kept = eng::Resources::Keep("atlas", "atlasButtonPass", eng::render::ProceduralAtlas("atlasButton", names));
        auto* painted = static_cast<eng::SpriteAtlas*>(kept);
        // A picture the button atlas already has is left as it is; the others are added as new
        // sprites over the same texture and rect.
        for (const auto& n : names)
            if (const eng::SpritePtr from = painted->GetSprite(n); from && !atlas->Has(n))
                atlas->Add(n, eng::Sprite::Create(from->texture, from->rect, from->pivot, from->pixelsPerUnit));
    }
    return atlas->GetSprite(name);
}

// The free and gold table names of a variant.
std::pair<const char*, const char*> Tables(int variant) {
    // The variant picks both names together. Variant 2, which ActiveAlbumPass sets, is the one
    // that reads the third free table; an unlisted variant pairs the second free table with the
    // fourth gold one.
    switch (variant) {
        case 0: return {"missionAwardFreeConfig2", "missionAwardGoldConfig2"};
        case 1: return {"missionAwardFreeConfig2", "missionAwardGoldConfig3"};
        case 2: return {"missionAwardFreeConfig3", "missionAwardGoldConfig4"};
        default: return {"missionAwardFreeConfig2", "missionAwardGoldConfig4"};
    }
}

// Row i goes to cell i. Rows past the thirtieth are logged and left out, and with a shorter table
// the remaining cells keep the reward they had.
void FillTrack(std::array<eng::Ref<missionAward>, PassPanel::kCells>& cells, const std::string& table) {
    const MissionAwardConfig config = Jsons::GetInstance()->ReadMissionConfigJson(table);
    const auto& rows = config.missionAwards;
    if (rows.Count() > PassPanel::kCells)
        eng::Log::Warning(table + " has " + std::to_string(rows.Count()) + " rows; the pass shows 30");
    for (int i = 0; i < PassPanel::kCells && i < rows.Count(); ++i) {
        auto& cell = cells[static_cast<size_t>(i)];
        const int type = rows[i].type;
        if (!cell) continue;
        // The code is checked before the cast to the enum. A bad row costs its own cell the
        // update, and the rest of the table still loads.
        if (type < 0 || type >= kMissionAwardCount) {
            eng::Log::Error(table + " row " + std::to_string(i) + ": unknown reward code " + std::to_string(type));
            continue;
        }
        cell->SetReward(static_cast<MissionAwardType>(type), rows[i].count);
    }
}

// "h:mm:ss" for a count of seconds; the hours shown are 0 past a day.
std::string Clock(int secs, bool hoursUnlimited) {
    // 3905 seconds give "1:05:05". With hoursUnlimited false, 86400 gives "0:00:00", because a
    // full day counts as 0 hours.
    const int h = !hoursUnlimited && secs >= 86400 ? 0 : secs / 3600;
    const int m = secs % 3600 / 60, s = secs % 60;
    return std::to_string(h) + ":" + (m < 10 ? "0" : "") + std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace

PassPanel* PassPanel::Get() { return MyUIManager::GetInstance()->GetPanel<PassPanel>().Get(); }

void PassPanel::Create() {
    // The set-up at creation, once: handlers, points, the buy look, both tables, the view.
    if (created) return;
    // Set before the work, not after: InitPass below reaches IsCanGetMissionAward, which calls
    // Create again, and without the flag the two would call each other endlessly.
    created = true;
    // The handlers hold a ref and test it at the click, so a button that outlives the panel does
    // nothing.
    eng::Ref<PassPanel> self(this);
    auto bind = [self](const eng::Ref<eng::Button>& b, void (PassPanel::*f)()) {
        if (b) b->onClick.Add([self, f] {
            if (self) (self.Get()->*f)();
        });
    };
    bind(closeBtn, &PassPanel::CloseBtnClick);
    bind(missionExtraPointsBtn, &PassPanel::MissionExtraPointsBtnClick);
    bind(collectAllBtn, &PassPanel::CollectAllBtnClick);
    bind(collectFreeBtn, &PassPanel::CollectFreeBtnClick);
    if (buyBtn)
        if (auto b = buyBtn->GetComponent<eng::Button>()) bind(b, &PassPanel::NoNet);
    // InitPtsSlider draws the points bar from this copy, so it has to be filled before InitPass.
    PtsCount = PlayerInfo::GetInstance()->PtsCount();
    const bool gold = PlayerInfo::GetInstance()->IsBuyPass();
    Show(buyBtn, !gold);
    Show(goldBanner, gold);
    // The tables load before InitPass, because each cell's Init picks its picture from the reward
    // code stored by SetReward.
    GetAwardFreeConfig();
    GetAwardGoldConfig();
    InitPass();
}

void PassPanel::Start() {
    Create();
    // For groups other than A and B the price text stays as the template made it.
    const std::string& group = PlayerInfo::GetInstance()->GoldPassGroup();
    if (goldPassPrice && (group == "A" || group == "B")) goldPassPrice->text = group == "A" ? "$2.99" : "$4.99";
}

void PassPanel::OnDestroy() { CancelInvoke(); }

void PassPanel::GetAwardFreeConfig() { FillTrack(freeAward, Tables(PlayerInfo::GetInstance()->IsPassRewardAdjustment()).first); }
void PassPanel::GetAwardGoldConfig() { FillTrack(goldAward, Tables(PlayerInfo::GetInstance()->IsPassRewardAdjustment()).second); }

// Switches to variant 2 and refills the cells. SetReward renews the amounts at once, but the
// pictures change with the next Init of each cell.
void PassPanel::ActiveAlbumPass() {
    PlayerInfo::GetInstance()->IsPassRewardAdjustment(2);
    GetAwardFreeConfig();
    GetAwardGoldConfig();
}

void PassPanel::PASS_PANEL_ACTIVE(bool b, bool isEnd) {
    Create();
    if (!b && !isActiving) return;  // closed already: the queue was released then
    setPanelActive(passPanel, b, panelID);
    if (auto dim = MyUIManager::GetInstance()->maskPanel()) dim->MASK_PANEL_ACTIVE(b);
    isActiving = b;
    if (timerBG) timerBG->sprite = PassTemplates::PassAtlas()->GetSprite(isEnd ? "剩余时间-结束" : "剩余时间-时间框");
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (b) {
        // Runs before the texts and the end view: they need the current grade, and the end view's
        // list position has to replace the one InitPass sets.
        InitPass();
        if (isEnd) {
            Show(endObject, true);
            Show(notEndObject, false);
            SetAwardsScrollRectPositionForEnd();
        } else {
            Show(endObject, player->PassGrade() == kCells);
            Show(notEndObject, player->PassGrade() != kCells);
            if (player->IsBuyPass()) Show(NoBuyGoldText, false);
        }
        if (endSeasonText)
            endSeasonText->text = grade >= kCells ? L("活动页横幅文本2") : eng::text::Format(L("活动页横幅文本1"), grade);
        // The text counts the current day too: a difference of 2 shows "3 Days". A difference of 0
        // switches to the countdown.
        const int days = MissionManager::DaysDifference(eng::Clock::Now(), player->NextMonthRefreshTime());
        if (days != 0) {
            oneDayTimer = false;
            if (timeText) timeText->text = std::to_string(days + 1) + " Days";
        } else {
            oneDayTimer = true;
            OneDayTimer();
        }
        return;
    }
    MissionManager* missions = MissionManager::GetInstance();
    // The new-season guide waits until nothing is left to collect. The flag is cleared first, so
    // closing the panel again does not start the guide twice.
    if (missions->isRefreshAll && allAwardCanCollectCount == 0) {
        missions->isRefreshAll = false;
        if (auto guide = MyUIManager::GetInstance()->GetPanel<PassTipsPanel>()) guide->Invoke("ShowNewSeasonGuide", 0.5f);
    }
    // The countdown stops with the panel. Dequeue comes last, after the close is done, and lets
    // the queue go on.
    CancelInvoke("OneDayTimer");
    EventQueue::Dequeue();
}

// The normal opening runs first, as it writes the time and banner texts and may start the
// countdown. These are then stopped or overwritten with the end-of-season look. isSeasonEnd makes
// CloseBtnClick collect what is left before it closes.
void PassPanel::ShowSeasonEndPanel() {
    PASS_PANEL_ACTIVE(true, true);
    CancelInvoke("OneDayTimer");
    if (timeText) timeText->text = "END OF";
    if (endSeasonText) endSeasonText->text = eng::text::Format(L("活动页横幅文本1"), grade);
    if (PlayerInfo::GetInstance()->IsBuyPass()) Show(NoBuyGoldText, false);
    isSeasonEnd = true;
}

bool PassPanel::IsVisible() const {
    return passPanel && passPanel->GetGameObject()->ActiveInHierarchy() && !passPanel->IsHiding();
}

void PassPanel::OneDayTimer() {
    const eng::DateTime now = eng::Clock::Now();
    // Counted to the next midnight of the game's clock, not to the refresh time, as this runs on
    // the season's last day.
    const int secs = MissionManager::TotalSecondDifference(now, now.Date().AddDays(1));
    // The tick ends by itself at the last second, or when oneDayTimer was cleared elsewhere.
    // Otherwise the method books its own next call one second later.
    if (secs <= 1 || !oneDayTimer) {
        oneDayTimer = false;
        if (timeText) timeText->text = "END OF";
        if (timerBG) timerBG->sprite = PassTemplates::PassAtlas()->GetSprite("剩余时间-结束");
        return;
    }
    if (timeText) timeText->text = Clock(secs, false);
    Invoke("OneDayTimer", 1);
}

void PassPanel::UpdateTimeText() {
    const int days = MissionManager::DaysDifference(eng::Clock::Now(), PlayerInfo::GetInstance()->NextMonthRefreshTime());
    if (days > 0) {
        if (timeText) timeText->text = std::to_string(days + 1) + " Days";
        oneDayTimer = false;
    } else {
        oneDayTimer = true;
    }
}

// The order matters: the grade first, then the cells that open by it, then the counts, then the
// buttons that show the counts, and last the position, which looks for the first cell waiting.
void PassPanel::InitPass() {
    InitPtsSlider();
    InitMissionAward();
    InitGradeSlider();
    IsCanGetMissionAward();
    ButtonLook(collectFreeBtn, allAwardCanCollectCount > 0 && freeAwardCanCollectCount > 0);
    // Gold rewards count here even without the gold pass, so the button turns green and a click on
    // it leads to the upsell.
    ButtonLook(collectAllBtn, goldAwardCanCollectCount > 0);
    SetAwardsScrollRectPosition();
}

void PassPanel::ButtonLook(const eng::Ref<eng::Button>& button, bool green) {
    if (!button) return;
    if (auto image = button->GetComponent<eng::Image>()) image->sprite = ButtonSprite(green ? "绿色按钮" : "灰色按钮-旧");
}

void PassPanel::InitPtsSlider() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Five points make a grade: 37 points give grade 7, a bar of "2/5" and 8 as the next grade.
    grade = player->PtsCount() / 5;
    newAward = false;
    if (player->PassGrade() < grade) {
        UpdateMissionAward(player->PassGrade(), grade);
        // Saved before the recount, because IsCanGetMissionAward opens cells by the player's
        // PassGrade and not by this panel's grade.
        player->PassGrade(grade);
        IsCanGetMissionAward();
        newAward = true;
    }
    // This also covers a fall: when the points were reset, the saved grade drops with them, which
    // the branch above does not handle.
    player->PassGrade(grade);
    // 150 points are 30 grades of 5. The remainder would be 0 there, so the full bar is set by
    // hand.
    if (PtsCount >= 150) {
        if (PtsText) PtsText->text = "5/5";
        if (PtsSlider) PtsSlider->SetValue(1);
    } else {
        if (PtsText) PtsText->text = std::to_string(PtsCount % 5) + "/5";
        if (PtsSlider) PtsSlider->SetValue(static_cast<float>(PtsCount % 5) / 5.f);
    }
    if (PtsGradeText) PtsGradeText->text = std::to_string(grade + 1);
}

void PassPanel::InitMissionAward() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const auto& got = player->IsMissionAwardGot;
    // A flag list shorter than the tracks reads as not collected.
    auto flag = [&got](int i) { return i < got.Count() && got[i]; };
    for (int i = 0; i < kCells; ++i) {
        if (auto& cell = freeAward[static_cast<size_t>(i)]) {
            cell->isOpen = i < grade;
            cell->isGot = flag(i);
            cell->Init();
        }
        if (auto& cell = goldAward[static_cast<size_t>(i)]) {
            cell->isLock = !player->IsBuyPass();
            cell->isOpen = i < grade;
            // Both tracks share one flag list: free cells use 0 to 29, gold cells 30 to 59. Gold
            // cell 4 is flag 34.
            cell->isGot = flag(kCells + i);
            cell->Init();
        }
    }
}

// Going from grade 3 to 5 opens indexes 3 and 4, the cells of grades 4 and 5. Both ends are
// clamped to the track.
void PassPanel::UpdateMissionAward(int startIndex, int endIndex) {
    for (int i = std::max(0, startIndex); i < endIndex && i < kCells; ++i)
        for (auto* track : {&freeAward, &goldAward})
            if (auto& cell = (*track)[static_cast<size_t>(i)]) {
                cell->isOpen = true;
                cell->Init();
            }
}

void PassPanel::InitGradeSlider() {
    if (gradeSlider) gradeSlider->SetValue(static_cast<float>(grade) / static_cast<float>(kCells));
}

// Brings the cells' states in line with the saved data and recounts. It does not redraw them; that
// takes their Init.
int PassPanel::IsCanGetMissionAward() {
    Create();
    PlayerInfo* player = PlayerInfo::GetInstance();
    freeAwardCanCollectCount = goldAwardCanCollectCount = 0;
    // The cells follow the saved grade and flags first: a new season or a
    // purchase may have changed them while the panel was closed.
    const auto& got = player->IsMissionAwardGot;
    for (int i = 0; i < kCells; ++i) {
        const auto& f = freeAward[static_cast<size_t>(i)];
        const auto& g = goldAward[static_cast<size_t>(i)];
        for (const auto* c : {&f, &g})
            if (*c) {
                const int flag = (c == &g ? kCells : 0) + i;
                (*c)->isOpen = i < player->PassGrade();
                (*c)->isGot = flag < got.Count() && got[flag];
                (*c)->isLock = c == &g && !player->IsBuyPass();
            }
        if (f && f->isOpen && !f->isGot) ++freeAwardCanCollectCount;
        if (g && g->isOpen && !g->isGot) ++goldAwardCanCollectCount;
    }
    // Gold rewards join the total with the pass alone. With 2 free and 3 gold waiting, the total
    // and the map badge are 2 without it and 5 with it.
    allAwardCanCollectCount = freeAwardCanCollectCount + (player->IsBuyPass() ? goldAwardCanCollectCount : 0);
    if (auto hub = MyUIManager::GetInstance()->mainPanel) hub->MissionAwardCount(allAwardCanCollectCount);
    return allAwardCanCollectCount;
}

void PassPanel::SetListX(float x) {
    if (!awardsScrollRect) return;
    eng::Vector2 p = awardsScrollRect->AnchoredPosition();
    p.x = x;
    awardsScrollRect->SetAnchoredPosition(p);
}

void PassPanel::SetAwardsScrollRectPosition() {
    // Gives a 1-based position, so 0 is free to mean that nothing waits on the track.
    auto firstWaiting = [](const std::array<eng::Ref<missionAward>, kCells>& track) {
        for (int i = 0; i < kCells; ++i)
            if (const auto& c = track[static_cast<size_t>(i)]; c && c->isOpen && !c->isGot) return i + 1;
        return 0;
    };
    const int i = firstWaiting(freeAward);
    if (PlayerInfo::GetInstance()->IsBuyPass()) {
        const int j = firstWaiting(goldAward);
        // Gold wins when it comes first or ties. With free waiting at 5 and gold at 3, the list
        // goes to 2972 - 190 * 3 = 2402.
        if (j != 0 && (i == 0 || j <= i)) {
            SetListX(kListStart - kCellStep * static_cast<float>(j));
            return;
        }
    }
    // With nothing waiting on the free track, the list goes to the next grade to reach.
    const int at = i != 0 ? i : PlayerInfo::GetInstance()->PassGrade() + 1;
    SetListX(kListStart - kCellStep * static_cast<float>(at));
}

void PassPanel::SetAwardsScrollRectPositionForEnd() {
    // Gives a 0-based index, which equals the number of open cells before it. At grade 12 it is
    // 12, and the list's x becomes (30 - 12) * 190 - 1866 = 1554.
    auto firstClosed = [](const std::array<eng::Ref<missionAward>, kCells>& track) {
        for (int i = 0; i < kCells; ++i)
            if (const auto& c = track[static_cast<size_t>(i)]; c && !c->isOpen) return i;
        return 0;
    };
    const int i = firstClosed(freeAward);
    const int a = PlayerInfo::GetInstance()->IsBuyPass() ? firstClosed(goldAward) : 0;
    SetListX(static_cast<float>(kCells - std::max(i, a)) * kCellStep - 1866);
}

void PassPanel::CloseBtnClick() {
    // The collect recounts the rewards, so when the flight's end calls this method again with a
    // total of 0, it goes on to the real close.
    if (allAwardCanCollectCount != 0 && isSeasonEnd) {
        // The collect's end comes back here to close.
        if (PlayerInfo::GetInstance()->IsBuyPass())
            CollectAllBtnClick();
        else
            CollectFreeBtnClick();
        return;
    }
    PASS_PANEL_ACTIVE(false, false);
    isSeasonEnd = false;
}

void PassPanel::MissionExtraPointsBtnClick() {
    CloseBtnClick();
    if (auto missions = MyUIManager::GetInstance()->GetPanel<MissionPanel>()) missions->MISSION_PANEL_ACTIVE(true);
}

void PassPanel::BuyBtnClick() {
    MissionManager::GetInstance()->PurchaseGoldSucceed();
    if (auto confirm = MyUIManager::GetInstance()->GetPanel<PurchaseGoldSucceedPanel>())
        confirm->purchaseGoldSucceedPanelActive(true);
    // Only the look goes: the registry keeps the pass open, and the
    // confirmation's hide brings it back.
    if (passPanel) passPanel->Hide();
    // Drawn again after the grant, so the cells' locks and the buttons follow the new state of the
    // gold pass.
    InitPass();
}

void PassPanel::NoNet() {
    if (NoAdsPanel* notice = NoAdsPanel::GetInstance()) notice->ShowNoNetToPurchase();
}

int PassPanel::GetStampPackNotCollectedIndex() {
    Create();
    auto firstPack = [](const std::array<eng::Ref<missionAward>, kCells>& track) {
        for (int i = 0; i < kCells; ++i) {
            const auto& c = track[static_cast<size_t>(i)];
            // A missing cell gets -1 and fails the range test. Cells not open yet count too, as
            // isOpen is not asked.
            const int t = c ? static_cast<int>(c->missionAwardType) : -1;
            if (c && t >= 15 && t <= 19 && !c->isGot) return i + 1;
        }
        return INT_MAX;
    };
    const int a = firstPack(freeAward);
    const int b = PlayerInfo::GetInstance()->IsBuyPass() ? firstPack(goldAward) : INT_MAX;
    if (a == INT_MAX && b == INT_MAX) return INT_MAX;
    // INT_MAX for "none" keeps this comparison simple: a pack on one track beats none on the
    // other, and gold at 7 wins over free at 7.
    const bool gold = b <= a;
    const int at = gold ? b : a;
    // Besides giving the position, the call hands the cell's object to the album, so
    // HasStampPackNotCollected and MoveToStampPackNotCollected set it as well.
    if (AlbumCtrl* album = AlbumCtrl::Instance()) {
        const auto& cell = (gold ? goldAward : freeAward)[static_cast<size_t>(at - 1)];
        album->TutorialPassReward = cell ? cell->GetGameObject() : eng::Ref<eng::GameObject>();
    }
    return at;
}

bool PassPanel::HasStampPackNotCollected() { return GetStampPackNotCollectedIndex() != INT_MAX; }

void PassPanel::MoveToStampPackNotCollected() {
    const int at = GetStampPackNotCollectedIndex();
    if (at != INT_MAX) SetListX(kListStart - kCellStep * static_cast<float>(at));
}

}  // namespace game

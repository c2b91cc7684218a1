// The pass panel through its real template, with the shipped tables and the
// fake clock: grades and looks, collecting (merges, coins kept across a drop,
// the upsell without the gold pass), the time text, the season-end view, the
// tooltip and the get-packs guide's cell.
#include <climits>

#include <filesystem>

#include "engine/app/Screen.h"
#include "engine/render/RenderService.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/text/Format.h"

#include "PassPanelWorld.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/data/DataFile.h"
#include "game/play/rules/PropCtrl.h"
#include "game/shop/ADPanel.h"
#include "game/events/GoldGuidePanel.h"
#include "game/events/PassTipsPanel.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/TopCanvas.h"
#include "tests/game/ScreenShot.h"

using namespace game;
using passtest::L;
using passtest::PassPanelWorld;
using DT = eng::DateTime;

namespace {

eng::SpritePtr PassSprite(const std::string& name) { return PassTemplates::PassAtlas()->GetSprite(name); }

float ListX(PassPanel* pass) { return pass->awardsScrollRect->AnchoredPosition().x; }

}  // namespace

TEST(PassPanel, GradeBarsBannerAndCellsFollowThePoints) {
    struct Case {
        int points;
        std::string ptsText;
        float bar;
        int grade;
        bool end;
    };
    const Case cases[] = {{0, "0/5", 0, 0, false}, {7, "2/5", 0.4f, 1, false}, {23, "3/5", 0.6f, 4, false},
                          {150, "5/5", 1, 30, true}};
    for (const Case& c : cases) {
        for (bool gold : {false, true}) {
            SCOPED_TRACE(std::to_string(c.points) + (gold ? " gold" : " free"));
            PassPanelWorld w;
            PassPanel* pass = w.Open(c.points, gold);
            EXPECT_EQ(pass->grade, c.grade);
            EXPECT_EQ(w.Player()->PassGrade(), c.grade);
            EXPECT_EQ(pass->PtsText->text, c.ptsText);
            EXPECT_FLOAT_EQ(pass->PtsSlider->Value(), c.bar);
            EXPECT_EQ(pass->PtsGradeText->text, std::to_string(c.grade + 1));
            EXPECT_FLOAT_EQ(pass->gradeSlider->Value(), static_cast<float>(c.grade) / 30.f);
            EXPECT_EQ(pass->endObject->ActiveSelf(), c.end);
            EXPECT_EQ(pass->notEndObject->ActiveSelf(), !c.end);
            EXPECT_EQ(pass->endSeasonText->text,
                      c.end ? L("活动页横幅文本2") : eng::text::Format(L("活动页横幅文本1"), c.grade));
            // Open cells are white with a dot; gold ones locked without the gold pass.
            for (int i : {0, 3, 4, 29}) {
                missionAward* f = pass->freeAward[static_cast<size_t>(i)].Get();
                missionAward* g = pass->goldAward[static_cast<size_t>(i)].Get();
                const bool open = i < c.grade;
                EXPECT_EQ(f->isOpen, open) << i;
                EXPECT_EQ(f->redPoint->ActiveSelf(), open) << i;
                EXPECT_EQ(g->redPoint->ActiveSelf(), open && gold) << i;
                EXPECT_EQ(g->lock->ActiveSelf(), !gold) << i;
                EXPECT_EQ(f->bg->sprite.Get(), PassSprite(open ? "FREE列表" : "FREE列表-未解锁").Get()) << i;
                EXPECT_EQ(g->bg->sprite.Get(), PassSprite(open ? "GOLD列表" : "GOLD列表-未解锁").Get()) << i;
                EXPECT_EQ(f->gradeImage->sprite.Get(), PassSprite(open ? "已解锁等级框" : "未解锁等级框").Get()) << i;
                EXPECT_EQ(f->bg->color.r, open ? 1.f : 0.65f) << i;
            }
            // The badge counts the gold track only with the gold pass.
            EXPECT_EQ(pass->allAwardCanCollectCount, gold ? 2 * c.grade : c.grade);
            // The list opens on the first waiting reward, else past the grade reached.
            EXPECT_FLOAT_EQ(ListX(pass), 2972.f - 190.f);
        }
    }
}

TEST(PassPanel, TheListFormulasPickTheTrackAndTheSeasonEnd) {
    PassPanelWorld w;
    // Grade 4 with the free rewards collected: the gold track leads with the gold pass.
    for (int i = 0; i < 4; ++i) w.Player()->IsMissionAwardGot[i] = true;
    PassPanel* pass = w.Open(20, true);
    EXPECT_FLOAT_EQ(ListX(pass), 2972.f - 190.f);
    pass->PASS_PANEL_ACTIVE(false, false);
    w.world.RunFor(0.5);
    pass = w.Open(20, false);
    EXPECT_FLOAT_EQ(ListX(pass), 2972.f - 190.f * 5);
    pass->SetAwardsScrollRectPositionForEnd();
    EXPECT_FLOAT_EQ(ListX(pass), (30.f - 4) * 190 - 1866);
    EXPECT_EQ(pass->freeAward[1]->count->text, "x1");     // undo
    EXPECT_EQ(pass->goldAward[0]->count->text, "2,700");   // coins
    EXPECT_EQ(pass->goldAward[4]->count->text, "30%");     // an effect as given
}

TEST(PassPanel, CollectFreeMergesCodesAndKeepsCoinsAndFlagsAcrossADrop) {
    PassPanelWorld w;
    const int money = w.Player()->Money(), undo = w.Player()->RevokeCount();
    PassPanel* pass = w.Open(15, false);  // free: 600 coins, 1 undo, 1100 coins
    w.Tap(pass->collectFreeBtn);
    EXPECT_EQ(pass->preGetAwardList.size(), 2u);
    EXPECT_EQ(pass->preGetAwardList[0], std::make_pair(MissionAwardType::coin, std::string("1700")));
    ASSERT_EQ(pass->awards.size(), 2u);
    EXPECT_EQ(pass->awards[0]->count->text, "1,700");
    EXPECT_EQ(pass->awards[1]->count->text, "x1");
    EXPECT_EQ(pass->CumulativeMoney, 1700);
    EXPECT_EQ(pass->freeAwardCanCollectCount, 0);
    EXPECT_TRUE(pass->freeAward[2]->gou->ActiveSelf());
    EXPECT_TRUE(pass->IsInvoking("HideGetAwardPanel"));

    // The process drops right after the tap: coins and flags are both on disk.
    w.hub.Reload();
    PlayerInfo* p = w.Player();
    EXPECT_EQ(p->Money(), money + 1700);
    EXPECT_EQ(p->RevokeCount(), undo + 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(p->IsMissionAwardGot[i]) << i;
    EXPECT_FALSE(p->IsMissionAwardGot[3]);
    EXPECT_FALSE(p->IsMissionAwardGot[30]);
}

TEST(PassPanel, CollectAllWithTheGoldPassMergesBothTracksAndFliesToTheCounter) {
    PassPanelWorld w;
    const int money = w.Player()->Money();
    PassPanel* pass = w.Open(15, true);  // gold: 2700 coins, 2 wild, 1 sweeper
    w.Tap(pass->collectAllBtn);
    ASSERT_EQ(pass->preGetAwardList.size(), 4u);
    EXPECT_EQ(pass->preGetAwardList[0].second, "4400");  // one coin sum over both tracks
    EXPECT_EQ(pass->preGetAwardList[1].first, MissionAwardType::undo);
    EXPECT_EQ(pass->preGetAwardList[2].first, MissionAwardType::wildHand);
    EXPECT_EQ(pass->preGetAwardList[3].first, MissionAwardType::cardSweeper);
    EXPECT_EQ(w.Player()->Money(), money + 4400);
    for (int i : {0, 1, 2, 30, 31, 32}) EXPECT_TRUE(w.Player()->IsMissionAwardGot[i]) << i;
    EXPECT_EQ(pass->allAwardCanCollectCount, 0);
    EXPECT_TRUE(pass->awardGetPanel->GetGameObject()->ActiveSelf());

    // 2 s, then the flight; at its end the display hides and only its first item stays.
    w.world.RunFor(5);
    EXPECT_FALSE(pass->awardGetPanel->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(pass->awards.size(), 1u);
    EXPECT_FALSE(pass->mask->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(pass->IsVisible());
}

TEST(PassPanel, WithoutTheGoldPassCollectAllOffersItAndGrantsNothing) {
    PassPanelWorld w;
    const int money = w.Player()->Money();
    PassPanel* pass = w.Open(15, false);
    bool queueWentOn = false;
    EventQueue::AddLast([&] { queueWentOn = true; });
    w.Tap(pass->collectAllBtn);
    w.world.RunFor(0.5);
    auto upsell = w.ui.ui->GetPanel<GoldGuidePanel>();
    EXPECT_TRUE(upsell->isActiving);
    EXPECT_EQ(upsell->goldGuidePanelForm, GoldGuidePanelForm::passPanel);
    EXPECT_FALSE(pass->IsVisible());
    EXPECT_EQ(w.Player()->Money(), money);
    for (int i : {0, 30}) EXPECT_FALSE(w.Player()->IsMissionAwardGot[i]);

    // Its close brings the pass back and leaves the queue alone.
    w.Tap(upsell->closeBtn);
    w.world.RunFor(0.5);
    EXPECT_TRUE(pass->IsVisible());
    EXPECT_FALSE(queueWentOn);
    EXPECT_EQ(upsell->goldGuidePanelForm, GoldGuidePanelForm::none);
}

TEST(PassPanel, FromGradeEightEveryCollectWithoutTheGoldPassEndsInTheUpsell) {
    for (int points : {35, 40}) {
        SCOPED_TRACE(points);
        PassPanelWorld w;
        PassPanel* pass = w.Open(points, false);
        w.Tap(pass->collectFreeBtn);
        w.world.RunFor(5);
        auto upsell = w.ui.ui->GetPanel<GoldGuidePanel>();
        EXPECT_EQ(upsell->isActiving, points >= 40);
        EXPECT_EQ(pass->IsVisible(), points < 40);
    }
}

TEST(PassPanel, TheTimeTextCountsDaysThenTheLastDayThenEnds) {
    {
        PassPanelWorld w(DT(2025, 3, 19, 12, 0, 0));  // 12 whole days to April 1
        PassPanel* pass = w.Open(5, false);
        EXPECT_EQ(pass->timeText->text, "13 Days");
        EXPECT_FALSE(pass->IsInvoking("OneDayTimer"));
    }
    {
        PassPanelWorld w(DT(2025, 3, 31, 23, 58, 55));  // the clock a frame on
        EXPECT_EQ(w.Open(5, false)->timeText->text, "0:01:05");
    }
    PassPanelWorld w(DT(2025, 3, 31, 23, 59, 55));
    PassPanel* pass = w.Open(5, false);
    EXPECT_TRUE(PassPanel::oneDayTimer);
    EXPECT_EQ(pass->timeText->text, "0:00:05");  // ":0" before a one-digit second
    w.world.RunFor(6, 0.1);
    EXPECT_EQ(pass->timeText->text, "END OF");
    EXPECT_EQ(pass->timerBG->sprite.Get(), PassSprite("剩余时间-结束").Get());

    // Hiding stops the countdown.
    PassPanelWorld v(DT(2025, 3, 31, 20, 0, 0));
    pass = v.Open(5, false);
    EXPECT_TRUE(pass->IsInvoking("OneDayTimer"));
    pass->CloseBtnClick();
    EXPECT_FALSE(pass->IsInvoking("OneDayTimer"));
}

TEST(PassPanel, TheSeasonEndViewCollectsWhatIsLeftThenHandsOnToTheGuide) {
    // Leftovers: close collects, and the collect's end closes.
    {
        PassPanelWorld w;
        PassPanel* pass = w.Open(15, false, true);
        EXPECT_TRUE(pass->isSeasonEnd);
        EXPECT_EQ(pass->timeText->text, "END OF");
        MissionManager::GetInstance()->isRefreshAll = true;
        w.Tap(pass->closeBtn);
        EXPECT_TRUE(w.Player()->IsMissionAwardGot[0]);
        EXPECT_TRUE(pass->isActiving);
        w.world.RunFor(5);
        EXPECT_FALSE(pass->isActiving);
        EXPECT_FALSE(pass->isSeasonEnd);
        // Nothing left: the guide comes half a second after the close and sets up the season.
        auto guide = w.ui.ui->GetPanel<PassTipsPanel>();
        EXPECT_TRUE(guide->isActiving);
        EXPECT_FALSE(MissionManager::GetInstance()->isRefreshAll);
        EXPECT_EQ(w.Player()->PtsCount(), 0);
        EXPECT_FALSE(w.Player()->IsMissionAwardGot[0]);
    }
    // The gold pass with only free leftovers: close waits for the free collect, which closes.
    {
        PassPanelWorld w;
        for (int i = 0; i < 3; ++i) w.Player()->IsMissionAwardGot[30 + i] = true;
        PassPanel* pass = w.Open(15, true, true);
        w.Tap(pass->closeBtn);
        EXPECT_TRUE(pass->isActiving);
        EXPECT_FALSE(w.Player()->IsMissionAwardGot[0]);
        w.Tap(pass->collectFreeBtn);
        w.world.RunFor(5);
        EXPECT_FALSE(pass->isActiving);
    }
}

TEST(PassPanel, TheTooltipExplainsClosedAndLockedCellsForTwoSeconds) {
    PassPanelWorld w;
    w.Player()->IsMissionAwardGot[0] = true;
    PassPanel* pass = w.Open(10, false);  // grade 2
    Bubble* bubble = pass->bubble.Get();
    struct Case {
        const char* what;
        eng::Ref<missionAward> cell;
        std::string key;  // empty: no bubble
    };
    const Case cases[] = {{"collected", pass->freeAward[0], ""},
                          {"open free", pass->freeAward[1], ""},
                          {"closed free", pass->freeAward[5], "活动页气泡提示升级"},
                          {"gold without the pass", pass->goldAward[1], "活动页气泡提示解锁"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bubble->HideBubble();
        c.cell->ShowBubble();
        EXPECT_EQ(bubble->isShowing, !c.key.empty());
        if (!c.key.empty()) {
            EXPECT_EQ(bubble->text->Key(), c.key);
        }
    }
    // A second tap restarts the 2 s.
    w.world.RunFor(1.5);
    pass->goldAward[1]->ShowBubble();
    w.world.RunFor(1.5);
    EXPECT_TRUE(bubble->isShowing);
    w.world.RunFor(0.7);
    EXPECT_FALSE(bubble->isShowing);
    // The question mark, and a scroll that takes the bubble out of view.
    w.Tap(pass->wenHao);
    EXPECT_TRUE(bubble->isShowing);
    EXPECT_EQ(bubble->text->Key(), "通过获得点数升级");
    bubble->GetTransform()->SetPosition({static_cast<float>(eng::Screen::Width()) / 2 + 700, 0, 0});
    bubble->AutoHideBubble();
    EXPECT_FALSE(bubble->isShowing);
    EXPECT_FALSE(bubble->IsInvoking("HideBubble"));

    // With the gold pass an open gold cell explains nothing, a closed one the grade.
    w.Player()->IsBuyPass(true);
    pass->InitPass();
    pass->goldAward[1]->ShowBubble();
    EXPECT_FALSE(bubble->isShowing);
    pass->goldAward[9]->ShowBubble();
    EXPECT_EQ(bubble->text->Key(), "活动页气泡提示升级");
}

TEST(PassPanel, TheGetPacksGuideFindsTheFirstPackCellGoldOnATie) {
    PassPanelWorld w;
    eng::GameObject::Create("AlbumCtrl")->AddComponent<AlbumCtrl>();
    w.world.Step();
    PassPanel* pass = w.Open(5, true);
    pass->ActiveAlbumPass();  // free packs from grade 10, gold from grade 8
    EXPECT_EQ(pass->GetStampPackNotCollectedIndex(), 8);
    EXPECT_EQ(AlbumCtrl::Instance()->TutorialPassReward.Get(), pass->goldAward[7]->GetGameObject());
    pass->freeAward[7]->missionAwardType = MissionAwardType::pack3;  // a tie at 8
    EXPECT_EQ(pass->GetStampPackNotCollectedIndex(), 8);
    EXPECT_EQ(AlbumCtrl::Instance()->TutorialPassReward.Get(), pass->goldAward[7]->GetGameObject());
    pass->MoveToStampPackNotCollected();
    EXPECT_FLOAT_EQ(ListX(pass), 2972.f - 190 * 8);
    // Without the gold pass the free track's pack; with none at all, none.
    w.Player()->IsBuyPass(false);
    pass->freeAward[7]->missionAwardType = MissionAwardType::coin;
    EXPECT_EQ(pass->GetStampPackNotCollectedIndex(), 10);
    for (auto& cell : pass->freeAward) cell->isGot = true;
    EXPECT_EQ(pass->GetStampPackNotCollectedIndex(), INT_MAX);
    EXPECT_FALSE(pass->HasStampPackNotCollected());
    EXPECT_EQ(AlbumCtrl::Instance()->GetStampPackTips(1), "");
}

TEST(PassPanel, TheBuyButtonOfflineShowsTheNetworkNotice) {
    PassPanelWorld w;
    w.world.Sdk().SetReachable(false);
    PassPanel* pass = w.Open(5, false);
    w.Tap(pass->buyBtn);
    EXPECT_TRUE(pass->purchaseGoldInPassPanel);
    EXPECT_EQ(NoAdsPanel::GetInstance()->tipsType, TipsType::NoNetToPurchase);
}

TEST(PassPanel, TheTracksAreDrawnAtGradeTwelveWithTheGoldPass) {
    PassPanelWorld w;
    w.Player()->IsMissionAwardGot[0] = true;
    w.Player()->IsMissionAwardGot[30] = true;
    w.Open(60, true);
    MissionManager::GetInstance()->PurchaseGoldSucceed();  // the gold look
    w.world.Step();
    // The cells' pictures as drawn, by sprite: open and closed backgrounds, grade frames, dots.
    std::map<std::string, int> drawn;
    int dots = 0, ticks = 0;
    for (const auto& item : w.world.Render().Items()) {
        if (item.path.find("/awardsScrollRect/") == std::string::npos) continue;
        if (!item.sprite.empty()) ++drawn[item.sprite];
        dots += item.path.ends_with("/redPoint");
        ticks += item.path.ends_with("/gou");
    }
    for (const auto& [sprite, n] : drawn) std::printf("  %s x%d\n", sprite.c_str(), n);
    EXPECT_GT(drawn["GOLD列表"], 0);
    EXPECT_GT(drawn["FREE列表-未解锁"], 0);
    EXPECT_GT(drawn["已解锁等级框"], 0);
    EXPECT_GT(dots, 0);
    EXPECT_GT(ticks, 0);
    testshot::Save(w.world, "pass-grade12-gold");
}

TEST(PassPanel, EachRewardCodeGrantsItsRewardOnce) {
    PassPanelWorld w;
    eng::GameObject::Create("AlbumCtrl")->AddComponent<AlbumCtrl>();
    w.world.Step();
    PlayerInfo* p = w.Player();
    AlbumCtrl* album = AlbumCtrl::Instance();
    ADPanel::isDiscount = false;
    using T = MissionAwardType;
    struct Case {
        T type;
        std::function<int()> read;
        int n, after;  // after: the value read once the code is granted n
    };
    const Case cases[] = {
        {T::freePlay, [&] { return p->FreePlayCount(); }, 2, p->FreePlayCount() + 2},
        {T::add5, [&] { return p->Add5Count(); }, 1, p->Add5Count() + 1},
        {T::undo, [&] { return p->RevokeCount(); }, 3, p->RevokeCount() + 3},
        {T::wildHand, [&] { return p->WildCardCount(); }, 2, p->WildCardCount() + 2},
        {T::cardSweeper, [&] { return p->CardSweeperCount(); }, 1, p->CardSweeperCount() + 1},
        {T::cardSlot, [&] { return p->CardSlotCount(); }, 1, p->CardSlotCount() + 1},
        {T::wildFall, [&] { return p->WildFallCount(); }, 1, p->WildFallCount() + 1},
        {T::doubleHarvest, [] { return PropCtrl::GetInstance()->IsDaoJuHarvestSpeedUp() ? 1 : 0; }, 1, 1},
        {T::harvestPlus_30, [&] { return p->HarvestAddition(); }, 0, 1},
        {T::ticketDiscount20min, [] { return ADPanel::isDiscount ? 1 : 0; }, 0, 1},
        {T::ticketDiscountSeason, [&] { return p->TicketReduction(); }, 0, 2},
        {T::coinPlus10, [&] { return p->MoneyAddition(); }, 0, 1},
        {T::coinPlus30, [&] { return p->MoneyAddition(); }, 0, 2},
        {T::pickPlus_2, [&] { return p->PickUpAddition(); }, 0, 1},
        {T::pack3, [&] { return album->AlbumData().GetPacksCount(3); }, 2, album->AlbumData().GetPacksCount(3) + 2},
        {T::pack4, [&] { return album->AlbumData().GetPacksCount(4); }, 1, album->AlbumData().GetPacksCount(4) + 1},
        {T::pack5, [&] { return album->AlbumData().GetPacksCount(5); }, 1, album->AlbumData().GetPacksCount(5) + 1},
    };
    PassPanel* pass = PassPanel::Get();
    const int money = p->Money();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(pass->GetAward(c.type, c.n), 0);
        EXPECT_EQ(c.read(), c.after);
    }
    // Coins come back to be added with the collect's other coins; the unused packs grant nothing.
    EXPECT_EQ(pass->GetAward(T::coin, 700), 700);
    EXPECT_EQ(pass->GetAward(T::pack1, 1), 0);
    EXPECT_EQ(p->Money(), money);
}

TEST(PassPanel, TheGetPacksGuideOpensThePassOnItsPackThenShowsTheTip) {
    PassPanelWorld w;
    eng::GameObject::Create("AlbumCtrl")->AddComponent<AlbumCtrl>();
    w.world.Step();
    // No pack on the pass's tracks and none on the map: nothing happens.
    AlbumCtrl::StartGetStampPackTutorial(1);
    w.world.RunFor(1.5);
    EXPECT_FALSE(PassPanel::Get()->isActiving);

    PassPanel::Get()->ActiveAlbumPass();
    AlbumCtrl::StartGetStampPackTutorial(1);
    PassPanel* pass = PassPanel::Get();
    EXPECT_TRUE(pass->isActiving);
    EXPECT_FLOAT_EQ(ListX(pass), 2972.f - 190 * 10);  // the free track's grade-10 pack
    EXPECT_EQ(AlbumCtrl::Instance()->TutorialPassReward.Get(), pass->freeAward[9]->GetGameObject());
    EXPECT_TRUE(TopCanvas::Instance->m_MaskImage->raycastTarget);
    w.world.RunFor(1.1);
    EXPECT_FALSE(TopCanvas::Instance->m_MaskImage->raycastTarget);
    EXPECT_EQ(TipsPanel::GetInstance()->lastTip, "AlbumStampPackTutorial");
    EXPECT_EQ(TipsPanel::GetInstance()->tipsIndex, 35);
    EXPECT_EQ(AlbumCtrl::Instance()->GetStampPackTips(1), eng::text::Format(L("升级获取卡包"), 10));
}

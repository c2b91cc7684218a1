// Mission progress: the rows counting the reports of play, the win screen and
// the map stars; the daily lock rule and the points of completions.
#include "PassWorld.h"
#include "game/core/configs.h"
#include "game/core/data/Date.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/map/Level.h"
#include "game/ui/EventQueue.h"
#include "game/ui/WinPanel.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using passtest::PassWorld;
using DT = eng::DateTime;

namespace {

// Puts the rows on the given codes, all at progress 0 unless set, and binds them.
void SetRows(MissionManager* m, const std::vector<std::pair<MissionsType, int>>& daily,
             const std::vector<std::pair<MissionsType, int>>& weekly) {
    // Replaces the map's contents and gives the first rows the codes by position. Rows beyond the
    // given codes keep their old type but have no entry in the map.
    auto put = [](std::vector<eng::Ref<Mission>>& rows, eng::Dictionary<int, int>& map,
                  const std::vector<std::pair<MissionsType, int>>& codes) {
        map.Clear();
        for (size_t i = 0; i < rows.size() && i < codes.size(); ++i) {
            rows[i]->missionsType = codes[i].first;
            map.Add(static_cast<int>(codes[i].first), codes[i].second);
        }
        // A second loop, so that every row binds only after the map is complete.
        for (auto& r : rows) r->MissionInit();
    };
    put(m->dailyMissionItems(), m->dailyMissions, daily);
    put(m->weeklyMissionItems(), m->weeklyMissions, weekly);
}

// Reads the saved map, not the manager's memory. A code that was not saved gives -1, which keeps
// it apart from a saved progress of 0.
int Saved(const std::string& key, MissionsType t) {
    auto map = passtest::SavedMap(key);
    const int* v = map.Find(static_cast<int>(t));
    return v ? *v : -1;
}

}  // namespace

TEST(MissionProgress, ALevelPlayedByTapsCountsItsCardsAndItsWinStars) {
    Date::dataPath = eng::SaveFile::DefaultFile;  // no earlier world's file
    flowtest::PlayWorld p;
    uitest::UiParts ui = uitest::BuildUi();
    EventQueue::Clear();
    p.world.Step();
    auto* m = eng::GameObject::Create("MissionManager")->AddComponent<MissionManager>().Get();
    p.world.Step();
    m->InitMissionData();
    m->RefreshMissionsAll();
    // Reports are ignored while the missions are not open, so without this no row would move.
    m->isOpen = true;
    SetRows(m, {{MissionsType::get50Cards, 0}, {MissionsType::get15HeartCards, 0}, {MissionsType::win8Stars, 7}},
            {{MissionsType::get100K, 0}, {MissionsType::get200DiamondCards, 0}, {MissionsType::get100A, 0}});
    // Puts the zeros on disk first, so the check during the level can tell an unwritten count from
    // an absent entry.
    m->SaveMissionData();
    // A locked row ignores its reports.
    m->dailyMissionItems()[1]->ChangeState(MissionState::Lock, true);
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The points are compared with this starting value, since the new player's own balance is not
    // set here.
    const int points = player->PtsCount();

    // Q open; K hearts, draw 2, A diamonds, K clubs: three board cards, two kings and an ace.
    p.Deal(flowtest::LevelJson({{0, 0, 0, CardType::FixedCard, 13, 2, {1, 2}},
                                {1, -75, 60, CardType::FixedCard, 13, 3},
                                {2, 75, 60, CardType::FixedCard, 1, 1}},
                               {{12, 4}, {2, 4}}, 2));
    p.TapAndSettle(p.Card(1));
    p.TapAndSettle(p.model->handCardList[0].Get());
    p.TapAndSettle(p.Card(2));
    // The K of hearts and the A of diamonds count; the 2 drawn between them from the hand does
    // not.
    EXPECT_EQ(m->dailyMissions[static_cast<int>(MissionsType::get50Cards)], 2);
    // Inside the level nothing is written.
    EXPECT_EQ(Saved("dailyMissions", MissionsType::get50Cards), 0);
    // Card 0 lists cards 1 and 2 and is tapped once both are gone. It is the last board card, so
    // the test waits for the win instead of for the card to settle.
    p.Tap(p.Card(0));
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Win; }, 6));
    // The win stars are reported with the win screen, so the counts are read only after it has
    // come up.
    ASSERT_TRUE(p.world.RunUntil([&] { return WinPanel::GetInstance()->isActiving; }, 3));

    EXPECT_EQ(m->dailyMissions[static_cast<int>(MissionsType::get50Cards)], 3);
    // The K of hearts was played while this row was locked, and the later unlock does not count it
    // afterwards.
    EXPECT_EQ(m->dailyMissions[static_cast<int>(MissionsType::get15HeartCards)], 0);  // locked
    EXPECT_EQ(m->weeklyMissions[static_cast<int>(MissionsType::get100K)], 2);
    EXPECT_EQ(m->weeklyMissions[static_cast<int>(MissionsType::get100A)], 1);
    EXPECT_EQ(m->weeklyMissions[static_cast<int>(MissionsType::get200DiamondCards)], 1);
    // The row's own progress has to follow the map, because the map is what gets saved and the row
    // is what gets shown.
    EXPECT_EQ(m->dailyMissionItems()[0]->progress, 3);
    // win8Stars at 7 completes with the first star; the others find the row complete.
    EXPECT_EQ(m->dailyMissions[static_cast<int>(MissionsType::win8Stars)], 8);
    EXPECT_EQ(m->dailyMissionItems()[2]->missionState, MissionState::Complete);
    // The completion unlocked the locked row; the win and the completion each gave a point.
    EXPECT_EQ(m->dailyMissionItems()[1]->missionState, MissionState::Going);
    EXPECT_EQ(player->PtsCount(), points + 2);

    // The next save outside the level writes it all.
    PlayPanel::GetInstance()->isActiving = false;
    player->SavePlayerInfo();
    EXPECT_EQ(Saved("dailyMissions", MissionsType::get50Cards), 3);
    EXPECT_EQ(Saved("weeklyMissions", MissionsType::get100K), 2);
}

TEST(MissionProgress, CompletionsGivePointsAndNothingCountsAtTheTopGradeOrBeforeTheOpening) {
    PassWorld w(DT(2025, 3, 20, 10, 0, 0));
    MissionManager* m = w.Make();
    PlayerInfo* p = w.Player();
    // The first daily and the first weekly row stand at 1, so a single report completes each of
    // them.
    SetRows(m, {{MissionsType::harvestTwice, 1}, {MissionsType::fill7Streaks, 0}, {MissionsType::pass3NewLevel, 0}},
            {{MissionsType::completeRubyBasketTwice, 1}, {MissionsType::get200ClubCards, 0}, {MissionsType::get100J, 0}});
    // Works out the locks from the rows just set: the first unfinished daily row is going and the
    // two after it are locked.
    m->DailyMissionsCheckLock();
    auto& daily = m->dailyMissionItems();
    ASSERT_EQ(daily[0]->missionState, MissionState::Going);
    ASSERT_EQ(daily[1]->missionState, MissionState::Lock);
    ASSERT_EQ(daily[2]->missionState, MissionState::Lock);
    p->PtsCount(10);

    // Report is static and finds its row by the mission's code, so the caller needs neither the
    // row nor the manager.
    MissionManager::Report(MissionsType::fill7Streaks);  // locked: nothing
    EXPECT_EQ(m->dailyMissions[static_cast<int>(MissionsType::fill7Streaks)], 0);
    MissionManager::Report(MissionsType::harvestTwice);  // a daily completion: +1, all unlocked
    EXPECT_EQ(p->PtsCount(), 11);
    EXPECT_EQ(daily[1]->missionState, MissionState::Going);
    EXPECT_EQ(daily[2]->missionState, MissionState::Going);
    MissionManager::Report(MissionsType::completeRubyBasketTwice);  // a weekly completion: +5
    EXPECT_EQ(p->PtsCount(), 16);
    EXPECT_EQ(Saved("weeklyMissions", MissionsType::completeRubyBasketTwice), 2);  // saved outside a level
    MissionManager::Report(MissionsType::completeRubyBasketTwice);                 // complete: ignored
    EXPECT_EQ(m->weeklyMissions[static_cast<int>(MissionsType::completeRubyBasketTwice)], 2);

    struct Case {
        const char* name;
        int grade;
        bool open;
    };
    // Each case blocks the count for one reason. The second sets the grade back to 0, so that only
    // the closed state can stop the reports.
    for (const Case& c : {Case{"top grade", 30, true}, Case{"not open", 0, false}}) {
        SCOPED_TRACE(c.name);
        p->PassGrade(c.grade);
        m->isOpen = c.open;
        const int before = p->PtsCount();
        // The completion above unlocked this row, so a lock cannot be the reason that seven
        // reports leave it at 0.
        for (int i = 0; i < 7; ++i) MissionManager::Report(MissionsType::fill7Streaks);
        EXPECT_EQ(m->dailyMissions[static_cast<int>(MissionsType::fill7Streaks)], 0);
        EXPECT_EQ(p->PtsCount(), before);
    }
}

TEST(MissionProgress, OnlyThreeNewStarsCountForTheThreeStarMissions) {
    PassWorld w(DT(2025, 3, 20, 10, 0, 0));
    MissionManager* m = w.Make();
    SetRows(m, {{MissionsType::pass3NewLevel, 0}, {MissionsType::get50Cards, 0}, {MissionsType::harvestTwice, 0}},
            {{MissionsType::pass25NewLevelWith3Stars, 0}, {MissionsType::get200ClubCards, 0}, {MissionsType::get100J, 0}});
    auto level = eng::GameObject::Create("level")->AddComponent<Level>();
    level->levelId = 10;
    // The marks are indexed from 0, so level 10 has its mark at index 9. It holds the new result,
    // while currentStarCount holds what the map still shows.
    w.hub.Levels()->levelStarMark[9] = 3;
    struct Case {
        int shown;
        int counted;
    };
    // A new 3-star win counts; a rise from 1 to 3 stars does not.
    int expected = 0;
    // Both cases run on the same manager, so expected is a running total: 0 to 3 stars brings it
    // to 1, and 1 to 3 stars leaves it at 1.
    for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
        level->currentStarCount = c.shown;
        ObjAnimCtrl::GetInstance()->MapStarAnim(level.Get());
        // The daily and the weekly mission share this rule, so one animation call has to move both
        // rows or neither.
        expected += c.counted;
        EXPECT_EQ(m->dailyMissions[static_cast<int>(MissionsType::pass3NewLevel)], expected) << c.shown;
        EXPECT_EQ(m->weeklyMissions[static_cast<int>(MissionsType::pass25NewLevelWith3Stars)], expected) << c.shown;
    }
}

TEST(MissionProgress, TheDrawsEndWhenTheCodesRunOut) {
    PassWorld w(DT(2025, 3, 20, 10, 0, 0));
    MissionManager* m = w.Make();
    // Twelve daily rows for eleven daily codes: eleven are drawn, the last row stays out.
    auto& daily = m->dailyMissionItems();
    // The list is taken by reference, so the cloned rows join the manager's own rows and take part
    // in the draw.
    while (daily.size() < 12) {
        auto go = eng::Instantiate(daily[0]->GetGameObject(), daily[0]->GetTransform()->Parent());
        daily.push_back(go->GetComponent<Mission>());
    }
    // With more rows than codes, the draw has to stop by itself once the codes are used up instead
    // of looking for another unused one.
    m->RefreshDailyMissions();
    EXPECT_EQ(m->dailyMissions.Count(), 11);
    EXPECT_EQ(PassWorld::Codes(m->dailyMissions).size(), 11u);
    EXPECT_FALSE(daily[11]->GetGameObject()->ActiveSelf());

    // From week 4 on all twelve weekly codes are out, and week 5 adds none.
    for (int week : {4, 5}) {
        // Only the week number moves between the passes. The second call finds no code left and
        // must keep the twelve entries, four to each slot.
        w.Player()->WeekNum(week);
        m->AddWeeklyMissions();
        EXPECT_EQ(m->weeklyMissions.Count(), 12) << week;
        EXPECT_EQ(PassWorld::PerSlot(m->weeklyMissions), (std::array<int, 3>{4, 4, 4}));
    }
}

TEST(MissionProgress, TheSavedMapsRebuildTheRowsByPositionAndDropDamagedEntries) {
    PassWorld w(DT(2025, 3, 20, 10, 0, 0));
    // Nine weekly entries in a saved order, and a damaged daily map.
    eng::Dictionary<int, int> weekly{{20, 5}, {11, 1}, {16, 0}, {12, 3}, {21, 0}, {17, 9}, {13, 0}, {18, 0}, {22, 2}};
    w.hub.Put("weeklyMissions", weekly);
    // Only code 1 is kept: 99 and 12 are not daily codes, and 12 is in use as a weekly one above.
    w.hub.Put("dailyMissions", eng::Dictionary<int, int>{{1, 3}, {99, 2}, {12, 1}});
    // The saved dates and counters agree with the world's clock: day 20 lies in week (20 - 1) / 7
    // + 1 = 3. Otherwise the start would see a new day, week or month and change the maps under
    // test. They must be in place before Make loads them.
    w.Player()->PassStartTime(DT(2025, 3, 1));
    w.Player()->NextMonthRefreshTime(DT(2025, 4, 1));
    w.Player()->WeekNum(3);
    w.Player()->DayNum(20);
    MissionManager* m = w.Make();
    // The order matters as well as the content, since a row finds its code by its position in the
    // map.
    EXPECT_EQ(m->weeklyMissions.Keys(), weekly.Keys());
    auto& rows = m->weeklyMissionItems();
    ASSERT_EQ(rows.size(), 9u);
    const auto codes = weekly.Keys();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(static_cast<int>(rows[i]->missionsType), codes[i]);
        EXPECT_EQ(rows[i]->progress, weekly[codes[i]]);
    }
    auto& daily = m->dailyMissionItems();
    EXPECT_EQ(daily[0]->missionsType, MissionsType::get50Cards);
    EXPECT_EQ(daily[0]->progress, 3);
    // The damaged entries leave the map itself and not just the rows, so the next save does not
    // write them back.
    EXPECT_EQ(m->dailyMissions.Count(), 1);
    int dropped = 0;
    for (const auto& line : w.world.Logs())
        dropped += line.text.find("dailyMissions entry") != std::string::npos;
    // Each dropped entry leaves its own log line, one for 99 and one for 12.
    EXPECT_EQ(dropped, 2);
    // Both maps go back in their order.
    m->SaveMissionData();
    EXPECT_EQ(passtest::SavedMap("weeklyMissions").Keys(), weekly.Keys());
}

TEST(MissionProgress, WeeklyRowsWithoutASavedEntryGo) {
    PassWorld w(DT(2025, 3, 10, 10, 0, 0));
    // Two entries make fewer weekly rows than the three that the first week needs, so a spare row
    // has to go.
    w.hub.Put("weeklyMissions", eng::Dictionary<int, int>{{11, 0}, {15, 0}});
    w.hub.Put("dailyMissions", eng::Dictionary<int, int>{{0, 0}, {1, 0}, {2, 0}});
    w.Player()->PassStartTime(DT(2025, 3, 1));
    w.Player()->NextMonthRefreshTime(DT(2025, 4, 1));
    // Day 10 lies in week (10 - 1) / 7 + 1 = 2, so no new week is due and no weekly codes are
    // added to the two saved ones.
    w.Player()->WeekNum(2);
    w.Player()->DayNum(10);
    MissionManager* m = w.Make();
    auto& rows = m->weeklyMissionItems();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->missionsType, MissionsType::completeRubyBasketTwice);
    EXPECT_EQ(rows[1]->missionsType, MissionsType::get200DiamondCards);
    // The count is taken after a step, which gives removed objects time to leave the scene. Three
    // daily and two weekly rows make the 5, so the spare row is gone from the hierarchy and not
    // only from the list.
    w.world.Step();
    EXPECT_EQ(w.Missions()->GetGameObject()->GetComponentsInChildren<Mission>(true).size(), 5u);
}

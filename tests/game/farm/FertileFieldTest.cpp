// The fertile-field rules outside play: target matching, the paint-award
// test, the field to show, row openings, the page's faces, layout, stars and
// multiplier, the notice's awards and the level-file check of the targets.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"
#include "game/farm/CropManager.h"
#include "game/farm/FFLevel.h"
#include "game/farm/FertileField.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/farm/FertileFieldPanel2.h"
#include "game/farm/FertileFieldTemplates.h"
#include "game/play/board/LevelFile.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "tests/game/farm/FarmWorld.h"

using namespace game;

namespace {

// Checks the fertile-field rules through direct calls, most of them driven by tables of cases.
// Progress lives in one shared list with fifteen entries to a field, where -1 is locked, 0 is open
// and a positive value is the stars won. The helpers replace that list and read it back from
// memory or from the save, so a test can tell a changed value from a stored one. Tests of buttons
// and rows build a page over the list, and the page must be set up after the list is filled.
void SetData(const std::vector<int>& values) {
    auto& data = LevelDate::GetInstance()->FF_LevelData;
    data.Clear();
    for (int v : values) data.Add(v);
    LevelDate::FF_LEVEL_COUNT = static_cast<int>(values.size());
}

// Copies the list into a plain vector, so a whole state can be compared in one check.
std::vector<int> Data() {
    std::vector<int> out;
    for (int v : LevelDate::GetInstance()->FF_LevelData) out.push_back(v);
    return out;
}

// n entries: `won` at `stars`, then one open, the rest locked.
std::vector<int> Field(int n, int won, int stars = 1) {
    std::vector<int> v;
    // Field(15, 2, 3) gives 3, 3, 0 and then twelve times -1; with won equal to n no entry is left
    // open.
    for (int i = 0; i < n; ++i) v.push_back(i < won ? stars : i == won ? 0 : -1);
    return v;
}

std::vector<int> Saved() {
    std::vector<int> out;
    // The default is an empty list, so a save that was never written cannot pass for a stored
    // state.
    for (int v : DataFile::Load<eng::List<int>>("FF_LevelData", {})) out.push_back(v);
    return out;
}

void AddTip(int rank, int suit) {
    auto tip = eng::GameObject::Create("tip")->AddComponent<FFTip>();
    tip->rank = rank;
    tip->suit = suit;
    FertileFieldCtrl::GetInstance()->challengeTipsList.Add(tip);
}

}  // namespace

// A target with rank 0 takes any rank of its suit; suit 0 takes any suit of its rank. Suit 5
// accepts suits 1 and 3, suit 6 accepts the even ones. A target of 0/0 is no wildcard: it takes
// the 0/0 card and refuses 3/1. Card rank 411 holds two ranks, 4 and 11, and either one is enough.
TEST(FFTip, MatchesRankSuitColourAndEitherRankOfADoubleCard) {
    struct Case {
        int cardRank, cardSuit, r, s;
        bool match;
    } cases[] = {
        {5, 4, 5, 0, true},    {5, 4, 6, 0, false},  {7, 3, 0, 3, true},   {7, 1, 0, 3, false},
        {7, 1, 0, 5, true},    {7, 3, 0, 5, true},   {7, 2, 0, 5, false},  {7, 4, 0, 6, true},
        {12, 2, 12, 2, true},  {12, 4, 12, 2, false}, {411, 1, 4, 0, true}, {411, 1, 11, 0, true},
        {411, 1, 5, 0, false}, {0, 0, 0, 0, true},   {3, 1, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FFTip::Matches(c.cardRank, c.cardSuit, c.r, c.s), c.match)
            << c.cardRank << "/" << c.cardSuit << " against " << c.r << "/" << c.s;
}

TEST(FFTip, PictureNamesFollowSuitAndRank) {
    EXPECT_EQ(FFTip::MainSpriteName(1, 0), "white-A");
    EXPECT_EQ(FFTip::MainSpriteName(7, 0), "white-7");
    // Without a rank, a colour target gets a picture name of its own instead of a colour and rank
    // pair.
    EXPECT_EQ(FFTip::MainSpriteName(0, 6), "黑牌");
    EXPECT_EQ(FFTip::MainSpriteName(13, 3), "red-K");
    EXPECT_EQ(FFTip::MainSpriteName(11, 6), "black-J");
    EXPECT_EQ(FFTip::SuitSpriteName(11, 2), "草花");
    EXPECT_EQ(FFTip::SuitSpriteName(11, 5), "") << "a colour target has no suit icon";
    // A suit icon needs a rank beside it; with rank 0 the name stays empty.
    EXPECT_EQ(FFTip::SuitSpriteName(0, 2), "");
}

// The award needs the mode to be on, at least one target, and the same colour suit, 5 or 6, on all
// of them. Suit 3 alone does not count, although suit 5 covers it. Suit 5 sets brush colour 1 and
// suit 6 sets 0.
TEST(FertileFieldCtrl, ThePaintAwardNeedsOneColourForEveryTarget) {
    struct Case {
        std::vector<std::pair<int, int>> targets;
        bool ffMode, paint;
        int brushColor;
    } cases[] = {
        {{{0, 3}}, true, false, -1},
        {{{0, 5}, {4, 5}}, true, true, 1},
        {{{0, 6}, {2, 6}, {9, 6}}, true, true, 0},
        {{{0, 5}, {4, 6}}, true, false, -1},
        {{{0, 5}}, false, false, -1},
        {{}, true, false, -1},
    };
    for (const auto& c : cases) {
        // AddTip only appends, so each case gets a world of its own.
        eng::test::World world;
        MyGameManager::GetInstance()->isFertileFieldMode = c.ffMode;
        FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
        for (auto [r, s] : c.targets) AddTip(r, s);
        // Starting from -1 shows that a refused award leaves the brush colour alone.
        ff->brushColor = -1;
        EXPECT_EQ(ff->IsPaintAward(), c.paint);
        EXPECT_EQ(ff->brushColor, c.brushColor);
        MyGameManager::GetInstance()->isFertileFieldMode = false;
    }
}

TEST(FertileFieldCtrl, TheAimedFieldIsTheFirstUnwonOneOrTheOneBeforeWhileItIsLocked) {
    std::vector<int> twoFields = Field(30, 15, 2);  // field 1 won, field 2 open
    std::vector<int> secondLocked = Field(30, 30, 1);
    // Field 1 is complete and field 2 is all -1, the state in which the first unwon entry, 15,
    // cannot be played yet and the aim falls back to field 1.
    for (int i = 0; i < 15; ++i) secondLocked[static_cast<size_t>(i)] = 3;
    for (int i = 15; i < 30; ++i) secondLocked[static_cast<size_t>(i)] = -1;
    std::vector<int> allWon(30, 3);
    std::vector<int> firstLocked(15, -1);
    // With 20 entries the first unwon one is 17, which would lie in field 2, but 20 / 15 leaves
    // only one whole field, so the aim is 1. An empty list and a locked entry 0 also give 1, never
    // 0.
    struct Case {
        const char* name;
        std::vector<int> data;
        int aim;
    } cases[] = {
        {"open in field 1", Field(30, 3), 1},
        {"field 2 open", twoFields, 2},
        {"field 2 still locked", secondLocked, 1},
        {"all won: the last field", allWon, 2},
        {"no entries", {}, 1},
        {"entry 0 locked", firstLocked, 1},
        {"20 entries: one whole field", Field(20, 17, 1), 1},
    };
    // One world is enough here, since SetData replaces the whole list for each case.
    eng::test::World world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetData(c.data);
        EXPECT_EQ(FertileFieldCtrl::GetInstance()->aimFieldIndex(), c.aim);
    }
}

// The id is the entry index of the row's first level. A row that has been started is left as it
// is, even its entries that are still -1: 3, 3, 0, -1, -1 does not change. With 18 entries, id 15
// opens 15 to 17 and stops at the end of the list.
TEST(FertileFieldCtrl, OpeningABottomRowTouchesOnlyALockedRowThatExists) {
    struct Case {
        const char* name;
        std::vector<int> data;
        int levelID;
        std::vector<int> after;
    } cases[] = {
        {"locked row opens", std::vector<int>(15, -1), 0, {0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"open row stays", Field(15, 2, 3), 0, Field(15, 2, 3)},
        {"past the list", std::vector<int>(15, -1), 15, std::vector<int>(15, -1)},
        {"negative id", std::vector<int>(15, -1), -15, std::vector<int>(15, -1)},
        {"partial field", std::vector<int>(18, -1), 15,
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0}},
    };
    eng::test::World world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetData(c.data);
        FertileFieldCtrl::GetInstance()->OpenNextFieldFFLevel(c.levelID);
        EXPECT_EQ(Data(), c.after);
    }
    // The list is locked again so that the saved state can only come from the call below.
    SetData(std::vector<int>(15, -1));
    FertileFieldCtrl::GetInstance()->OpenNextFieldFFLevel(0);
    EXPECT_EQ(Saved(), (std::vector<int>{0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1})) << "saved at once";
}

// Index 14 is the top button and has its own faces in every state. For the others, the current row
// changes the face and width of a completed button, 320 against 308.
TEST(FFLevel, FacesWidthsAndStarThresholds) {
    struct Face {
        FFLevelState state;
        int levelIndex, grade, currentGrade;
        const char* face;
        int width;
    } faces[] = {
        {FFLevelState::Lock, 14, 1, 5, "按钮-最上层-未解锁", 340},   {FFLevelState::Lock, 3, 5, 5, "按钮-未解锁", 312},
        {FFLevelState::Unlock, 14, 1, 1, "按钮-最上层-进行中", 352}, {FFLevelState::Unlock, 6, 4, 4, "按钮-未完成-进行中", 320},
        {FFLevelState::Completed, 14, 1, 0, "按钮-最上层-已完成", 352},
        {FFLevelState::Completed, 2, 5, 5, "按钮-已完成-当前行", 320},
        {FFLevelState::Completed, 2, 5, 4, "按钮-已完成", 308},
    };
    for (const Face& f : faces) {
        // The width comes back through the last argument; zero makes sure it was written for this
        // case.
        int width = 0;
        EXPECT_EQ(FFLevel::FaceOf(f.state, f.levelIndex, f.grade, f.currentGrade, width), f.face);
        EXPECT_EQ(width, f.width) << f.face;
    }
    // The limits are inclusive: 5/12, about 0.4167, already earns one star while 0.41 earns none,
    // and three stars need the full 1.0.
    struct Stars {
        float p;
        int stars;
    } stars[] = {{0.f, 0}, {0.41f, 0}, {5.f / 12.f, 1}, {0.7499f, 1}, {0.75f, 2}, {0.9999f, 2}, {1.0f, 3}};
    for (const Stars& s : stars) EXPECT_EQ(FFLevel::StarsFor(s.p), s.stars) << s.p;
    EXPECT_EQ(FFLevel::StateOf(-1), FFLevelState::Lock);
    EXPECT_EQ(FFLevel::StateOf(0), FFLevelState::Unlock);
    EXPECT_EQ(FFLevel::StateOf(2), FFLevelState::Completed);
}

namespace {

// A page over the given list, set up on `field`.
struct Page {
    // Declared before the page, so the world is built first and destroyed last.
    farmtest::FarmWorld farm;
    eng::Ref<FertileField> page;
    Page(const std::vector<int>& data, int field) {
        SetData(data);
        page = FertileFieldTemplates::BuildPage(eng::ParentArg{});
        // The index has to be set before InitField, which derives the buttons' ids and entries
        // from it.
        page->fieldIndex = field;
        page->InitField();
    }
    // Buttons count from the bottom row up: 0 to 4 are row 5, 5 to 8 are row 4, and 14 is alone in
    // row 1.
    FFLevel& Button(int levelIndex) { return *page->FFLevels[levelIndex]; }
};

}  // namespace

TEST(FertileField, IdsStatesAndTheRowLayout) {
    std::vector<int> data = Field(30, 15, 3);
    data[17] = 2;
    Page p(data, 2);
    // Ids count from 1 across all fields: 15 for field 1 plus the third button gives 18, which is
    // entry 17.
    EXPECT_EQ(p.Button(2).ID, 18);
    EXPECT_EQ(p.Button(2).starCount, 2) << "field 2's third button reads entry 17";
    EXPECT_EQ(p.Button(0).State, FFLevelState::Unlock);
    EXPECT_EQ(p.Button(5).State, FFLevelState::Lock);
    EXPECT_EQ(p.page->currentGrade, 5);
    // Only this field's stars count; the 45 of field 1 are left out.
    EXPECT_EQ(p.page->starCount, 2);
    // The row's last button stands at half its width; the others touch it leftwards.
    EXPECT_FLOAT_EQ(p.Button(4).GetTransform()->LocalPosition().x, 156.f);
    // Half of button 4 and half of button 3, both 312 wide, are taken off, which gives -156.
    EXPECT_FLOAT_EQ(p.Button(3).GetTransform()->LocalPosition().x, 156.f - 156.f - 156.f);
    // Button 2, won in the current row, is 320 wide; buttons 3 and 4 are locked, 312.
    EXPECT_FLOAT_EQ(p.Button(2).GetTransform()->LocalPosition().x, -156.f - 156.f - 160.f);
    // The locked top button is 340 wide and alone in its row, so it stands at half of that.
    EXPECT_FLOAT_EQ(p.Button(14).GetTransform()->LocalPosition().x, 170.f);
}

TEST(FertileField, TheMultiplierFollowsTheStarsOfACompleteField) {
    struct Case {
        std::vector<int> stars;
        int multiple;
    };
    // The first extra3 entries get three stars and the others one, so 9 gives 27 + 6 = 33.
    auto all = [](int n, int extra3) {
        std::vector<int> v(15, 1);
        for (int i = 0; i < 15 && n > 0; ++i) v[static_cast<size_t>(i)] = i < extra3 ? 3 : 1;
        return v;
    };
    // These 42 stars would be enough for 3, but one level is unwon, so the multiplier stays 1.
    std::vector<int> fourteen(15, 3);
    fourteen[14] = 0;
    // The totals sit around the steps: 33 still gives 2, 35 gives 3, 44 stays at 3, and only the
    // full 45 gives 5.
    const Case cases[] = {
        {all(15, 0), 2},       // 15 stars
        {all(15, 9), 2},       // 33
        {[] { std::vector<int> v(15, 2); for (int i = 0; i < 5; ++i) v[static_cast<size_t>(i)] = 3; return v; }(), 3},  // 35
        {[] { std::vector<int> v(15, 3); v[0] = 2; return v; }(), 3},  // 44
        {std::vector<int>(15, 3), 5},
        {fourteen, 1},
    };
    for (const Case& c : cases) {
        Page p(c.stars, 1);
        p.page->HarvestPlus();
        EXPECT_EQ(p.page->multiple, c.multiple) << "stars " << p.page->starCount;
        // The controller is asked by crop, not by field; crop 3 belongs to field 1, since a
        // field's number is two below its crop's.
        EXPECT_EQ(FertileFieldCtrl::GetInstance()->FieldAllLevelCompleteMultiple(3), c.multiple);
        EXPECT_EQ(p.page->text2->GetGameObject()->ActiveSelf(), c.multiple > 1);
        EXPECT_EQ(p.page->text1->GetGameObject()->ActiveSelf(), c.multiple == 1);
    }
}

TEST(FertileField, TheLastBottomLevelsFirstWinOpensRowFourOnceAndTheTopLevelOpensNothing) {
    Page p(Field(15, 4, 2), 1);
    FFLevel& last = p.Button(4);
    ASSERT_EQ(last.State, FFLevelState::Unlock);
    // StarMark works from the mark set here, and SaveLevelData follows it, so the stars are in
    // place before the list is stored.
    last.starMark = 2;
    last.StarMark();
    last.SaveLevelData();
    EXPECT_EQ(Data(), (std::vector<int>{2, 2, 2, 2, 2, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Saved(), Data());
    // This names the row just finished, while currentGrade has already moved on to the row that
    // opened.
    EXPECT_EQ(p.page->OpenLockGrade, 5);
    EXPECT_EQ(p.page->currentGrade, 4);
    // The increment is the gain over the old result, here 2 - 0.
    EXPECT_EQ(p.page->starIncrement, 2);
    EXPECT_TRUE(p.page->isNeedUnlockAnim);
    EXPECT_EQ(p.Button(5).State, FFLevelState::Unlock);

    // A replay with fewer stars changes nothing and opens nothing.
    p.page->isNeedUnlockAnim = false;
    p.page->starIncrement = 0;
    last.starMark = 1;
    last.StarMark();
    last.SaveLevelData();
    EXPECT_EQ(Data()[4], 2);
    EXPECT_EQ(p.page->starIncrement, 0);
    EXPECT_FALSE(p.page->isNeedUnlockAnim);

    // The top level's first win: no row opens, the page's row becomes 0.
    std::vector<int> top(15, 3);
    top[14] = 0;
    // This page replaces the shared list while the first one still exists, so the first is not
    // used after this point.
    Page q(top, 1);
    q.Button(14).starMark = 3;
    q.Button(14).StarMark();
    EXPECT_EQ(q.page->currentGrade, 0);
    EXPECT_TRUE(q.page->isNeedUnlockAnim);
    EXPECT_EQ(q.page->OpenLockGrade, 0);
}

TEST(FertileFieldPanel2, RowAndTopAwardsComeFromTheFieldsCropTicket) {
    farmtest::FarmWorld farm;
    // The field whose crop ripens at level 50 (ticket 1500).
    int field = 0;
    // The field is looked up by its crop's ripening level, so the test does not depend on the
    // order of the crop table; 0 means none was found.
    for (int f = 1; f + 2 < static_cast<int>(configs::cropConfig.CropKeys.Count()); ++f)
        if (CropManager::HarvestLevel(f + 2) == 50) field = f;
    ASSERT_GT(field, 0);
    EXPECT_EQ(FertileFieldPanel2::AwardFor(3, field), 1500);
    // State 2 pays one and a half times the ticket: 1500 * 1.5 = 2250. States 1 and 4 pay nothing.
    EXPECT_EQ(FertileFieldPanel2::AwardFor(2, field), 2250);
    EXPECT_EQ(FertileFieldPanel2::AwardFor(1, field), 0);
    EXPECT_EQ(FertileFieldPanel2::AwardFor(4, field), 0);
    // Past the crop table "Stay Tuned!" names no crop.
    FertileFieldCtrl::GetInstance()->End_Index = static_cast<int>(configs::cropConfig.CropKeys.Count()) - 3;
    EXPECT_EQ(FertileFieldPanel2::BodyText(4, 0, 1).find("{0}"), std::string::npos);
}

TEST(LevelFile, AFertileFieldLevelNeedsGoodTargets) {
    // The board is the same good one in each case, so only the targets or the broken text can
    // cause a refusal.
    const std::string board = R"("Board":[{"CardList":[{"id":1,"type":1,"rank":3,"suit":1}]}])";
    auto level = [&](const std::string& task) { return R"({"GameDocuments":{"task":[)" + task + "]," + board + "}}"; };
    struct Case {
        const char* name;
        std::string json;
        const char* reason;  // empty: accepted
    } cases[] = {
        {"no target", level(""), "a fertile-field level needs at least one target"},
        {"rank 14", level(R"({"rank":14,"suit":1})"), "target 1 has rank 14"},
        {"suit 7", level(R"({"rank":3,"suit":1},{"rank":3,"suit":7})"), "target 2 has suit 7"},
        {"broken json", "{\"GameDocuments\":", "is not readable"},
        {"any card of suit 0", level(R"({"rank":0,"suit":0})"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since the check below expects exactly one error.
        eng::Log::ClearCaptured();
        PushConfigTest out;
        const bool ok = LevelFile::ReadFertileField(c.json, "FF_Level7", out);
        EXPECT_EQ(ok, std::string(c.reason).empty());
        if (ok) continue;
        EXPECT_EQ(eng::Log::CountErrors(), 1);
        EXPECT_TRUE(eng::Log::Contains("Level file FF_Level7 "));
        EXPECT_TRUE(eng::Log::Contains(c.reason));
        // A refused file leaves no targets behind, even in the suit 7 case, where target 1 was
        // good.
        EXPECT_TRUE(out.GameDocuments.task.empty());
    }
}

TEST(FertileFieldCtrl, TheFirstWinOfACropsHarvestLevelOpensItsFieldsBottomRow) {
    farmtest::FarmWorld farm;
    int crop = 0;
    // The search starts at crop 3, the first one that has a field.
    for (int c = 3; c < static_cast<int>(configs::cropConfig.CropKeys.Count()); ++c)
        if (CropManager::HarvestLevel(c) == 50) crop = c;
    ASSERT_GT(crop, 0);
    // The list ends exactly with this crop's field, number crop - 2.
    SetData(std::vector<int>(static_cast<size_t>(15 * (crop - 2)), -1));
    farm.Stars(49);  // level 50 open, 51 locked
    MyGameManager::GetInstance()->OpennNextLevel(50);
    const std::vector<int> data = Data();
    // This is 15 * (crop - 3): crop 5, for example, has field 3, which starts at entry 30.
    const size_t first = static_cast<size_t>(crop * 15 - 45);
    for (size_t i = 0; i < data.size(); ++i)
        EXPECT_EQ(data[i], i >= first && i < first + 5 ? 0 : -1) << "entry " << i;
    // A replay of the won level opens nothing more.
    SetData(std::vector<int>(static_cast<size_t>(15 * (crop - 2)), -1));
    MyGameManager::GetInstance()->OpennNextLevel(50);
    EXPECT_EQ(Data()[first], -1);
}

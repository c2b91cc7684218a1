/*
 * Feeds the level reader JSON, both from strings in the tests and from files on disk, and checks
 * the record it fills and its verdict. An accepted file returns true and fills a PushConfigTest; a
 * rejected one returns false, logs its reason and leaves the record untouched. The rejection cases
 * also pass the same text through a scene's LoadAndDeal, to show that no card reaches the model or
 * the pool. A World or BoardScene is built in every test before the reader is called, and the log
 * is searched for the expected reason.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "BoardScene.h"
#include "engine/core/Log.h"
#include "game/play/board/LevelValidator.h"

using namespace game;
using boardtest::BoardScene;

// The expected values are non-zero and the lists non-empty, so a key the reader missed cannot pass
// as a zero or an empty default.
TEST(LevelFile, ReadsEveryRecordByFieldName) {
    eng::test::World world;
    PushConfigTest level;
    ASSERT_TRUE(LevelFile::Read(
        R"({"PanelSetting":{"PanelWidth":2400.5},
            "GameSetting":{"gameModel":2,"handCardCount":24,"ballCardCount":3},
            "GameDocuments":{"Pairs":[{"A":8,"B":9}],
              "HandCardList":[{"rank":7,"suit":2}],"BallCardList":[{"rank":3,"suit":0}],
              "task":[{"rank":0,"suit":5}],
              "Board":[{"CardList":[{"id":8,"x":-420,"y":300,"rotation":-8.5,"rank":3,"suit":4,"covers":[9],
                                     "type":1,"faceUp":1,"lockSuits":[2],"isLadder":true},
                                    {"id":9,"type":2}],
                        "LockList":[{"point":2,"lockType":2}]},{"CardList":[]}]}})",
        "Level74", level));
    EXPECT_FLOAT_EQ(level.PanelSetting.PanelWidth, 2400.5f);
    // The enum is stored as a plain number: gameModel 2 reads as RollLock, which is why the
    // chain-lock cases further down set 2 as well.
    EXPECT_EQ(level.GameSetting.gameModel, LevelModel::RollLock);
    EXPECT_EQ(level.GameSetting.handCardCount, 24);
    EXPECT_EQ(level.GameSetting.ballCardCount, 3);
    const auto& docs = level.GameDocuments;
    // A fatal check, because the next line indexes Pairs without a bounds check and would read
    // past an empty list.
    ASSERT_EQ(docs.Pairs.size(), 1u);
    EXPECT_EQ(docs.Pairs[0].B, 9);
    EXPECT_EQ(docs.HandCardList.at(0).rank, 7);
    EXPECT_EQ(docs.BallCardList.at(0).rank, 3);
    EXPECT_EQ(docs.task.at(0).suit, 5);
    // The second entry has an empty CardList and still counts, so a list keeps its position in
    // Board even when it holds no cards.
    ASSERT_EQ(docs.Board.size(), 2u);
    const CardItem& c = docs.Board[0].CardList.at(0);
    EXPECT_EQ(c.id, 8);
    EXPECT_EQ(c.x, -420);
    EXPECT_EQ(c.y, 300);
    EXPECT_FLOAT_EQ(c.rotation, -8.5f);
    EXPECT_EQ(c.rank, 3);
    EXPECT_EQ(c.suit, 4);
    EXPECT_EQ(c.covers, std::vector<int>{9});
    EXPECT_EQ(c.type, 1);
    EXPECT_EQ(c.faceUp, 1);
    EXPECT_EQ(c.lockSuits, std::vector<int>{2});
    EXPECT_TRUE(c.isLadder);
    EXPECT_EQ(docs.Board[0].LockList.at(0).lockType, LockType::Color);
    EXPECT_EQ(docs.Board[0].LockList.at(0).point, 2);
}

TEST(LevelFile, AbsentKeysReadAsDefaultsAndUnknownKeysAreIgnored) {
    eng::test::World world;
    PushConfigTest level;
    // Unknown keys sit at two depths, "extra" at the top and "note" inside a card, while
    // PanelSetting and GameSetting are absent as whole objects. Read must still return true with a
    // card that has nothing but an id.
    ASSERT_TRUE(LevelFile::Read(R"({"extra":1,"GameDocuments":{"Board":[{"CardList":[{"id":3,"note":"x"}]}]}})",
                                "Level5", level));
    EXPECT_EQ(level.PanelSetting.PanelWidth, 0.f);
    EXPECT_EQ(level.GameSetting.gameModel, LevelModel::Normal);
    EXPECT_EQ(level.GameSetting.handCardCount, 0);
    EXPECT_EQ(level.GameSetting.ballCardCount, 0);
    EXPECT_TRUE(level.GameDocuments.Pairs.empty());
    EXPECT_TRUE(level.GameDocuments.HandCardList.empty());
    EXPECT_TRUE(level.GameDocuments.task.empty());
    const CardItem& c = level.GameDocuments.Board.at(0).CardList.at(0);
    EXPECT_EQ(c.id, 3);
    EXPECT_EQ(c.type, 0);
    EXPECT_EQ(c.faceUp, 0) << "a card without faceUp is dealt face down";
    EXPECT_FALSE(c.isLadder);
    EXPECT_TRUE(c.covers.empty());
    EXPECT_TRUE(level.GameDocuments.Board[0].LockList.empty());
}

// One level per rule: each is rejected with a line naming the file and the rule, and nothing is dealt.
TEST(LevelFile, RejectsEveryBrokenRuleWithALogLineAndNoDeal) {
    // The name labels a failure, the json goes to both Read and LoadAndDeal, and the reason is the
    // tail of the log line that must appear.
    struct Case {
        std::string name;
        std::string json;
        std::string reason;
    };
    // n copies of an item, comma separated.
    auto many = [](int n, const std::string& item) {
        // The comma goes before every copy but the first, so many(3, "{}") gives "{},{},{}" with
        // no trailing comma to break the JSON.
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? "," : "") + item;
        return out;
    };
    std::string cardsOf501;
    // Ids run from 0 to 500 without a repeat, so the count rule is what rejects this board and not
    // the duplicate id rule.
    for (int i = 0; i < 501; ++i) cardsOf501 += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + ",\"type\":2}";
    // A fragment without outer braces, spliced in after other GameDocuments keys to give those
    // cases a plain one-card board. It must stay acceptable by itself, or a case could be rejected
    // for a reason other than its own.
    const std::string oneCard = R"("Board":[{"CardList":[{"id":1,"type":2}]}])";
    // Size cases sit just past their limit where they can: 501 against 500, 65 against 64, 13
    // against 12. Counts and lists are judged separately, so ballCardCount 2 does not excuse a
    // BallCardList of 13. Empty lists count too: one list with a card and four bare {} make the
    // five that are refused.
    const Case cases[] = {
        {"two billion stock cards", R"({"GameSetting":{"handCardCount":2000000000},"GameDocuments":{)" + oneCard + "}}",
         "handCardCount 2000000000 is outside 0 to 500"},
        {"negative stock", R"({"GameSetting":{"handCardCount":-1},"GameDocuments":{)" + oneCard + "}}",
         "handCardCount -1 is outside 0 to 500"},
        {"501 listed stock cards",
         R"({"GameSetting":{"handCardCount":10},"GameDocuments":{"HandCardList":[)" + many(501, "{}") + "]," + oneCard + "}}",
         "HandCardList has 501 cards, at most 500"},
        {"501 board cards", R"({"GameDocuments":{"Board":[{"CardList":[)" + cardsOf501 + "]}]}}", "Board has 501 cards, at most 500"},
        {"65 covers", R"({"GameDocuments":{"Board":[{"CardList":[{"id":1,"type":2,"covers":[)" + many(65, "1") + "]}]}]}}",
         "card 1 covers 65 cards, at most 64"},
        {"five lock suits", R"({"GameDocuments":{"Board":[{"CardList":[{"id":1,"type":15,"lockSuits":[1,2,3,4,1]}]}]}})",
         "card 1 has 5 lockSuits, at most 4"},
        {"65 ropes", R"({"GameDocuments":{"Pairs":[)" + many(65, R"({"A":1,"B":1})") + "]," + oneCard + "}}",
         "Pairs has 65 ropes, at most 64"},
        {"65 targets", R"({"GameDocuments":{"task":[)" + many(65, "{}") + "]," + oneCard + "}}", "task has 65 targets, at most 64"},
        {"negative balls", R"({"GameSetting":{"ballCardCount":-3},"GameDocuments":{)" + oneCard + "}}",
         "ballCardCount -3 is below 0"},
        {"not JSON", R"({"GameDocuments":{"Board":[)", "is not readable"},
        {"wrong type", R"({"GameSetting":{"handCardCount":"many"}})", "is not readable"},
        {"duplicate id", R"({"GameDocuments":{"Board":[{"CardList":[{"id":4,"type":2}]},{"CardList":[{"id":4,"type":2}]}]}})",
         "card id 4 is used twice"},
        {"unknown cover", R"({"GameDocuments":{"Board":[{"CardList":[{"id":1,"type":2,"covers":[99]}]}]}})",
         "card 1 covers unknown card id 99"},
        {"unknown rope card",
         R"({"GameDocuments":{"Pairs":[{"A":1,"B":42}],"Board":[{"CardList":[{"id":1,"type":2}]}]}})",
         "rope 0 names unknown card id 42"},
        {"five lists", R"({"GameDocuments":{"Board":[{"CardList":[{"id":1,"type":2}]},{},{},{},{}]}})",
         "Board has 5 lists"},
        {"six small locks", R"({"GameSetting":{"gameModel":2},"GameDocuments":{"Board":[
            {"CardList":[{"id":1,"type":2}],"LockList":[{"point":1},{"point":1},{"point":1},{"point":1},{"point":1},{"point":1}]},
            {"CardList":[{"id":2,"type":2}]}]}})",
         "list 0 has 6 small locks"},
        {"lock on the last list", R"({"GameSetting":{"gameModel":2},"GameDocuments":{"Board":[
            {"CardList":[{"id":1,"type":2}],"LockList":[{"point":1}]},
            {"CardList":[{"id":2,"type":2}],"LockList":[{"point":2}]}]}})",
         "list 1 carries a lock but no list follows it"},
        {"locked after unlocked", R"({"GameSetting":{"gameModel":2},"GameDocuments":{"Board":[
            {"CardList":[{"id":1,"type":2}]},
            {"CardList":[{"id":2,"type":2}],"LockList":[{"point":2}]},
            {"CardList":[{"id":3,"type":2}]}]}})",
         "list 1 carries a lock after an unlocked list"},
        {"suit lock without suits", R"({"GameDocuments":{"Board":[{"CardList":[{"id":1,"type":15}]}]}})",
         "suit-lock card 1 has no lockSuits"},
        {"thirteen balls", R"({"GameSetting":{"ballCardCount":13},"GameDocuments":{"Board":[{"CardList":[{"id":1,"type":2}]}]}})",
         "ballCardCount 13 is above 12"},
        {"thirteen listed balls", R"({"GameSetting":{"ballCardCount":2},"GameDocuments":{"BallCardList":[
            {},{},{},{},{},{},{},{},{},{},{},{},{}],"Board":[{"CardList":[{"id":1,"type":2}]}]}})",
         "BallCardList has 13 cards"},
    };
    for (const Case& c : cases) {
        // A new scene for every case, so the checks for an empty model and pool at the end cannot
        // be affected by what an earlier case left behind.
        BoardScene scene;
        SCOPED_TRACE(c.name);
        PushConfigTest level;
        // A marker that no case uses as its stock count. If Read reset the record or copied the
        // count before judging the file, 77 would be gone.
        level.GameSetting.handCardCount = 77;
        EXPECT_FALSE(LevelFile::Read(c.json, "Level400", level));
        EXPECT_EQ(level.GameSetting.handCardCount, 77) << "a rejected file leaves the record as it was";
        // There are two forms of the line. Text that cannot be parsed gives "Level file Level400
        // is not readable", while a broken rule gives, for example, "Level file Level400 rejected:
        // card id 4 is used twice".
        EXPECT_TRUE(eng::Log::Contains(std::string("Level file Level400 ") + (c.reason == "is not readable" ? "" : "rejected: ") +
                           c.reason));
        // This comes after the log check, so a line written by this LoadAndDeal cannot stand in
        // for the one Read owes.
        EXPECT_FALSE(scene.LoadAndDeal(c.json));
        EXPECT_TRUE(scene.model->fieldCard.Empty());
        EXPECT_EQ(scene.pool->cardPoolList.Count(), 0);
    }
}

// The counts sit exactly on their limits: 500 stock cards, 12 balls, five small locks, four lists.
// The last list has no lock because nothing follows it to be unlocked. Card 2 covers card 1 from
// another list, so cover ids are looked up across the whole board and not within one list.
TEST(LevelFile, TheRulesAllowWhatTheyDoNotForbid) {
    eng::test::World world;
    PushConfigTest level;
    // Four lists, locks on the three leading ones with five small locks, twelve balls.
    EXPECT_TRUE(LevelFile::Read(R"({"GameSetting":{"gameModel":2,"handCardCount":500,"ballCardCount":12},"GameDocuments":{"Board":[
        {"CardList":[{"id":1,"type":15,"lockSuits":[1,3]}],"LockList":[{"point":1},{"point":2},{"point":3},{"point":4},{"point":1}]},
        {"CardList":[{"id":2,"type":2,"covers":[1]}],"LockList":[{"point":1}]},
        {"CardList":[{"id":3,"type":2}],"LockList":[{"point":1}]},
        {"CardList":[{"id":4,"type":2}]}]}})",
                                "Level2000", level));
}

// Every level file the team has written keeps the rules.
TEST(LevelFile, AuthoredLevelsPass) {
    eng::test::World world;
    namespace fs = std::filesystem;
    const fs::path root(QB_SOURCE_DIR);
    int checked = 0;
    for (const fs::path& dir : {root / "content/levels", root / "tests/fixtures/levels", root / "tests/game/play/board/fixtures"}) {
        // Iterating a folder that does not exist throws, so a missing one is skipped here and the
        // count at the end decides whether enough files were found.
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match at the start of the name alone, which
            // makes this a prefix test. Files named "bad-" something are left out of the check.
            if (!entry.is_regular_file() || entry.path().extension() != ".json" || name.rfind("bad-", 0) == 0) continue;
            const std::string text = boardtest::ReadText(entry.path().string());
            // Only level files: the content folder holds other tables too.
            if (text.find("\"GameDocuments\"") == std::string::npos) continue;
            PushConfigTest level;
            EXPECT_TRUE(LevelFile::Read(text, name, level)) << entry.path();
            // Counts files that were given to the reader, whether or not they passed.
            ++checked;
        }
    }
    // Without this floor the test would pass with no folder found or every file filtered out.
    EXPECT_GE(checked, 4);
}

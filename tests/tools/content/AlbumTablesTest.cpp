// The album tables: the shipped ones build, each broken rule is named, and
// the whole content build stops on a bad album table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tools/content/Album.h"
#include "tools/content/ContentBuild.h"

namespace fs = std::filesystem;
using namespace content;

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// One card for each grade from 1 to 5, the least that satisfies the rule that no grade may be
// missing. An album made with these defaults is valid, so a case has to change only what it wants
// to break.
const std::string Cards =
    R"([{"caption":"a","level":1},{"caption":"b","level":2},{"caption":"c","level":3},{"caption":"d","level":4},{"caption":"e","level":5}])";
const std::string Shelf = R"({"starCenterItemConfigs":[{"starsCost":5,"rewardData":[{"rewardAmount":1,"rewardType":4}]}]})";

// The reward is pasted in without quotes, so "-1" becomes a JSON number.
std::string Album(const std::string& packs, const std::string& reward = "10") {
    return R"({"albumCoinReward":)" + reward + R"(,"packs":[)" + packs + "]}";
}
// The name is quoted, while cards and coins are pasted in as raw JSON; an empty name therefore
// gives an empty stampName, not a missing one.
std::string Pack(const std::string& name, const std::string& cards = Cards, const std::string& coins = "5") {
    return R"({"stampName":")" + name + R"(","title":"T )" + name + R"(","coinReward":)" + coins + R"(,"cards":)" + cards + "}";
}

}  // namespace

TEST(AlbumTables, TheShippedTablesBuildNinePacksOfNineAndFiveOffers) {
    const fs::path src = fs::path(QB_SOURCE_DIR) / "content/tables";
    AlbumTables t;
    std::vector<std::string> errors;
    // errors[0] is evaluated only if the assertion fails; after a successful build the list may be
    // empty.
    ASSERT_TRUE(BuildAlbumTables(Read(src / "album.json"), Read(src / "star_center.json"), t, errors)) << errors[0];
    // Nine packs of nine cards.
    EXPECT_EQ(t.cardSprites.size(), 81u);
    EXPECT_EQ(t.albumSprites.size(), 8u + 9u);
    // Ten keys for each pack: its title, then its nine captions. That is why index 0 is the title
    // of FarmingTools and index 9 its ninth card.
    EXPECT_EQ(t.keys.size(), 90u);
    EXPECT_EQ(t.keys[0], (std::pair<std::string, std::string>{"FarmingTools", "Farming Tools"}));
    EXPECT_EQ(t.keys[9], (std::pair<std::string, std::string>{"FarmingTools_9", "Tractor"}));
    EXPECT_NE(t.albumConfigJson.find(R"({"coinReward":2000,"stampName":"FarmingTools","thumbnail":"FarmingTools_thumb","stampCards":[{"sprite":"FarmingTools_1","level":1})"),
              std::string::npos);
    EXPECT_NE(t.starCenterJson.find(R"({"starsCost":400,"rewardData":[{"rewardAmount":1,"rewardType":4}]})"), std::string::npos);
}

TEST(AlbumTables, EachBrokenRuleIsNamed) {
    // Cards and offers are numbered from 1 in the messages, so A_2 is the second card of pack A. A
    // coin reward may be 0, but a star cost or a reward amount may not.
    struct Case {
        std::string album, shelf, error;
    } cases[] = {
        {Album(""), Shelf, "album: the album has no pack"},
        {Album(Pack("A"), "-1"), Shelf, "album: albumCoinReward must be a whole number of 0 or more"},
        {Album(Pack("")), Shelf, "album: a pack has no stampName"},
        {Album(Pack("A") + "," + Pack("A")), Shelf, "album: pack A is named twice"},
        {Album(Pack("A", Cards, "-2")), Shelf, "album: pack A: coinReward must be a whole number of 0 or more"},
        {Album(Pack("A", R"([{"caption":"a","level":1},{"caption":"b","level":7}])")), Shelf,
         "album: card A_2 has grade 7, outside 1..5"},
        {Album(Pack("A", R"([{"caption":"a","level":1}])")), Shelf, "album: no card has grade 2"},
        {Album(Pack("A", R"([{"caption":"","level":1}])")), Shelf, "album: card A_1 has no caption"},
        {Album(Pack("A")), R"({"starCenterItemConfigs":[]})", "album: the star center has no offer"},
        {Album(Pack("A")), R"({"starCenterItemConfigs":[{"starsCost":0,"rewardData":[{"rewardAmount":1,"rewardType":0}]}]})",
         "album: offer 1: starsCost is below 1"},
        {Album(Pack("A")), R"({"starCenterItemConfigs":[{"starsCost":3,"rewardData":[{"rewardAmount":0,"rewardType":0}]}]})",
         "album: offer 1: rewardAmount is below 1"},
        {Album(Pack("A")), R"({"starCenterItemConfigs":[{"starsCost":3,"rewardData":[{"rewardAmount":1,"rewardType":5}]}]})",
         "album: offer 1: rewardType 5 is outside 0..4"},
        {"[1]", Shelf, "album: tables/album.json is not a JSON object"},
    };
    for (const auto& c : cases) {
        AlbumTables t;
        std::vector<std::string> errors;
        EXPECT_FALSE(BuildAlbumTables(c.album, c.shelf, t, errors)) << c.error;
        // Searches the whole list because one bad table can break several rules: a pack with a
        // single card of grade 1 also lacks grades 2 to 5. The text has to match exactly.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end())
            << c.error << "\n got: " << (errors.empty() ? "" : errors[0]);
    }
}

TEST(AlbumTables, ABadAlbumTableOrAMissingSpriteStopsTheBuild) {
    // The process id keeps parallel runs apart, and the real content folder is never edited.
    const fs::path root = fs::temp_directory_path() / ("qb-album-tables-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path src = root / "content";
    fs::create_directories(src);
    const fs::path real = fs::path(QB_SOURCE_DIR) / "content";
    for (auto& e : fs::directory_iterator(real)) {
        // The levels are linked rather than copied, so nothing may be written below that folder.
        // The final remove_all deletes the link, not the files it points to.
        if (e.path().filename() == "levels") fs::create_directory_symlink(e.path(), src / "levels");
        else fs::copy(e.path(), src / e.path().filename(), fs::copy_options::recursive);
    }
    std::string album = Read(src / "tables/album.json");
    // Swaps the first match, 11 characters including the space after the colon, which belongs to
    // FarmingTools_9. If album.json were written with other spacing, find would miss and replace
    // would throw.
    album.replace(album.find(R"("level": 5})"), 11, R"("level": 6})");
    std::ofstream(src / "tables/album.json", std::ios::binary) << album;
    std::string cards = Read(src / "sprites/AlbumCards.json");
    // Renames the sprite only in the atlas table, so the album still asks for Picnic_4.
    cards.replace(cards.find("Picnic_4"), 8, "Picnic_X");
    std::ofstream(src / "sprites/AlbumCards.json", std::ios::binary) << cards;

    BuildOptions opt;
    opt.source = src.string();
    opt.out = (root / "out").string();
    BuildResult r = BuildContent(opt);
    // The folder goes before the checks, so a failing one leaves nothing behind; the result keeps
    // its own copy of the messages.
    fs::remove_all(root);
    EXPECT_FALSE(r.ok);
    auto has = [&](const std::string& text) {
        return std::find(r.errors.begin(), r.errors.end(), text) != r.errors.end();
    };
    // Both faults must show up in one run: the build goes on collecting errors after the first and
    // only then reports failure.
    EXPECT_TRUE(has("album: card FarmingTools_9 has grade 6, outside 1..5"));
    EXPECT_TRUE(has("album: sprite Picnic_4 is missing from sprites/AlbumCards.json"));
}

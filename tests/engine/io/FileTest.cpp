/*
 * Runs the file functions against real files in a temporary folder that each test makes for
 * itself. Covered are exact round trips, replacing a file while it is open, copying and moving
 * onto existing targets, listing, write times and the hook called before operations. Failures are
 * expected as IoError, apart from deleting a missing file, which does nothing.
 */
#include "engine/io/File.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/engine/io/TempDir.h"

namespace eng::fs {
namespace {
using namespace std::string_literals;

using eng::testing::TempDir;

TEST(File, TextRoundTripsByteForByteIncludingAMark) {
    TempDir dir;
    std::string path = dir.File("a.json");
    // The s suffix keeps the length, so the text goes on past its \0. The leading mark and the
    // \r\n must come back unchanged as well.
    const std::string text = "\xEF\xBB\xBF{\"name\":\"\xE4\xBB\x93\xE5\xBA\x93\"}\r\n\0tail"s;
    WriteAllText(path, text);
    EXPECT_EQ(ReadAllText(path), text);
    EXPECT_EQ(Size(path), static_cast<int64_t>(text.size()));

    std::vector<uint8_t> bytes = {0, 1, 2, 0xFF, 0xEF, 0xBB, 0xBF};
    // Shorter than the text already in the file, so leftovers of the old content would show up in
    // the read.
    WriteAllBytes(path, bytes);
    EXPECT_EQ(ReadAllBytes(path), bytes);
}

TEST(File, WriteReplacesAtomicallyUnderAnOpenHandle) {
    TempDir dir;
    std::string path = dir.File("bundle.bin");
    WriteAllText(path, "old content");
    std::ifstream open(path, std::ios::binary);
    ASSERT_TRUE(open.is_open());

    // The stream opened above must go on reading the old file, so the write has to put a new file
    // at the path and not change the old one in place.
    WriteAllText(path, "new");
    std::string seen((std::istreambuf_iterator<char>(open)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, "old content");
    EXPECT_EQ(ReadAllText(path), "new");
    // No temporary file is left beside the target.
    EXPECT_EQ(ListFiles(dir.Path()), std::vector<std::string>{path});
}

TEST(File, CopyAndMoveRespectAnExistingTarget) {
    TempDir dir;
    std::string a = dir.File("a"), b = dir.File("b"), c = dir.File("c");
    WriteAllText(a, "A");
    WriteAllText(b, "B");

    // Copy has a flag that allows overwriting. Move has none and refuses an existing target, so c
    // must be deleted before the move works. After a refusal the contents are as before.
    EXPECT_THROW(Copy(a, b, false), IoError);
    EXPECT_EQ(ReadAllText(b), "B");
    Copy(a, b, true);
    EXPECT_EQ(ReadAllText(b), "A");
    Copy(a, c, false);
    EXPECT_EQ(ReadAllText(c), "A");

    WriteAllText(b, "B2");
    EXPECT_THROW(Move(b, c), IoError);
    EXPECT_EQ(ReadAllText(b), "B2");
    EXPECT_EQ(ReadAllText(c), "A");
    Delete(c);
    Move(b, c);
    EXPECT_FALSE(Exists(b));
    EXPECT_EQ(ReadAllText(c), "B2");
}

TEST(File, DeleteOfAMissingFileDoesNothing) {
    TempDir dir;
    EXPECT_NO_THROW(Delete(dir.File("missing")));
    WriteAllText(dir.File("x"), "x");
    Delete(dir.File("x"));
    EXPECT_FALSE(Exists(dir.File("x")));
}

TEST(File, EveryFailureThrowsIoError) {
    TempDir dir;
    std::string missing = dir.File("missing");
    std::string inMissingDir = dir.File("no/such/file");
    // The name is printed when a case does not throw. Deleting a folder counts as a failure,
    // although deleting a missing file does not.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"read bytes", [&] { ReadAllBytes(missing); }},
        {"read text", [&] { ReadAllText(missing); }},
        {"read a folder", [&] { ReadAllText(dir.Path()); }},
        {"write into a missing folder", [&] { WriteAllText(inMissingDir, "x"); }},
        {"copy a missing file", [&] { Copy(missing, dir.File("b"), true); }},
        {"move a missing file", [&] { Move(missing, dir.File("b")); }},
        {"size", [&] { Size(missing); }},
        {"write time", [&] { LastWriteTime(missing); }},
        {"list a missing folder", [&] { ListFiles(missing); }},
        {"delete a folder", [&] { Delete(dir.Path()); }},
    };
    for (const auto& [name, op] : cases) EXPECT_THROW(op(), IoError) << name;
}

TEST(File, FoldersAndListing) {
    TempDir dir;
    std::string sub = Combine(dir.Path(), "a/b");
    EXPECT_FALSE(DirExists(sub));
    CreateDir(sub);
    // Creating a folder that exists is no error, and the first call also makes the missing parent
    // "a".
    CreateDir(sub);
    EXPECT_TRUE(DirExists(sub));
    // Exists answers for files only; folders have DirExists.
    EXPECT_FALSE(Exists(sub));
    WriteAllText(Combine(sub, "2.png"), "");
    WriteAllText(Combine(sub, "1.png"), "");
    WriteAllText(Combine(sub, "3.txt"), "");
    // A folder whose name ends in .png must not be listed among the files.
    CreateDir(Combine(sub, "folder.png"));
    // The result is sorted: 2.png was written before 1.png.
    EXPECT_EQ(ListFiles(sub, ".png"), (std::vector<std::string>{Combine(sub, "1.png"), Combine(sub, "2.png")}));
    EXPECT_EQ(ListFiles(sub).size(), 3u);
}

TEST(File, LastWriteTimeIsLocalWallClock) {
    TempDir dir;
    std::string path = dir.File("t");
    WriteAllText(path, "x");
    time_t now = ::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    TimeSpan diff = LastWriteTime(path) - expected;
    // The margin covers the time between writing the file and reading the clock, but not a time
    // given in UTC where the local zone differs from it.
    EXPECT_LT(std::abs(diff.TotalSeconds()), 5.0);
}

TEST(File, HookRunsBeforeEachOperationOnThePath) {
    TempDir dir;
    std::string a = dir.File("a"), b = dir.File("b");
    std::vector<std::pair<std::string, FileOp>> seen;
    SetBeforeFileOp([&](const std::string& path, FileOp op) { seen.emplace_back(path, op); });
    WriteAllText(a, "A");
    Copy(a, b, false);
    Size(b);
    Move(b, dir.File("c"));
    Delete(dir.File("c"));
    // The callback holds a reference to seen, so it is taken out before that local goes away.
    SetBeforeFileOp(nullptr);

    using P = std::pair<std::string, FileOp>;
    // Copy reports a read of its source and then a write of its target. Size counts as a read,
    // Move as a write on both paths, and Delete as a write.
    std::vector<P> expected = {P{a, FileOp::Write}, P{a, FileOp::Read}, P{b, FileOp::Write},
                               P{b, FileOp::Read},  P{b, FileOp::Write}, P{dir.File("c"), FileOp::Write},
                               P{dir.File("c"), FileOp::Write}};
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace eng::fs

/*
 * Checks the path functions on plain strings, with tables of inputs and expected results. No file
 * has to exist for them.
 */
#include "engine/io/Path.h"

#include <gtest/gtest.h>

namespace eng::fs {
namespace {

struct PathCase {
    std::string path, fileName, withoutExtension, directory, extension;
};

// Only the last dot of the file name starts an extension, so "SaveData.sav.bac" keeps
// "SaveData.sav". A final dot is dropped and gives an empty extension, a dot in a folder name does
// not count, and the root's "/" stays as the directory.
TEST(Path, SplitsIntoParts) {
    const PathCase cases[] = {
        {"dir/sub/SaveData.sav", "SaveData.sav", "SaveData", "dir/sub", ".sav"},
        {"SaveData.sav", "SaveData.sav", "SaveData", "", ".sav"},
        {"/SaveData.sav.bac", "SaveData.sav.bac", "SaveData.sav", "/", ".bac"},
        {"dir/noext", "noext", "noext", "dir", ""},
        {"dir/trailing.", "trailing.", "trailing", "dir", ""},
        {"dir.d/file", "file", "file", "dir.d", ""},
        {"dir/", "", "", "dir", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileName(c.path), c.fileName);
        EXPECT_EQ(GetFileNameWithoutExtension(c.path), c.withoutExtension);
        EXPECT_EQ(GetDirectoryName(c.path), c.directory);
        EXPECT_EQ(GetExtension(c.path), c.extension);
    }
}

// An empty part adds no separator, and an absolute second part replaces the first: "a" with "/abs"
// gives "/abs".
TEST(Path, CombineJoinsWithOneSeparator) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"", "b", "b"}, {"a", "", "a"}, {"a", "/abs", "/abs"},
    };
    for (const auto& [a, b, joined] : cases) EXPECT_EQ(Combine(a, b), joined) << a << " + " << b;
    EXPECT_EQ(Combine("/data", "persistent", "SaveData.sav"), "/data/persistent/SaveData.sav");
}

}  // namespace
}  // namespace eng::fs

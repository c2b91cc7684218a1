// A batch stores its keys together or not at all: on commit, on an exception,
// nested, and when the process is killed inside it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <stdexcept>
#include <thread>

#include "engine/save/SaveFile.h"
#include "tests/engine/save/SaveFixture.h"

namespace eng {
namespace {

class SaveBatchTest : public testing::SaveFixture {
protected:
    void SaveAll(int v) {
        SaveFile::Save("coins", v);
        SaveFile::Save("grant", std::to_string(v));
        SaveFile::Save("transaction", std::vector<int>{v, v});
    }
    // The three keys after a reload from disk, or -1 for a key that is missing.
    std::vector<int> LoadAll(const std::string& file = SaveFile::DefaultFile) {
        SaveFile::CloseAll();
        return {SaveFile::Load<int>("coins", -1, file), std::stoi(SaveFile::Load<std::string>("grant", "-1", file)),
                SaveFile::Load<std::vector<int>>("transaction", {-1}, file).at(0)};
    }
};

TEST_F(SaveBatchTest, CommitsAtTheEndRollsBackOnAnExceptionOrRollback) {
    {
        SaveFile::Batch batch;
        SaveAll(1);
        EXPECT_EQ(SaveFile::Load<int>("coins"), 1);  // the batch reads its own writes
    }
    EXPECT_EQ(LoadAll(), (std::vector<int>{1, 1, 1}));

    EXPECT_THROW(
        {
            SaveFile::Batch batch;
            SaveFile::Save("coins", 2);
            SaveFile::Save("grant", std::string("2"));
            throw std::runtime_error("grant failed half way");
        },
        std::runtime_error);
    EXPECT_EQ(LoadAll(), (std::vector<int>{1, 1, 1}));

    {
        SaveFile::Batch batch;
        SaveAll(3);
        SaveFile::DeleteKey("grant");
        batch.Rollback();
    }
    EXPECT_EQ(LoadAll(), (std::vector<int>{1, 1, 1}));
}

TEST_F(SaveBatchTest, NestedBatchesJoinTheOuterOneAndOutsideEachSaveCommits) {
    {
        SaveFile::Batch outer;
        SaveFile::Save("coins", 5);
        {
            SaveFile::Batch inner;
            SaveFile::Save("grant", std::string("5"));
        }
        // The inner end committed nothing yet: another thread's read waits for the outer one.
        int seen = 0;
        std::thread reader([&] { seen = SaveFile::Load<int>("coins", -1, SaveFile::DefaultFile); });
        SaveFile::Save("transaction", std::vector<int>{5});
        outer.Commit();
        reader.join();
        EXPECT_EQ(seen, 5);
    }
    EXPECT_EQ(LoadAll(), (std::vector<int>{5, 5, 5}));

    {
        SaveFile::Batch outer;
        SaveFile::Save("coins", 6);
        SaveFile::Batch inner;
        inner.Rollback();  // any rollback rolls the whole batch back
    }
    EXPECT_EQ(LoadAll()[0], 5);

    // A batch on a file that does not exist yet creates it; another file is untouched.
    {
        SaveFile::Batch batch("Other.sav");
        SaveFile::Save("coins", 9, "Other.sav");
        SaveFile::Save("coins", 7);  // not in the batch: committed at once
        EXPECT_THROW(SaveFile::CopyFile("Other.sav", "Copy.sav", true), IoError);
    }
    EXPECT_EQ(LoadAll("Other.sav")[0], 9);
    EXPECT_EQ(LoadAll()[0], 7);
}

// Killed anywhere inside a batch of three keys, the file holds all three new
// values or all three old ones.
TEST_F(SaveBatchTest, KillInsideABatchLeavesAllOrNothing) {
    std::mt19937 random(20250107);
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::string path = dir.File("Batch" + std::to_string(run) + SaveFile::Extension);
        SaveFile::CloseAll();
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            for (int i = 1; i < 100000; ++i) {
                {
                    SaveFile::Batch batch(path);
                    SaveFile::Save("a", i, path);
                    SaveFile::Save("b", i, path);
                    SaveFile::Save("c", i, path);
                }
                if (i == 1 && ::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        int first = 0;
        ASSERT_EQ(::read(pipeFds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        ::usleep(std::uniform_int_distribution<unsigned>(0, 4000)(random));
        ::kill(child, SIGKILL);
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);

        int a = SaveFile::Load<int>("a", -1, path), b = SaveFile::Load<int>("b", -1, path),
            c = SaveFile::Load<int>("c", -1, path);
        EXPECT_GE(a, 1);
        EXPECT_EQ(a, b);
        EXPECT_EQ(b, c);
        SaveFile::CloseAll();
    }
}

}  // namespace
}  // namespace eng

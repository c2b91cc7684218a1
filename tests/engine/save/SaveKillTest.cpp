// A process killed at a random moment while it saves never leaves a file that
// fails to open, and never loses a save that had returned.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <vector>

#include "engine/save/SaveFile.h"
#include "tests/engine/save/SaveFixture.h"

namespace eng {
namespace {

constexpr int Saves = 10000;
constexpr int Slots = 700;  // keys are overwritten, so the log is checkpointed while saving

std::string SlotKey(int slot) { return "slot" + std::to_string(slot); }

// Each slot keeps one type; the value tells which save wrote it.
void SaveNumber(int i, const std::string& path) {
    int slot = i % Slots;
    switch (slot % 3) {
        case 0: SaveFile::Save(SlotKey(slot), i, path); break;
        case 1: SaveFile::Save(SlotKey(slot), std::to_string(i), path); break;
        default: SaveFile::Save(SlotKey(slot), std::vector<int>(1 + i % 40, i), path); break;
    }
}

std::optional<int> LoadNumber(int slot, const std::string& path) {
    if (!SaveFile::KeyExists(SlotKey(slot), path)) return std::nullopt;
    switch (slot % 3) {
        case 0: return SaveFile::Load<int>(SlotKey(slot), path);
        case 1: return std::stoi(SaveFile::Load<std::string>(SlotKey(slot), path));
        default: {
            auto list = SaveFile::Load<std::vector<int>>(SlotKey(slot), path);
            EXPECT_FALSE(list.empty());
            EXPECT_EQ(list.size(), static_cast<size_t>(1 + list.at(0) % 40));
            return list.at(0);
        }
    }
}

[[noreturn]] void RunChild(const std::string& path, int out) {
    for (int i = 0; i < Saves; ++i) {
        SaveNumber(i, path);
        if (::write(out, &i, sizeof i) != sizeof i) ::_exit(2);
    }
    ::_exit(0);
}

class SaveKillTest : public testing::SaveFixture {};

TEST_F(SaveKillTest, KillDuringSavesLosesNothingThatReturned) {
    std::mt19937 random(20250106);
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::string path = dir.File("Kill" + std::to_string(run) + SaveFile::Extension);
        SaveFile::CloseAll();  // the child must not share a connection with us
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            RunChild(path, pipeFds[1]);
        }
        ::close(pipeFds[1]);

        int killAfter = std::uniform_int_distribution<int>(0, Saves - 1)(random);
        int last = -1, value = 0, received = 0;
        while (received <= killAfter && ::read(pipeFds[0], &value, sizeof value) == sizeof value) {
            last = value;
            ++received;
        }
        ::usleep(std::uniform_int_distribution<unsigned>(0, 300)(random));
        ::kill(child, SIGKILL);
        // Saves reported before the kill had returned too.
        while (::read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);

        // At most one save, the one after `last`, was in flight.
        int inFlight = last + 1;
        for (int slot = 0; slot < Slots; ++slot) {
            std::optional<int> stored;
            ASSERT_NO_THROW(stored = LoadNumber(slot, path)) << "slot " << slot;
            int lastReturned = last - ((last - slot) % Slots + Slots) % Slots;  // newest i <= last in this slot
            bool mayBeInFlight = inFlight < Saves && inFlight % Slots == slot;
            if (lastReturned < 0) {
                ASSERT_TRUE(!stored || (mayBeInFlight && *stored == inFlight)) << "slot " << slot;
            } else {
                ASSERT_TRUE(stored) << "slot " << slot << " lost save " << lastReturned;
                ASSERT_TRUE(*stored == lastReturned || (mayBeInFlight && *stored == inFlight))
                    << "slot " << slot << " holds " << *stored << ", last returned save " << lastReturned;
            }
        }
        // The file takes new saves.
        SaveFile::Save("after", run, path);
        SaveFile::CloseAll();
        EXPECT_EQ(SaveFile::Load<int>("after", path), run);
    }
}

}  // namespace
}  // namespace eng

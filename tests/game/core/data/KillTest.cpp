// A process killed at any moment of a burst of setter saves loses nothing
// that a returned setter had saved.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/core/data/HubWorld.h"

namespace {

using hubtest::HubWorld;

// Each step i writes i through one setter, round robin.
struct Setter {
    const char* name;
    std::function<void(HubWorld&, int)> set;
    std::function<int(HubWorld&)> get;
};

const std::vector<Setter>& Setters() {
    static const std::vector<Setter> setters = {
        {"Money", [](HubWorld& w, int v) { w.Player()->Money(v); }, [](HubWorld& w) { return w.Player()->money; }},
        {"WildCardCount", [](HubWorld& w, int v) { w.Player()->WildCardCount(v); },
         [](HubWorld& w) { return w.Player()->wildCardCount; }},
        {"RevokeCount", [](HubWorld& w, int v) { w.Player()->RevokeCount(v); },
         [](HubWorld& w) { return w.Player()->revokeCount; }},
        {"Add5Count", [](HubWorld& w, int v) { w.Player()->Add5Count(v); },
         [](HubWorld& w) { return w.Player()->add5Count; }},
        {"FreePlayCount", [](HubWorld& w, int v) { w.Player()->FreePlayCount(v); },
         [](HubWorld& w) { return w.Player()->freePlayCount; }},
        {"HarvestCount", [](HubWorld& w, int v) { w.Player()->HarvestCount(v); },
         [](HubWorld& w) { return w.Player()->harvestCount; }},
        {"WatchVideoCount", [](HubWorld& w, int v) { w.Tasks()->WatchVideoCount(v); },
         [](HubWorld& w) { return w.Tasks()->watchVideoCount; }},
        {"CollectDayCount", [](HubWorld& w, int v) { w.Tasks()->CollectDayCount(v); },
         [](HubWorld& w) { return w.Tasks()->collectDayCount; }},
        {"ComebackCount", [](HubWorld& w, int v) { w.Hub()->ComebackCount(v); },
         [](HubWorld& w) { return w.Hub()->comebackCount; }},
        {"DoubleMoneyTimes", [](HubWorld& w, int v) { w.Tasks()->DoubleMoneyTimes(v); },
         [](HubWorld& w) { return w.Tasks()->doubleMoneyTimes; }},
    };
    return setters;
}

// Runs the burst in a child process, kills it after the delay and returns the
// last step the child reported as returned (-1 for none).
int BurstAndKill(HubWorld& w, std::chrono::microseconds delay) {
    eng::SaveFile::CloseAll();  // no database connection crosses the fork
    int fds[2];
    if (pipe(fds) != 0) return -2;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const auto& setters = Setters();
        for (int i = 0;; ++i) {
            setters[static_cast<size_t>(i) % setters.size()].set(w, i);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(fds[1]);
    std::vector<int> reported;
    const auto until = std::chrono::steady_clock::now() + delay;
    // Read while the child runs so it never waits on a full pipe.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    int value;
    while (std::chrono::steady_clock::now() < until)
        while (read(fds[0], &value, sizeof value) == sizeof value) reported.push_back(value);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (read(fds[0], &value, sizeof value) == sizeof value) reported.push_back(value);
    close(fds[0]);
    return reported.empty() ? -1 : reported.back();
}

TEST(SaveUnderKill, EveryReturnedSetterIsPresentAfterReload) {
    std::mt19937 random(8);
    std::uniform_int_distribution<int> delayUs(0, 60000);
    const auto& setters = Setters();
    const int k = static_cast<int>(setters.size());
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        HubWorld w;
        w.Start();
        const std::string id = w.Player()->randomID;
        for (int s = 0; s < k; ++s) setters[static_cast<size_t>(s)].set(w, -1);

        const int last = BurstAndKill(w, std::chrono::microseconds(delayUs(random)));
        ASSERT_GE(last, -1);
        w.Reload();
        EXPECT_EQ(w.Player()->randomID, id);  // loaded, not repaired into a new player
        for (int s = 0; s < k; ++s) {
            // The last reported step of this setter; the one step after the last
            // report may or may not have been committed.
            int reported = -1;
            for (int i = last; i >= 0; --i)
                if (i % k == s) {
                    reported = i;
                    break;
                }
            const int unreported = (last + 1) % k == s ? last + 1 : reported;
            const int value = setters[static_cast<size_t>(s)].get(w);
            EXPECT_TRUE(value == reported || value == unreported)
                << setters[static_cast<size_t>(s)].name << " holds " << value << ", last report " << last;
        }
    }
}

}  // namespace

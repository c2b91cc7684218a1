// The native sound bank against the audio recorder: the table loaded in
// order into the pool, each group's play, the mute, the applause pause and
// the quit's unloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/test/World.h"
#include "game/core/data/Date.h"
#include "game/services/ANAManager.h"

using namespace game;

namespace {

// The bank on a fresh object, its pool's records cleared.
struct BankWorld {
    eng::test::World world;
    ANAManager* bank = nullptr;
    BankWorld() {
        world.Step();
        // The mute is checked when a sound is played, so a value left by an earlier test would
        // silence these.
        Date::GetInstance()->isSoundMute = false;
        // The tests read the sound lists straight after this with no further frame, so the table
        // has to be loaded by the time the component is added.
        bank = eng::GameObject::Create("ANAManager")->AddComponent<ANAManager>().Get();
    }
    // Returns the clip names of one kind of recorder event in the order they happened, which lets
    // a test compare order as well as content.
    std::vector<std::string> Clips(const std::string& op) {
        std::vector<std::string> out;
        for (auto& e : world.Audio().Events())
            if (e.op == op) out.push_back(e.clip);
        return out;
    }
    // Keeps the whole event, since the play checks also need its volume and rate.
    std::vector<eng::AudioEvent> Plays() {
        std::vector<eng::AudioEvent> out;
        for (auto& e : world.Audio().Events())
            if (e.op == "PoolPlay") out.push_back(e);
        return out;
    }
};

}  // namespace

TEST(ANAManager, LoadsTheWholeTableInOrderWithEmptySlotsZero) {
    BankWorld w;
    ANAManager& b = *w.bank;
    // A table entry whose file cannot be found would log this text.
    EXPECT_FALSE(eng::Log::Contains("missing asset"));
    std::vector<int> ids;
    // The groups are listed in the order the bank loads them, followed by the boosters and the
    // four single sounds. The check on running ids below depends on this order, so a group added
    // to the bank has to be added here in the same place.
    for (const eng::List<int>* g : {&b.winSoundList, &b.hitTaskSoundList, &b.ctrlSoundList, &b.GetCardSoundList,
                                    &b.licenseSoundList, &b.mainPanelSoundList, &b.UISoundList, &b.addNCardSoundList,
                                    &b.cropMasterSoundList})
        for (int id : *g) ids.push_back(id);
    for (int id : b.daoJuSound) ids.push_back(id);
    for (int id : {b.brushSound, b.doorUnlockSound, b.rewardLevelGetCoin, b.mirrorBreak}) ids.push_back(id);

    EXPECT_EQ(b.winSoundList.Count(), 9);
    EXPECT_EQ(b.ctrlSoundList.Count(), 14);
    EXPECT_EQ(b.GetCardSoundList.Count(), 25);
    // An empty slot keeps its place in the list with id 0, so the indexes of the sounds after it
    // do not shift.
    EXPECT_EQ(b.winSoundList[6], 0);
    EXPECT_EQ(b.ctrlSoundList[4], 0);
    EXPECT_EQ(b.daoJuSound[1], 0);
    EXPECT_EQ(b.daoJuSound[4], 0);
    int expected = 1;  // ids run in load order, skipping the empty slots
    for (int id : ids) {
        if (id == 0) continue;
        EXPECT_EQ(id, expected++);
    }
    // The counter ends one past the last id, so this is the number of sounds really loaded.
    EXPECT_EQ(expected - 1, 74);
}

TEST(ANAManager, EachPlayOperationPlaysItsGroupsFileOnce) {
    BankWorld w;
    ANAManager& b = *w.bank;
    // The lambdas capture nothing, so they convert to plain function pointers and take the bank as
    // an argument.
    struct Case {
        void (*play)(ANAManager&);
        const char* file;
    };
    // An index does not follow the file number: win sound 8 is file 12 while win sound 7 is file
    // 19. The rows pin that mapping, and changing the order of a group would break it.
    const Case cases[] = {
        {[](ANAManager& a) { a.PlayNativeWinAudio(8); }, "Audio/12.mp3"},
        {[](ANAManager& a) { a.PlayNativeWinAudio(7); }, "Audio/19.mp3"},
        {[](ANAManager& a) { a.PlayNativeHitsTaskAudio(4); }, "Audio/24.mp3"},
        {[](ANAManager& a) { a.PlayNativeCtrlAudio(1); }, "Audio/31.mp3"},
        {[](ANAManager& a) { a.PlayNativeCtrlAudio(13); }, "Audio/43.mp3"},
        {[](ANAManager& a) { a.PlayNativeGetCardAudio(24); }, "Audio/74.mp3"},
        {[](ANAManager& a) { a.PlayNativeLicenseAudio(1); }, "Audio/81.mp3"},
        {[](ANAManager& a) { a.PlayNativeMainPanelAudio(0); }, "Audio/90.mp3"},
        {[](ANAManager& a) { a.PlayNativeUIAudio(1); }, "Audio/101.mp3"},
        {[](ANAManager& a) { a.PlayNativeAddNCardAudio(2); }, "Audio/112.mp3"},
        {[](ANAManager& a) { a.PlayNativeAddNCardAudio(7); }, "Audio/114.mp3"},
        {[](ANAManager& a) { a.PlayCropMasterAudio(3); }, "Audio/123.mp3"},
        {[](ANAManager& a) { a.PlayDaoJuAudio(3); }, "Audio/WindBlowing.mp3"},
        {[](ANAManager& a) { a.PlayBrushAudio(); }, "Audio/spray.mp3"},
        {[](ANAManager& a) { a.PlayUnlockAudio(); }, "Audio/openDoor.mp3"},
        {[](ANAManager& a) { a.RewardLevelGetCoin(); }, "Audio/mainCollectCoin.mp3"},
        {[](ANAManager& a) { a.MirrorBreak(); }, "Audio/mirrorBreak.mp3"},
    };
    for (const Case& c : cases) {
        // Without clearing, the plays of earlier rows would count towards this one.
        w.world.Audio().ClearEvents();
        c.play(b);
        auto plays = w.Plays();
        // This must stop the test on a mismatch, because the next lines index the first play.
        ASSERT_EQ(plays.size(), 1u) << c.file;
        EXPECT_EQ(plays[0].clip, c.file);
        EXPECT_EQ(plays[0].volume, 1.f);
        EXPECT_EQ(plays[0].scale, 1.f);  // the rate
    }

    // Indexes 6, 4, 1 and 4 are empty slots of their groups, and index 9 is one past the nine win
    // sounds. None of them may reach the pool.
    w.world.Audio().ClearEvents();
    b.PlayNativeWinAudio(6);
    b.PlayNativeCtrlAudio(4);
    b.PlayDaoJuAudio(1);
    b.PlayDaoJuAudio(4);
    b.PlayNativeWinAudio(9);  // past the group
    EXPECT_TRUE(w.Plays().empty());

    // Muting after the load shows that the flag is read at each play, for grouped and single
    // sounds alike.
    Date::GetInstance()->isSoundMute = true;
    b.PlayNativeUIAudio(1);
    b.MirrorBreak();
    b.PlayNativeAddNCardAudio(7);
    EXPECT_TRUE(w.Plays().empty());
    Date::GetInstance()->isSoundMute = false;
}

TEST(ANAManager, StopAppausePausesThePlayingApplauseAndQuitUnloadsThenReleases) {
    BankWorld w;
    ANAManager& b = *w.bank;
    b.PlayNativeWinAudio(1);
    b.PlayNativeWinAudio(0);
    // Two win sounds are playing, but only the one at index 1 is paused. A paused stream still
    // counts as active, so the pool reports two.
    b.StopAppause();
    EXPECT_EQ(w.Clips("PoolPause"), std::vector<std::string>{"Audio/13.mp3"});
    EXPECT_EQ(b.Pool().ActiveStreams(), 2);

    w.world.Audio().ClearEvents();
    b.OnApplicationQuit();
    auto unloads = w.Clips("PoolUnload");
    // The last three entries are indexed from the end below, and on a shorter list the unsigned
    // subtraction would wrap, so the size is asserted first.
    ASSERT_EQ(unloads.size(), 72u);  // every group and booster, then the coin and the mirror
    EXPECT_EQ(unloads.front(), "Audio/10.mp3");
    EXPECT_EQ(unloads[unloads.size() - 3], "Audio/WindBlowing.mp3");
    EXPECT_EQ(unloads[unloads.size() - 2], "Audio/mainCollectCoin.mp3");
    EXPECT_EQ(unloads.back(), "Audio/mirrorBreak.mp3");
    // The release has to come after the unloads, and it also ends the two streams that were still
    // held.
    EXPECT_EQ(w.world.Audio().Events().back().op, "PoolRelease");
    EXPECT_EQ(b.Pool().ActiveStreams(), 0);
}

// The music and effects sources against the audio recorder: the map and
// level music, the applause of a win, the win screen's stop, and the two
// mute settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/data/Date.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/services/ANAManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/WinPanel.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// A play world whose scene holds the audio manager from its first frame.
struct MusicWorld : PlayWorld {
    AudioManager* audio = nullptr;
    MusicWorld() {
        Date::GetInstance()->isSoundMute = false;
        Date::GetInstance()->isBgMusicMute = false;
        audio = eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>().Get();
        world.Step();
    }
    // The clips an operation started on the manager's sources.
    std::vector<std::string> Ops(const std::string& op) {
        std::vector<std::string> out;
        for (auto& e : world.Audio().Events())
            if (e.op == op && e.source == audio->audioSource->Path()) out.push_back(e.clip);
        return out;
    }
    bool Applause() {
        for (const std::string& clip : Ops("Play"))
            if (clip == "Music/applause") return true;
        return false;
    }
    std::string Music() const { return audio->audioSourceBg->clip ? audio->audioSourceBg->clip->Name() : ""; }
};

// One free 4 over the open 3: a single tap wins.
std::string OneCard() { return LevelJson({{0, 0, 200, CardType::FixedCard, 4, 1}}, {{3, 4}, {9, 4}}, 2); }

}  // namespace

TEST(Music, TheMapMusicThenTheLevelsWhichAReplayKeepsAndLeavingBringsBack) {
    MusicWorld w;
    const eng::AudioSource* bg = w.audio->audioSourceBg.Get();
    EXPECT_EQ(w.Ops("Play"), std::vector<std::string>{"Music/map"});
    EXPECT_TRUE(bg->loop);

    w.Deal(OneCard());
    EXPECT_EQ(w.Music(), "Music/level");
    EXPECT_TRUE(AudioManager::IsBgPlaying());
    w.world.Audio().ClearEvents();
    w.Deal(OneCard());  // replaying the level
    EXPECT_TRUE(w.Ops("Play").empty());

    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
    EXPECT_EQ(w.Ops("Play"), std::vector<std::string>{"Music/map"});
}

TEST(Music, TheApplauseOfAWinWhichTheWinScreensCloseStops) {
    MusicWorld w;
    w.Deal(OneCard());
    w.TapAndSettle(w.Card(0));
    ASSERT_TRUE(w.world.RunUntil([&] { return w.Applause(); }, 10));
    EXPECT_EQ(w.audio->audioSource->clip->Name(), "Music/applause");
    EXPECT_TRUE(w.audio->audioSource->IsPlaying());
    WinPanel::GetInstance()->WIN_PANEL_ACTIVE(false);
    EXPECT_FALSE(w.audio->audioSource->IsPlaying());
    EXPECT_EQ(w.audio->audioSourceBg->clip->Name(), "Music/level");  // the music is another source

    // An unfinished fertile-field challenge wins without applause.
    MusicWorld f;
    f.Deal(OneCard());
    f.flow->isFertileFieldMode = true;
    FertileFieldCtrl::GetInstance()->isChallengeComplete = false;
    f.flow->TurnGameState(GameState::Account);
    f.world.Step();
    EXPECT_FALSE(f.Applause());
    f.flow->isFertileFieldMode = false;
}

TEST(Music, MutedEffectsSilenceAPanelWhileTheMusicGoesOnAndMutedMusicKeepsPlaying) {
    eng::test::World world;
    Date::GetInstance()->isSoundMute = true;
    auto audio = eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    auto bank = eng::GameObject::Create("ANAManager")->AddComponent<ANAManager>();
    world.Step();
    EXPECT_TRUE(audio->audioSource->mute);
    EXPECT_FALSE(audio->audioSourceBg->mute);
    world.Audio().ClearEvents();
    bank->PlayNativeUIAudio(1);  // a panel opens
    for (auto& e : world.Audio().Events()) EXPECT_NE(e.op, "PoolPlay");
    EXPECT_TRUE(audio->audioSourceBg->IsPlaying());
    Date::GetInstance()->isSoundMute = false;

    audio->audioSourceBg->SetMute(true);  // the settings' music toggle
    EXPECT_TRUE(audio->audioSourceBg->IsPlaying());
    audio->StopBgMusic();
    EXPECT_FALSE(audio->audioSourceBg->IsPlaying());
    audio->PlayBgMusic();
    EXPECT_TRUE(audio->audioSourceBg->IsPlaying());
}

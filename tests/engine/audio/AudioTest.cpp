/*
 * Checks audio sources through the events the audio service records, and the SDL mixer where it is
 * built in. Each test makes a clip of known length with test::Tone. The source tests then step the
 * world's clock and watch the play state change, while the mixer test opens a real device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#if defined(ENG_WITH_SDL)
#include "engine/audio/sdl/MixerBackend.h"
#endif
#include "engine/core/Settings.h"
#include "engine/test/World.h"
#include "tests/engine/audio/Tone.h"

using namespace eng;


TEST(Audio, RecorderLogsOneShotsAndPlayStateFollowsClipLength) {
    test::World world;
    auto tone = test::Tone(0.5f, "114");
    auto src = GameObject::Create("Audio")->AddComponent<AudioSource>();
    // The unique_ptr stays the owner and the Refs are made from its bare pointer, so tone must
    // live as long as the source uses the clip.
    src->clip = Ref<AudioClip>(tone.get());
    src->Play();
    src->PlayOneShot(Ref<AudioClip>(tone.get()), 0.5f);
    EXPECT_TRUE(src->IsPlaying());
    // 0.4 s is still inside the 0.5 s clip; the next 0.2 s brings the total to 0.6 s, past its
    // end.
    world.RunFor(0.4, 0.1);
    EXPECT_TRUE(src->IsPlaying());
    world.RunFor(0.2, 0.1);
    EXPECT_FALSE(src->IsPlaying());
    auto& ev = AudioService::Get().Events();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].op, "Play");
    EXPECT_EQ(ev[1].op, "OneShot");
    EXPECT_EQ(ev[1].clip, "114");
    EXPECT_FLOAT_EQ(ev[1].scale, 0.5f);
    EXPECT_EQ(ev[1].source, "Audio");
}

TEST(Audio, MuteSilencesWithoutStoppingAndPauseIsNotPlaying) {
    test::World world;
    auto tone = test::Tone(1.f, "bgm");
    auto src = GameObject::Create("Music")->AddComponent<AudioSource>();
    src->clip = Ref<AudioClip>(tone.get());
    src->loop = true;
    src->Play();
    src->SetMute(true);
    // Two seconds are twice the clip's length, so without loop the source would have stopped by
    // now.
    world.RunFor(2, 0.1);
    EXPECT_TRUE(src->IsPlaying());
    src->Pause();
    EXPECT_FALSE(src->IsPlaying());
    src->UnPause();
    EXPECT_TRUE(src->IsPlaying());
}

#if defined(ENG_WITH_SDL)
TEST(Audio, MixerPlaysAGeneratedToneWhenADeviceExists) {
    test::World world;
    std::string error;
    auto mixer = MixerBackend::Open(&error);
    if (!mixer) GTEST_SKIP() << "no audio device: " << error;
    auto tone = test::Tone(0.2f, "tone");
    int ch = mixer->Play(*tone, 0.1f, false);
    EXPECT_GE(ch, 0);
    EXPECT_TRUE(mixer->IsChannelPlaying(ch));
    mixer->Stop(ch);
}
#endif

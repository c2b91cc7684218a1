/*
 * Loads clips into the sound pool by their streaming path and plays them. The first test writes
 * its own wav file into a temporary streaming folder, while the second relies on the clips already
 * in the default one. In both, CreatePool comes before Load, and the id from Load is what Play
 * needs. Load and Play return -1 when they fail and a positive id otherwise.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/sdk/SoundPool.h"
#include "engine/test/World.h"
#include "tests/engine/audio/Tone.h"

using namespace eng;

TEST(SoundPool, SoundPoolIdsAndStreamLimit) {
    test::World world;
    auto dir = std::filesystem::path(world.DataRoot()) / "streaming";
    std::filesystem::create_directories(dir / "Audio");
    auto tone = test::Tone(0.1f, "x");
    std::ofstream(dir / "Audio/114.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(tone->data.data()), static_cast<std::streamsize>(tone->data.size()));
    // The path is set before Load, which looks the file up beneath it.
    Settings::Set("paths.streaming", dir.string());
    sdk::SoundPool pool;
    pool.CreatePool(2);
    int id = pool.Load("Audio/114.wav");
    EXPECT_GE(id, 1);
    EXPECT_FALSE(Log::Contains("missing asset"));
    EXPECT_EQ(pool.Load("Audio/none.wav"), -1);  // neither .ogg nor .wav
    EXPECT_TRUE(Log::Contains("SoundPool: missing asset Audio/none.wav"));
    EXPECT_EQ(pool.Play(99, 1, 1, 0, 0, 1), -1);
    // The fourth argument is the priority. Two streams with 0 and 5 fill the pool of 2, so the
    // third, with 1, takes the place of the one with 0 and the count stays at 2.
    int low = pool.Play(id, 1, 1, 0, 0, 1);
    int high = pool.Play(id, 1, 1, 5, 0, 1);
    int third = pool.Play(id, 1, 1, 1, 0, 1);  // evicts the lowest priority
    EXPECT_GE(low, 1);
    EXPECT_GT(high, low);
    EXPECT_GT(third, high);
    EXPECT_EQ(pool.ActiveStreams(), 2);
    pool.Release();
    EXPECT_EQ(pool.ActiveStreams(), 0);
}


// The game's "Audio/<id>.mp3" plays the build's synthesized clip.
TEST(SoundPool, TheGamesMp3NamesPlayTheSynthesizedClips) {
    test::World world;
    world.Step();
    sdk::SoundPool pool;
    pool.CreatePool(100);
    int id = pool.Load("Audio/50.mp3");
    ASSERT_GE(id, 1) << "no streaming Audio/50.wav in " << Application::StreamingAssetsPath();
    EXPECT_GE(pool.Load("Audio/mirrorBreak.mp3"), 1);
    EXPECT_EQ(pool.Load("Audio/34.mp3"), -1);  // an empty slot has no file
    world.Step();
    EXPECT_GE(pool.Play(id, 1, 1, 1, 0, 1), 1);
    auto& events = world.Audio().Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().op, "PoolPlay");
    // The event keeps the name the game asked for, although the file behind it is a wav.
    EXPECT_EQ(events.back().clip, "Audio/50.mp3");
    // The world was stepped twice before Play, so the event belongs to frame 2.
    EXPECT_EQ(events.back().frame, 2);
    EXPECT_TRUE(Audio::Clip("Music/level"));  // the engine sources' clips come from there too
}

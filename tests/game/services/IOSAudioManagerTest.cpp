// The other platform's clip loader: ids from 0, a clip read from the
// streaming assets plays once, a missing one logs its error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/test/World.h"
#include "game/services/IOSAudioManager.h"

using namespace game;

TEST(IOSAudio, LoadsFromTheStreamingAssetsAndLogsAMissingClip) {
    eng::test::World world;
    // Ids and clips are static and outlast a single test. With -1 as the last id given out, the
    // first Load returns 0.
    IOSAudioManager::serialId = -1;
    IOSAudioManager::_audioClips.clear();
    const auto dir = std::filesystem::path(world.DataRoot()) / "streaming";
    std::filesystem::create_directories(dir / "Audio");
    std::ofstream(dir / "Audio/ios.mp3", std::ios::binary) << "ID3 clip bytes";
    eng::Settings::Set("paths.streaming", dir.string());
    eng::Http::SetAllowedFileRoots({dir.string()});  // as the app allows its streaming assets
    auto source = eng::GameObject::Create("ios")->AddComponent<eng::AudioSource>();
    IOSAudioManager::Init(source);

    // Load hands out its id at once, before the outcome is known, so the missing clip uses up id 1
    // as well.
    EXPECT_EQ(IOSAudioManager::Load("Audio/ios.mp3"), 0);
    EXPECT_EQ(IOSAudioManager::Load("Audio/none.mp3"), 1);
    // The clips arrive while the world runs; only after this can the map and the log be checked.
    world.RunFor(0.5);
    // Stops the test if the clip is absent, because the index operator below would insert an empty
    // entry and then dereference it.
    ASSERT_EQ(IOSAudioManager::_audioClips.count(0), 1u);
    EXPECT_EQ(IOSAudioManager::_audioClips.count(1), 0u);
    EXPECT_EQ(std::string(IOSAudioManager::_audioClips[0]->data.begin(), IOSAudioManager::_audioClips[0]->data.end()),
              "ID3 clip bytes");
    EXPECT_TRUE(eng::Log::Contains("audio Audio/none.mp3 load error, reason: "));

    // Playback is counted from here, so exactly one new event proves that id 1 added nothing.
    const auto before = world.Audio().Events().size();
    IOSAudioManager::Play(1);  // never loaded: nothing
    IOSAudioManager::Play(0);
    const auto& events = world.Audio().Events();
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back().clip, "Audio/ios.mp3");
    // Empties the static map and the allowed folders so that neither carries over into later
    // tests.
    IOSAudioManager::_audioClips.clear();
    eng::Http::SetAllowedFileRoots({});
}

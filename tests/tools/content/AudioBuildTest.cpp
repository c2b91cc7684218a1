// The content build writes every game clip into the streaming folder, the same bytes every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/engine/io/TempDir.h"
#include "tools/content/Audio.h"

namespace {
namespace fs = std::filesystem;

// The empty braces make the end iterator, so the whole file is read. A file that cannot be opened
// gives an empty vector.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), {});
}

TEST(ContentAudio, TheGamesClipsAreWrittenTheSameTwiceAtTheirFormat) {
    eng::testing::TempDir a, b;
    std::vector<std::string> errorsA, writtenA, errorsB, writtenB;
    content::BuildAudio(QB_SOURCE_DIR "/content", a.Path(), errorsA, writtenA);
    content::BuildAudio(QB_SOURCE_DIR "/content", b.Path(), errorsB, writtenB);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errorsA.empty()) << errorsA.front();
    ASSERT_EQ(writtenA, writtenB);
    EXPECT_EQ(writtenA.size(), content::GameClipIds().size());
    for (auto& rel : writtenA) ASSERT_EQ(ReadBytes(fs::path(a.Path()) / rel), ReadBytes(fs::path(b.Path()) / rel)) << rel;

    auto wav = ReadBytes(fs::path(a.Path()) / "streaming/Audio/50.wav");
    ASSERT_GT(wav.size(), 44u);
    // Reads four bytes with the lowest first, as WAV stores them. The top byte is cast before its
    // shift because a byte of 128 or more shifted by 24 would not fit a signed int.
    auto u32 = [&](size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | static_cast<uint32_t>(wav[at + 3]) << 24; };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(wav[22], 1);         // mono
    EXPECT_EQ(u32(24), 22050u);    // sample rate
    EXPECT_EQ(wav[34], 16);        // bits
    // 0.18 s at 22050 samples a second is 3969 samples, and 16-bit mono takes two bytes for each,
    // so the data size is 7938.
    EXPECT_EQ(u32(40), 3969u * 2);  // 0.18 s
    EXPECT_TRUE(fs::exists(fs::path(a.Path()) / "streaming/Audio/Music/level.wav"));
}

// A clip list without one of the bank's files, or with a clip for an empty
// slot, fails the build.
TEST(ContentAudio, AMissingTableEntryOrAFilledEmptySlotFailsTheBuild) {
    std::ifstream in(QB_SOURCE_DIR "/content/audio/clips.json");
    const nlohmann::json full = nlohmann::json::parse(in);
    struct Case {
        const char* drop;   // clip taken out of the list
        const char* add;    // clip added to it
        const char* error;
    };
    for (const Case& c : {Case{"31", "", "audio: clip 31 is missing from content/audio/clips.json"},
                          Case{"", "34", "audio: clip 34 is an empty slot of the sound bank"}}) {
        eng::testing::TempDir src, out;
        // Each case edits a fresh copy, so the clip dropped for the first is back for the second.
        nlohmann::json j = full;
        auto& clips = j["clips"];
        for (auto it = clips.begin(); it != clips.end(); ++it)
            if (it->value("id", "") == std::string(c.drop)) {
                // Erasing invalidates the iterator, so the loop must stop here.
                clips.erase(it);
                break;
            }
        // An empty string starts with its terminating zero, so a case with no clip to add skips
        // this.
        if (*c.add) clips.push_back({{"id", c.add}, {"kind", "tone"}, {"seconds", 0.1}, {"freq", 440.0}});
        fs::create_directories(fs::path(src.Path()) / "audio");
        // The temporary stream closes at the end of this statement, which puts the text on disk
        // before the build reads it.
        std::ofstream(fs::path(src.Path()) / "audio/clips.json") << j.dump();
        std::vector<std::string> errors, written;
        content::BuildAudio(src.Path(), out.Path(), errors, written);
        // Other errors may stand beside the expected one, but that one must match in full.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end()) << c.error;
    }
}

}  // namespace

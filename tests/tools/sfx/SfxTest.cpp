// The synthesizer writes the same bytes every time; the clip writer lets a
// recorded file win and names every clip it could not write.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/engine/io/TempDir.h"
#include "tools/sfx/Clips.h"

namespace {
namespace fs = std::filesystem;

// The extra parentheses around the first iterator are needed: without them the line could be read
// as a function declaration. The empty braces make the end iterator.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), {});
}

// Zero crossings per second / 2: the pitch of a plain tone.
double Pitch(const std::vector<int16_t>& s) {
    // A tone crosses zero twice per cycle, so 0.18 s at 523.25 Hz gives about 188 crossings, and
    // 188 / 2 / 0.18 is about 522. A sample of exactly 0 counts as positive, so it is not counted
    // twice. The clip must hold samples, as its length is a divisor.
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings / 2.0 / (static_cast<double>(s.size()) / sfx::SampleRate);
}

sfx::Clip Tone(const std::string& id, double freq, double seconds = 0.18) {
    sfx::Layer l;
    l.kind = "tone";
    l.freq = freq;
    l.seconds = seconds;
    return {id, {l}, ""};
}

TEST(Sfx, CardHitsRiseASemitoneFromC5) {
    // The 3 percent tolerance is about half a semitone, so a neighbouring note fails. At n = 12
    // the pitch has doubled to 1046.5 Hz.
    for (int n : {0, 1, 12}) {
        double f = 523.25 * std::pow(2.0, n / 12.0);
        EXPECT_NEAR(Pitch(sfx::Synthesize(Tone(std::to_string(50 + n), f))), f, f * 0.03) << n;
    }
}

TEST(Sfx, ARecordedFileWinsAndProblemsNameTheirClip) {
    eng::testing::TempDir out, recorded;
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before
    // WriteClips looks for them.
    std::ofstream(fs::path(recorded.Path()) / "50.ogg", std::ios::binary) << "OggS recorded";
    auto r = sfx::WriteClips({Tone("50", 523.25), Tone("51", 554.37)}, out.Path(), recorded.Path(), {"50", "51"});
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.written, (std::vector<std::string>{"50.ogg", "51.wav"}));
    // "OggS recorded" is 13 bytes long: the recorded file arrives at its full length and is not
    // synthesized over.
    EXPECT_EQ(ReadBytes(fs::path(out.Path()) / "50.ogg").size(), 13u);
    EXPECT_FALSE(fs::exists(fs::path(out.Path()) / "50.wav"));

    sfx::Clip broken = Tone("73", 1000);
    broken.layers[0].kind = "theremin";
    std::ofstream(fs::path(recorded.Path()) / "99.wav") << "x";
    eng::testing::TempDir out2;
    // One call meets all the problems at once, so a bad clip must not stop the others from being
    // checked. The recorded folder still holds 50.ogg, but clip 50 is no longer listed, which
    // makes that file an orphan.
    r = sfx::WriteClips({Tone("52", 587.33), Tone("PropIn", 300), Tone("propin", 301), Tone("53", 587.33), broken},
                        out2.Path(), recorded.Path(), {"52", "74"});
    auto has = [&](const std::string& text) {
        return std::any_of(r.errors.begin(), r.errors.end(), [&](const std::string& e) { return e == text; });
    };
    EXPECT_TRUE(has("audio: clip 74 is missing from content/audio/clips.json"));
    EXPECT_TRUE(has("audio: clip 73 was not written: unknown kind 'theremin'"));
    EXPECT_TRUE(has("audio: clips PropIn and propin share the file propin.wav"));
    EXPECT_TRUE(has("audio: clips 52 and 53 would sound the same"));
    EXPECT_TRUE(has("audio: recorded file 99.wav belongs to no clip of clips.json"));
    EXPECT_TRUE(has("audio: recorded file 50.ogg belongs to no clip of clips.json"));
}

TEST(Sfx, TheClipListRejectsBadIds) {
    std::vector<std::string> errors;
    // An id becomes a file name, so "../x" would lead out of the folder. The bad entry is dropped
    // and the good one after it is kept.
    auto clips = sfx::ParseClips(R"({"clips":[{"id":"../x","kind":"tone"},{"id":"ok","kind":"tone","freq":300}]})", errors);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(errors, std::vector<std::string>{"clips.json: bad clip id '../x'"});
}

}  // namespace

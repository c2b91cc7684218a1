// The built executable, run the way a machine with no display runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/content/Png.h"

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the program did not exit normally, for instance when a signal ended it.
struct Outcome {
    int status = -1;
    std::string output;
};

class AppRun : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, which
        // then holds the real path.
        std::string tmpl = (fs::temp_directory_path() / "qb-app-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        fs::remove_all(dir, ec);
    }

    // quiet: the log stays off the console (QB_LOG_QUIET=1).
    Outcome Start(const std::string& args, bool quiet = true) {
        std::string exe = std::string(QB_BUILD_DIR) + "/app/quillbrook";
        // Records the failure but carries on; the command then fails in the shell, and its message
        // lands in the output.
        if (!fs::exists(exe)) ADD_FAILURE() << "not built: " << exe;
        std::string log = (dir / "out.txt").string();
        // Unsetting both display variables makes the run independent of the machine's desktop. The
        // data directory is the same for each Start within a test, so a later run finds what an
        // earlier one saved, while the output file is overwritten each time.
        std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(quiet ? "QB_LOG_QUIET=1 " : "-u QB_LOG_QUIET ") + "'" + exe + "' --data-dir '" +
                          (dir / "data").string() + "' " + args + " > '" + log + "' 2>&1";
        Outcome r;
        int raw = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code, so it has to be unpacked.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(log);
        r.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return r;
    }

    std::shared_ptr<eng::Texture2D> ReadPng(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return eng::png::Decode(bytes);
    }
};

std::array<int, 3> Pixel(const eng::Texture2D& t, int x, int yFromTop) {
    // Four bytes per pixel, rows from the top: at width 1280, (260, 533) starts at byte (533 *
    // 1280 + 260) * 4 = 2730000. The fourth byte is left out.
    const uint8_t* p = &t.Pixels()[(static_cast<size_t>(yFromTop) * t.Width() + x) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST_F(AppRun, HeadlessBootDrawsTheLoadingBarThenEntersTheMainScene) {
#if !defined(ENG_WITH_SDL)
    GTEST_SKIP() << "screenshots need the SDL software renderer, not in this build";
#endif
    // Frame 20: the loading scene, its bar a third of the way.
    fs::path bar = dir / "bar.png";
    // Not quiet, because the scene lines checked below come from the console log.
    Outcome loading = Start("--headless --frames 20 --screenshot '" + bar.string() + "'", false);
    ASSERT_EQ(loading.status, 0) << loading.output;
    EXPECT_NE(loading.output.find("scene active: first"), std::string::npos) << loading.output;
    EXPECT_NE(loading.output.find("scene active: second"), std::string::npos) << loading.output;
    EXPECT_EQ(loading.output.find("scene active: mainScene"), std::string::npos) << loading.output;
    auto png = ReadPng(bar);
    ASSERT_TRUE(png) << "no PNG at " << bar;
    ASSERT_EQ(png->Width(), 1280);
    ASSERT_EQ(png->Height(), 720);
    // Both samples sit on the bar's row: x 260 in the filled part, strong in red and weak in blue,
    // and x 1000 in the part that is still dark.
    auto filled = Pixel(*png, 260, 533);
    EXPECT_GT(filled[0], 200);
    EXPECT_LT(filled[2], 100);
    auto empty = Pixel(*png, 1000, 533);
    EXPECT_LT(empty[0], 100);
    EXPECT_LT(empty[1], 60);

    // Frame 120: the main scene is active, and the quit path saved the player data.
    fs::path main = dir / "main.png";
    Outcome booted = Start("--headless --frames 120 --screenshot '" + main.string() + "'", false);
    ASSERT_EQ(booted.status, 0) << booted.output;
    EXPECT_NE(booted.output.find("scene active: mainScene"), std::string::npos) << booted.output;
    EXPECT_NE(booted.output.find("ran 120 frames"), std::string::npos) << booted.output;
    png = ReadPng(main);
    ASSERT_TRUE(png) << "no PNG at " << main;
    // The map world fills the view: bright tiles, not the loading scene's dark backdrop.
    auto shown = Pixel(*png, 1000, 533);
    EXPECT_GT(shown[1], 100);
    EXPECT_GT(shown[0], 60);
    EXPECT_TRUE(fs::exists(dir / "data" / "files" / "SaveData.sav"));
    EXPECT_TRUE(fs::exists(dir / "data" / "persistent" / "prefs.json"));
}

TEST_F(AppRun, NoDisplayFallsBackToHeadlessAndBadOptionsAreRefused) {
    // No --headless is given, so the missing display alone must cause the fallback. The run is
    // quiet, yet both messages must still be printed.
    Outcome window = Start("--frames 3");
    EXPECT_EQ(window.status, 0) << window.output;
    EXPECT_NE(window.output.find("running headless"), std::string::npos) << window.output;
    EXPECT_NE(window.output.find("ran 3 frames"), std::string::npos) << window.output;

    // A missing value, a value that is no number, an unknown option and a --set with a lone word
    // each end with status 2 and the usage text.
    for (const char* bad : {"--frames", "--frames x", "--bogus", "--set novalue"}) {
        Outcome r = Start(bad);
        EXPECT_EQ(r.status, 2) << bad << ": " << r.output;
        EXPECT_NE(r.output.find("usage: quillbrook"), std::string::npos) << bad;
    }
}

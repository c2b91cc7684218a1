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

struct Outcome {
    int status = -1;
    std::string output;
};

class AppRun : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qb-app-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    Outcome Start(const std::string& args) {
        std::string exe = std::string(QB_BUILD_DIR) + "/app/quillbrook";
        if (!fs::exists(exe)) ADD_FAILURE() << "not built: " << exe;
        std::string log = (dir / "out.txt").string();
        std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY QB_LOG_QUIET=1 '" + exe + "' --data-dir '" +
                          (dir / "data").string() + "' " + args + " > '" + log + "' 2>&1";
        Outcome r;
        int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(log);
        r.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return r;
    }

    std::shared_ptr<eng::Texture2D> ReadPng(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return eng::png::Decode(bytes);
    }
};

std::array<int, 3> Pixel(const eng::Texture2D& t, int x, int yFromTop) {
    const uint8_t* p = &t.Pixels()[(static_cast<size_t>(yFromTop) * t.Width() + x) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST_F(AppRun, HeadlessScreenshotOfTheDemoSceneWithNoDisplay) {
#if !defined(ENG_WITH_SDL)
    GTEST_SKIP() << "screenshots need the SDL software renderer, not in this build";
#endif
    fs::path shot = dir / "out.png";
    Outcome r = Start("--headless --frames 120 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("ran 120 frames"), std::string::npos) << r.output;
    auto png = ReadPng(shot);
    ASSERT_TRUE(png) << "no PNG at " << shot;
    ASSERT_EQ(png->Width(), 1280);
    ASSERT_EQ(png->Height(), 720);
    // The felt in the corner, a white card face in the fan, the orange Deal button.
    EXPECT_EQ(Pixel(*png, 1270, 300), (std::array<int, 3>{23, 84, 51}));
    auto face = Pixel(*png, 640, 600);
    EXPECT_GT(face[0] + face[1] + face[2], 700);
    auto button = Pixel(*png, 1050, 610);
    EXPECT_GT(button[0], 200);
    EXPECT_LT(button[2], 80);
    // The quit path ran: the preferences were written.
    std::ifstream prefs(dir / "data" / "persistent" / "prefs.json");
    std::string text((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"demo.runs\":{\"int\":1}"), std::string::npos) << text;
}

TEST_F(AppRun, NoDisplayFallsBackToHeadlessAndBadOptionsAreRefused) {
    Outcome window = Start("--frames 3");
    EXPECT_EQ(window.status, 0) << window.output;
    EXPECT_NE(window.output.find("running headless"), std::string::npos) << window.output;
    EXPECT_NE(window.output.find("ran 3 frames"), std::string::npos) << window.output;

    for (const char* bad : {"--frames", "--frames x", "--bogus", "--set novalue"}) {
        Outcome r = Start(bad);
        EXPECT_EQ(r.status, 2) << bad << ": " << r.output;
        EXPECT_NE(r.output.find("usage: quillbrook"), std::string::npos) << bad;
    }
}

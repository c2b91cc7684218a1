#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/net/Http.h"
#include "engine/net/HttpRequest.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << bytes;
}

// allowed/ is a permitted root; outside/ is not.
class FileUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, and a tree left by an earlier run with the
        // same id is removed first.
        dir = fs::temp_directory_path() / ("qb_net_file_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Write(dir / "allowed/bundles/scene2", "scene bytes");
        Write(dir / "outside/secret", "secret");
        // The link's own path lies inside the root but its target does not, so comparing the path
        // text alone would let it through.
        fs::create_symlink(dir / "outside/secret", dir / "allowed/link");
        // The second root is never created, so the list may name folders that do not exist.
        Http::SetAllowedFileRoots({(dir / "allowed").string(), (dir / "other-root").string()});
    }
    void TearDown() override {
        Http::SetAllowedFileRoots({});
        fs::remove_all(dir);
        // Requests held by the test body are already destroyed when TearDown runs, so a count
        // above 0 means one was leaked.
        EXPECT_EQ(Http::LiveCount(), 0);
    }
    // The directory is absolute, so the URL has an empty host and three slashes.
    std::string Url(const std::string& rest) const { return "file://" + dir.string() + rest; }
    fs::path dir;
};

// The roots are compared by whole path segments after dot segments and links are resolved:
// "/allowed-not/x" begins with the same characters as the root but is refused, and "./../bundles"
// is accepted because it stays inside.
TEST_F(FileUrlTest, ReadsOnlyBelowTheAllowedFolders) {
    struct Case {
        const char* name;
        std::string url;
        HttpResult result;
        std::string error;
        std::string text;
    };
    const Case cases[] = {
        {"inside", Url("/allowed/bundles/scene2"), HttpResult::Success, "", "scene bytes"},
        {"localhost form", "file://localhost" + dir.string() + "/allowed/bundles/scene2", HttpResult::Success, "",
         "scene bytes"},
        {"dot segments inside", Url("/allowed/bundles/./../bundles/scene2"), HttpResult::Success, "", "scene bytes"},
        {"missing inside", Url("/allowed/bundles/scene3"), HttpResult::ConnectionError,
         "Cannot connect to destination host", ""},
        {"a folder inside", Url("/allowed/bundles"), HttpResult::ConnectionError,
         "Cannot connect to destination host", ""},
        {"outside", Url("/outside/secret"), HttpResult::ConnectionError, "Unsupported URL", ""},
        {"climbing out", Url("/allowed/../outside/secret"), HttpResult::ConnectionError, "Unsupported URL", ""},
        {"symlink out", Url("/allowed/link"), HttpResult::ConnectionError, "Unsupported URL", ""},
        {"the root itself", Url("/allowed"), HttpResult::ConnectionError, "Unsupported URL", ""},
        {"sibling with the root's prefix", Url("/allowed-not/x"), HttpResult::ConnectionError, "Unsupported URL",
         ""},
        {"relative", "file://allowed/bundles/scene2", HttpResult::ConnectionError, "Unsupported URL", ""},
        {"other scheme", "gopher://127.0.0.1/x", HttpResult::ConnectionError, "Unsupported URL", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = HttpRequest::Get(c.url);
        r->Send();
        // Even a local file is not finished by Send; the result appears only through polling.
        EXPECT_FALSE(r->IsDone());
        ASSERT_TRUE(nettest::PollUntilDone(*r));
        EXPECT_EQ(r->Result(), c.result);
        EXPECT_EQ(r->Error(), c.error);
        EXPECT_EQ(r->Text(), c.text);
    }
}

TEST_F(FileUrlTest, PostingToAFileIsUnsupported) {
    auto r = HttpRequest::PostMultipart(Url("/allowed/bundles/scene2"), {{"f", "a", "text/plain", "x"}});
    r->Send();
    ASSERT_TRUE(nettest::PollUntilDone(*r));
    EXPECT_EQ(r->Error(), "Unsupported URL");
}

TEST_F(FileUrlTest, LargeFilesAreReadInChunksAcrossPolls) {
    std::string bytes(3 << 20, '\0');
    // The pattern runs through the 256 byte values, zero included, so the body cannot pass if it
    // is treated as text that ends at a NUL.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    Write(dir / "allowed/big.ab", bytes);
    auto r = HttpRequest::Get(Url("/allowed/big.ab"));
    r->Send();
    std::vector<float> progress;
    // The limit of ten polls keeps a request that never finishes from hanging the test.
    for (int i = 0; i < 10 && !r->IsDone(); ++i) {
        Http::Poll(0);
        progress.push_back(r->DownloadProgress());
    }
    // The file is 3 MiB and each poll reads 1 MiB of it, so three polls give these exact thirds.
    EXPECT_EQ(progress, (std::vector<float>{1.f / 3, 2.f / 3, 1.f}));
    EXPECT_EQ(r->Result(), HttpResult::Success);
    // A plain comparison keeps a failure from printing megabytes of bytes.
    EXPECT_TRUE(r->Text() == bytes);
}

}  // namespace

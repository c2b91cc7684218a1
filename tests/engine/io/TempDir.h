/*
 * Gives a test its own scratch folder for as long as the object lives; File only builds a path
 * inside it and creates nothing.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its content.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace eng::testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-test-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own buffer.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    // A copy would remove the same folder a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        // With an error code remove_all reports failure without throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

}  // namespace eng::testing

#pragma once
// file:// addresses: which local file one names, and whether it may be read.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::FileUrl {

// The scheme is "file" (any case).
bool Is(std::string_view url);

// The file a "file://[localhost]/abs/path" address names, resolved (normalised,
// symlinks followed), when it lies strictly below one of the roots, also
// resolved; nullopt otherwise. The path is taken literally, as the game joins
// it from folder names.
std::optional<std::filesystem::path> Resolve(std::string_view url, const std::vector<std::string>& roots);

}  // namespace eng::FileUrl

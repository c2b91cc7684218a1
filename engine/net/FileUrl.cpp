/*
 * Turns a file address into a canonical path and returns it only if some root, canonicalised the
 * same way, is a proper ancestor, so dot segments and links are resolved before the comparison.
 */
#include "engine/net/FileUrl.h"

#include <algorithm>
#include <cctype>

namespace eng::FileUrl {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view Scheme = "file://";

std::optional<fs::path> Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    if (ec) return std::nullopt;
    c = c.lexically_normal();
    // A trailing slash leaves an empty last component, which would stop a root like /data/ from
    // matching.
    if (c.filename().empty()) c = c.parent_path();
    return c;
}

// Compares whole components: /data/a is below /data, but /data2 and /data itself are not.
bool StrictlyBelow(const fs::path& p, const fs::path& root) {
    auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    return r == root.end() && q != p.end();
}

}  // namespace

bool Is(std::string_view url) {
    if (url.size() < Scheme.size()) return false;
    for (size_t i = 0; i < Scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != Scheme[i]) return false;
    return true;
}

std::optional<fs::path> Resolve(std::string_view url, const std::vector<std::string>& roots) {
    if (!Is(url) || url.find('\0') != std::string_view::npos) return std::nullopt;
    std::string_view rest = url.substr(Scheme.size());
    // Keeps the slash, so localhost/a becomes /a; another host fails the next test.
    if (rest.starts_with("localhost/")) rest.remove_prefix(std::string_view("localhost").size());
    if (!rest.starts_with('/')) return std::nullopt;
    auto target = Canonical(fs::path(std::string(rest)));
    if (!target) return std::nullopt;
    for (const auto& root : roots) {
        if (root.empty() || !fs::path(root).is_absolute()) continue;
        auto base = Canonical(fs::path(root));
        if (base && StrictlyBelow(*target, *base)) return target;
    }
    return std::nullopt;
}

}  // namespace eng::FileUrl

/*
 * Resolves request paths to files beneath a canonical root and loads JSON lists with their URLs
 * moved to another origin. Find checks each path segment first and the resolved location
 * afterwards. ReadRewritten joins its name to the root unchecked, so it must get a fixed name
 * rather than request text; it parses, rewrites the tree through RewriteAll and serialises it
 * again.
 */
#include "server/ContentFolder.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/InputRules.h"

namespace server {
namespace fs = std::filesystem;
namespace {

constexpr size_t MaxSegments = 8;
constexpr std::uintmax_t MaxListBytes = 4 << 20;

// Descends through arrays and objects and changes string values only; member names stay as they
// are.
void RewriteAll(nlohmann::ordered_json& j, const std::string& origin) {
    if (j.is_string()) {
        j = RewriteOrigin(j.get<std::string>(), origin);
    } else if (j.is_structured()) {
        for (auto& child : j) RewriteAll(child, origin);
    }
}

}  // namespace

std::string RewriteOrigin(const std::string& s, const std::string& origin) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (!s.starts_with(scheme)) continue;
        // The search starts behind the scheme, whose own slashes would otherwise count as the
        // path. A URL with no path becomes the bare origin.
        size_t pathStart = s.find('/', scheme.size());
        return origin + (pathStart == std::string::npos ? std::string() : s.substr(pathStart));
    }
    return s;
}

ContentFolder::ContentFolder(fs::path dir) {
    std::error_code ec;
    root = fs::weakly_canonical(dir, ec);
    if (ec) root = dir.lexically_normal();
    // A trailing slash leaves an empty last element, which would make the element-by-element
    // comparison in Find fail for files below the root.
    if (root.filename().empty()) root = root.parent_path();
}

ContentFolder::Lookup ContentFolder::Find(std::string_view relative, fs::path& out) const {
    fs::path joined = root;
    size_t segments = 0;
    while (true) {
        size_t slash = relative.find('/');
        std::string_view segment = relative.substr(0, slash);
        // The eighth segment is still accepted, the ninth is not.
        if (!InputRules::IsPathSegment(segment) || ++segments > MaxSegments) return Lookup::Malformed;
        joined /= std::string(segment);
        if (slash == std::string_view::npos) break;
        relative.remove_prefix(slash + 1);
    }
    std::error_code ec;
    fs::path real = fs::canonical(joined, ec);
    if (ec || !fs::is_regular_file(real, ec) || ec) return Lookup::Missing;
    // Symlinks may point anywhere; only what ends up inside the root is served.
    auto [r, p] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    // Comparing whole elements keeps a sibling such as /srv/data2 from passing for the root
    // /srv/data, as a text prefix would. The second test excludes the root itself.
    if (r != root.end() || p == real.end()) return Lookup::Missing;
    out = real;
    return Lookup::Found;
}

std::optional<std::string> ContentFolder::ReadRewritten(const std::string& name, const std::string& publicBase,
                                                        std::string& error) const {
    fs::path file = root / name;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = name + " is missing from the content folder";
        return std::nullopt;
    }
    if (fs::file_size(file, ec) > MaxListBytes || ec) {
        error = name + " is too large";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = name + " cannot be read";
        return std::nullopt;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value; dump below can
    // still throw.
    auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = name + " is not a JSON object";
        return std::nullopt;
    }
    RewriteAll(doc, publicBase);
    try {
        return doc.dump();
    } catch (const nlohmann::json::exception&) {
        error = name + " holds text that is not UTF-8";
        return std::nullopt;
    }
}

}  // namespace server

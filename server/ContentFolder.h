#pragma once
// The served folder: bundle files confined to it, and the JSON lists whose
// URLs are rewritten to the server's public origin.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class ContentFolder {
public:
    explicit ContentFolder(std::filesystem::path root);

    enum class Lookup { Found, Malformed, Missing };

    // The regular file a '/'-separated relative path names inside the folder.
    // Malformed: a segment breaks the path rule. Missing: no such file, or it
    // resolves (through symlinks) outside the folder.
    Lookup Find(std::string_view relative, std::filesystem::path& out) const;

    // root/name parsed as JSON, every string that is an absolute http(s) URL
    // given the origin publicBase, written back compactly in member order.
    // nullopt with a reason when the file is missing or broken.
    std::optional<std::string> ReadRewritten(const std::string& name, const std::string& publicBase,
                                             std::string& error) const;

    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
};

// s with the scheme and authority of an http(s) URL replaced by origin; other
// strings unchanged.
std::string RewriteOrigin(const std::string& s, const std::string& origin);

}  // namespace server

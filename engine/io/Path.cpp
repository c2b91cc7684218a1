/*
 * Joins and splits paths purely by searching for '/' and '.'; parts such as ".." are not resolved.
 */
#include "engine/io/Path.h"

namespace eng::fs {

std::string Combine(const std::string& a, const std::string& b) {
    // An empty part adds no separator, so joining "" and "a" stays the relative "a" instead of
    // becoming "/a".
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (b.front() == '/') return b;
    if (a.back() == '/') return a + b;
    return a + '/' + b;
}

std::string Combine(const std::string& a, const std::string& b, const std::string& c) {
    return Combine(Combine(a, b), c);
}

std::string GetFileName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GetFileNameWithoutExtension(const std::string& path) {
    // Dropping the folders first keeps a dot in them, as in "v1.2/data", from being taken for an
    // extension.
    std::string name = GetFileName(path);
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".profile" gives "".
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string GetDirectoryName(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string GetExtension(const std::string& path) {
    std::string name = GetFileName(path);
    auto dot = name.rfind('.');
    // A trailing dot counts as no extension: "name." gives "", not ".".
    if (dot == std::string::npos || dot + 1 == name.size()) return "";
    return name.substr(dot);
}

}  // namespace eng::fs

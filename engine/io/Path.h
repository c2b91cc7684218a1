#pragma once
// Path text helpers. Paths use '/' separators; nothing here touches the disk.
#include <string>

namespace eng::fs {

// Joins with one '/'; an absolute second part replaces the first.
std::string Combine(const std::string& a, const std::string& b);
std::string Combine(const std::string& a, const std::string& b, const std::string& c);

// "dir/name.ext" -> "name.ext"
std::string GetFileName(const std::string& path);
// "dir/name.ext" -> "name"
std::string GetFileNameWithoutExtension(const std::string& path);
// "dir/name.ext" -> "dir"; "name.ext" -> ""; "/name" -> "/"
std::string GetDirectoryName(const std::string& path);
// "dir/name.ext" -> ".ext"; no dot in the file name -> ""
std::string GetExtension(const std::string& path);

}  // namespace eng::fs

#pragma once
// File and folder operations. Every failure throws eng::IoError with the path
// and the system's reason. Text is UTF-8 byte for byte: no byte-order mark is
// added or removed. Writes and copies replace the target atomically (a
// temporary file beside it, then a rename), so a reader that holds the old
// file open keeps its old content and a crash never leaves half a file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/io/FileOpHook.h"
#include "engine/io/Path.h"
#include "engine/time/DateTime.h"

namespace eng::fs {

// True for an existing file that is not a folder.
bool Exists(const std::string& path);
bool DirExists(const std::string& path);

std::vector<uint8_t> ReadAllBytes(const std::string& path);
std::string ReadAllText(const std::string& path);
void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteAllText(const std::string& path, const std::string& text);

// A missing file is no error.
void Delete(const std::string& path);
// Throws when the target exists and overwrite is false.
void Copy(const std::string& src, const std::string& dst, bool overwrite);
// Throws when the target exists; a rename is a Move.
void Move(const std::string& src, const std::string& dst);

int64_t Size(const std::string& path);
// Local wall-clock time of the last write.
DateTime LastWriteTime(const std::string& path);

// Creates the folder and its parents; an existing folder is fine.
void CreateDir(const std::string& path);
// Files (not folders) directly in dir, as dir/name, sorted by name; with an
// extension such as ".png" only the files that end in it.
std::vector<std::string> ListFiles(const std::string& dir, const std::string& extension = "");

}  // namespace eng::fs

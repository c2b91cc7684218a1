#pragma once
// One hook that runs before any file operation touches a path, so the save
// store can checkpoint and close a database connection first and the file on
// disk alone holds the state.
#include <functional>
#include <string>

namespace eng::fs {

enum class FileOp {
    Read,   // the content is about to be read (read, copy source, size)
    Write,  // the path is about to be replaced, moved away or deleted
};

using BeforeFileOp = std::function<void(const std::string& path, FileOp op)>;

// Replaces the hook; an empty function removes it.
void SetBeforeFileOp(BeforeFileOp hook);
// Runs the hook, if any, for one path.
void RunBeforeFileOp(const std::string& path, FileOp op);

}  // namespace eng::fs

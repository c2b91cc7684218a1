/*
 * Turns file names into full paths and hands key access, file operations and batches to the one
 * SaveStore. Operations that copy, move, delete or measure a file call Detach first, because
 * recent commits may still be in the log beside it. Batch pairs the BeginBatch of its constructor
 * with a single EndBatch, reached by Commit, Rollback or the destructor, whichever comes first.
 */
#include "engine/save/SaveFile.h"

#include <exception>
#include <mutex>

#include "engine/io/File.h"

namespace eng::SaveFile {
namespace {
std::mutex& FolderMutex() {
    static std::mutex m;
    return m;
}
std::string& Folder() {
    static std::string folder;
    return folder;
}
}  // namespace

void SetPersistentFolder(const std::string& path) {
    // Connections close before the folder changes; one with an open batch stays open.
    SaveStore::Instance().CloseAll();
    std::lock_guard lock(FolderMutex());
    Folder() = path;
}

std::string PersistentFolder() {
    std::lock_guard lock(FolderMutex());
    return Folder();
}

std::string ResolvePath(const std::string& file) {
    if (file.empty()) throw IoError("SaveFile: empty file name");
    // A relative path such as "saves/a.sav" is returned as it is and needs no persistent folder;
    // only "a.sav" does.
    if (file.find('/') != std::string::npos) return file;
    std::string folder = PersistentFolder();
    if (folder.empty()) throw InvalidOperation("SaveFile: the persistent folder is not set");
    return fs::Combine(folder, file);
}

bool KeyExists(const std::string& key, const std::string& file) {
    return SaveStore::Instance().Read(ResolvePath(file), key).has_value();
}

void DeleteKey(const std::string& key, const std::string& file) { SaveStore::Instance().Erase(ResolvePath(file), key); }

bool FileExists(const std::string& file) { return fs::Exists(ResolvePath(file)); }

void DeleteFile(const std::string& file) {
    std::string path = ResolvePath(file);
    // Detach throws while a batch is open, so the file is then still untouched.
    SaveStore::Instance().Detach(path, fs::FileOp::Write);
    fs::Delete(path);
}

void CopyFile(const std::string& src, const std::string& dst, bool overwrite) {
    std::string from = ResolvePath(src), to = ResolvePath(dst);
    if (!overwrite && fs::Exists(to)) throw IoError("SaveFile: cannot copy to '" + to + "': the file exists");
    // The source is only read and may keep its log files. The target counts as written: an old log
    // left there would be taken for part of the copied database.
    SaveStore::Instance().Detach(from, fs::FileOp::Read);
    SaveStore::Instance().Detach(to, fs::FileOp::Write);
    fs::Copy(from, to, overwrite);
}

void MoveFile(const std::string& src, const std::string& dst) {
    std::string from = ResolvePath(src), to = ResolvePath(dst);
    if (fs::Exists(to)) throw IoError("SaveFile: cannot move to '" + to + "': the file exists");
    SaveStore::Instance().Detach(from, fs::FileOp::Write);
    SaveStore::Instance().Detach(to, fs::FileOp::Write);
    fs::Move(from, to);
}

void RenameFile(const std::string& file, const std::string& newName) {
    if (newName.empty() || newName.find('/') != std::string::npos)
        throw IoError("SaveFile: '" + newName + "' is not a bare file name");
    // "/data/a.sav" renamed to "b.sav" becomes "/data/b.sav", whatever the persistent folder is.
    std::string from = ResolvePath(file);
    MoveFile(from, fs::Combine(fs::GetDirectoryName(from), newName));
}

int64_t FileSize(const std::string& file) {
    std::string path = ResolvePath(file);
    // Data still in the log would otherwise be missing from the size.
    SaveStore::Instance().Detach(path, fs::FileOp::Read);
    return fs::Size(path);
}

std::string BackupPath(const std::string& file) {
    // The folder is dropped and the bare name resolved again: "/x/slot1.sav" gives "slot1.sav.bac"
    // in the persistent folder. Files of one name in different folders thus share a backup.
    return ResolvePath(fs::GetFileName(ResolvePath(file)) + ".bac");
}

bool CreateBackup(const std::string& file) {
    std::string path = ResolvePath(file);
    if (!fs::Exists(path)) return false;
    CopyFile(path, BackupPath(path), true);
    return true;
}

bool RestoreBackup(const std::string& file) {
    std::string path = ResolvePath(file), backup = BackupPath(path);
    if (!fs::Exists(backup)) return false;
    CopyFile(backup, path, true);
    return true;
}

void CloseAll() { SaveStore::Instance().CloseAll(); }

// ---- batched saves ---------------------------------------------------------------

Batch::Batch(const std::string& file) : path(ResolvePath(file)), exceptions(std::uncaught_exceptions()) {
    // If this throws, the destructor does not run, so no EndBatch is owed.
    SaveStore::Instance().BeginBatch(path);
}

Batch::~Batch() noexcept(false) {
    if (!open) return;
    // The count is compared with the one at construction because a batch may be created while
    // another exception is unwinding. With 1 then and 1 now it ends normally and commits; with 2
    // now it rolls back.
    bool unwinding = std::uncaught_exceptions() > exceptions;
    if (unwinding) {
        try {
            // An exception leaving a destructor during unwinding would terminate the program.
            End(false);
        } catch (...) {
        }
        return;
    }
    End(true);
}

void Batch::Commit() { End(true); }
void Batch::Rollback() { End(false); }

void Batch::End(bool commit) {
    if (!open) return;
    // Cleared before the call, since EndBatch releases the store's lock even when it throws. A
    // second call from the destructor would unlock it twice.
    open = false;
    SaveStore::Instance().EndBatch(path, commit);
}

}  // namespace eng::SaveFile

/*
 * Wraps POSIX file calls so that failures become IoError. Reads load the whole file into a string;
 * writes and copies go through ReplaceAtomically, which fills a temporary file, flushes it and
 * renames it over the target. Operations that read content or change a file run the file hook
 * before doing so, because the hook may still alter what is on disk. Descriptors are owned by Fd,
 * so a throw closes them.
 */
#include "engine/io/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace eng::fs {
namespace {

// err is a parameter so that callers can pass a saved errno, or a fixed code such as EISDIR when
// no system call failed.
[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw IoError(what + " '" + path + "': " + std::strerror(err));
}

class Fd {
public:
    explicit Fd(int fd) : fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int Get() const { return fd; }
    // Closes now so a failing close is reported.
    int Close() {
        int r = ::close(fd);
        // Clearing fd keeps the destructor from closing the number again, when it may already
        // belong to another open file.
        fd = -1;
        return r;
    }

private:
    int fd;
};

bool StatPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

struct stat StatFile(const std::string& path) {
    struct stat st {};
    if (!StatPath(path, st)) Fail("Cannot read file information of", path, errno);
    if (S_ISDIR(st.st_mode)) Fail("Not a file", path, EISDIR);
    return st;
}

std::string ReadFile(const std::string& path) {
    RunBeforeFileOp(path, FileOp::Read);
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) Fail("Cannot open", path, errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) Fail("Cannot read file information of", path, errno);
    if (S_ISDIR(st.st_mode)) Fail("Cannot read", path, EISDIR);
    std::string data;
    // The size is only a reservation. The loop reads until end of file, so a file that grows
    // meanwhile or reports size 0 is still read in full.
    data.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the call before any data arrived; the read is simply repeated.
            if (errno == EINTR) continue;
            Fail("Cannot read", path, errno);
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

void WriteFd(int fd, const char* data, size_t size, const std::string& path) {
    // write may accept fewer bytes than asked: if it takes 4 of 10, data moves on by 4 and the
    // next turn offers the remaining 6.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot write", path, errno);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// The process id separates processes and the counter separates calls within one. Staying in the
// folder of path keeps the later rename within one file system: "a/b.txt" becomes something like
// "a/b.txt.tmp-123-0".
std::string TempPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Flushes the folder entry, so that a finished rename also survives a power loss. This is best
// effort: the new content is already in place, so failures here are not reported.
void SyncDir(const std::string& path) {
    std::string dir = GetDirectoryName(path);
    Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

// Writes the bytes to a temporary file beside path, flushes it to disk and
// renames it over path. With overwrite false an existing target throws.
void ReplaceAtomically(const std::string& path, const char* data, size_t size, bool overwrite) {
    std::string temp = TempPathFor(path);
    {
        // O_EXCL makes the open fail if the temporary name already exists, instead of writing into
        // someone else's file.
        Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.Get() < 0) Fail("Cannot create", temp, errno);
        try {
            WriteFd(fd.Get(), data, size, temp);
            // The flush has to come before the rename; otherwise a crash could leave the final
            // name pointing at incomplete content.
            if (::fsync(fd.Get()) != 0) Fail("Cannot flush", temp, errno);
            if (fd.Close() != 0) Fail("Cannot close", temp, errno);
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
    }
    struct stat st {};
    if (!overwrite && StatPath(path, st)) {
        ::unlink(temp.c_str());
        Fail("Cannot write", path, EEXIST);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        int err = errno;
        ::unlink(temp.c_str());
        Fail("Cannot replace", path, err);
    }
    SyncDir(path);
}

}  // namespace

// stat follows links, so a link to a missing file counts as absent, as does a path that cannot be
// examined.
bool Exists(const std::string& path) {
    struct stat st {};
    return StatPath(path, st) && !S_ISDIR(st.st_mode);
}

bool DirExists(const std::string& path) {
    struct stat st {};
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

std::vector<uint8_t> ReadAllBytes(const std::string& path) {
    std::string data = ReadFile(path);
    return std::vector<uint8_t>(data.begin(), data.end());
}

std::string ReadAllText(const std::string& path) { return ReadFile(path); }

void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    RunBeforeFileOp(path, FileOp::Write);
    ReplaceAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), true);
}

void WriteAllText(const std::string& path, const std::string& text) {
    RunBeforeFileOp(path, FileOp::Write);
    ReplaceAtomically(path, text.data(), text.size(), true);
}

void Delete(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself, so a dangling link is found and deleted, and a link to a
    // folder is not mistaken for a folder.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        Fail("Cannot delete", path, errno);
    }
    if (S_ISDIR(st.st_mode)) Fail("Cannot delete", path, EISDIR);
    RunBeforeFileOp(path, FileOp::Write);
    // ENOENT is accepted again because the file may have vanished since the check above, for
    // instance through the hook.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("Cannot delete", path, errno);
}

void Copy(const std::string& src, const std::string& dst, bool overwrite) {
    // Refuses early, before the source is read; ReplaceAtomically repeats the test just before its
    // rename.
    if (!overwrite && Exists(dst)) Fail("Cannot copy to", dst, EEXIST);
    std::string data = ReadFile(src);
    RunBeforeFileOp(dst, FileOp::Write);
    ReplaceAtomically(dst, data.data(), data.size(), overwrite);
}

void Move(const std::string& src, const std::string& dst) {
    // Called only for its exceptions: a missing source or a folder stops the move before any hook
    // runs.
    StatFile(src);
    struct stat st {};
    if (StatPath(dst, st)) Fail("Cannot move to", dst, EEXIST);
    RunBeforeFileOp(src, FileOp::Write);
    RunBeforeFileOp(dst, FileOp::Write);
    if (::rename(src.c_str(), dst.c_str()) == 0) {
        SyncDir(dst);
        return;
    }
    if (errno != EXDEV) Fail("Cannot move '" + src + "' to", dst, errno);
    // Another file system: copy, then remove the source.
    std::string data = ReadFile(src);
    // The source is removed only after the target is complete and flushed, so an interruption
    // leaves both files rather than neither.
    ReplaceAtomically(dst, data.data(), data.size(), false);
    if (::unlink(src.c_str()) != 0) Fail("Cannot delete", src, errno);
}

int64_t Size(const std::string& path) {
    RunBeforeFileOp(path, FileOp::Read);
    return static_cast<int64_t>(StatFile(path).st_size);
}

DateTime LastWriteTime(const std::string& path) {
    struct stat st = StatFile(path);
    std::tm local {};
    time_t seconds = st.st_mtim.tv_sec;
    if (!::localtime_r(&seconds, &local)) Fail("Cannot convert the write time of", path, EOVERFLOW);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    DateTime t(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // One tick is 100 ns, so 1550 ns adds 15 ticks and the rest is dropped.
    return t.AddTicks(st.st_mtim.tv_nsec / 100);
}

void CreateDir(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) throw IoError("Cannot create folder '" + path + "': " + ec.message());
    // Confirms that path itself is now a folder, should something else stand there without an
    // error having been reported.
    if (!DirExists(path)) Fail("Cannot create folder", path, ENOTDIR);
}

std::vector<std::string> ListFiles(const std::string& dir, const std::string& extension) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) Fail("Cannot list folder", dir, errno);
    std::vector<std::string> files;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        // The suffix test is case-sensitive. The length is compared first because size() is
        // unsigned: for "a" and ".png", 1 - 4 would wrap around.
        if (!extension.empty() &&
            (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0))
            continue;
        std::string full = Combine(dir, name);
        if (Exists(full)) files.push_back(full);
    }
    ::closedir(d);
    // readdir gives no fixed order. The sort compares bytes, so "B.png" comes before "a.png".
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace eng::fs

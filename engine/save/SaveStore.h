#pragma once
// The SQLite side of the save store: one open connection per database file,
// kept until a file operation needs the file alone to hold the state. Values
// are stored as (type tag, JSON text) under their key; SaveFile turns them
// into C++ values. Every method is safe to call from any thread.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/io/FileOpHook.h"

namespace eng {

class SaveConnection;

struct StoredValue {
    std::string type;
    std::string value;
};

class SaveStore {
public:
    static SaveStore& Instance();

    // A missing or empty file reads as no value; FileUnreadable otherwise.
    std::optional<StoredValue> Read(const std::string& path, const std::string& key);
    // One committed transaction; creates the file when it is missing or empty.
    void Write(const std::string& path, const std::string& key, const StoredValue& value);
    void Erase(const std::string& path, const std::string& key);

    // ---- batched saves ----
    // Opens one transaction on path (creating the file when needed) and holds
    // the store for the calling thread until EndBatch; nested batches of one
    // path join the outer one. EndBatch(commit = false) rolls back.
    void BeginBatch(const std::string& path);
    void EndBatch(const std::string& path, bool commit);
    bool InBatch(const std::string& path);

    // Checkpoints and closes the connection of path (also one a crashed run
    // left behind in a -wal file), so the database file alone holds the state.
    // For a Write the -wal and -shm files are removed as well, so nothing stale
    // is replayed onto whatever takes the path's place.
    void Detach(const std::string& path, fs::FileOp op);
    void CloseAll();

    // How many connections are open (for tests).
    size_t OpenCount();

private:
    SaveStore();
    SaveConnection* Find(const std::string& key);
    // Returns null when the file is missing or empty and create is false.
    SaveConnection* Open(const std::string& path, bool create);
    void CreateEmpty(const std::string& path);

    std::recursive_mutex mutex;
    std::map<std::string, std::unique_ptr<SaveConnection>> connections;
    struct Batch {
        int depth = 0;
        bool failed = false;  // a write failed: the transaction is gone
    };
    std::map<std::string, Batch> batches;
    void DropConnection(const std::string& key);
};

}  // namespace eng

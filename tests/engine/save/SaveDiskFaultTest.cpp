// A save refused by the disk (full, or failing with an I/O error) on a healthy
// file: the caller gets IoError, never FileUnreadable, and the file stays
// as it was. The faults come from a SQLite file layer that wraps the real
// one and refuses writes while told to.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <string>

#include "engine/save/SaveErrors.h"
#include "engine/save/SaveFile.h"
#include "tests/engine/save/SaveFixture.h"

namespace eng::testing {
namespace {

// Checked at each write and sync, so a test can switch the fault on and off while a connection
// stays open.
std::atomic<int> refuseWrites{SQLITE_OK};  // the error writes fail with; SQLITE_OK lets them through

// SQLite allocates this block and knows only its start, so base must stay the first member for the
// casts from sqlite3_file* to hold. The real layer's own file object lies directly behind it in
// the same block.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs faultVfs;
sqlite3_io_methods faultMethods;
// Set by the first open that yields a method table; after that it only marks faultMethods as
// filled.
const sqlite3_io_methods* realMethods = nullptr;

// The forwarders below must hand on this inner file, never the wrapper, because the real methods
// expect their own structure.
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    // Refusing before the real call means no byte of the refused write reaches the file.
    if (int rc = refuseWrites.load(); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); }
int Sync(sqlite3_file* f, int flags) {
    // Here the stored code only decides whether to fail: SQLITE_FULL also comes back as a sync
    // error.
    if (int rc = refuseWrites.load(); rc != SQLITE_OK) return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<FaultFile*>(file);
    // Points just past the wrapper. SetUp enlarges szOsFile to make room for it.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    int rc = realVfs->xOpen(realVfs, name, f->real, flags, outFlags);
    // SQLite calls xClose after a failed open only if pMethods is set, so null must be passed on.
    // If the real layer did set it, the wrapper is installed even on an error, and the close gets
    // through.
    if (!f->real->pMethods) {
        f->base.pMethods = nullptr;
        return rc;
    }
    if (!realMethods) {
        realMethods = f->real->pMethods;
        // The leading 2 is the interface version. It covers the shared memory calls that a
        // write-ahead log uses; the two nulls are the version 3 methods for mapped pages, which
        // SQLite then does not call.
        faultMethods = sqlite3_io_methods{2,        Close,      Read,        Write,        Truncate,
                                          Sync,     FileSize,   Lock,        Unlock,       CheckReservedLock,
                                          FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock,
                                          ShmBarrier, ShmUnmap, nullptr,   nullptr};
    }
    f->base.pMethods = &faultMethods;
    return rc;
}

class SaveDiskFault : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // A connection keeps the file layer it was opened with, so none may stay open across the
        // switch.
        SaveFile::CloseAll();
        realVfs = sqlite3_vfs_find(nullptr);
        // The copy keeps the real layer's other functions, such as deleting files and resolving
        // paths; only the name, file size and open function change.
        faultVfs = *realVfs;
        faultVfs.zName = "qb-fault";
        faultVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + realVfs->szOsFile;
        faultVfs.xOpen = Open;
        // The 1 makes this the default layer, used by connections that name no other.
        ASSERT_EQ(sqlite3_vfs_register(&faultVfs, 1), SQLITE_OK);
    }
    void TearDown() override {
        // The order matters: closing a connection may still write its log back, so the fault goes
        // off first, and the layer may be unregistered only once no connection uses it.
        refuseWrites = SQLITE_OK;
        SaveFile::CloseAll();
        sqlite3_vfs_unregister(&faultVfs);
        sqlite3_vfs_register(realVfs, 1);
        SaveFixture::TearDown();
    }
};

TEST_F(SaveDiskFault, AFullOrFailingDiskRefusesTheSaveWithIoErrorAndKeepsTheFile) {
    for (int fault : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
        SCOPED_TRACE(fault == SQLITE_FULL ? "disk full" : "write error");
        SaveFile::DeleteFile("Disk.sav");
        SaveFile::Save<int>("coins", 120, "Disk.sav");
        SaveFile::Save<std::string>("name", "farm", "Disk.sav");

        refuseWrites = fault;
        try {
            SaveFile::Save<int>("coins", 999, "Disk.sav");
            ADD_FAILURE() << "the save went through";
        } catch (const FileUnreadable& e) {
            ADD_FAILURE() << "taken for a damaged file: " << e.what();
        } catch (const IoError&) {
        }
        refuseWrites = SQLITE_OK;

        SaveFile::CloseAll();  // reload from disk
        // With the connections closed, 120 can only come from disk; 999 here would mean that the
        // refused save had left a trace.
        EXPECT_EQ(SaveFile::Load<int>("coins", "Disk.sav"), 120);
        EXPECT_EQ(SaveFile::Load<std::string>("name", "Disk.sav"), "farm");
        // The file must also accept saves again once the fault has passed.
        SaveFile::Save<int>("coins", 130, "Disk.sav");
        SaveFile::CloseAll();
        EXPECT_EQ(SaveFile::Load<int>("coins", "Disk.sav"), 130);
    }
}

}  // namespace
}  // namespace eng::testing

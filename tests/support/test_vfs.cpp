/*
 * Registers a SQLite file system layer as the default and forwards its calls to the one that was
 * default before, counting writes and syncs on the way. SQLite calls back through plain functions,
 * so the counters and switches sit in file-scope objects that every TestVfs shares: only one may
 * live at a time. A connection picks its layer when it opens, so a database must be opened while
 * the object lives to be counted, denied or killed.
 */
#include "support/test_vfs.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>

#include "storage/vfs_layer.h"

namespace testing_support {

namespace {

struct State {
    sqlite3_vfs* real = nullptr;
    int writes = 0;
    int syncs = 0;
    bool deny = false;
    int killAt = 0;
};

State state;
sqlite3_vfs shim;

// The write-ahead log's index lives in shared memory, which SQLite writes
// through a mapping, not through xWrite: only the log file's writes count.
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    ++state.writes;
    // The count goes up before the check and the write is passed on after it, so with killAt 3 two
    // writes reach the file and the third does not.
    if (state.killAt > 0 && state.writes >= state.killAt) std::raise(SIGKILL);
    return VfsLayer::passOn().xWrite(f, buffer, amount, offset);
}
int fileSync(sqlite3_file* f, int flags) {
    ++state.syncs;
    return VfsLayer::passOn().xSync(f, flags);
}

sqlite3_io_methods methods;

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    if (state.deny) {
        // Only the main database has a read-only form; journals, logs and temporary files are
        // refused outright.
        if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    return VfsLayer::open(state.real, name, file, sizeof(VfsLayer::File), flags, outFlags, &methods);
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) { return state.real->xDelete(state.real, name, syncDir); }
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state.real->xAccess(state.real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state.real->xFullPathname(state.real, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) { return state.real->xDlOpen(state.real, name); }
void vfsDlError(sqlite3_vfs*, int size, char* out) { state.real->xDlError(state.real, size, out); }
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* name))(void) {
    return state.real->xDlSym(state.real, handle, name);
}
void vfsDlClose(sqlite3_vfs*, void* handle) { state.real->xDlClose(state.real, handle); }
int vfsRandomness(sqlite3_vfs*, int size, char* out) { return state.real->xRandomness(state.real, size, out); }
int vfsSleep(sqlite3_vfs*, int micros) { return state.real->xSleep(state.real, micros); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return state.real->xCurrentTime(state.real, out); }
int vfsGetLastError(sqlite3_vfs*, int size, char* out) {
    return state.real->xGetLastError ? state.real->xGetLastError(state.real, size, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return state.real->xCurrentTimeInt64(state.real, out);
}

}  // namespace

TestVfs::TestVfs() {
    sqlite3_initialize();
    // A null name finds the current default. It must be looked up before the shim is registered,
    // or the shim would forward to itself.
    previous_ = sqlite3_vfs_find(nullptr);
    // Clears the counts and switches an earlier instance left, and `real` with them, so `real` is
    // set afterwards.
    state = State();
    state.real = previous_;
    std::memset(&shim, 0, sizeof shim);
    methods = VfsLayer::passOn();
    methods.xWrite = fileWrite;
    methods.xSync = fileSync;
    // Version 2 is what lets SQLite use xCurrentTimeInt64; version 3 would promise system call
    // methods that stay null here.
    shim.iVersion = 2;
    // SQLite allocates one block of this size per open file, so it has to hold the layer's File
    // and the real layer's own record.
    shim.szOsFile = static_cast<int>(sizeof(VfsLayer::File)) + previous_->szOsFile;
    shim.mxPathname = previous_->mxPathname;
    shim.zName = "zorvi-test";
    shim.xOpen = vfsOpen;
    shim.xDelete = vfsDelete;
    shim.xAccess = vfsAccess;
    shim.xFullPathname = vfsFullPathname;
    shim.xDlOpen = vfsDlOpen;
    shim.xDlError = vfsDlError;
    shim.xDlSym = vfsDlSym;
    shim.xDlClose = vfsDlClose;
    shim.xRandomness = vfsRandomness;
    shim.xSleep = vfsSleep;
    shim.xCurrentTime = vfsCurrentTime;
    shim.xGetLastError = vfsGetLastError;
    shim.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    sqlite3_vfs_register(&shim, 1);
}

TestVfs::~TestVfs() {
    sqlite3_vfs_unregister(&shim);
    sqlite3_vfs_register(previous_, 1);
}

int TestVfs::writes() const { return state.writes; }
int TestVfs::syncs() const { return state.syncs; }

void TestVfs::resetCounts() {
    state.writes = 0;
    state.syncs = 0;
}

void TestVfs::denyWrites(bool deny) { state.deny = deny; }

// Turns a distance into an absolute count: after 5 writes, n = 3 gives 8. Zero or less disarms it.
// Call it after resetCounts, which rewinds the count but not this target.
void TestVfs::killAtWrite(int n) { state.killAt = n > 0 ? state.writes + n : 0; }

}  // namespace testing_support

#include "support/test_vfs.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>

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

// Our file: the real layer's file follows it in the same allocation.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

int fileClose(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }
int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    ++state.writes;
    if (state.killAt > 0 && state.writes >= state.killAt) std::raise(SIGKILL);
    return realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int fileSync(sqlite3_file* f, int flags) {
    ++state.syncs;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int fileLock(sqlite3_file* f, int lock) { return realOf(f)->pMethods->xLock(realOf(f), lock); }
int fileUnlock(sqlite3_file* f, int lock) { return realOf(f)->pMethods->xUnlock(realOf(f), lock); }
int fileCheckLock(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int fileDevice(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
// The write-ahead log's index lives in shared memory, which SQLite writes
// through a mapping, not through xWrite: only the log file's writes count.
int fileShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }

// Version 2: shared memory, as the write-ahead log needs; no memory-mapped
// reads (version 3), so every read and write passes through here.
const sqlite3_io_methods kMethods = {
    2,        fileClose,  fileRead,      fileWrite,   fileTruncate,   fileSync,   fileSize,
    fileLock, fileUnlock, fileCheckLock, fileControl, fileSectorSize, fileDevice, fileShmMap,
    fileShmLock, fileShmBarrier, fileShmUnmap, nullptr, nullptr,
};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<File*>(file);
    ours->base.pMethods = nullptr;
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    if (state.deny) {
        if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int code = state.real->xOpen(state.real, name, ours->real, flags, outFlags);
    if (code == SQLITE_OK) ours->base.pMethods = &kMethods;
    return code;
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
    previous_ = sqlite3_vfs_find(nullptr);
    state = State();
    state.real = previous_;
    std::memset(&shim, 0, sizeof shim);
    shim.iVersion = 2;
    shim.szOsFile = static_cast<int>(sizeof(File)) + previous_->szOsFile;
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

void TestVfs::killAtWrite(int n) { state.killAt = n > 0 ? state.writes + n : 0; }

}  // namespace testing_support

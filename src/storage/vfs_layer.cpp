/*
 * Forwards SQLite's file calls to a second file object that lies in the same allocation.
 * VfsLayer::open places that inner file and opens it, and from then on each forwarder finds it
 * through realOf and calls the same method in the inner file's own table. The forwarders keep no
 * state, and they work only on a file that open has set up.
 */
#include "storage/vfs_layer.h"

namespace {

sqlite3_file* realOf(sqlite3_file* f) { return VfsLayer::realOf(f); }
const sqlite3_io_methods* methodsOf(sqlite3_file* f) { return realOf(f)->pMethods; }

int fileClose(sqlite3_file* f) { return methodsOf(f)->xClose(realOf(f)); }
int fileRead(sqlite3_file* f, void* buffer, int n, sqlite3_int64 at) { return methodsOf(f)->xRead(realOf(f), buffer, n, at); }
int fileWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) { return methodsOf(f)->xWrite(realOf(f), b, n, at); }
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return methodsOf(f)->xTruncate(realOf(f), size); }
int fileSync(sqlite3_file* f, int flags) { return methodsOf(f)->xSync(realOf(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return methodsOf(f)->xFileSize(realOf(f), size); }
int fileLock(sqlite3_file* f, int lock) { return methodsOf(f)->xLock(realOf(f), lock); }
int fileUnlock(sqlite3_file* f, int lock) { return methodsOf(f)->xUnlock(realOf(f), lock); }
int fileCheckLock(sqlite3_file* f, int* out) { return methodsOf(f)->xCheckReservedLock(realOf(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return methodsOf(f)->xFileControl(realOf(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return methodsOf(f)->xSectorSize(realOf(f)); }
int fileDevice(sqlite3_file* f) { return methodsOf(f)->xDeviceCharacteristics(realOf(f)); }
int fileShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return methodsOf(f)->xShmMap(realOf(f), page, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int at, int n, int flags) { return methodsOf(f)->xShmLock(realOf(f), at, n, flags); }
void fileShmBarrier(sqlite3_file* f) { methodsOf(f)->xShmBarrier(realOf(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return methodsOf(f)->xShmUnmap(realOf(f), deleteFlag); }

// Version 2 of the table ends with the shared-memory methods. The two null entries are xFetch and
// xUnfetch, which belong to version 3, so SQLite does not call them here.
const sqlite3_io_methods kPassOn = {
    2,           fileClose,      fileRead,     fileWrite, fileTruncate, fileSync,       fileSize,
    fileLock,    fileUnlock,     fileCheckLock, fileControl, fileSectorSize, fileDevice, fileShmMap,
    fileShmLock, fileShmBarrier, fileShmUnmap, nullptr,   nullptr,
};

}  // namespace

const sqlite3_io_methods& VfsLayer::passOn() { return kPassOn; }

int VfsLayer::open(sqlite3_vfs* real, sqlite3_filename name, sqlite3_file* file, int fileSize, int flags,
                   int* outFlags, const sqlite3_io_methods* methods) {
    auto* ours = reinterpret_cast<File*>(file);
    // SQLite calls xClose only on a file whose pMethods is set, so a failed open must leave this
    // null.
    ours->base.pMethods = nullptr;
    // The inner file starts fileSize bytes in: with 24, bytes 0 to 23 belong to the layer. The
    // allocation must therefore hold fileSize plus the szOsFile of the real layer, and fileSize
    // must cover at least File.
    ours->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + fileSize);
    const int code = real->xOpen(real, name, ours->real, flags, outFlags);
    // Closed through the layer only when the system's layer opened it.
    if (code == SQLITE_OK && ours->real->pMethods) ours->base.pMethods = methods;
    return code;
}

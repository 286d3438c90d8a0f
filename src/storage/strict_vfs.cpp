#include "storage/strict_vfs.h"

#include <sqlite3.h>

#include <cstring>

namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs layer;

// Ours, with the default layer's file after it in the same allocation.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool database;
    // A database file's bytes, and the size its header says it has.
    sqlite3_int64 bytes;
    sqlite3_int64 whole;
};

File* oursOf(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* realOf(sqlite3_file* f) { return oursOf(f)->real; }
const sqlite3_io_methods* methodsOf(sqlite3_file* f) { return realOf(f)->pMethods; }

unsigned bigEndian(const unsigned char* at, int n) {
    unsigned value = 0;
    for (int i = 0; i < n; ++i) value = value << 8 | at[i];
    return value;
}

// The size the header gives: its page count times its page size, when the
// count is one SQLite trusts (written by the same change as the counter).
sqlite3_int64 headerSize(sqlite3_file* real) {
    unsigned char header[100];
    if (real->pMethods->xRead(real, header, sizeof header, 0) != SQLITE_OK) return 0;
    const unsigned pageSize = bigEndian(header + 16, 2) == 1 ? 65536u : bigEndian(header + 16, 2);
    if (std::memcmp(header + 24, header + 92, 4) != 0) return 0;
    return static_cast<sqlite3_int64>(bigEndian(header + 28, 4)) * pageSize;
}

int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    const File* ours = oursOf(f);
    if (ours->database && offset + amount > ours->bytes) return SQLITE_IOERR_READ;
    return methodsOf(f)->xRead(realOf(f), buffer, amount, offset);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    const File* ours = oursOf(f);
    if (!ours->database) return methodsOf(f)->xFileSize(realOf(f), size);
    *size = ours->bytes > ours->whole ? ours->bytes : ours->whole;
    return SQLITE_OK;
}
int fileClose(sqlite3_file* f) { return methodsOf(f)->xClose(realOf(f)); }
int fileWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) { return methodsOf(f)->xWrite(realOf(f), b, n, at); }
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return methodsOf(f)->xTruncate(realOf(f), size); }
int fileSync(sqlite3_file* f, int flags) { return methodsOf(f)->xSync(realOf(f), flags); }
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

// Version 2: the shared memory a copy with a write-ahead log needs; no
// memory-mapped reads, so every read passes through fileRead.
const sqlite3_io_methods kMethods = {
    2,           fileClose,      fileRead,     fileWrite, fileTruncate, fileSync,       fileSize,
    fileLock,    fileUnlock,     fileCheckLock, fileControl, fileSectorSize, fileDevice, fileShmMap,
    fileShmLock, fileShmBarrier, fileShmUnmap, nullptr,   nullptr,
};

int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<File*>(file);
    ours->base.pMethods = nullptr;
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    ours->bytes = 0;
    ours->whole = 0;
    const int code = real->xOpen(real, name, ours->real, flags, outFlags);
    // Closed through us only when the default layer opened it.
    if (code != SQLITE_OK || !ours->real->pMethods) return code;
    ours->base.pMethods = &kMethods;
    if (ours->database) {
        ours->real->pMethods->xFileSize(ours->real, &ours->bytes);
        ours->whole = headerSize(ours->real);
    }
    return code;
}

}  // namespace

const char* StrictVfs::name() {
    static const char* registered = [] {
        sqlite3_initialize();
        // The system's own layer, whatever stands in as the default.
        real = sqlite3_vfs_find("unix");
        if (!real) real = sqlite3_vfs_find(nullptr);
        // Everything but opening a file is the default layer's own.
        std::memcpy(&layer, real, sizeof layer);
        layer.iVersion = real->iVersion;
        layer.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        layer.zName = "zorvi-strict";
        layer.pNext = nullptr;
        layer.xOpen = layerOpen;
        sqlite3_vfs_register(&layer, 0);
        return layer.zName;
    }();
    return registered;
}

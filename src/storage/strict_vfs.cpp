#include "storage/strict_vfs.h"

#include <sqlite3.h>

#include <cstring>

#include "storage/vfs_layer.h"

namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs layer;

// Ours: the layer's file, then what this layer keeps of a database file:
// its bytes, and the size its header says it has.
struct File {
    VfsLayer::File layer;
    bool database;
    sqlite3_int64 bytes;
    sqlite3_int64 whole;
};

const File* oursOf(sqlite3_file* f) { return reinterpret_cast<const File*>(f); }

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
    return VfsLayer::passOn().xRead(f, buffer, amount, offset);
}

int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    const File* ours = oursOf(f);
    if (!ours->database) return VfsLayer::passOn().xFileSize(f, size);
    *size = ours->bytes > ours->whole ? ours->bytes : ours->whole;
    return SQLITE_OK;
}

sqlite3_io_methods methods;

int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<File*>(file);
    ours->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    ours->bytes = 0;
    ours->whole = 0;
    const int code = VfsLayer::open(real, name, file, sizeof(File), flags, outFlags, &methods);
    if (code == SQLITE_OK && ours->database && file->pMethods) {
        sqlite3_file* system = VfsLayer::realOf(file);
        system->pMethods->xFileSize(system, &ours->bytes);
        ours->whole = headerSize(system);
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
        methods = VfsLayer::passOn();
        methods.xRead = fileRead;
        methods.xFileSize = fileSize;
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

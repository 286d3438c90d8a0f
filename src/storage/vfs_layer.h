#pragma once

#include <sqlite3.h>

// The pieces of a file-system layer under SQLite that stands in for the
// system's own for a few calls and passes every other one on to it: the
// game's reader of damaged copies, and the tests' counting layer, are two.
class VfsLayer {
public:
    // A layer's open file: its own header, the system layer's file after it
    // (in the same allocation), then whatever the layer keeps itself.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    // File methods that pass every call on (shared memory too, for a
    // write-ahead log; no memory-mapped reads, so every read and write goes
    // through the methods). A layer copies them and replaces what it needs.
    static const sqlite3_io_methods& passOn();
    // Opens `name` through `real` into `file` (of `fileSize` bytes before the
    // system's file) and gives it `methods`, only once `real` opened it.
    static int open(sqlite3_vfs* real, sqlite3_filename name, sqlite3_file* file, int fileSize, int flags,
                    int* outFlags, const sqlite3_io_methods* methods);
    static sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
};

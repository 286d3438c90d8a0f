#pragma once

// The file-system layer a damaged copy is read through: every call goes to
// the default layer, but a database file that was cut off keeps the size its
// header gives it, and reading any part past its real end fails. SQLite would
// read the missing part of a page as zeros, and find a file cut between pages
// too short to read at all; this way each row that lay on the lost part says
// so, and every other row still reads.
class StrictVfs {
public:
    // The layer's name for sqlite3_open_v2, registered on first use (not as
    // the default).
    static const char* name();
};

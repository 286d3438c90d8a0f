#pragma once

struct sqlite3_vfs;

namespace testing_support {

// A layer under SQLite for tests and benchmarks: it stands in for the default
// file system layer while it lives, passes every call on to it, and counts
// the writes and syncs that reach the files. It can also act out a file
// nobody may write (as for a player without permission, which root never is)
// and a process killed in the middle of a write.
class TestVfs {
public:
    TestVfs();
    ~TestVfs();
    TestVfs(const TestVfs&) = delete;
    TestVfs& operator=(const TestVfs&) = delete;

    int writes() const;
    int syncs() const;
    void resetCounts();

    // Database files open read-only, as without write permission; a file
    // that is not there cannot be created, and neither can a journal.
    void denyWrites(bool deny);
    // The process kills itself (SIGKILL) just before its `n`th write from now,
    // leaving the files as the writes before it left them. For a child process.
    void killAtWrite(int n);

private:
    sqlite3_vfs* previous_ = nullptr;
};

}  // namespace testing_support

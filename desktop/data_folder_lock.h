#pragma once

#include <string>

// One game per data folder: an exclusive lock on a file beside save.db, held
// for as long as the process lives. Two games on one folder would each keep
// their own balance and overwrite the other's. The system drops the lock with
// the process, however it ends, so a game that was killed never leaves its
// folder locked.
class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "save.db.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False when another process holds the folder's lock. A lock the folder
    // cannot give (a file system without locks) is no reason not to play:
    // that is true, with `why` saying it.
    bool take(const std::string& folder, std::string& why);

private:
    int fd_ = -1;
};

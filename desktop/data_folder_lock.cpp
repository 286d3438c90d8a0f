/*
 * Takes a non-blocking flock on a file in the data folder and keeps the descriptor open until
 * destruction, because closing it drops the lock.
 */
#include "data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

bool DataFolderLock::take(const std::string& folder, std::string& why) {
    why.clear();
    const std::string path = folder + "/" + FILE_NAME;
    // Not inherited by anything the game starts.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = path + ": " + std::strerror(errno);
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return true;
    }
    // Saved first, since close may overwrite errno.
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return false;
    why = path + ": " + std::strerror(error);
    return true;
}

#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The copies of a damaged save set aside beside it, as
// "save.db.damaged-YYYYmmdd-HHMMSS" (with "-2", "-3" ... within one second):
// each is the file byte for byte as it was found, with the journal or
// write-ahead log it had beside it, so nothing it held is lost by moving it.
class DamagedCopies {
public:
    // The newest ones kept; older ones go as a new one is made.
    static constexpr size_t KEPT = 3;

    // Moves the file, and its journal or log, aside. The copy's path, or ""
    // (and why) when the file stays where it is.
    static std::string setAside(const std::string& path, std::string& why);
    // Removes all but the KEPT newest copies of `path`, with their journals
    // or logs; the names of those removed, oldest first.
    static std::vector<std::string> keepNewest(const std::string& path);
    // Removes a database file with its journal, log and index.
    static void remove(const std::string& path);
};

#pragma once

#include <functional>
#include <string>

// Where the game keeps save.db and its settings when no --data-dir is given,
// by the XDG base directory rules: $XDG_DATA_HOME/zorvi when that is an
// absolute path (a relative one is ignored, with a line in `note`), else
// HOME/.local/share/zorvi, HOME from the environment or, unset or empty,
// from the password database. "" when there is no home at all.
struct DataFolder {
    // Reads an environment variable (null when unset).
    std::function<const char*(const char*)> environment;
    // The user's home in the password database ("" when there is none).
    std::function<std::string()> passwordHome;

    std::string resolve(std::string& note) const;

    // The process's own environment and password entry.
    static DataFolder ofThisProcess();
};

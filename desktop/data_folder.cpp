/*
 * Builds the data folder's path from two replaceable lookups, environment first and password
 * database second. It only makes the string; creating the folder is left to the caller.
 */
#include "data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::string DataFolder::resolve(std::string& note) const {
    const char* xdg = environment("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/zorvi";
    if (xdg && *xdg) note = "XDG_DATA_HOME (" + std::string(xdg) + ") is not an absolute path; it is ignored";
    const char* home = environment("HOME");
    std::string base = home && *home ? home : passwordHome();
    return base.empty() ? "" : base + "/.local/share/zorvi";
}

DataFolder DataFolder::ofThisProcess() {
    return {[](const char* name) -> const char* { return std::getenv(name); },
            []() -> std::string {
                const passwd* entry = ::getpwuid(::getuid());
                // getpwuid gives null when there is no entry, which std::string cannot be built
                // from.
                return entry && entry->pw_dir ? entry->pw_dir : "";
            }};
}

#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

// In a forked child: becomes the host with these arguments and no display
// (its output goes wherever the caller pointed stdout and stderr first).
[[noreturn]] inline void execZorvi(const std::vector<std::string>& arguments) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::vector<char*> argv{const_cast<char*>(ZORVI_EXECUTABLE)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ZORVI_EXECUTABLE, argv.data());
    _exit(127);
}

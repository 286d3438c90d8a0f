/*
 * Parses the command line, then prints the help or version, or runs the host and returns its exit
 * code. Help wins when both are asked for.
 */
#include <cstdio>
#include <string>

#include "desktop_host.h"
#include "host_options.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!HostOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "zorvi: %s\nTry 'zorvi --help'.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("zorvi " ZORVI_VERSION);
        return 0;
    }
    return DesktopHost(options).run();
}

#pragma once

#include <string>

// The zorvi command line.
struct HostOptions {
    std::string dataDir;    // "" : $XDG_DATA_HOME/zorvi, else ~/.local/share/zorvi
    std::string assetsDir;  // "" : the assets folder next to the executable
    bool headless = false;
    bool fixedStep = false;
    unsigned long frames = 0;  // 0: until the app ends or the window closes
    std::string screenshot;
    std::string inputFile;
    // Under --fixed-step the seed is also how many seconds the manual clock
    // starts after its usual time: every board reseeds from the clock's
    // milliseconds, and seeds up to this bound keep those apart in the 32 bits
    // the random source takes.
    static constexpr long kMaxSeed = (1L << 29) - 1;
    long seed = 0;
    bool help = false;
    bool version = false;

    // False, with a message in `error`, for anything it does not understand.
    static bool parse(int argc, char** argv, HostOptions& options, std::string& error);
    static const char* usage();
};

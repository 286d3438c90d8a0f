/*
 * Reads the arguments from left to right into the options and stops at the first one it cannot
 * take, leaving a message. An option with a value consumes the argument after it, and a repeated
 * option overwrites its earlier value. Fields set before a failure stay set, so the options are
 * only meaningful when parse() returns true.
 */
#include "host_options.h"

#include <cerrno>
#include <cstdlib>

namespace {

// The whole text must be a decimal number: "12x" fails because the end pointer stops at the x. On
// failure `value` may already have been overwritten.
bool parseNumber(const char* text, long& value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtol sets errno only on failure, so a leftover error would reject a good number.
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && *end == '\0';
}

}  // namespace

const char* HostOptions::usage() {
    // The upper seed bound is spelled out in this text and has to match kMaxSeed, (1 << 29) - 1 =
    // 536870911.
    return "usage: zorvi [OPTION]...\n"
           "Plays Zorvi in a window, or headless for checks and scripts.\n"
           "\n"
           "  --data-dir DIR     where save.db and the settings file live\n"
           "                     (default $XDG_DATA_HOME/zorvi, else ~/.local/share/zorvi)\n"
           "  --assets DIR       the asset folder (default: assets next to the executable)\n"
           "  --headless         no window: draws offscreen, no display or sound card needed\n"
           "  --fixed-step       a manual clock moving 1/60 s a frame: runs repeat exactly\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  save the last frame as PNG\n"
           "  --input FILE       scripted touches, keys and window steps, one \"FRAME action\" a line\n"
           "  --seed N           seed the random numbers (0 to 536870911); with --fixed-step\n"
           "                     the same seed gives the same boards\n"
           "  --help             show this and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "Exit status: 0 when the game ends, 1 when it cannot start or save the\n"
           "screenshot, 2 for a bad option or input script.\n";
}

bool HostOptions::parse(int argc, char** argv, HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like: "--data-dir --headless" makes
        // "--headless" the folder. Advancing i keeps the loop from reading the value as an option.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        auto number = [&](long& into) {
            std::string text;
            if (!value(text)) return false;
            if (!parseNumber(text.c_str(), into)) {
                error = arg + " needs a whole number, not \"" + text + "\"";
                return false;
            }
            return true;
        };
        if (arg == "--data-dir") {
            if (!value(options.dataDir)) return false;
        } else if (arg == "--assets") {
            if (!value(options.assetsDir)) return false;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fixed-step") {
            options.fixedStep = true;
        } else if (arg == "--frames") {
            long n = 0;
            if (!number(n)) return false;
            // Checked while still signed, since a negative count would turn into a huge unsigned
            // one. 0 is refused because the field uses it for no limit.
            if (n <= 0) {
                error = "--frames needs a number above 0";
                return false;
            }
            options.frames = static_cast<unsigned long>(n);
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return false;
        } else if (arg == "--input") {
            if (!value(options.inputFile)) return false;
        } else if (arg == "--seed") {
            if (!number(options.seed)) return false;
            // Both ends are accepted: 536870911 passes and 536870912 does not.
            if (options.seed < 0 || options.seed > kMaxSeed) {
                error = "--seed needs a number from 0 to " + std::to_string(kMaxSeed);
                return false;
            }
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument further along still makes the call
            // fail.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

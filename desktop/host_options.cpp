#include "host_options.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool parseNumber(const char* text, long& value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && *end == '\0';
}

}  // namespace

const char* HostOptions::usage() {
    return "usage: zorvi [--data-dir DIR] [--assets DIR] [--headless] [--fixed-step] [--frames N]\n"
           "             [--screenshot FILE] [--input FILE] [--seed N]\n";
}

bool HostOptions::parse(int argc, char** argv, HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
            if (options.seed < 0 || options.seed > kMaxSeed) {
                error = "--seed needs a number from 0 to " + std::to_string(kMaxSeed);
                return false;
            }
            options.seeded = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

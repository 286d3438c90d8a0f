#pragma once

#include <string>
#include <vector>

namespace engine {

// printf-style log, one line per call, to stderr. Tests can capture the lines.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The platform log with a priority and a tag (the device's debug log); on the
// desktop it is the same stream with the tag in front.
enum class LogPriority { Verbose, Debug, Info, Warn, Error };
void logWithTag(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Captured lines for tests: while capturing, every line is kept (and still
// written to stderr unless quiet).
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const;
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;
    void clear();
};

}  // namespace engine

/*
 * Formats printf-style messages into strings and sends them to one process-wide state, which
 * decides between stderr and a kept list of lines. log() and logWithTag() build the whole line
 * first and then call emit(), which holds the mutex while it stores or prints. LogCapture objects
 * hold no data of their own: they raise and lower a shared counter, so nested captures see the
 * same list.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    // Number of live LogCapture objects; lines are kept while it is above zero.
    int captures = 0;
    bool quiet = false;
    std::vector<std::string> lines;
};

LogState& state() {
    // Never destroyed: other threads (decoders, the Java VM) may log while
    // the process runs its exit handlers.
    static LogState* s = new LogState();
    return *s;
}

void emit(const std::string& line) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.captures > 0) s.lines.push_back(line);
    if (s.captures == 0 || !s.quiet) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

std::string format(const char* fmt, va_list args) {
    // The measuring pass uses up the list it reads, so it gets a copy and args stays fresh for the
    // second pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) return fmt;
    std::string out(static_cast<size_t>(n), '\0');
    // The extra byte is for the terminator, which lands on the string's own closing null: "abc"
    // has size 3 and vsnprintf is given 4.
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

const char* priorityLetter(LogPriority p) {
    switch (p) {
        case LogPriority::Verbose: return "V";
        case LogPriority::Debug: return "D";
        case LogPriority::Info: return "I";
        case LogPriority::Warn: return "W";
        case LogPriority::Error: return "E";
    }
    return "?";
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    emit(line);
}

void logWithTag(LogPriority priority, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    emit(std::string(priorityLetter(priority)) + "/" + tag + ": " + line);
}

LogCapture::LogCapture(bool quiet) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Only the outermost capture starts by emptying the list; a nested one keeps the lines already
    // collected.
    if (s.captures++ == 0) s.lines.clear();
    s.quiet = quiet;
}

LogCapture::~LogCapture() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (--s.captures == 0) s.lines.clear();
}

const std::vector<std::string>& LogCapture::lines() const { return state().lines; }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

size_t LogCapture::count(const std::string& fragment) const {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    size_t n = 0;
    for (const std::string& line : s.lines) {
        if (line.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

void LogCapture::clear() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

}  // namespace engine

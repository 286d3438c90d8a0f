/*
 * Keeps one process-wide session record that the public calls share. A start with a well-formed
 * key opens it, and ticks and background calls then add to it; before that they return without
 * changing anything. Messages go to stderr, and the latest is kept in the record for reading back.
 */
#include "zorvi_analytics.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Session {
    bool started = false;
    std::string channel;
    unsigned long ticks = 0;
    double seconds = 0;
    unsigned long backgrounds = 0;
    std::string lastLine;
};

Session& session() {
    static Session s;
    return s;
}

void writeLine(const std::string& line) {
    session().lastLine = line;
    std::fprintf(stderr, "%s\n", line.c_str());
}

bool isWellFormedKey(const char* key) {
    if (!key || std::strlen(key) != 24) return false;
    for (const char* c = key; *c; ++c) {
        if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

int zorvi_analytics_start(const char* app_key, const char* channel) {
    Session& s = session();
    if (!app_key || !*app_key) {
        writeLine("ZorviAnalytics: refused to start: no application key is set (" ZORVI_ANALYTICS_KEY_VARIABLE ")");
        return 0;
    }
    if (!isWellFormedKey(app_key)) {
        // The key is not echoed: a malformed one may still be most of a real one.
        writeLine("ZorviAnalytics: refused to start: the application key is not 24 lowercase hexadecimal digits");
        return 0;
    }
    // A repeated start replaces the channel but keeps the counts; a refused one leaves an earlier
    // session running.
    s.started = true;
    s.channel = channel ? channel : "";
    // The check above guarantees 24 characters, so offset 20 puts just the last four digits in the
    // log.
    writeLine("ZorviAnalytics: started (key ..." + std::string(app_key + 20) + ", channel " + s.channel + ")");
    return 1;
}

void zorvi_analytics_tick(float delta) {
    Session& s = session();
    if (!s.started) return;
    ++s.ticks;
    s.seconds += delta;
}

void zorvi_analytics_entered_background(void) {
    Session& s = session();
    if (!s.started) return;
    ++s.backgrounds;
    writeLine("ZorviAnalytics: entered background after " + std::to_string(s.ticks) + " ticks");
}

int zorvi_analytics_is_started(void) { return session().started ? 1 : 0; }

unsigned long zorvi_analytics_tick_count(void) { return session().ticks; }

double zorvi_analytics_tick_seconds(void) { return session().seconds; }

unsigned long zorvi_analytics_background_count(void) { return session().backgrounds; }

// Points into the stored string, so the next written line or a reset can invalidate it.
const char* zorvi_analytics_last_line(void) { return session().lastLine.c_str(); }

void zorvi_analytics_reset(void) { session() = Session{}; }

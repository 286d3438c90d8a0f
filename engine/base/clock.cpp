/*
 * Answers reads of the current time from one microsecond count, taken from the system clock or
 * from a manual value. The C-style reads only split that count, so on a manual clock they agree
 * until the next advance.
 */
#include "engine/base/clock.h"

#include <chrono>

namespace engine {

Clock& Clock::get() {
    static Clock clock;
    return clock;
}

void Clock::useManual(int64_t startMicroseconds) {
    manual_ = true;
    manualNow_ = startMicroseconds;
}

void Clock::useReal() { manual_ = false; }

void Clock::advance(double seconds) {
    // Adding 0.5 rounds to the nearest microsecond: 0.0166667 s moves the clock by 16667. Zero and
    // negative steps are dropped, so this call does not turn time back.
    if (manual_ && seconds > 0) manualNow_ += static_cast<int64_t>(seconds * 1e6 + 0.5);
}

int64_t Clock::nowMicroseconds() const {
    if (manual_) return manualNow_;
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

time_t time(time_t* out) {
    int64_t us = Clock::get().nowMicroseconds();
    time_t t = static_cast<time_t>(us / 1000000);
    if (out) *out = t;
    return t;
}

int gettimeofday(struct timeval* out, void*) {
    if (!out) return -1;
    int64_t us = Clock::get().nowMicroseconds();
    out->tv_sec = static_cast<time_t>(us / 1000000);
    out->tv_usec = static_cast<suseconds_t>(us % 1000000);
    return 0;
}

int ftime(struct timeb* out) {
    if (!out) return -1;
    int64_t us = Clock::get().nowMicroseconds();
    out->time = static_cast<time_t>(us / 1000000);
    // The part below a second, cut to milliseconds: 1234567 microseconds give 1 s and 234 ms.
    out->millitm = static_cast<unsigned short>((us % 1000000) / 1000);
    out->timezone = 0;
    out->dstflag = 0;
    return 0;
}

struct tm* localtime(const time_t* seconds) {
    // Like the C library's, the result lives in one buffer overwritten by the next call.
    static thread_local struct tm buffer;
    if (!seconds) return nullptr;
    return localtime_r(seconds, &buffer);
}

}  // namespace engine

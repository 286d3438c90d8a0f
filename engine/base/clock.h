#pragma once

#include <sys/time.h>
#include <sys/timeb.h>

#include <cstdint>
#include <ctime>

namespace engine {

// The one source of time. The frame loop's delta and every wall-clock read the
// game makes come from here: the real clock in the app, a manual clock in tests
// (and under --fixed-step) that moves only when told to.
class Clock {
public:
    static Clock& get();

    // A manual clock standing at the given wall time (seconds since the epoch).
    void useManual(int64_t startMicroseconds = kManualStart);
    void useReal();
    bool isManual() const { return manual_; }
    // Moves a manual clock forward; ignored on the real clock.
    void advance(double seconds);

    // Microseconds since the epoch. On the manual clock the whole-second reads
    // are the floor of this, so they always agree with the finer reads.
    int64_t nowMicroseconds() const;
    double now() const { return static_cast<double>(nowMicroseconds()) / 1e6; }

    // 2027-01-01 12:00:00 UTC.
    static constexpr int64_t kManualStart = 1798804800LL * 1000000LL;

private:
    bool manual_ = false;
    int64_t manualNow_ = kManualStart;
};

// The C library's clock reads, answered from the engine's clock.
time_t time(time_t* out);
int gettimeofday(struct timeval* out, void* zone = nullptr);
int ftime(struct timeb* out);
struct tm* localtime(const time_t* seconds);

}  // namespace engine

#pragma once

#include <functional>

// Keeps a real-clock frame loop on time: frame k is due at start + k x
// interval, and after each frame's work the loop sleeps until the next one is
// due (to the microsecond, not the millisecond). A frame that ends late is
// made up by not sleeping before the next; only after a long stall (a debugger,
// a suspended machine) does the schedule skip ahead instead of racing to catch
// up.
class FramePacer {
public:
    // Seconds on a monotonic clock; sleeps for a number of seconds.
    using Now = std::function<double()>;
    using Sleep = std::function<void(double seconds)>;

    // Behind by more than this, the schedule starts again from now.
    static constexpr double kLongStall = 0.25;

    // The steady clock and the system's sleep.
    FramePacer();
    FramePacer(Now now, Sleep sleep);

    // The first frame starts now.
    void start();
    // After a frame's work: waits until the next frame is due.
    void waitForNextFrame(double interval);

    // The time step a frame passes to the game: the wall-clock time since the
    // last frame, except that a first frame, one after a long stall and one
    // after the system clock was set back (a negative step) count as one
    // interval.
    static double frameDelta(bool first, double now, double last, double interval);

private:
    Now now_;
    Sleep sleep_;
    double due_ = 0;
};

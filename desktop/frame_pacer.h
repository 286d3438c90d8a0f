#pragma once

#include <deque>
#include <functional>

#include "engine/runtime/director.h"

// Keeps a real-clock frame loop on time: frame k is due at start + k x
// interval, and after each frame's work the loop sleeps until the next one is
// due (to the microsecond, not the millisecond). A frame that ends late is
// made up by not sleeping before the next; only after a long stall (a debugger,
// a suspended machine) does the schedule skip ahead instead of racing to catch
// up.
//
// How the loop waits after a frame follows what the frame did (waitAfter):
//  - drawn, where the display paces the presents (vsync): not at all, the
//    present already waited for the display; the pacer watches that it
//    really does, and paces the frames itself from the first sign that the
//    driver does not (presents coming back at well over the display's rate);
//  - drawn otherwise, or unchanged (nothing presented): until the next frame
//    is due;
//  - under a hidden window: not while frames are due, so that every frame
//    runs, one interval of game time each; once caught up, until a batch of
//    them is due: the loop wakes kHiddenWake apart.
class FramePacer {
public:
    // Seconds on a monotonic clock; sleeps for a number of seconds.
    using Now = std::function<double()>;
    using Sleep = std::function<void(double seconds)>;

    // Behind by more than this, the schedule starts again from now.
    static constexpr double kLongStall = 0.25;
    // A hidden window's loop wakes this far apart (four times a second).
    static constexpr double kHiddenWake = 0.25;
    // Drawn frames watched before the display's pacing is judged.
    static constexpr size_t kSyncWatch = 30;

    // The steady clock and the system's sleep.
    FramePacer();
    FramePacer(Now now, Sleep sleep);

    // The first frame starts now.
    void start();
    // After a frame's work: waits until the next frame is due.
    void waitForNextFrame(double interval);
    // After a frame: waits as what the frame did asks (see above).
    void waitAfter(engine::FrameShown shown, double interval);

    // Presents wait for the display, which refreshes every `displayInterval` s.
    void followDisplay(double displayInterval);
    // True while presents are taken to follow the display.
    bool followsDisplay() const { return followsDisplay_; }

    // The time step a frame passes to the game: the wall-clock time since the
    // last frame, except that a first frame, one after a long stall and one
    // after the system clock was set back (a negative step) count as one
    // interval.
    static double frameDelta(bool first, double now, double last, double interval);

private:
    void waitWhileHidden(double interval);
    // A drawn frame under vsync: false once the display proves not to pace presents.
    bool paced();

    Now now_;
    Sleep sleep_;
    double due_ = 0;
    bool followsDisplay_ = false;
    double displayInterval_ = 0;
    // When the last drawn frame ended (negative: the last frame was not drawn).
    double lastDrawn_ = -1;
    std::deque<double> drawnPeriods_;
};

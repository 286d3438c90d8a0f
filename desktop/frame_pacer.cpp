/*
 * Keeps a due time that moves forward one interval per frame and sleeps for whatever is left of
 * it, so a late frame shortens later sleeps instead of shifting the schedule. waitAfter() is the
 * entry point after each frame and picks the wait from what the frame did. followDisplay()
 * restarts the measuring of drawn frames, and the result decides whether presents or sleeps set
 * the pace.
 */
#include "frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/base/log.h"

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

FramePacer::FramePacer() : FramePacer(steadySeconds, sleepSeconds) {}

FramePacer::FramePacer(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

void FramePacer::start() { due_ = now_(); }

void FramePacer::waitForNextFrame(double interval) {
    due_ += interval;
    double now = now_();
    // At an interval of 1/60 s, being 0.2 s late leaves about 12 frames to run without a sleep;
    // 0.3 s late drops the backlog.
    if (now - due_ > kLongStall) {
        due_ = now;
        return;
    }
    if (due_ > now) sleep_(due_ - now);
}

void FramePacer::followDisplay(double displayInterval) {
    followsDisplay_ = displayInterval > 0;
    displayInterval_ = displayInterval;
    drawnPeriods_.clear();
    lastDrawn_ = -1;
}

void FramePacer::waitAfter(engine::FrameShown shown, double interval) {
    // Time that spans an undrawn frame is not a present-to-present period, so the next drawn frame
    // only sets a new starting point.
    if (shown != engine::FrameShown::Drawn) lastDrawn_ = -1;
    switch (shown) {
        case engine::FrameShown::Drawn:
            if (followsDisplay_ && paced()) {
                // Without this, the first frame that sleeps again would count all the
                // display-paced time as lateness.
                due_ = now_();
                return;
            }
            waitForNextFrame(interval);
            return;
        case engine::FrameShown::Unchanged:
            // Nothing was presented to wait for: the display's next refresh is when a change could show.
            waitForNextFrame(followsDisplay_ ? displayInterval_ : interval);
            return;
        case engine::FrameShown::Hidden:
            waitWhileHidden(interval);
            return;
    }
}

// Judges by the median of the last kSyncWatch periods, so a few odd frames do not decide. For a
// display interval of 16.7 ms the limit is 8.3 ms: a median of 2 ms turns the following off until
// followDisplay() is called again.
bool FramePacer::paced() {
    const double now = now_();
    if (lastDrawn_ >= 0) {
        drawnPeriods_.push_back(now - lastDrawn_);
        if (drawnPeriods_.size() > kSyncWatch) drawnPeriods_.pop_front();
    }
    lastDrawn_ = now;
    if (drawnPeriods_.size() < kSyncWatch) return true;
    // A copy, because nth_element reorders and the deque must stay oldest first for pop_front.
    std::vector<double> periods(drawnPeriods_.begin(), drawnPeriods_.end());
    std::nth_element(periods.begin(), periods.begin() + static_cast<long>(periods.size() / 2), periods.end());
    if (periods[periods.size() / 2] >= displayInterval_ / 2) return true;
    engine::log("FramePacer: presents do not wait for the display; the frames are paced without it");
    followsDisplay_ = false;
    return false;
}

void FramePacer::waitWhileHidden(double interval) {
    due_ += interval;
    double now = now_();
    // Waking up to kHiddenWake behind is normal here, so the stall limit is widened by that much.
    if (now - due_ > kHiddenWake + kLongStall) {
        due_ = now;
        return;
    }
    // Caught up: sleep until a batch of frames is due.
    if (due_ > now) sleep_(due_ + kHiddenWake - interval - now);
}

double FramePacer::frameDelta(bool first, double now, double last, double interval) {
    const double step = now - last;
    return first || step < 0 || step > kLongStall ? interval : step;
}

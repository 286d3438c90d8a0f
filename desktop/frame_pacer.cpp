#include "frame_pacer.h"

#include <chrono>
#include <thread>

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
    if (now - due_ > kLongStall) {
        due_ = now;
        return;
    }
    if (due_ > now) sleep_(due_ - now);
}

double FramePacer::frameDelta(bool first, double now, double last, double interval) {
    const double step = now - last;
    return first || step < 0 || step > kLongStall ? interval : step;
}

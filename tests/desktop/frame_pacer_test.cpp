#include "frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kInterval = 1.0 / 60;

// Time that moves only by the frames' work and the sleeps the pacer asks for,
// each sleep waking `oversleep` late as a real one does.
struct FakeTime {
    double now = 1000;
    double oversleep = 0;
    int sleeps = 0;
    FramePacer pacer{[this] { return now; }, [this](double s) {
                         ++sleeps;
                         now += s + oversleep;
                     }};
};

TEST(FramePacer, FrameKStartsAtStartPlusKIntervalsWhateverTheWorkAndTheSleepsLateWakeUps) {
    struct Case {
        double work;
        double oversleep;
    };
    // Work far under a millisecond, work of odd length, work of a whole frame; wake-ups on time or late.
    const Case cases[] = {{0.0004, 0}, {0.0004, 0.0008}, {0.0101, 0.0003}, {kInterval, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "work " << c.work << " s, waking " << c.oversleep << " s late");
        FakeTime t;
        t.oversleep = c.oversleep;
        t.pacer.start();
        const double start = t.now;
        double lastStart = start;
        for (int k = 0; k < 600; ++k) {
            lastStart = t.now;
            t.now += c.work;
            t.pacer.waitForNextFrame(kInterval);
        }
        // Late wake-ups shift a frame, never the schedule.
        EXPECT_NEAR(lastStart, start + 599 * kInterval, c.oversleep + 1e-9);
        EXPECT_NEAR((t.now - start) / 600, kInterval, (c.oversleep + 1e-9) / 600);
    }
}

TEST(FramePacer, ALateFrameIsMadeUpAndOnlyALongStallMovesTheScheduleOn) {
    FakeTime t;
    t.pacer.start();
    const double start = t.now;
    std::vector<double> starts;
    auto frame = [&](double work) {
        starts.push_back(t.now);
        t.now += work;
        t.pacer.waitForNextFrame(kInterval);
    };
    frame(0.001);
    frame(0.030);  // ends 13 ms after the next frame was due
    frame(0.001);  // so this one starts at once, and ends before the next is due
    frame(0.001);
    EXPECT_NEAR(starts[2], start + kInterval + 0.030, 1e-9);
    EXPECT_NEAR(starts[3], start + 3 * kInterval, 1e-9);

    // Two seconds stopped: no run of 120 frames to catch up, the schedule starts again.
    const double stallEnds = t.now + 2.0;
    t.now = stallEnds - 0.001;
    frame(0.001);
    frame(0.001);
    frame(0.001);
    EXPECT_NEAR(starts[5], stallEnds, 1e-9);
    EXPECT_NEAR(starts[6], stallEnds + kInterval, 1e-9);
}

TEST(FramePacer, AFrameStepIsTheTimeSinceTheLastFrameSaveTheFirstAStallOrAClockSetBack) {
    struct Case {
        const char* what;
        bool first;
        double now, last, step;
    };
    const Case cases[] = {
        {"an ordinary frame", false, 100.020, 100.0, 0.020},
        {"the first frame", true, 100.020, 100.0, kInterval},
        {"after a stall", false, 102.0, 100.0, kInterval},
        {"the system clock set back", false, 96.4, 100.0, kInterval},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(FramePacer::frameDelta(c.first, c.now, c.last, kInterval), c.step, 1e-9);
    }
}

}  // namespace

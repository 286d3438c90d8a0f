#include "frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/log.h"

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

TEST(FramePacer, UnderAHiddenWindowEveryFrameRunsInBatchesAFewTimesASecondAndNoneLate) {
    FakeTime t;
    t.oversleep = 0.002;
    t.pacer.start();
    const double start = t.now;
    std::vector<double> starts;
    while (t.now < start + 2.0) {
        starts.push_back(t.now);
        t.now += 0.0002;
        t.pacer.waitAfter(engine::FrameShown::Hidden, kInterval);
    }
    // Frame k runs at or after its time on the schedule and at most one wake
    // later: none lost, none early, none extra. The loop woke about four times a second.
    ASSERT_GT(starts.size(), 100u);
    for (size_t k = 0; k < starts.size(); ++k) {
        const double due = start + static_cast<double>(k) * kInterval;
        EXPECT_GE(starts[k], due - 1e-9) << "frame " << k;
        EXPECT_LE(starts[k], due + FramePacer::kHiddenWake + t.oversleep) << "frame " << k;
    }
    EXPECT_NEAR(t.sleeps, 2.0 / FramePacer::kHiddenWake, 1);
}

// Presents that wait for a display refreshing every `refresh` s: a drawn
// frame ends at the next refresh after its work.
struct Display {
    FakeTime& t;
    double refresh;
    void present() { t.now = std::ceil(t.now / refresh + 1e-9) * refresh; }
};

TEST(FramePacer, FramesFollowADisplayThatPacesThePresentsAtItsOwnRate) {
    for (double refresh : {1.0 / 60, 1.0 / 59.94, 1.0 / 144}) {
        SCOPED_TRACE(testing::Message() << 1 / refresh << " Hz");
        FakeTime t;
        Display display{t, refresh};
        t.pacer.followDisplay(refresh);
        t.pacer.start();
        const double start = t.now;
        for (int k = 0; k < 300; ++k) {
            t.now += 0.001;
            display.present();
            t.pacer.waitAfter(engine::FrameShown::Drawn, kInterval);
        }
        EXPECT_TRUE(t.pacer.followsDisplay());
        EXPECT_EQ(t.sleeps, 0) << "the presents pace the loop";
        EXPECT_NEAR((t.now - start) / 300, refresh, 1e-6);

        // A frame that shows nothing new waits for the next refresh instead.
        double before = t.now;
        t.pacer.waitAfter(engine::FrameShown::Unchanged, kInterval);
        EXPECT_NEAR(t.now - before, refresh, 1e-6);
    }
}

TEST(FramePacer, PresentsThatDoNotWaitForTheDisplayArePacedByTimeFromThenOn) {
    engine::LogCapture logs;
    FakeTime t;
    t.pacer.followDisplay(1.0 / 60);
    t.pacer.start();
    for (size_t k = 0; k <= FramePacer::kSyncWatch; ++k) {
        t.now += 0.001;
        t.pacer.waitAfter(engine::FrameShown::Drawn, kInterval);
    }
    EXPECT_FALSE(t.pacer.followsDisplay());
    EXPECT_EQ(logs.count("presents do not wait for the display"), 1u);
    const double start = t.now;
    for (int k = 0; k < 60; ++k) {
        t.now += 0.001;
        t.pacer.waitAfter(engine::FrameShown::Drawn, kInterval);
    }
    EXPECT_NEAR(t.now - start, 1.0, kInterval);
}

}  // namespace

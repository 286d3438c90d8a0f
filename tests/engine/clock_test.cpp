/*
 * Moves a manually driven clock forward in fractions of a second and checks that its coarse and
 * fine reads agree.
 */
#include <gtest/gtest.h>

#include "engine/base/clock.h"



TEST(Clock, TheManualClockKeepsWholeSecondsTheFloorOfTheFinerReads) {
    engine::Clock::get().useManual(engine::Clock::kManualStart);
    // The steps add up to 0, 0.4, 0.9, 1.0, 1.95 and 3.95 s, so rounding 0.9 up would fail.
    const double steps[] = {0.0, 0.4, 0.5, 0.1, 0.95, 2.0};
    for (double s : steps) {
        engine::Clock::get().advance(s);
        timeval tv;
        engine::gettimeofday(&tv);
        timeb tb;
        engine::ftime(&tb);
        EXPECT_EQ(engine::time(nullptr), tv.tv_sec);
        EXPECT_EQ(tb.time, tv.tv_sec);
        EXPECT_EQ(tb.millitm, tv.tv_usec / 1000);
    }
    time_t t = engine::time(nullptr);
    char text[64];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", engine::localtime(&t));
    EXPECT_EQ(std::string(text).size(), 19u);
}

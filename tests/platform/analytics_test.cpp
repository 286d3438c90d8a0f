/*
 * Starts the analytics library with good and bad keys, sends it ticks and background events, then
 * reads back its counters and last log line; its state outlives a call, so the fixture resets it
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "zorvi_analytics.h"

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { zorvi_analytics_reset(); }
    void TearDown() override { zorvi_analytics_reset(); }
};

TEST_F(AnalyticsTest, AWellFormedKeyStartsTheLibraryWhichThenCountsTicksAndBackgrounds) {
    // Sent before the start, so it must leave no trace: the count below is 120, not 121.
    zorvi_analytics_tick(1.0f / 60);
    ASSERT_EQ(zorvi_analytics_start("0123456789abcdef01234567", "2"), 1);
    EXPECT_EQ(zorvi_analytics_is_started(), 1);
    EXPECT_STREQ(zorvi_analytics_last_line(), "ZorviAnalytics: started (key ...4567, channel 2)");
    EXPECT_EQ(std::string(zorvi_analytics_last_line()).find("0123456789abcdef"), std::string::npos)
        << "the key is not written out";

    // 120 steps of 1/60 s add up to 2 s; the tolerance absorbs the rounding of a float 1/60.
    for (int i = 0; i < 120; ++i) zorvi_analytics_tick(1.0f / 60);
    EXPECT_EQ(zorvi_analytics_tick_count(), 120u) << "ticks before the start are not counted";
    EXPECT_NEAR(zorvi_analytics_tick_seconds(), 2.0, 1e-4);

    // Two in a row with no tick between them count twice.
    zorvi_analytics_entered_background();
    zorvi_analytics_entered_background();
    EXPECT_EQ(zorvi_analytics_background_count(), 2u);
    EXPECT_STREQ(zorvi_analytics_last_line(), "ZorviAnalytics: entered background after 120 ticks");
}

TEST_F(AnalyticsTest, AMalformedKeyIsRefusedAndTheLibraryStaysStopped) {
    const char* keys[] = {
        nullptr,
        "",
        "0123456789abcdef0123456",    // 23 digits
        "0123456789abcdef012345678",  // 25 digits
        "0123456789ABCDEF01234567",   // upper case
        "0123456789abcdefg1234567",   // not hexadecimal
        "0123456789abcdef 1234567",
    };
    for (const char* key : keys) {
        // Without a reset for each key, the refusal line of the key before could satisfy the check
        // on this one.
        zorvi_analytics_reset();
        EXPECT_EQ(zorvi_analytics_start(key, "2"), 0) << (key ? key : "(null)");
        EXPECT_EQ(zorvi_analytics_is_started(), 0);
        EXPECT_NE(std::string(zorvi_analytics_last_line()).find("refused to start"), std::string::npos);
        zorvi_analytics_tick(1.0f / 60);
        zorvi_analytics_entered_background();
        EXPECT_EQ(zorvi_analytics_tick_count(), 0u);
        EXPECT_EQ(zorvi_analytics_background_count(), 0u);
    }
}

}  // namespace

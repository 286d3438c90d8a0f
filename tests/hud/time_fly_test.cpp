/*
 * Follows a time bonus from creation to its landing on the clock. The fixture listens for the two
 * events a landing posts and notes the frame, the seconds and whether the bonus had already left
 * its parent, so a test can judge afterwards what held at the moment of posting. The flight starts
 * when the bonus enters the tree, not when it is created, and its timing is checked in frames at
 * 60 a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "hud/time_fly.h"
#include "hud/time_ui.h"
#include "hud_test.h"

namespace {

using engine::Point;

class TimeFlyTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        for (const std::string& name : {TimeUI::TIMEUISHOCK, TimeFly::TIMEPLUS}) {
            handles.push_back(global()->addCustomEventListener(name, [this, name](engine::EventCustom* event) {
                Heard heard{name, 0, engine::Director::getInstance()->getTotalFrames(), false};
                if (name == TimeFly::TIMEPLUS) {
                    // The seconds are copied out while the event is being delivered; for the shock
                    // the user data stays unread and seconds stays 0.
                    heard.seconds = *static_cast<int*>(event->getUserData());
                    heard.detached = bonus && bonus->getParent() == nullptr;
                }
                posts.push_back(heard);
            }));
        }
    }
    void TearDown() override {
        // The handlers capture this fixture, so they go before it does; a later post would
        // otherwise write into a dead vector.
        for (const auto& handle : handles) engine::EventDispatcher::removeListener(handle);
        HudTest::TearDown();
    }

    engine::Sprite* picture() const { return static_cast<engine::Sprite*>(bonus->getChildren().at(0)); }

    struct Heard {
        std::string name;
        int seconds;
        unsigned long frame;
        bool detached;
    };
    std::vector<Heard> posts;
    std::vector<engine::ListenerHandle> handles;
    // The test's own hold: the bonus leaves the tree when it lands, and picture() must still be
    // able to read it afterwards.
    engine::RefPtr<TimeFly> bonus;
};

TEST_F(TimeFlyTest, TheTwentySecondBonusWaitsForTheTreeThenFliesToTheClockInTwoSeconds) {
    bonus = TimeFly::create(20);
    EXPECT_NE(picture()->getTexture()->getPath().find("pic/ui/20ss.png"), std::string::npos);
    EXPECT_EQ(picture()->getOpacity(), 0);
    const Point start(visible().width / 2, visible().height / 2 - 150);
    EXPECT_EQ(picture()->getPosition(), start);
    // Held and not yet added: nothing moves.
    advanceSeconds(3);
    EXPECT_EQ(picture()->getPosition(), start);
    EXPECT_TRUE(posts.empty());

    fly->addChild(bonus.get());
    const unsigned long added = engine::Director::getInstance()->getTotalFrames();
    // The rise takes half a second, 30 frames, and one more frame goes on starting it.
    advance(31);
    EXPECT_EQ(picture()->getPosition(), start + Point(0, 300));
    EXPECT_EQ(picture()->getOpacity(), 255);
    advanceSeconds(1.6f);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].name, "timeuishock");
    EXPECT_EQ(posts[1].name, "timeplus");
    EXPECT_EQ(posts[1].seconds, 20);
    EXPECT_TRUE(posts[1].detached);
    // 120 frames of flight, the first of which starts it.
    EXPECT_EQ(posts[0].frame - added, 121u);
    EXPECT_EQ(posts[1].frame, posts[0].frame);
    EXPECT_EQ(picture()->getPosition(), Point(300, visible().height - 100));
    EXPECT_FLOAT_EQ(picture()->getScale(), 0.3f);
    EXPECT_EQ(fly->getChildrenCount(), 0u);
    // Only this test's hold keeps it alive.
    EXPECT_EQ(bonus->getReferenceCount(), 1u);
}

TEST_F(TimeFlyTest, TheThreeSecondBonusShowsItsOwnPicture) {
    bonus = TimeFly::create(3);
    EXPECT_NE(picture()->getTexture()->getPath().find("pic/ui/3s.png"), std::string::npos);
}

TEST_F(TimeFlyTest, ABonusWithoutAPictureStillLandsItsSeconds) {
    bonus = TimeFly::create(7);
    EXPECT_TRUE(logs().contains("no picture for a bonus of 7 seconds"));
    fly->addChild(bonus.get());
    // 126 frames, just past the landing at frame 121.
    advanceSeconds(2.1f);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].seconds, 7);
}

}  // namespace

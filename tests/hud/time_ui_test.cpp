/*
 * Checks the clock in the corner of the play scene: its place, its two faces, its shake, its split
 * of seconds into digits and its pause button. The fixture hangs one clock in normal mode under
 * the game node, and the tests reach its parts by their layout names. Events are either posted, to
 * prove that the clock listens, or handed straight to a handler, to prove what the handler does.
 */
#include <gtest/gtest.h>

#include "engine/event/event.h"
#include "engine/platform/audio_engine.h"
#include "engine/ui/button.h"
#include "engine/ui/helper.h"
#include "engine/ui/text_atlas.h"
#include "hud/time_ui.h"
#include "hud_test.h"
#include "popup/pause.h"

namespace {

using engine::Node;
using engine::Point;

class TimeUITest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        clock = TimeUI::create();
        clock->setEndless(false);
        game->addChild(clock, 20);
    }

    Node* node(const std::string& name) const { return engine::ui::Helper::seekNodeByName(clock, name); }
    // The five parts that make up the running time. Endless mode hides them together, and a shake
    // moves them together.
    std::vector<Node*> face() const {
        return {node("minutezero"), node("minute"), node("colon"), node("secondzero"), node("second")};
    }

    // Owned by the game node once added, so the pointer is dead after destroy(clock).
    TimeUI* clock = nullptr;
};

TEST_F(TimeUITest, SitsInTheTopLeftCornerWithItsPauseButton) {
    EXPECT_EQ(clock->getChildren().at(0)->getPosition(), Point(23, visible().height - 125));
    EXPECT_NE(dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(clock, clock->pausebtnName)),
              nullptr);
    // The whole clock lies on screen, clear of the corner's edges.
    for (Node* part : face()) {
        const Point p = world(part);
        EXPECT_GT(p.x, 23);
        EXPECT_LT(p.y, visible().height);
    }
}

TEST_F(TimeUITest, ANewClockShowsBothLeadingZerosAndEndlessSwapsTheFace) {
    for (Node* part : face()) EXPECT_TRUE(part->isVisible()) << part->getName();
    EXPECT_FALSE(node("endless")->isVisible());
    clock->setEndless(true);
    for (Node* part : face()) EXPECT_FALSE(part->isVisible()) << part->getName();
    EXPECT_TRUE(node("endless")->isVisible());
    clock->setEndless(false);
    for (Node* part : face()) EXPECT_TRUE(part->isVisible()) << part->getName();
    EXPECT_FALSE(node("endless")->isVisible());
}

TEST_F(TimeUITest, EveryArrivalShakesTheFaceFromTheSecondsScale) {
    node("minute")->setScale(2);  // the face shakes from the seconds' scale, whatever the others have
    const float s = node("second")->getScale();
    post(TimeUI::TIMEUISHOCK);
    advance();
    advanceSeconds(0.3f);
    // This second arrival lands on a shake already 0.3 s old, while the parts are enlarged. The
    // scale is read before another frame runs.
    post(TimeUI::TIMEUISHOCK);
    for (Node* part : face()) EXPECT_NEAR(part->getScale(), s * 1.2f, 0.01f) << part->getName();
    // Everything must come to rest at s, not at the enlarged size the second shake began from; the
    // minute digit, set to 2 above, ends at s as well.
    advanceSeconds(1.35f);
    for (Node* part : face()) {
        EXPECT_EQ(part->getNumberOfRunningActions(), 0u) << part->getName();
        EXPECT_FLOAT_EQ(part->getScale(), s) << part->getName();
    }
    EXPECT_FALSE(node("pausebtn")->getNumberOfRunningActions());
}

TEST_F(TimeUITest, SecondsHandlerSplitsMinutesAndSeconds) {
    // 75 seconds are one minute and 15 seconds. The event carries a pointer to this variable, so
    // it has to outlive the call.
    int seconds = 75;
    engine::EventCustom event("userTimeChange", &seconds);
    clock->timeChange(&event);
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(node("minute"))->getString(), "1");
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(node("second"))->getString(), "15");
}

TEST_F(TimeUITest, ItsOwnPauseHandlerClicksAndOpensAPauseMenuOfItsModeOverTheClock) {
    engine::AudioEngine::getInstance()->resetForTests();
    engine::AudioEngine::getInstance()->setRecording(true);
    using Type = engine::ui::Widget::TouchEventType;
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "normal");
        clock->setEndless(endless);
        // The recording runs on through both rounds, so each round compares with its own starting
        // count.
        const size_t before = engine::AudioEngine::getInstance()->recordedCalls().size();
        clock->clickPause(nullptr, Type::Began);
        clock->clickPause(nullptr, Type::Moved);
        EXPECT_EQ(engine::AudioEngine::getInstance()->recordedCalls().size(), before);
        clock->clickPause(nullptr, Type::Ended);
        const auto& calls = engine::AudioEngine::getInstance()->recordedCalls();
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back().kind, engine::AudioEngine::Call::Kind::Effect);
        EXPECT_EQ(calls.back().path, "music/clickbutton.wav");
        auto* menu = dynamic_cast<popup::Pause*>(clock->getChildren().back());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getLocalZOrder(), 2000);
        EXPECT_EQ(engine::ui::Helper::seekWidgetByName(menu, "resume")->isVisible(), endless);
        EXPECT_EQ(engine::ui::Helper::seekWidgetByName(menu, "giveup")->isVisible(), !endless);
        // The next round looks for its menu at the back of the children, so this one has to be
        // gone.
        menu->removeFromParent();
    }
    engine::AudioEngine::getInstance()->resetForTests();
}

TEST_F(TimeUITest, DestroyingAClockRemovesOnlyItsOwnListener) {
    auto* other = TimeUI::create();
    game->addChild(other, 20);
    events.listen(TimeUI::TIMEUISHOCK);
    destroy(clock);
    post(TimeUI::TIMEUISHOCK);
    EXPECT_EQ(events.count(TimeUI::TIMEUISHOCK), 1u);
    // No frame has run since the post, so the surviving clock started its shake inside the event
    // handler itself.
    EXPECT_EQ(engine::ui::Helper::seekNodeByName(other, "second")->getNumberOfRunningActions(), 1u);
}

}  // namespace

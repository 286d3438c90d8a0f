#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline.h"
#include "support/front_search_path.h"
#include "support/scratch_folder.h"
#include "ui_test.h"

using namespace engine;
using namespace engine::ui;

// timeline.json: "box" moves (0,0) -> (300,60) over frames 0-30, scales 1 ->
// (2,3) over 10-20 and turns 0 -> 90 over 0-60; "panel/inner" fades 255 -> 0
// over 0-60 and hides from 45. Events: 0 "start", 10 "", 30 "break" and
// "second", 60 "end".
class TimelinePlay : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = LayoutReader::createNode("timeline.json");
        timeline = LayoutReader::createTimeline("timeline.json");
        box = root->getChildByName("box");
        inner = root->getChildByName("panel")->getChildByName("inner");
        timeline->setFrameEventCallback([this](const FrameEvent& e) {
            events.push_back(std::to_string(e.frame) + ":" + e.name);
            if (onEvent) onEvent(e);
        });
        root->runAction(timeline);
        scene->addChild(root);
    }

    Node* root = nullptr;
    Node* box = nullptr;
    Node* inner = nullptr;
    Timeline* timeline = nullptr;
    std::vector<std::string> events;
    std::function<void(const FrameEvent&)> onEvent;
};

TEST_F(TimelinePlay, RunningWithoutAPlayKeepsTheLayoutsOwnPose) {
    advance(10);
    EXPECT_EQ(box->getPosition(), Point(5, 5));
    EXPECT_EQ(inner->getOpacity(), 100);
    EXPECT_TRUE(events.empty());
}

TEST_F(TimelinePlay, PlayJumpsToTheStartAtOnceAndInterpolatesLinearly) {
    timeline->play(0, 30, false);
    // At once, before any frame runs.
    EXPECT_EQ(box->getPosition(), Point(0, 0));
    EXPECT_EQ(root->getPosition(), Point(1, 1));
    EXPECT_EQ(box->getScaleX(), 1);  // before its first key frame: that key's value
    advance();  // the first frame after a play call is its time 0
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    advance(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_FLOAT_EQ(box->getPositionX(), 150);
    EXPECT_FLOAT_EQ(box->getPositionY(), 30);
    EXPECT_FLOAT_EQ(box->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(box->getScaleY(), 2);
    EXPECT_FLOAT_EQ(box->getRotation(), 22.5f);
    EXPECT_EQ(inner->getOpacity(), 191);  // 255 * 45 / 60, rounded
}

TEST_F(TimelinePlay, ARangePlayedOnceStopsOnItsLastFrameAndFiresItsEvents) {
    timeline->play(0, 30, false);
    advance(31);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_FALSE(timeline->isPlaying());
    // No event for the start frame; the last frame's events fire, in file order.
    EXPECT_EQ(events, (std::vector<std::string>{"10:", "30:break", "30:second"}));
    advance(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(box->getPosition(), Point(300, 60));
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TimelinePlay, ALoopedRangeWrapsWithoutItsStartFramesEvents) {
    timeline->play(30, 60, true);
    advance(1 + 30);  // time 0, then frames 31..60
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_FALSE(inner->isVisible());
    advance();
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_TRUE(inner->isVisible());
    advance(30);
    EXPECT_EQ(events, (std::vector<std::string>{"60:end", "60:end"}));
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelinePlay, PlayFromAFrameRunsToTheLastFrame) {
    timeline->play(40, false);
    EXPECT_EQ(timeline->getEndFrame(), 60);
    advance(21);
    EXPECT_EQ(events, (std::vector<std::string>{"60:end"}));
}

TEST_F(TimelinePlay, AStillFrameHoldsWithoutEvents) {
    timeline->showFrame(30);
    EXPECT_EQ(box->getPosition(), Point(300, 60));
    EXPECT_FALSE(timeline->isPlaying());
    timeline->play(45, 45, true);  // a still frame as a looped range, as the hints use
    advance(20);
    EXPECT_EQ(timeline->getCurrentFrame(), 45);
    EXPECT_FALSE(inner->isVisible());
    EXPECT_TRUE(events.empty());
}

TEST_F(TimelinePlay, TheSpeedFactorScalesTheFrameRate) {
    timeline->setSpeed(0.8f);
    timeline->play(0, 60, false);
    advance(1 + 10);
    EXPECT_EQ(timeline->getCurrentFrame(), 8);
    advance(50);
    EXPECT_EQ(timeline->getCurrentFrame(), 48);
}

TEST_F(TimelinePlay, ANewPlayCallTakesOverAtOnce) {
    timeline->play(0, 60, false);
    advance(6);
    timeline->play(30, 60, false);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(box->getPosition(), Point(300, 60));
    advance(1 + 30);
    EXPECT_EQ(events, (std::vector<std::string>{"60:end"}));  // no "break" for the new start frame
}

TEST_F(TimelinePlay, AnEventMayPlayARangeStartingOnItsOwnFrame) {
    // "break" at 30 starts the loop 30-60: no recursion, and the loop's
    // wraps never fire "break" again.
    onEvent = [this](const FrameEvent& e) {
        if (e.name == "break") timeline->play(30, 60, true);
    };
    timeline->play(0, 30, false);
    advance(1 + 30 + 31 + 31);
    // "second" at 30 is not delivered: the new range took over first.
    EXPECT_EQ(events, (std::vector<std::string>{"10:", "30:break", "60:end", "60:end"}));
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_TRUE(timeline->isLooping());
}

TEST_F(TimelinePlay, AnEventMayRemoveItsNodeAndNoFurtherFrameRuns) {
    onEvent = [this](const FrameEvent& e) {
        if (e.frame == 10) root->removeFromParent();  // cleanup stops the timeline
    };
    RefPtr<Node> keep(root);
    timeline->play(0, 60, false);
    advance(1 + 10);
    float x = box->getPositionX();
    advance(30);
    EXPECT_EQ(box->getPositionX(), x);
    EXPECT_EQ(events, (std::vector<std::string>{"10:"}));
}

TEST_F(TimelinePlay, AnEventMayRemoveAndReleaseItsNode) {
    onEvent = [this](const FrameEvent&) { root->removeFromParent(); };
    timeline->play(0, 20, false);
    advance(30);  // the root is freed after its own event; nothing runs on it
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TimelinePlay, AnEventMayReplaceTheScene) {
    onEvent = [](const FrameEvent& e) {
        if (e.name == "end") Director::getInstance()->replaceScene(Scene::create());
    };
    timeline->play(50, 60, false);
    advance(12);
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
    EXPECT_EQ(events, (std::vector<std::string>{"60:end"}));
}

TEST_F(TimelinePlay, ItPausesWithItsNodeAndWaitsForItToEnter) {
    timeline->play(0, 60, false);
    advance(11);
    root->pause();
    advance(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    root->resume();
    advance(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);

    // A timeline run on a tree not yet in the scene starts when it enters.
    RefPtr<Node> later(LayoutReader::createNode("timeline.json"));
    Timeline* second = LayoutReader::createTimeline("timeline.json");
    later->runAction(second);
    second->play(0, 60, false);
    advance(5);
    EXPECT_EQ(second->getCurrentFrame(), 0);
    scene->addChild(later.get());
    advance(1 + 5);
    EXPECT_EQ(second->getCurrentFrame(), 5);
}

// A file whose tree could not be read whole was told once: the nodes its
// timeline then misses are no further line, and the rest still plays.
TEST_F(TimelinePlay, NodesMissingFromATreeToldDamagedGoWithoutALine) {
    // The panel's child holds a z that is no whole number: the tree stops there.
    std::string damaged = FileUtils::getInstance()->getStringFromFile("timeline.json");
    damaged.replace(damaged.find("\"opacity\": 100"), 14, "\"z\": 1.5");
    testing_support::ScratchFolder folder;
    folder.write("damaged.json", damaged);
    testing_support::FrontSearchPath first(folder.path());
    Node* other = LayoutReader::createNode("damaged.json");
    Timeline* t = LayoutReader::createTimeline("damaged.json");
    other->runAction(t);
    scene->addChild(other);
    t->play(0, 30, false);
    advance(31);
    ASSERT_EQ(logs().lines().size(), 1u) << ::testing::PrintToString(logs().lines());
    EXPECT_EQ(logs().count("LayoutReader: damaged.json: node \"step/panel/inner\": \"z\""), 1u);
    EXPECT_EQ(other->getChildByName("box")->getPosition(), Point(300, 60));
}

TEST_F(TimelinePlay, ATrackWhoseNodeIsMissingIsSkippedWithALogLine) {
    Node* other = Node::create();
    other->addChild(Node::create(), 0, "box");
    Timeline* t = LayoutReader::createTimeline("timeline.json");
    other->runAction(t);
    scene->addChild(other);
    EXPECT_TRUE(logs().contains("Timeline: no node \"panel/inner\""));
    t->play(0, 30, false);
    advance(31);
    EXPECT_EQ(other->getChildByName("box")->getPosition(), Point(300, 60));
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/layout_reader.h"
#include "engine/ui/helper.h"
#include "engine/ui/timeline.h"
#include "tutorial_test.h"

namespace {

class TutorialLayoutTest : public TutorialTest {};

// Every tutorial layout reads cleanly, holds the nodes the code looks up, and
// fires exactly the frame events the slideshow acts on, where it expects them.
TEST_F(TutorialLayoutTest, LayoutsHoldTheirNodesAndTheStepsTheirEvents) {
    const struct {
        const char* file;
        std::vector<const char*> nodes;
        int duration;
        std::vector<std::pair<int, std::string>> events;
    } layouts[] = {
        // No timeline where the duration is 0.
        {"csb/guide/bg.csb", {"skip", "next"}, 0, {}},
        {"csb/guide/step1.csb", {}, 60, {{60, "end"}}},
        {"csb/guide/step2loop.csb", {"line"}, 190, {{30, "break"}}},
        {"csb/guide/step3.csb", {}, 150, {{150, "end"}}},
        {"csb/guide/step4loop.csb", {"line"}, 175, {{30, "break"}}},
        {"csb/guide/step5.csb", {}, 390, {{390, "end"}}},
        {"csb/guide/step2newbee.csb", {"skip"}, 30, {}},
        {"csb/guide/step4newbee.csb", {"skip"}, 30, {}},
        {"csb/guide/skip.csb", {"panel", "yes", "no"}, 0, {}},
        {"csb/popup/teachpause.csb", {"pause", "backgame", "Button_1", "resume"}, 0, {}},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.file);
        logs().clear();
        engine::Node* root = engine::ui::LayoutReader::createNode(layout.file);
        EXPECT_TRUE(logs().lines().empty()) << (logs().lines().empty() ? "" : logs().lines().front());
        for (const char* name : layout.nodes)
            EXPECT_NE(engine::ui::Helper::seekNodeByName(root, name), nullptr) << name;
        if (layout.duration == 0) continue;
        engine::ui::Timeline* timeline = engine::ui::LayoutReader::createTimeline(layout.file);
        EXPECT_TRUE(logs().lines().empty()) << (logs().lines().empty() ? "" : logs().lines().front());
        EXPECT_EQ(timeline->getDuration(), layout.duration);
        // Every track reaches its node once the timeline runs.
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(root);
        runScene(scene);
        root->runAction(timeline);
        timeline->play(0, false);
        advance(2);
        EXPECT_TRUE(logs().lines().empty()) << (logs().lines().empty() ? "" : logs().lines().front());
        std::vector<std::pair<int, std::string>> events;
        for (const auto& event : timeline->getFrameEvents()) events.emplace_back(event.frame, event.name);
        EXPECT_EQ(events, layout.events);
    }
    // The looped steps keep their chain line a direct child: the hand-over fades it.
    for (const char* file : {"csb/guide/step2loop.csb", "csb/guide/step4loop.csb"}) {
        EXPECT_NE(engine::ui::LayoutReader::createNode(file)->getChildByName("line"), nullptr) << file;
    }
}

}  // namespace

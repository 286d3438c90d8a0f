#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/runtime/transition_fade.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "support/engine_harness.h"

using namespace engine;

namespace {

// A scene whose layer reports its life cycle and the touches it gets.
class TracedScene : public Scene {
public:
    static TracedScene* create(const std::string& name, std::vector<std::string>* trace) {
        auto* scene = createAutoreleased<TracedScene>();
        scene->name_ = name;
        scene->trace_ = trace;
        trace->push_back(name + ".built");
        auto listener = std::make_shared<EventListenerTouchOneByOne>();
        listener->onTouchBegan = [=](Touch*, Event*) {
            trace->push_back(name + ".touch");
            return false;
        };
        Layer* layer = Layer::create();
        scene->addChild(layer);
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        return scene;
    }
    ~TracedScene() override { trace_->push_back(name_ + ".destroyed"); }
    void onEnter() override { trace_->push_back(name_ + ".enter"); }
    void onEntered() override { trace_->push_back(name_ + ".entered"); }
    void onExit() override { trace_->push_back(name_ + ".exit"); }

private:
    std::string name_;
    std::vector<std::string>* trace_ = nullptr;
};

}  // namespace

class SceneChanges : public testing_support::EngineTest {
protected:
    std::vector<std::string> trace;
};

TEST_F(SceneChanges, ReplacementWaitsForTheEndOfTheFrameAndBuildsTheNewSceneFirst) {
    runScene(TracedScene::create("a", &trace));
    advance();
    trace.clear();
    Director::getInstance()->replaceScene(TracedScene::create("b", &trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"b.built"}));
    advance();
    EXPECT_EQ(trace, (std::vector<std::string>{"b.built", "a.exit", "a.destroyed", "b.enter", "b.entered"}));
}

TEST_F(SceneChanges, ACrossFadeEntersAtOnceFinishesLaterAndBlocksInput) {
    runScene(TracedScene::create("a", &trace));
    advance();
    trace.clear();
    Director::getInstance()->replaceScene(TransitionFade::create(0.4f, TracedScene::create("b", &trace)));
    advance();
    EXPECT_EQ(trace, (std::vector<std::string>{"b.built", "b.enter"}));
    EXPECT_TRUE(Director::getInstance()->isInTransition());

    trace.clear();
    tap({10, 10});  // a double tap during the fade reaches nobody
    // A second request during the fade is dropped; the first choice stands.
    Director::getInstance()->replaceScene(TracedScene::create("c", &trace));
    advance();
    EXPECT_TRUE(logs().contains("cross-fade is running"));
    EXPECT_EQ(trace, (std::vector<std::string>{"c.built", "c.destroyed"}));

    trace.clear();
    advanceSeconds(0.4f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.exit", "a.destroyed", "b.entered"}));
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    trace.clear();
    tap({10, 10});
    EXPECT_EQ(trace, (std::vector<std::string>{"b.touch"}));
}

TEST_F(SceneChanges, EndStopsTheLoopAfterTheFrame) {
    runScene(Scene::create());
    Director::getInstance()->end();
    EXPECT_FALSE(Director::getInstance()->isEnded());
    advance();
    EXPECT_TRUE(Director::getInstance()->isEnded());
    unsigned long frames = Director::getInstance()->getTotalFrames();
    advance(3);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames);
}

class GLViewGeometry : public testing_support::EngineTest {};

TEST_F(GLViewGeometry, FixedHeightKeepsTheDesignHeightAndFollowsTheAspectRatio) {
    struct Case {
        float frameW, frameH, visibleW;
    };
    const Case cases[] = {{1300, 621, 2600}, {1920, 1080, 2208}, {1024, 768, 1656}, {2208, 1242, 2208}};
    for (const Case& c : cases) {
        GLView* view = GLView::create("Zorvi");
        view->setFrameSize(c.frameW, c.frameH);
        view->setDesignResolutionSize(2208, 1242, ResolutionPolicy::FixedHeight);
        EXPECT_NEAR(view->getVisibleSize().width, c.visibleW, 0.01f) << c.frameW << "x" << c.frameH;
        EXPECT_FLOAT_EQ(view->getVisibleSize().height, 1242);
        Point p = view->convertFramePointToDesign(c.frameW, 0);
        EXPECT_NEAR(p.x, c.visibleW, 0.01f);
        EXPECT_NEAR(p.y, 1242, 0.01f);
    }
}

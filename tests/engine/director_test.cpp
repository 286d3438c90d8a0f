/*
 * Checks when scene changes take effect and how the view maps between surface pixels and design
 * units. The scene tests record construction, entry, exit, destruction and touches in one shared
 * trace, clear it at known points and compare the exact order after advancing frames. The geometry
 * tests set a frame size, then the design resolution and, where needed, a surface size, and
 * compare the results with rectangles worked out by hand.
 */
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
    // The trace vector has to outlive the scene, because the destructor still writes to it. The
    // touch handler returns false, so the touch is recorded but not claimed, and one tap leaves a
    // single entry.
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
    // Null until create() sets it, and the hooks and the destructor use it unchecked, so these
    // scenes have to be made through create().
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
    // The "b.built" entry comes from create(), before replaceScene is even called. The old scene
    // stays untouched until the frame ends, so code that asks for a change can finish its work in
    // it.
    Director::getInstance()->replaceScene(TracedScene::create("b", &trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"b.built"}));
    advance();
    EXPECT_EQ(trace, (std::vector<std::string>{"b.built", "a.exit", "a.destroyed", "b.enter", "b.entered"}));
}

TEST_F(SceneChanges, ACrossFadeEntersAtOnceFinishesLaterAndBlocksInput) {
    runScene(TracedScene::create("a", &trace));
    advance();
    trace.clear();
    // With a fade both scenes are alive for a while: b enters in the first frame, but a has not
    // left yet, and "b.entered" waits until the fade is over.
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
    // The refused scene is never entered. Nobody keeps it, so it is destroyed by the end of the
    // frame, and the missing touch entries show that the tap reached neither a nor b.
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
    // end() is just a request: the current frame still completes, and the flag changes afterwards.
    // From then on advancing must not count further frames.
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
    // The visible width is 1242 times the frame's aspect ratio: 1300 / 621 * 1242 = 2600, and 1024
    // / 768 * 1242 = 1656, narrower than the design width of 2208.
    const Case cases[] = {{1300, 621, 2600}, {1920, 1080, 2208}, {1024, 768, 1656}, {2208, 1242, 2208}};
    for (const Case& c : cases) {
        GLView* view = GLView::create("Zorvi");
        view->setFrameSize(c.frameW, c.frameH);
        view->setDesignResolutionSize(2208, 1242, ResolutionPolicy::FixedHeight);
        EXPECT_NEAR(view->getVisibleSize().width, c.visibleW, 0.01f) << c.frameW << "x" << c.frameH;
        EXPECT_FLOAT_EQ(view->getVisibleSize().height, 1242);
        // Frame y runs down and design y runs up, so the frame's top right corner maps to the full
        // visible width and height.
        Point p = view->convertFramePointToDesign(c.frameW, 0);
        EXPECT_NEAR(p.x, c.visibleW, 0.01f);
        EXPECT_NEAR(p.y, 1242, 0.01f);
    }
}

// The scenes keep the layout of the frame they were built for; a surface of
// any other shape gets the whole visible area, centred, bars on the sides it
// does not fill, and pointers map through the same rectangle.
TEST_F(GLViewGeometry, AResizedSurfaceShowsTheWholeLayoutCentredAndMapsPointersThroughIt) {
    struct Case {
        float surfaceW, surfaceH;
        Rectangle viewport;
    };
    // The layout of a 1300 x 621 frame: 2600 x 1242 design units.
    const Case cases[] = {
        {1300, 621, {0, 0, 1300, 621}},
        {320, 240, {0, 43, 320, 152.862f}},     // letterbox
        {500, 800, {0, 280, 500, 238.846f}},    // a tall window: letterbox
        {1600, 881, {0, 58, 1600, 764.308f}},   // maximised
        {2600, 1000, {253, 0, 2093.398f, 1000}},  // wider than the layout: pillarbox
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.surfaceW) + " x " + std::to_string(c.surfaceH));
        GLView* view = GLView::create("Zorvi");
        view->setFrameSize(1300, 621);
        view->setDesignResolutionSize(2208, 1242, ResolutionPolicy::FixedHeight);
        // Set last, since the layout has to be fixed by the frame and design sizes before the
        // surface departs from it.
        view->setSurfaceSize(c.surfaceW, c.surfaceH);
        EXPECT_EQ(view->getVisibleSize(), Size(2600, 1242)) << "the layout stays";
        const Rectangle& r = view->getViewport().pixels;
        EXPECT_NEAR(r.getMinX(), c.viewport.getMinX(), 0.01f);
        EXPECT_NEAR(r.getMinY(), c.viewport.getMinY(), 0.01f);
        EXPECT_NEAR(r.size.width, c.viewport.size.width, 0.01f);
        EXPECT_NEAR(r.size.height, c.viewport.size.height, 0.01f);
        EXPECT_NEAR(view->getScale(), c.viewport.size.width / 2600, 1e-4f);

        // The viewport's corners are the visible area's, both ways.
        AffineTransform toSurface = view->getDesignToSurface();
        Point topLeft = toSurface.apply({0, 1242}), bottomRight = toSurface.apply({2600, 0});
        EXPECT_NEAR(topLeft.x, r.getMinX(), 0.01f);
        EXPECT_NEAR(topLeft.y, r.getMinY(), 0.01f);
        EXPECT_NEAR(bottomRight.x, r.getMaxX(), 0.01f);
        EXPECT_NEAR(bottomRight.y, r.getMaxY(), 0.01f);
        // Half a design unit of tolerance is enough for the middle; the corners above are held to
        // 0.01 pixels.
        Point centre = view->convertFramePointToDesign(r.getMidX(), r.getMidY());
        EXPECT_NEAR(centre.x, 1300, 0.5f);
        EXPECT_NEAR(centre.y, 621, 0.5f);
        EXPECT_TRUE(view->isFramePointInViewport(r.getMidX(), r.getMidY()));

        // Beyond the drawn scene a pointer is held on its edge, and a press there touches nothing.
        Point corner = view->convertFramePointToDesign(-50, c.surfaceH + 50);
        // The point lies left of and below the surface, so both coordinates are clamped, giving
        // the design origin; the opposite corner below gives the far limits.
        EXPECT_EQ(corner, Point(0, 0));
        corner = view->convertFramePointToDesign(c.surfaceW + 50, -50);
        EXPECT_EQ(corner, Point(2600, 1242));
        // Guarded because a side without a bar has no pixel outside the picture to probe.
        if (r.getMinY() >= 1) {
            EXPECT_FALSE(view->isFramePointInViewport(r.getMidX(), r.getMinY() - 1));
        }
        if (r.getMinX() >= 1) {
            EXPECT_FALSE(view->isFramePointInViewport(r.getMinX() - 1, r.getMidY()));
        }
        // The right edge is exclusive: for a viewport 1300 wide starting at 0, x = 1300 is already
        // outside.
        EXPECT_FALSE(view->isFramePointInViewport(r.getMaxX(), r.getMidY()));
    }
}

TEST_F(GLViewGeometry, EveryChangeOfTheViewportIsPostedOnceWithTheViewAndNoOtherCallIs) {
    GLView* view = GLView::create("Zorvi");
    view->setFrameSize(1300, 621);
    view->setDesignResolutionSize(2208, 1242, ResolutionPolicy::FixedHeight);
    std::vector<float> scales;
    // The event carries the view as a raw pointer, and the scale read in the handler is the new
    // one, so the view has to be updated before it posts.
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(GLView::VIEWPORT_CHANGED, [&](EventCustom* e) {
        EXPECT_EQ(e->getUserData(), view);
        scales.push_back(static_cast<GLView*>(e->getUserData())->getScale());
    });
    view->setSurfaceSize(1300, 621);  // the same
    EXPECT_TRUE(scales.empty());
    view->setSurfaceSize(2600, 1242);
    view->setSurfaceSize(2600, 1242);
    view->setSurfaceSize(2600, 1300);  // taller only: a bar, the same scale, another rectangle
    view->setSurfaceSize(0, 0);        // a window squeezed to nothing
    view->setFrameSize(1000, 500);     // another layout, the same scale as before it
    // Four of the six calls count: 2600 x 1242, 2600 x 1300, 0 x 0 and the new frame. The second
    // keeps scale 1 but shifts the picture by (1300 - 1242) / 2 = 29 pixels, so comparing scales
    // alone would miss it.
    ASSERT_EQ(scales.size(), 4u);
    EXPECT_FLOAT_EQ(scales[0], 1.0f);
    EXPECT_FLOAT_EQ(scales[1], 1.0f);
    // Even an empty surface has to yield a scale above zero.
    EXPECT_GT(scales[2], 0.0f);
    // The new frame size replaces the empty surface as well: 500 / 1242 is the scale of a 1000 x
    // 500 surface filled completely.
    EXPECT_FLOAT_EQ(scales[3], 500.0f / 1242);
}

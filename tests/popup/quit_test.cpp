/*
 * Drives the quit confirmation with touches and stepped time, then reads node positions, recorded
 * events, clicks and log lines. No popup stack is involved: show() puts the dialog straight on the
 * scene root. A button is pressed once the panel rests, so the touch tests call show(), then
 * slide(), and then look up where the button lies.
 */
#include <gtest/gtest.h>

#include "engine/runtime/gl_view.h"
#include "engine/ui/helper.h"
#include "popup/quit.h"
#include "popup_test.h"

namespace {

using engine::Point;

// A confirmation on the scene's root layer, as a back key puts it there.
class QuitTest : public PopupTest {
protected:
    // Must run before panel() or widget(), which search below the pointer it stores. The child
    // name is what showing() looks for later.
    popup::Quit* show() {
        quit = popup::Quit::create();
        root->addChild(quit, 10, "quit");
        return quit;
    }
    engine::Node* panel() const { return engine::ui::Helper::seekNodeByName(quit, "replay"); }
    engine::ui::Widget* widget(const std::string& name) const {
        return engine::ui::Helper::seekWidgetByName(quit, name);
    }
    // Asks the root by name and leaves the quit pointer alone, since the confirmation may be gone
    // by then.
    bool showing() const { return root->getChildByName("quit") != nullptr; }

    popup::Quit* quit = nullptr;
};

TEST_F(QuitTest, CreatingItPostsMoveinBeforeAnyoneAddsIt) {
    popup::Quit* created = popup::Quit::create();
    EXPECT_EQ(created->getParent(), nullptr);
    EXPECT_EQ(events.names(), std::vector<std::string>{"movein"});
}

TEST_F(QuitTest, ItPlacesLabelAndButtonsByTheVisibleSizeAndSlidesThePanelIn) {
    // Both frames are 621 high for a fixed design height of 1242, a scale of one half, so they see
    // 2208 and 2600 units across. The yes button is thus expected at x 1104 + 204 = 1308 and 1300
    // + 204 = 1504.
    for (float frameWidth : {1104.0f, 1300.0f}) {
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(frameWidth, 621);
        view->setDesignResolutionSize(2208, 1242, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setOpenGLView(view);
        const float w = visibleWidth(), h = visibleHeight();
        SCOPED_TRACE(w);

        show();
        // The layout has no tag to find it by, so it is taken as the last child.
        engine::Node* layout = quit->getChildren().at(quit->getChildrenCount() - 1);
        EXPECT_EQ(layout->getLocalZOrder(), 2);
        EXPECT_EQ(layout->getTag(), engine::Node::kInvalidTag);
        EXPECT_EQ(layout->getPosition(), Point(0, 0)) << "where the layout puts it";
        EXPECT_EQ(quit->getChildByTag(popup::PopBase::MASK_TAG)->getLocalZOrder(), 0);
        EXPECT_EQ(widget("label")->getPosition(), Point(w * 0.5f, h - 458));
        EXPECT_EQ(widget("yes")->getPosition(), Point(w * 0.5f + 204, h - 679));
        EXPECT_EQ(widget("no")->getPosition(), Point(w * 0.5f - 204, h - 679));
        EXPECT_EQ(panel()->getPosition(), Point(0, h));

        slide();
        EXPECT_NEAR(panel()->getPositionY(), 0, 0.01);
        EXPECT_EQ(quit->getChildByTag(popup::PopBase::MASK_TAG)->getOpacity(), 127);
        EXPECT_TRUE(quit->isInTransition()) << "no stack ever asks it";
        quit->removeFromParent();
    }
}

TEST_F(QuitTest, YesClicksAndWithoutJavaToTakeTheQuitEndsTheAppLeavingTheConfirmationAsItIs) {
    show();
    slide();
    const Point yes = centreOf(widget("yes"));
    // A press released off the button is no touch.
    touchDown(yes);
    touchUp({100, 100});
    EXPECT_EQ(clicks(), 0u);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());

    tap(yes);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(events.count("moveout"), 0u);
    EXPECT_TRUE(showing());
    EXPECT_NEAR(panel()->getPositionY(), 0, 0.01);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded()) << "without a Java VM the app ends itself";
    EXPECT_EQ(logs().count("AndroidSDKHelper: the Java side cannot take the quit (no Java VM); the app ends here"), 1u)
        << ::testing::PrintToString(logs().lines());
}

TEST_F(QuitTest, NoPostsMoveoutAtOnceThenSlidesOutAndRemovesTheConfirmation) {
    show();
    slide();
    engine::Node* mask = quit->getChildByTag(popup::PopBase::MASK_TAG);
    touchDown(centreOf(widget("no")));
    // The press alone posts nothing; moveout goes out on the release, before a single step of the
    // slide.
    EXPECT_EQ(events.count("moveout"), 0u);
    touchUp(centreOf(widget("no")));
    EXPECT_EQ(events.names(), (std::vector<std::string>{"movein", "moveout"}));
    EXPECT_EQ(clicks(), 1u);

    // Fifteen steps stop partway through the slide and fifteen more finish it. The mask and panel
    // are read in the first part, because the removal at the end may free them.
    advance(15);
    EXPECT_GT(panel()->getPositionY(), 0);
    EXPECT_LT(mask->getOpacity(), 127);
    EXPECT_TRUE(showing());
    advance(15);
    EXPECT_FALSE(showing());
    EXPECT_EQ(events.count("moveout"), 1u);
}

}  // namespace

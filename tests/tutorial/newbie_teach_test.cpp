/*
 * Plays the two linking exercises with simulated drags over candies at fixed places, then checks
 * the verdict and where it leads. LINE goes on to slideshow step 3 when passed and back to step 2
 * when failed; ROUND goes on to the practice game with time bonuses, or back to step 4. A verdict
 * falls when a chain of two or more is released, or as soon as a loop closes, and the next scene
 * follows after a second and a cross-fade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/ui/helper.h"
#include "game/fish.h"
#include "tutorial/newbie_teach.h"
#include "tutorial/skip.h"
#include "tutorial/teach_game.h"
#include "tutorial_test.h"

namespace {

using engine::Point;

class NewbieTeachTest : public TutorialTest {
protected:
    NewbieTeach* start(NewbieTeach::TeachLevel level) {
        // The frame after runScene lets the scene become the running one; the result is null if
        // another scene is running.
        runScene(NewbieTeach::createScene(level));
        advance();
        return running<NewbieTeach>();
    }
    // The design point at (dx, dy) from the middle of the screen, as the candies are placed.
    static Point at(float dx, float dy) {
        // Cuts to whole units after adding the offset, as the expected places need: with a width
        // of 2209 and dx = -440, 664.5 becomes 664.
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        return {static_cast<float>(static_cast<int>(visible.width / 2 + dx)),
                static_cast<float>(static_cast<int>(visible.height / 2 + dy))};
    }
    // A drag through the points, a frame to settle at each, and the release.
    void drag(const std::vector<Point>& points, bool release = true) {
        touchDown(points.front());
        advance();
        // Each point gets a frame of its own, so the exercise sees the finger at every candy
        // instead of only at the last.
        for (size_t i = 1; i < points.size(); ++i) {
            touchMove(points[i]);
            advance();
        }
        // Without the release the finger stays down, so a test can look at the state in the middle
        // of a drag; it then has to lift the finger itself.
        if (release) touchUp(points.back());
    }
    // The slideshow step the exercise led to after its second and the cross-fade; 0 for none.
    int stepAfterJudgement() {
        advanceSeconds(1.0f + 0.4f + 0.1f);
        Guide* guide = running<Guide>();
        return guide ? guide->getStep() : 0;
    }
};

// Level 0: the three red candies, the yellow one above the middle.
const Point kLeft(-440, 249), kBottom(0, -90), kRight(440, 249), kOther(0, 257);
// Level 1: the four red corners in loop order, and the two candies inside.
const Point kCorners[] = {{-486, 350}, {511, 376}, {242, -131}, {-289, -139}};

TEST_F(NewbieTeachTest, TheFrozenCandiesLieWhereTheExercisePutThem) {
    NewbieTeach* teach = start(NewbieTeach::ROUND);
    ASSERT_NE(teach, nullptr);
    auto* world = engine::Director::getInstance()->getRunningScene()->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getSpeed(), 0.0f);
    // Listed in board order, since candies are compared by index. The corners come as 0, 3, 1, 2,
    // which is not the loop order of kCorners.
    const std::vector<int> kinds = {3, 3, 3, 3, 2, 0};
    const Point places[] = {kCorners[0], kCorners[3], kCorners[1], kCorners[2], {-163, 144}, {145, 162}};
    // With the physics speed at 0 the candies must not drift or fall, however long the player
    // waits.
    advanceSeconds(5);
    ASSERT_EQ(teach->getBoard().size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        Fish* fish = teach->getBoard().at(i);
        EXPECT_EQ(fish->getType(), kinds[i]);
        const Point want = at(places[i].x, places[i].y);
        EXPECT_NEAR(fish->getPosition().x, want.x, 0.01f) << i;
        EXPECT_NEAR(fish->getPosition().y, want.y, 0.01f) << i;
    }
}

TEST_F(NewbieTeachTest, LinkingAllThreePassesToStepThreeAndTwoOfThemFailsToStepTwo) {
    const struct {
        std::vector<Point> path;
        int step;
    } cases[] = {
        {{at(kLeft.x, kLeft.y), at(kBottom.x, kBottom.y), at(kRight.x, kRight.y)}, 3},
        {{at(kLeft.x, kLeft.y), at(kBottom.x, kBottom.y)}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        NewbieTeach* teach = start(NewbieTeach::LINE);
        drag(c.path);
        // Two linked candies are enough for a verdict; it takes all three to pass.
        EXPECT_TRUE(teach->isJudged());
        EXPECT_EQ(teach->isSuccess(), c.step == 3);
        EXPECT_EQ(stepAfterJudgement(), c.step);
    }
}

TEST_F(NewbieTeachTest, ASingleCandyIsThrownBackAndTheExerciseWaits) {
    NewbieTeach* teach = start(NewbieTeach::LINE);
    // The yellow one can only ever be a chain of one.
    drag({at(kOther.x, kOther.y), at(kOther.x + 200, kOther.y + 100)});
    EXPECT_FALSE(teach->isJudged());
    // The three red candies and the yellow one: the candy goes back on the board and the chain is
    // emptied.
    EXPECT_EQ(teach->getBoard().size(), 4u);
    EXPECT_TRUE(teach->getChain().empty());
    // 0 means that no slideshow is running, so after the full waiting time the same exercise is
    // still there for another try.
    EXPECT_EQ(stepAfterJudgement(), 0);
    EXPECT_EQ(running<NewbieTeach>(), teach);
}

TEST_F(NewbieTeachTest, ALoopOfFourAroundBothOthersCatchesSixAndPasses) {
    NewbieTeach* teach = start(NewbieTeach::ROUND);
    std::vector<Point> path;
    for (const Point& corner : kCorners) path.push_back(at(corner.x, corner.y));
    // Coming back to within 10 of the first corner is what closes the loop.
    path.push_back(at(kCorners[0].x + 10, kCorners[0].y));
    drag(path, false);
    // The loop closes during the drag: judged before the finger lifts.
    EXPECT_TRUE(teach->isJudged());
    EXPECT_TRUE(teach->isSuccess());
    // The four corners and the two candies inside them, though those are of other kinds, make up
    // the whole board.
    EXPECT_TRUE(teach->getBoard().empty());
    touchUp(path.back());
    EXPECT_TRUE(teach->isSuccess()) << "no second judgement";
    // Waits as stepAfterJudgement() does, but this verdict leads to a game, for which that helper
    // would give 0.
    advanceSeconds(1.0f + 0.4f + 0.1f);
    auto* game = running<TeachGame>();
    ASSERT_NE(game, nullptr) << "the practice game with time bonuses";
    EXPECT_EQ(game->getLevel(), TeachEntity::BONUS);
}

TEST_F(NewbieTeachTest, ChainsWithoutALoopFailToStepFour) {
    // Even a chain through all four corners fails, because it never returns to the first one.
    for (size_t links : {2u, 3u, 4u}) {
        SCOPED_TRACE(links);
        NewbieTeach* teach = start(NewbieTeach::ROUND);
        std::vector<Point> path;
        for (size_t i = 0; i < links; ++i) path.push_back(at(kCorners[i].x, kCorners[i].y));
        drag(path);
        EXPECT_FALSE(teach->isSuccess());
        EXPECT_EQ(stepAfterJudgement(), 4);
    }
}

TEST_F(NewbieTeachTest, AfterTheJudgementNoNewChainStarts) {
    NewbieTeach* teach = start(NewbieTeach::LINE);
    drag({at(kLeft.x, kLeft.y), at(kBottom.x, kBottom.y)});
    ASSERT_TRUE(teach->isJudged());
    // The yellow candy was not in the chain, so the touch is aimed at a candy and is refused
    // because of the verdict.
    touchDown(at(kOther.x, kOther.y));
    advance(3);
    EXPECT_FALSE(teach->isTouching());
    EXPECT_TRUE(teach->getChain().empty());
    EXPECT_EQ(stepAfterJudgement(), 2);
}

TEST_F(NewbieTeachTest, TheSkipButtonOpensADetachedConfirmationOnTheExercise) {
    NewbieTeach* teach = start(NewbieTeach::LINE);
    engine::Node* skipButton = engine::ui::Helper::seekNodeByName(teach, "skip");
    ASSERT_NE(skipButton, nullptr);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(centreOf(skipButton).x, visible.width - 71, 0.5f);
    tap(centreOf(skipButton));
    EXPECT_EQ(clicks(), 1u);
    popup::Skip* skip = nullptr;
    // The detached dialog is a direct child of the exercise, so it is found by its type among the
    // children.
    for (engine::Node* child : teach->getChildren()) {
        if (auto* s = dynamic_cast<popup::Skip*>(child)) skip = s;
    }
    ASSERT_NE(skip, nullptr);
    // Keeps the dialog alive after it has left its parent, for the last check.
    engine::RefPtr<popup::Skip> keep(skip);
    EXPECT_TRUE(skip->isDetached());
    slide();
    // Its mask takes the touches meant for the candies.
    drag({at(kLeft.x, kLeft.y), at(kBottom.x, kBottom.y)});
    // The same drag fails the exercise when no dialog is open, so the missing verdict shows that
    // the touches never reached the candies.
    EXPECT_FALSE(teach->isJudged());

    touchWidget(skip, "no");
    slide();
    EXPECT_EQ(skip->getParent(), nullptr) << "gone";
}

}  // namespace

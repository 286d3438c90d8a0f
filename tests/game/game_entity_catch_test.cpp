/*
 * Checks how a finger dragged over the candy field turns into catches: which candies join a chain,
 * when a closed loop catches, when a letter candy falls due, and how a pause, a reset, a game over
 * or a cancelled touch ends the drag. A test builds a field with its own candies parked, places
 * known ones, drags through their positions and then reads the recorded events and the field's
 * state. Simulated time moves on only through explicit calls, so the timing checks depend on how
 * many frames have been advanced before them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/user.h"
#include "engine/physics/physics_body.h"
#include "engine/runtime/director.h"
#include "field_fixture.h"
#include "game/chain_line.h"

namespace {

using engine::Point;
using field_testing::FieldTest;

// One candy to place: its kind, with -1 for the shine candy, and the point the candy stands on.
struct Candy {
    int kind;
    Point at;
};

// Table-driven tests call layOut once per case, so a chain, a pending letter or recorded events
// from one case cannot leak into the next.
class CatchTest : public FieldTest {
protected:
    // A field whose own board is parked, with these candies laid out.
    std::vector<Fish*> layOut(const std::vector<Candy>& candies, int stage = 1, bool endless = false) {
        // The field's own candies are parked before the new ones are placed, so the placed ones
        // stay where they are put and follow the parked ones in board order.
        makeField(stage, endless);
        parkBoard();
        std::vector<Fish*> out;
        for (const Candy& c : candies) out.push_back(placeCandy(c.kind, c.at));
        // Drops whatever was posted while the field was being built, so later counts cover only
        // what the test does.
        fieldEvents_.clear();
        return out;
    }

    // The finger goes down on the first point, moves through every point and
    // stays down.
    void drag(const std::vector<Point>& path) {
        // The path must not be empty, because front() is read unchecked. The first point gets both
        // a down and a move, so even a one-point path sends a move on the starting candy.
        touchDown(path.front());
        for (const Point& p : path) touchMove(p);
    }
    void dragAndLift(const std::vector<Point>& path) {
        // The lift repeats the last point, so it ends the touch without drawing a new stretch.
        drag(path);
        touchUp(path.back());
    }

    // Points at the candies, in order.
    static std::vector<Point> at(const std::vector<Fish*>& candies, const std::vector<int>& order) {
        // The positions are copied before the drag begins, so the finger follows where the candies
        // stood then. The same index may appear twice, which is how a path returns to its first
        // candy and closes a loop.
        std::vector<Point> out;
        for (int i : order) out.push_back(candies[static_cast<size_t>(i)]->getPosition());
        return out;
    }

    // False for a pressed candy as well as for a caught one, since a candy leaves the board when
    // it is pressed and comes back only if it is thrown back.
    bool onBoard(Fish* fish) const { return field_->getBoard().contains(fish); }
};

TEST_F(CatchTest, ChainsFollowTheFingerOneCandyOfTheFirstKindAtATime) {
    struct Case {
        const char* what;
        std::vector<Candy> candies;
        std::vector<int> path;        // candies the finger visits, in order
        std::vector<int> caught;      // candies caught, in chain order; empty: nothing posted
        std::vector<int> statuses;    // their statuses as posted
    };
    // The live segment runs from the last chained candy to the finger. In the third case the
    // finger ends at (1000, 900), so the segment passes 150 from the centre of the other kind at
    // (700, 600) and the last candy joins. In the fourth all three share one height, so the
    // segment runs straight through the middle candy and blocks the join. A chain left with one
    // candy posts nothing.
    const Case cases[] = {
        {"three in a row", {{1, {400, 600}}, {1, {700, 600}}, {1, {1000, 600}}}, {0, 1, 2}, {0, 1, 2}, {1, 1, 1}},
        {"in any direction", {{4, {400, 300}}, {4, {700, 700}}, {4, {300, 1000}}, {4, {1500, 1000}}},
         {0, 1, 2, 3}, {0, 1, 2, 3}, {1, 1, 1, 1}},
        {"a candy of another kind is never joined",
         {{0, {400, 600}}, {3, {700, 600}}, {0, {1000, 900}}}, {0, 1, 2}, {0, 2}, {1, 1}},
        {"another kind on the live segment keeps the right one from joining",
         {{0, {400, 600}}, {3, {700, 600}}, {0, {1000, 600}}}, {0, 2}, {}, {}},
        {"two candies on the live segment at once: neither joins",
         {{0, {400, 600}}, {0, {700, 600}}, {0, {1000, 600}}}, {0, 2}, {}, {}},
        {"a chain of two dragged back into its first candy is no loop",
         {{2, {400, 600}}, {2, {700, 600}}}, {0, 1, 0}, {0, 1}, {1, 1}},
        {"nothing joins a shine candy's chain", {{-1, {400, 600}}, {-1, {700, 600}}}, {0, 1}, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Fish*> candies = layOut(c.candies);
        dragAndLift(at(candies, c.path));
        if (c.caught.empty()) {
            EXPECT_EQ(fieldEvents_.count(GameEntity::FISH_CATCHED), 0u) << c.what;
            continue;
        }
        ASSERT_EQ(fieldEvents_.catches().size(), 1u) << c.what;
        // Each posted catch yields one list of statuses. Here 1 marks a candy of an open chain;
        // the loop tests below see 2 for the candies on the loop and 3 for those inside it.
        EXPECT_EQ(fieldEvents_.catches()[0], c.statuses) << c.what;
        // Relies on the catch being the last event posted; an event sent after it would make this
        // read the wrong entry.
        const auto& posted = fieldEvents_.entries.back().caught;
        for (size_t i = 0; i < c.caught.size() && i < posted.size(); ++i) {
            EXPECT_EQ(posted[i].type, candies[static_cast<size_t>(c.caught[i])]->getType()) << c.what;
        }
        for (int i : c.caught) EXPECT_FALSE(onBoard(candies[static_cast<size_t>(i)])) << c.what;
        EXPECT_TRUE(field_->getChain().empty()) << c.what;
        EXPECT_FALSE(field_->isTouching()) << c.what;
        EXPECT_TRUE(field_->getLine()->getPoints().empty()) << c.what;
    }
}

TEST_F(CatchTest, ACandyPressedAndLetGoIsThrownBackAndHopsAgainTwoSecondsLater) {
    std::vector<Fish*> candies = layOut({{5, {800, 600}}});
    Fish* fish = candies[0];
    // The down and the lift are both off the candy's centre at (800, 600), so the throw can be
    // told apart from a plain release.
    touchDown({810, 600});
    touchMove({810, 600});
    EXPECT_EQ(fish->getState(), Fish::kPressed);
    EXPECT_FALSE(onBoard(fish));
    EXPECT_EQ(field_->getChain().size(), 1u);
    touchUp({830, 640});
    EXPECT_EQ(fieldEvents_.count(GameEntity::FISH_CATCHED), 0u);
    EXPECT_TRUE(onBoard(fish));
    EXPECT_TRUE(field_->getChain().empty());
    EXPECT_EQ(fish->getState(), Fish::kMoving);
    // The throw velocity is the candy's position minus the lifting point: 800 - 830 = -30 and 600
    // - 640 = -40, so the candy flies away from the finger.
    EXPECT_EQ(fish->getPhysicsBody()->getVelocity(), engine::Vec2(-30, -40));
    // Hopping stays off until two seconds after the throw; 2.05 s leaves a few frames of slack.
    EXPECT_FALSE(fish->isScheduled(Fish::HOP_KEY));
    advanceSeconds(2.05f);
    EXPECT_TRUE(fish->isScheduled(Fish::HOP_KEY));
}

TEST_F(CatchTest, CaughtCandiesDieATenthOfASecondApartInChainOrder) {
    std::vector<Fish*> candies = layOut({{1, {400, 600}}, {1, {700, 600}}, {1, {1000, 600}}});
    // A dead candy is removed from its parent, which may drop the last reference. The extra one
    // keeps the pointers readable until the matching release at the end.
    for (Fish* fish : candies) fish->retain();
    dragAndLift(at(candies, {0, 1, 2}));
    for (Fish* fish : candies) EXPECT_EQ(fish->getState(), Fish::kDying);
    // Each dies after its delay and 0.3 s more.
    advanceSeconds(0.37f);
    // The delays are 0.1, 0.2 and 0.3 s, so the candies go at about 0.4, 0.5 and 0.6 s. The checks
    // run at 0.37, 0.42, 0.52 and 0.62 s, on either side of each step.
    EXPECT_NE(candies[0]->getParent(), nullptr);
    advanceSeconds(0.05f);
    EXPECT_EQ(candies[0]->getParent(), nullptr);
    EXPECT_NE(candies[1]->getParent(), nullptr);
    advanceSeconds(0.1f);
    EXPECT_EQ(candies[1]->getParent(), nullptr);
    EXPECT_NE(candies[2]->getParent(), nullptr);
    advanceSeconds(0.1f);
    EXPECT_EQ(candies[2]->getParent(), nullptr);
    for (Fish* fish : candies) fish->release();
}

// A square of four around the middle of the screen, and what lies inside it.
TEST_F(CatchTest, ALoopCatchesAtOnceEveryFreeCandyInsideIt) {
    // The first four are the corners. Those at (800, 650) and (1200, 650) lie inside, one of them
    // of another kind, and the one at x = 1900 lies beyond the right edge at 1600.
    std::vector<Fish*> candies = layOut({{2, {400, 300}},
                                         {2, {1600, 300}},
                                         {2, {1600, 1000}},
                                         {2, {400, 1000}},
                                         {5, {800, 650}},
                                         {2, {1200, 650}},
                                         {7, {1900, 650}}});
    drag(at(candies, {0, 1, 2, 3, 0}));
    // Caught as the finger came back, before it is lifted.
    ASSERT_EQ(fieldEvents_.catches().size(), 1u);
    // The chain comes first with status 2, then the enclosed candies with status 3. Kind does not
    // matter inside a loop, so the candy of kind 5 is caught too.
    EXPECT_EQ(fieldEvents_.catches()[0], (std::vector<int>{2, 2, 2, 2, 3, 3}));
    EXPECT_EQ(candies[4]->getState(), Fish::kDying);
    EXPECT_FALSE(candies[4]->getPhysicsBody()->isEnabled());
    EXPECT_TRUE(onBoard(candies[6]));
    EXPECT_EQ(candies[6]->getState(), Fish::kMoving);
    EXPECT_FALSE(field_->isTouching());
    // The loop has already ended the touch, so the lift that follows must not post a second catch.
    touchUp(candies[0]->getPosition());
    EXPECT_EQ(fieldEvents_.catches().size(), 1u);
}

TEST_F(CatchTest, LettersArePendingAfterACatchOfTenOrALoopAroundSeven) {
    struct Case {
        const char* what;
        int chain;     // candies in a row, or the loop's three corners
        int enclosed;  // -1: no loop
        bool pending;
    } cases[] = {
        {"a chain of 9", 9, -1, false},
        {"a chain of 10", 10, -1, true},
        {"a loop of 3 around 6", 3, 6, false},
        {"a loop of 3 around 7", 3, 7, true},
    };
    for (const Case& c : cases) {
        std::vector<Candy> layout;
        std::vector<int> path;
        if (c.enclosed < 0) {
            // Ten candies at a spacing of 200 run from x = 200 to x = 2000.
            for (int i = 0; i < c.chain; ++i) layout.push_back({3, {200.0f + 200 * static_cast<float>(i), 600}});
            for (int i = 0; i < c.chain; ++i) path.push_back(i);
        } else {
            // At height 400 this triangle reaches from x = 425 to x = 1775. Seven enclosed candies
            // stand from 650 to 1550, so all of them are inside.
            layout = {{3, {200, 150}}, {3, {2000, 150}}, {3, {1100, 1150}}};
            path = {0, 1, 2, 0};
            for (int i = 0; i < c.enclosed; ++i) layout.push_back({6, {650.0f + 150 * static_cast<float>(i), 400}});
        }
        layOut(layout);
        // The field's own 20 candies fill the first board slots, so the placed ones begin at index
        // 20. They must be copied before the drag, which takes caught candies off the board.
        std::vector<Fish*> placed(field_->getBoard().begin() + 20, field_->getBoard().end());
        dragAndLift(at(placed, path));
        ASSERT_EQ(fieldEvents_.catches().size(), 1u) << c.what;
        // The -1 that stands for no loop counts as zero enclosed candies: a chain of 9 gives 9, a
        // loop of 3 around 7 gives 10.
        EXPECT_EQ(fieldEvents_.catches()[0].size(), static_cast<size_t>(c.chain + std::max(c.enclosed, 0))) << c.what;
        EXPECT_EQ(field_->isLetterPending(), c.pending) << c.what;
    }
}

TEST_F(CatchTest, APendingLetterGoesToTheNextNormalRefillAndReturnsWhenCaught) {
    std::vector<Candy> row;
    for (int i = 0; i < 10; ++i) row.push_back({1, {200.0f + 200 * static_cast<float>(i), 600}});
    layOut(row);
    std::vector<Fish*> placed(field_->getBoard().begin() + 20, field_->getBoard().end());
    std::vector<int> path = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    dragAndLift(at(placed, path));
    ASSERT_TRUE(field_->isLetterPending());
    // The tenth candy of the chain dies last, after 10 * 0.1 + 0.3 = 1.3 s, so by now the caught
    // ones have left the layer and do not hold back refills.
    advanceSeconds(1.5f);
    // Room for refills: the parked candies go.
    for (size_t i = 0; i < 3; ++i) field_->getBoard().at(i)->removeFromParent();
    fieldEvents_.clear();
    advance();
    EXPECT_EQ(fieldEvents_.count(GameEntity::LETTER_FISH), 1u);
    // A refill is added at the end of the board, so the newest candy is the last one.
    Fish* letter = field_->getBoard().back();
    EXPECT_FALSE(letter->getAward().empty());
    EXPECT_TRUE(field_->isLetterOnBoard());
    EXPECT_FALSE(field_->isLetterPending());
    advance(5);
    EXPECT_EQ(fieldEvents_.count(GameEntity::LETTER_FISH), 1u);
    for (size_t i = 23; i < field_->getBoard().size(); ++i) EXPECT_TRUE(field_->getBoard().at(i)->getAward().empty());

    // Caught, the letter leaves the board and a new one may come.
    parkBoard();
    // Two candies of one kind make the shortest chain that is caught, so the letter candy gets a
    // plain partner.
    Fish* a = placeCandy(letter->getType(), {700, 600}, "K");
    Fish* b = placeCandy(letter->getType(), {1000, 600});
    dragAndLift({a->getPosition(), a->getPosition(), b->getPosition()});
    EXPECT_FALSE(field_->isLetterOnBoard());
}

TEST_F(CatchTest, NoLetterIsEverDecidedInEndlessModeNorForTheShineCandy) {
    makeField(1, true);
    parkBoard();
    // Pending from a big catch.
    std::vector<Fish*> row;
    for (int i = 0; i < 10; ++i) row.push_back(placeCandy(0, {200.0f + 200 * static_cast<float>(i), 600}));
    std::vector<Point> path;
    for (Fish* f : row) path.push_back(f->getPosition());
    dragAndLift(path);
    // Endless mode still lets a big catch make a letter pending; what it holds back is giving the
    // letter to a refill.
    ASSERT_TRUE(field_->isLetterPending());
    fieldEvents_.clear();
    for (int i = 0; i < 20; ++i) field_->addFish();
    EXPECT_EQ(fieldEvents_.count(GameEntity::LETTER_FISH), 0u);
    EXPECT_FALSE(field_->isLetterOnBoard());

    // The pending letter has outlived the twenty refills. With endless mode off, the shine candy
    // passes it by and the next ordinary candy takes it.
    field_->endless(false);
    field_->addFish(-1);
    EXPECT_EQ(fieldEvents_.count(GameEntity::LETTER_FISH), 0u);
    EXPECT_TRUE(field_->getBoard().back()->getAward().empty());
    field_->addFish(2);
    EXPECT_EQ(fieldEvents_.count(GameEntity::LETTER_FISH), 1u);
    EXPECT_FALSE(field_->getBoard().back()->getAward().empty());
}

TEST_F(CatchTest, AResetKeepsAPendingLetter) {
    std::vector<Candy> row;
    for (int i = 0; i < 10; ++i) row.push_back({1, {200.0f + 200 * static_cast<float>(i), 600}});
    layOut(row);
    std::vector<Fish*> placed(field_->getBoard().begin() + 20, field_->getBoard().end());
    dragAndLift(at(placed, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The pending flag belongs to the player's progress, not to the board, so clearing the board
    // must leave it set.
    field_->reset();
    EXPECT_TRUE(field_->isLetterPending());
    EXPECT_FALSE(field_->isLetterOnBoard());
}

TEST_F(CatchTest, ALoopAroundTheShineCandyStartsTheShineModeBeforeTheCatchIsPosted) {
    std::vector<Fish*> candies = layOut({{2, {400, 300}}, {2, {1600, 300}}, {2, {1000, 1000}}, {-1, {1000, 500}}});
    bool shiningDuringCatch = false;
    // The flag is captured by reference and written while the event is being posted, so it records
    // the mode as listeners see it, not as it is after the drag.
    field_->addListener(GameEntity::FISH_CATCHED, [&](engine::EventCustom*) { shiningDuringCatch = field_->isShining(); });
    dragAndLift(at(candies, {0, 1, 2, 0}));
    EXPECT_TRUE(shiningDuringCatch);
    EXPECT_EQ(fieldEvents_.names(), (std::vector<std::string>{GameEntity::SHINE_START, GameEntity::FISH_CATCHED}));
    EXPECT_EQ(fieldEvents_.catches()[0], (std::vector<int>{2, 2, 2, 3}));
}

TEST_F(CatchTest, PausingMidDragCatchesTheChainOrThrowsBackASingleCandyThatThenStands) {
    std::vector<Fish*> candies = layOut({{1, {400, 600}}, {1, {700, 600}}, {1, {1000, 900}}});
    // Two joined candies count as a catch when the pause cuts the drag short, just as if the
    // finger had been lifted.
    drag(at(candies, {0, 1}));
    field_->pause();
    EXPECT_EQ(fieldEvents_.catches(), (std::vector<std::vector<int>>{{1, 1}}));
    EXPECT_FALSE(field_->isTouching());
    field_->resume();

    drag(at(candies, {2}));
    EXPECT_EQ(candies[2]->getState(), Fish::kPressed);
    field_->pause();
    EXPECT_EQ(fieldEvents_.catches().size(), 1u);
    EXPECT_TRUE(onBoard(candies[2]));
    // Back on the board before the board stood: it stands with the others.
    EXPECT_FALSE(candies[2]->getPhysicsBody()->isEnabled());
    // The two-second wait before hopping must not run during the pause, or the candy would be
    // hopping by now. It is served in full after the resume.
    advanceSeconds(2.5f);
    EXPECT_FALSE(candies[2]->isScheduled(Fish::HOP_KEY));
    field_->resume();
    advanceSeconds(2.1f);
    EXPECT_TRUE(candies[2]->isScheduled(Fish::HOP_KEY));
}

TEST_F(CatchTest, NothingIsCaughtFromTheGameOverOn) {
    struct Case {
        const char* what;
        // Runs around the game over; the candies are laid out in a row of one kind.
        std::function<void(const std::vector<Fish*>&)> play;
        bool caught;
    } cases[] = {
        {"a chain in progress", [this](const std::vector<Fish*>& c) {
             drag(at(c, {0, 1}));
             // The chain is dropped without a catch, and the rest of the same touch must not start
             // a new one.
             field_->gameOver();
             EXPECT_FALSE(field_->isTouching());
             EXPECT_TRUE(field_->getChain().empty());
             EXPECT_TRUE(field_->getLine()->getPoints().empty());
             // The finger goes on and lifts.
             touchMove(c[2]->getPosition());
             touchUp(c[2]->getPosition());
         }, false},
        {"a single pressed candy", [this](const std::vector<Fish*>& c) {
             drag(at(c, {0}));
             field_->gameOver();
             touchUp(c[0]->getPosition());
         }, false},
        {"a chain drawn the frame after", [this](const std::vector<Fish*>& c) {
             field_->gameOver();
             dragAndLift(at(c, {0, 1, 2}));
         }, false},
        {"a loop drawn five frames after", [this](const std::vector<Fish*>& c) {
             field_->gameOver();
             advance(4);
             dragAndLift(at(c, {0, 1, 3, 0}));
         }, false},
        {"a double tap after", [this](const std::vector<Fish*>& c) {
             // Enough gold for a bomb, so it is the game over and not the price that keeps it from
             // going off.
             data::User::getInstance()->setGold(50);
             field_->gameOver();
             tap(c[1]->getPosition());
             tap(c[1]->getPosition());
         }, false},
        {"a rage touch after", [this](const std::vector<Fish*>& c) {
             // This posts an item start with code 2, so the check after the play looks for code 1
             // instead of expecting no item start.
             field_->useRage();
             field_->gameOver();
             dragAndLift(at(c, {0, 1}));
         }, false},
        {"a chain on the next board", [this](const std::vector<Fish*>&) {
             field_->gameOver();
             // A reset lifts the ban, so candies placed on the new board can be caught again.
             field_->reset();
             parkBoard();
             std::vector<Fish*> next = {placeCandy(1, {400, 600}), placeCandy(1, {700, 600})};
             dragAndLift(at(next, {0, 1}));
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Fish*> candies =
            layOut({{1, {400, 600}}, {1, {700, 600}}, {1, {1000, 600}}, {1, {700, 900}}});
        c.play(candies);
        // The candies are not retained, and their state is read below, so this wait must not
        // outlast their dying.
        advanceSeconds(0.3f);
        EXPECT_EQ(fieldEvents_.count(GameEntity::FISH_CATCHED), c.caught ? 1u : 0u);
        // No bomb went off.
        for (double code : fieldEvents_.numbers(GameEntity::ITEM_START)) EXPECT_NE(code, 1);
        if (!c.caught) {
            // Gone with the board, uncaugh
            for (Fish* fish : candies) EXPECT_EQ(fish->getState(), Fish::kDying);
            EXPECT_TRUE(field_->getChain().empty());
        }
    }
}

TEST_F(CatchTest, ATouchCancelledBySystemLeavesTheFieldIdleForTheNextOne) {
    std::vector<Fish*> candies = layOut({{1, {400, 600}}, {1, {700, 600}}, {1, {1000, 600}}});
    drag(at(candies, {0, 1}));
    // A cancel acts like a lift: the chain of two is caught, and the field takes the next touch.
    engine::Director::getInstance()->cancelTouch();
    EXPECT_FALSE(field_->isTouching());
    EXPECT_TRUE(field_->getChain().empty());
    EXPECT_EQ(fieldEvents_.catches().size(), 1u);
    advanceSeconds(0.3f);
    touchDown({1000, 600});
    EXPECT_TRUE(field_->isTouching());
    touchMove({1000, 600});
    EXPECT_EQ(candies[2]->getState(), Fish::kPressed);
}

TEST_F(CatchTest, FreeCandiesAreFoundByTheirTouchBoxInBoardOrder) {
    std::vector<Fish*> candies = layOut({{1, {400, 600}}, {2, {600, 600}}});
    // The box reaches 130 to each side and 90 up and down. The first candy covers x from 270 to
    // 530 and the second from 470 to 730, so at 529 both match and the earlier one on the board
    // wins, while at 531 only the second is left.
    struct Case {
        Point p;
        int found;  // index, -1 none
    } cases[] = {
        {{400, 600}, 0}, {{529, 600}, 0}, {{531, 600}, 1}, {{270, 510}, 0}, {{269, 600}, -1}, {{400, 691}, -1},
    };
    for (const Case& c : cases) {
        Fish* found = field_->getFishByPoint(c.p);
        EXPECT_EQ(found, c.found < 0 ? nullptr : candies[static_cast<size_t>(c.found)]) << c.p.x << ", " << c.p.y;
    }
    // The rage square reaches 40 beyond the finger.
    EXPECT_EQ(field_->getRageFishByPoint({300, 600}), candies[0]);
    // The box's left edge at 270 less the reach of 40 gives 230, which still counts; 229 does not.
    EXPECT_EQ(field_->getRageFishByPoint({230, 600}), candies[0]);
    EXPECT_EQ(field_->getRageFishByPoint({229, 600}), nullptr);
    // A candy that is not free is never found.
    candies[0]->stop();
    EXPECT_EQ(field_->getFishByPoint({500, 600}), candies[1]);
}

}  // namespace

/*
 * Runs the playing field in a scene under a clock the tests move by hand, and checks its board,
 * refills, game time, pausing, reset and game over. Typically a test has the fixture build a
 * field, advances frames or seconds, then reads the board, the candy layer and the events recorded
 * from the field. The board list and the layer differ on purpose: a candy that leaves the layer
 * stays listed in getBoard(), while the layer's child count drops and makes room for a refill.
 * Recorded events pile up, so tests clear them just before the stretch they want to judge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/game.h"
#include "engine/base/clock.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/motion_streak.h"
#include "field_fixture.h"
#include "game/board_rules.h"
#include "game/chain_line.h"

namespace {

using engine::Point;
using field_testing::FieldTest;

// Duplicates and board order drop out, so a result compares equal as soon as the same kinds occur,
// however often each one does.
std::set<int> kindsOf(const engine::RefVector<Fish>& candies) {
    std::set<int> kinds;
    for (Fish* fish : candies) kinds.insert(fish->getType());
    return kinds;
}

// n must not exceed kinds.size(), or the end iterator runs past the vector. The order of kinds
// decides which n are taken, but the set sorts them: the first 2 of 6, 0, 3, 1 give {0, 6}.
std::set<int> prefix(const std::vector<int>& kinds, size_t n) { return {kinds.begin(), kinds.begin() + n}; }

// std::includes needs both ranges sorted, which std::set guarantees. An empty inner set counts as
// included.
bool includes(const std::set<int>& outer, const std::set<int>& inner) {
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

TEST_F(FieldTest, TheFieldHoldsTrailWallsLineAndCandyLayerInThatOrder) {
    GameEntity* field = makeField();
    const auto& children = field->getChildren();
    // Fatal on purpose: with fewer children the at() calls below would have nothing to read.
    ASSERT_EQ(children.size(), 4u);
    // By z: the three at 0 in arrival order, the trail at 20 last.
    EXPECT_NE(dynamic_cast<engine::MotionStreak*>(children.at(3)), nullptr);
    EXPECT_EQ(children.at(3)->getLocalZOrder(), 20);
    engine::Node* walls = children.at(0);
    // The middle of the 2208 x 1242 area: 2208 / 2 = 1104 and 1242 / 2 = 621.
    EXPECT_EQ(walls->getPosition(), Point(1104, 621));
    ASSERT_NE(walls->getPhysicsBody(), nullptr);
    EXPECT_FALSE(walls->getPhysicsBody()->isDynamic());
    EXPECT_EQ(children.at(1), field->getLine());
    EXPECT_EQ(children.at(2), field->getCandyLayer());
}

TEST_F(FieldTest, TheFirstBoardIsAFiveByFourGridOfFourDistinctKindsFromOneTable) {
    GameEntity* field = makeField(3);
    const std::vector<int>& kinds = field->getKinds();
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 4u);
    const std::vector<std::set<int>> tables = {{0, 1, 2, 3, 5, 6}, {0, 1, 2, 3, 6, 7}, {0, 1, 3, 4, 6, 7},
                                               {0, 1, 3, 4, 5, 6}};
    // The four kinds have to fit inside one table, in whatever order they were drawn. 7, 2, 0, 3
    // fits the second table; a draw holding both 2 and 4 fits none, because no table has the two
    // together.
    EXPECT_TRUE(std::any_of(tables.begin(), tables.end(),
                            [&](const std::set<int>& t) { return includes(t, {kinds.begin(), kinds.end()}); }));

    ASSERT_EQ(field->getBoard().size(), 20u);
    EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), 20u);
    for (int i = 0; i < 20; ++i) {
        Fish* fish = field->getBoard().at(static_cast<size_t>(i));
        EXPECT_EQ(fish->getID(), i);
        // Five columns 368 apart and four rows 248 apart, filled row by row. Candy 7 is in column
        // 7 % 5 = 2 and row 7 / 5 = 1, so it sits at (3 * 368, 2 * 248) = (1104, 496).
        EXPECT_EQ(fish->getPosition(), Point(static_cast<float>((i % 5 + 1) * 368), static_cast<float>((i / 5 + 1) * 248)));
        EXPECT_GE(fish->getRotation(), -90);
        EXPECT_LT(fish->getRotation(), 90);
        EXPECT_TRUE(fish->getAward().empty());
        // The grow-in entrance.
        EXPECT_FLOAT_EQ(fish->getLook()->getScale(), 0.1f);
    }
}

// The first gridKinds entries of getKinds() supply the opening grid and the first refillKinds
// supply later candies. In stage 1 the grid shows two kinds; endless refills then draw from all
// four, otherwise they stay with the same two.
TEST_F(FieldTest, EachStageShowsItsNumberOfColoursAndEndlessRefillsUseAllFour) {
    struct Case {
        int stage;
        bool endless;
        size_t gridKinds;
        size_t refillKinds;
    } cases[] = {
        {1, false, 2, 2}, {2, false, 3, 3}, {3, false, 4, 4}, {9, false, 4, 4}, {1, true, 2, 4}, {2, true, 3, 4},
    };
    for (const Case& c : cases) {
        GameEntity* field = makeField(c.stage, c.endless);
        const std::vector<int> kinds = field->getKinds();
        EXPECT_EQ(kindsOf(field->getBoard()), prefix(kinds, c.gridKinds)) << "stage " << c.stage;
        parkBoard();
        const size_t grid = field->getBoard().size();
        // Set equality also demands that each allowed kind turns up, so the number of refills has
        // to be large enough that missing one by chance is very unlikely.
        for (int i = 0; i < 60; ++i) field->addFish();
        engine::RefVector<Fish> refills;
        // New candies are appended to the board, so those from index grid onwards are the refills.
        for (size_t i = grid; i < field->getBoard().size(); ++i) refills.pushBack(field->getBoard().at(i));
        EXPECT_EQ(kindsOf(refills), prefix(kinds, c.refillKinds)) << "stage " << c.stage << " endless " << c.endless;
    }
}

TEST_F(FieldTest, RefillCandiesHaveIdOneAndSlideInFromOutsideTheScreenNearASide) {
    GameEntity* field = makeField();
    parkBoard();
    for (int i = 0; i < 200; ++i) field->addFish(0);
    // Starts at 20 to skip the opening grid, whose ids run from 0 to 19. The refills all share id
    // 1, so an id does not identify a candy on the board.
    for (size_t i = 20; i < field->getBoard().size(); ++i) {
        Fish* fish = field->getBoard().at(i);
        EXPECT_EQ(fish->getID(), 1);
        // Sliding in: it starts 50 units outside the visible area.
        const Point p = fish->getPosition();
        // 2258 is 2208 + 50 and 1292 is 1242 + 50. Whole numbers of this size are exact in a
        // float, so comparing with == works here.
        EXPECT_TRUE(p.x == -50 || p.x == 2258 || p.y == -50 || p.y == 1292) << p.x << ", " << p.y;
    }
}

TEST_F(FieldTest, RefillSpotsLieInTheirSideBands) {
    // A fixed seed restarts the drand48 family's sequence at the same place in each run.
    srand48(7);
    std::set<int> sides;
    for (int i = 0; i < 400; ++i) {
        const Point p = board_rules::drawRefillSpot(2208, 1242);
        // In numbers, the bottom band has y from 150 up to 398 and the top band y above 843 up to
        // 1092; the left band has x from 250 up to 692 and the right band x above 1516 up to 1958.
        const bool bottom = p.x >= 200 && p.x < 2008 && p.y >= 150 && p.y < 150 + 248;
        const bool top = p.x >= 200 && p.x < 2008 && p.y <= 1242 - 150 && p.y > 1242 - 150 - 249;
        const bool left = p.x >= 250 && p.x < 250 + 442 && p.y >= 200 && p.y < 1042;
        const bool right = p.x <= 2208 - 250 && p.x > 2208 - 250 - 442 && p.y >= 200 && p.y < 1042;
        EXPECT_TRUE(bottom || top || left || right) << p.x << ", " << p.y;
        // The bands overlap near the corners, and the first match wins: (300, 300) lies in both
        // bottom and left and counts as bottom. Left and right are therefore recorded only by
        // spots whose y is outside the bottom and top bands.
        sides.insert(bottom ? 0 : top ? 1 : left ? 2 : 3);
    }
    EXPECT_EQ(sides.size(), 4u);
}

TEST_F(FieldTest, ALetterCandyCarriesALetterOfItsKindAndNeverTheSecondI) {
    // Indexed by kind, 0 to 7. The comparison below is for equality, so a letter outside the set
    // fails and so does a listed letter that never comes up in the 200 draws.
    const std::vector<std::set<std::string>> letters = {
        {"K"}, {"K", "I"}, {"I", "R", "S", "P"}, {"I", "S", "P"}, {"I", "R", "S", "P"}, {"K", "I", "S"}, {"R", "P"},
        {"I", "S", "P"},
    };
    srand48(3);
    for (int kind = 0; kind < 8; ++kind) {
        std::set<std::string> drawn;
        for (int i = 0; i < 200; ++i) drawn.insert(board_rules::drawLetter(kind));
        EXPECT_EQ(drawn, letters[static_cast<size_t>(kind)]) << "kind " << kind;
    }
}

TEST_F(FieldTest, TheBoardIsRefilledOneCandyAFrameUpToTwenty) {
    GameEntity* field = makeField();
    advance();
    for (int i = 0; i < 5; ++i) field->getBoard().at(static_cast<size_t>(i))->removeFromParent();
    EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), 15u);
    advance();
    EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), 16u);
    // Four frames would fill the remaining gaps; the other six show that refilling stops at
    // twenty.
    advance(10);
    EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), 20u);
    // Five refills, the removed candies still listed: only the layer's count matters.
    EXPECT_EQ(field->getBoard().size(), 25u);
}

// A candy told to die after 1 s is still a child of the layer at that moment, so no refill comes
// and the board stays at 20. By 1.4 s it has left the layer and one refill has been appended,
// making 21.
TEST_F(FieldTest, DyingCandiesCountUntilTheyHaveRemovedThemselves) {
    GameEntity* field = makeField();
    advance();
    field->getBoard().at(0)->dead(1.0f);
    advanceSeconds(1.0f);
    EXPECT_EQ(field->getBoard().size(), 20u);
    advanceSeconds(0.4f);
    EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), 20u);
    EXPECT_EQ(field->getBoard().size(), 21u);
}

TEST_F(FieldTest, TheShineCandyComesThirtySecondsInOnceThereIsRoom) {
    GameEntity* field = makeField();
    // The shine candy is due by now, but twenty candies fill the layer, so it waits. The first
    // free place goes to it instead of an ordinary refill.
    advanceSeconds(31);
    EXPECT_EQ(fieldEvents_.count(GameEntity::SHING_FISH), 0u);
    field->getBoard().at(0)->removeFromParent();
    advance();
    ASSERT_EQ(fieldEvents_.count(GameEntity::SHING_FISH), 1u);
    Fish* shine = field->getBoard().back();
    EXPECT_EQ(shine->getType(), -1);
    EXPECT_TRUE(shine->isBomb());
    // Posted right after the candy came.
    EXPECT_EQ(fieldEvents_.names().back(), GameEntity::SHING_FISH);
    // While it is out the next one is 1000 s away.
    field->getBoard().at(1)->removeFromParent();
    advance();
    EXPECT_NE(field->getBoard().back()->getType(), -1);
    EXPECT_EQ(fieldEvents_.count(GameEntity::SHING_FISH), 1u);
}

TEST_F(FieldTest, TheClockPostsTheGameTimeOncePerWholeSecondAndRunninggameEveryFrame) {
    makeField();
    advance(4 * 60);
    const std::vector<double> times = fieldEvents_.numbers(GameEntity::RUNNING);
    ASSERT_EQ(times.size(), 4u);
    // The tolerance is a little over one frame (1/60 s is about 0.0167), because a second is
    // noticed on the first frame that reaches it. The first value is near 1: a new field does not
    // post time 0.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], static_cast<double>(i + 1), 0.02);
    EXPECT_EQ(fieldEvents_.count(GameEntity::RUNNINGGAME), 240u);
}

// Game time has to grow with the frames the field ran, not with differences between clock
// readings. The pause rows cover one that stays inside a second (2.02 to 2.92) and one that
// crosses into the next (2.5 to 3.4), where rounding to whole seconds would show up.
TEST_F(FieldTest, TheBoardsClockCountsTheSecondsItRanWhateverTheSystemClockDoes) {
    struct Case {
        const char* what;
        double pauseAt;  // seconds into the field's life
        double pause;    // 0: no pause
        double jump;     // the system clock put forward meanwhile
    } cases[] = {
        {"0.9 s within one second", 2.02, 0.9, 0},
        {"0.9 s across a second", 2.5, 0.9, 0},
        {"3.2 s", 2.5, 3.2, 0},
        {"an hour forward while paused", 2.5, 1.5, 3600},
        {"an hour forward while running", 2.5, 0, 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameEntity* field = makeField();
        advanceSeconds(static_cast<float>(c.pauseAt));
        const double before = field->getGameTime();
        if (c.pause > 0) field->pause();
        // Cleared after pause(), so the check below sees only what is posted while the field
        // stands.
        fieldEvents_.clear();
        engine::Clock::get().advance(c.jump);
        advanceSeconds(static_cast<float>(c.pause));
        if (c.pause > 0) {
            EXPECT_TRUE(fieldEvents_.entries.empty());
            EXPECT_DOUBLE_EQ(field->getGameTime(), before);
            for (Fish* fish : field->getBoard()) EXPECT_FALSE(fish->getPhysicsBody()->isEnabled());
            field->resume();
        }
        advance(30);
        // To the frame: half a second more than before, however long it stood.
        EXPECT_NEAR(field->getGameTime(), before + 30 * kFrame, 1e-3);
        for (Fish* fish : field->getBoard()) EXPECT_TRUE(fish->getPhysicsBody()->isEnabled());
    }
}

// Pauses do not nest. In the first row the clock stands from 2 to 6, a loss of 4: the pause at 4
// adds nothing and the resume at 8 finds the field already running.
TEST_F(FieldTest, PausesAndResumesPairUpSoTheLastCallDecidesAndEachPauseCountsOnce) {
    // Calls at whole seconds into the field's life; the clock stands from
    // the first pause of a row to the first resume after it.
    struct Case {
        const char* what;
        std::vector<std::pair<double, bool>> calls;  // (second, true: pause)
        double expectedLoss;
        bool pausedAtEnd;
    } cases[] = {
        {"pause, pause, resume, resume", {{2, true}, {4, true}, {6, false}, {8, false}}, 4, false},
        {"resume while running", {{2, false}, {3, true}, {5, false}}, 2, false},
        {"pause, resume, pause", {{2, true}, {3, false}, {5, true}, {5, true}}, 1, true},
    };
    for (const Case& c : cases) {
        const double now = engine::Clock::get().now();
        // Moves the clock up to a whole second, so each row starts at the same phase.
        engine::Clock::get().advance(std::ceil(now) - now);
        GameEntity* field = makeField();
        const double born = engine::Clock::get().now();
        double lastRunning = 0;
        for (const auto& [second, pause] : c.calls) {
            // Advances by what is still missing, measured from the field's birth, so frame
            // rounding does not add up along a row. Half a frame is taken off to keep the target
            // away from a frame boundary.
            advanceSeconds(static_cast<float>(second - (engine::Clock::get().now() - born)) - 0.5f * kFrame);
            if (pause) {
                field->pause();
            } else {
                field->resume();
            }
        }
        advanceSeconds(1.5f);
        EXPECT_EQ(field->isPausedByEngine(), c.pausedAtEnd) << c.what;
        // A field left paused is judged by its flag alone. For the others, elapsed time minus the
        // loss must match: the first row ends near 9.5 s, so its game time is about 5.5.
        if (c.pausedAtEnd) continue;
        lastRunning = engine::Clock::get().now() - born;
        EXPECT_NEAR(field->getGameTime(), lastRunning - c.expectedLoss, 0.05) << c.what;
    }
}

TEST_F(FieldTest, AFieldEnteringTheSceneLaterStartsItsClockThen) {
    data::Game::getInstance()->setStage(1);
    scene_ = engine::PhysicsScene::create();
    runScene(scene_);
    GameEntity* field = GameEntity::createWithPhysicsWorld(scene_->getPhysicsWorld());
    // The field has no parent yet, so the test holds its own reference until the scene has taken
    // the field.
    field->retain();
    // These 5.5 s pass before the field enters the scene and must not appear in its game time.
    engine::Clock::get().advance(5.5);
    scene_->addChild(field);
    field->release();
    advance();
    EXPECT_NEAR(field->getGameTime(), 1.0 / 60, 1e-4) << "one frame in";
}

TEST_F(FieldTest, AResetLaysANewBoardEndsTheModesAndPostsTheClockAtOnce) {
    GameEntity* field = makeField();
    advanceSeconds(5.2f);
    Fish* old = field->getBoard().at(0);
    // reset() drops the old candies; this reference keeps one alive so that its parent can still
    // be read afterwards.
    old->retain();
    fieldEvents_.clear();
    field->reset();
    // No frame is advanced in between, so these events come from within reset() itself, in this
    // order.
    EXPECT_EQ(fieldEvents_.names(),
              (std::vector<std::string>{GameEntity::ITEM_FINISH, GameEntity::ITEM_FINISH, GameEntity::SHINE_FINISH}));
    EXPECT_EQ(fieldEvents_.numbers(GameEntity::ITEM_FINISH), (std::vector<double>{0, 2}));
    EXPECT_EQ(old->getParent(), nullptr);
    old->release();
    EXPECT_EQ(field->getBoard().size(), 20u);
    EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), 20u);
    fieldEvents_.clear();
    advance();
    // The last posted time (5) is kept across the reset: the new time is posted at once.
    ASSERT_EQ(fieldEvents_.numbers(GameEntity::RUNNING).size(), 1u);
    // The new board's time 0 is posted because it differs from the remembered 5.
    EXPECT_LT(fieldEvents_.numbers(GameEntity::RUNNING)[0], 1.0);
}

TEST_F(FieldTest, AGameOverStopsTheClockAndSpawnsAndTheCandiesDieAFifthOfASecondLater) {
    GameEntity* field = makeField();
    advanceSeconds(1.5f);
    field->gameOver();
    fieldEvents_.clear();
    // 0.15 s is short of the 0.2 s delay, so kinds and candies are still untouched; the further
    // 0.1 s passes it. From then on the emptied layer must not attract refills.
    advanceSeconds(0.15f);
    EXPECT_EQ(field->getKinds().size(), 4u);
    for (Fish* fish : field->getBoard()) EXPECT_EQ(fish->getState(), Fish::kMoving);
    advanceSeconds(0.1f);
    EXPECT_TRUE(field->getKinds().empty());
    for (Fish* fish : field->getBoard()) EXPECT_EQ(fish->getState(), Fish::kDying);
    advanceSeconds(3);
    EXPECT_TRUE(fieldEvents_.entries.empty());
    EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), 0u);
}

TEST_F(FieldTest, AFrameWhoseClockPausedOrEndedTheFieldAddsAndMovesNothingMore) {
    struct Case {
        const char* what;
        // A member pointer lets pause() and gameOver() go through the same steps.
        void (GameEntity::*stop)();
    } cases[] = {
        {"paused by the clock's listener", &GameEntity::pause},
        {"ended by the clock's listener", &GameEntity::gameOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameEntity* field = makeField();
        advanceSeconds(0.5f);
        bool stopped = false;
        size_t framesAfter = 0;
        // The listener runs inside the field's own frame step. It stops the field there, and the
        // counts taken afterwards show whether the rest of that step still ran.
        field->addListener(GameEntity::RUNNING, [&](engine::EventCustom*) {
            // Keeps a later post from removing a second candy and overwriting framesAfter.
            if (stopped) return;
            stopped = true;
            // Room for a refill in this very frame, as after a catch.
            field->getBoard().at(0)->removeFromParent();
            (field->*c.stop)();
            framesAfter = fieldEvents_.count(GameEntity::RUNNINGGAME);
        });
        while (!stopped) advance();
        EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), 19u) << "no candy came in the stopping frame";
        EXPECT_EQ(fieldEvents_.count(GameEntity::RUNNINGGAME), framesAfter) << "the frame's step ended";
        std::vector<Point> spots;
        for (engine::Node* candy : field->getCandyLayer()->getChildren()) spots.push_back(candy->getPosition());
        // Shorter than the 0.2 s after which an ended board starts to die.
        advanceSeconds(0.15f);
        // Paused, every candy stands; ended, the board dies as it was.
        EXPECT_LE(field->getCandyLayer()->getChildrenCount(), 19u);
        if (c.stop == &GameEntity::pause) {
            size_t i = 0;
            for (engine::Node* candy : field->getCandyLayer()->getChildren()) {
                EXPECT_EQ(candy->getPosition(), spots[i++]);
            }
        }
    }
}

// gameOver() leaves the dying for 0.2 s later. reset() has to cancel that, or the new board would
// lose its kinds and die; the half second waited here runs well past that moment.
TEST_F(FieldTest, AResetRightAfterAGameOverKeepsItsNewBoard) {
    GameEntity* field = makeField();
    advance();
    field->gameOver();
    field->reset();
    advanceSeconds(0.5f);
    EXPECT_EQ(field->getKinds().size(), 4u);
    for (Fish* fish : field->getBoard()) EXPECT_NE(fish->getState(), Fish::kDying);
    EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), 20u);
}

TEST_F(FieldTest, ListenersRemovedByNameHearNothingAndNothingReachesTheGlobalDispatcher) {
    GameEntity* field = makeField();
    // Listens on the global side for the same event name, to show that the field's posts stay with
    // its own listeners.
    events.listen(GameEntity::RUNNINGGAME);
    int heard = 0;
    field->addListener(GameEntity::RUNNINGGAME, [&](engine::EventCustom*) { ++heard; });
    advance(2);
    EXPECT_EQ(heard, 2);
    field->removeListener(GameEntity::RUNNINGGAME);
    advance(2);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(events.count(GameEntity::RUNNINGGAME), 0u);
}

}  // namespace

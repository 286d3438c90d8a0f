/*
 * Drives a practice field with simulated touches and frames and checks what it posts: the size of
 * each catch and each tick of its clock. SetUp runs the scene, adds the field and subscribes two
 * listeners that fill catches and clock, and the tests compare these vectors with expected
 * sequences. Tests that draw a chain ask neighbours() for a pair on the board of the moment, so
 * they must ask again after a reset lays out new candies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/game.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/director.h"
#include "game/fish.h"
#include "support/storage_harness.h"
#include "tutorial/teach_entity.h"

namespace {

using engine::Point;

// A practice field on a running zero-gravity scene, with what it posts.
class TeachEntityTest : public testing_support::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // A stored first stage would allow two kinds on the play field.
        data::Game::getInstance()->setStage(1);
        // The field takes this scene's physics world, so the scene has to exist before the field
        // is created.
        scene = engine::PhysicsScene::create();
        runScene(scene);
        field = TeachEntity::create(TeachEntity::PLAIN, scene->getPhysicsWorld());
        // Only the size of the posted list is kept. An empty catch is thus recorded as 0, which
        // differs from no post at all: that leaves the vector as it was.
        field->addListener(TeachEntity::FISH_CATCHED, [this](engine::EventCustom* event) {
            catches.push_back(static_cast<engine::RefVector<Fish>*>(event->getUserData())->size());
        });
        field->addListener(TeachEntity::RUNNING, [this](engine::EventCustom* event) {
            clock.push_back(*static_cast<double*>(event->getUserData()));
        });
        scene->addChild(field, 2);
        // Still candies, so that the test can find them where they were laid out.
        scene->getPhysicsWorld()->setSpeed(0);
        // Runs the field for a while before the test body, which then finds 20 candies on the
        // board.
        advanceSeconds(0.6f);
    }

    // Two neighbouring candies of the first board's same kind, on one row.
    std::pair<Fish*, Fish*> neighbours() const {
        const auto& board = field->getBoard();
        // Comparing i + 1 with size() keeps an empty board out of the loop; size() - 1 would wrap
        // around, as the type is unsigned.
        for (size_t i = 0; i + 1 < board.size(); ++i) {
            // Rows hold five candies, so index 4, 9 or 14 ends a row and its successor starts the
            // next one.
            if (i % 5 == 4) continue;
            if (board.at(i)->getType() == board.at(i + 1)->getType()) return {board.at(i), board.at(i + 1)};
        }
        // With no pair on the board both pointers are null, so callers assert on the first before
        // using either.
        return {nullptr, nullptr};
    }

    engine::PhysicsScene* scene = nullptr;
    TeachEntity* field = nullptr;
    std::vector<size_t> catches;
    std::vector<double> clock;
};

TEST_F(TeachEntityTest, EveryBoardShowsFourKindsFromTheStart) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(field->getKinds().size(), 4u);
        // The set drops duplicates, so a size of four proves that the four kinds differ from each
        // other.
        const std::set<int> kinds(field->getKinds().begin(), field->getKinds().end());
        EXPECT_EQ(kinds.size(), 4u);
        std::set<int> shown;
        for (Fish* fish : field->getBoard()) {
            EXPECT_TRUE(kinds.count(fish->getType())) << fish->getType();
            EXPECT_TRUE(fish->getAward().empty());
            shown.insert(fish->getType());
        }
        EXPECT_EQ(field->getBoard().size(), 20u);
        // Twenty candies need not show all four kinds, so the test asks only for more than two.
        EXPECT_GT(shown.size(), 2u) << "not the first stage's two";
        // The reset after round 0 gives round 1 its new board, which must be complete after a
        // single frame.
        field->reset();
        advance();
    }
}

TEST_F(TeachEntityTest, AGestureWithoutAChainStillPostsAnEmptyCatch) {
    tap({5, 5});
    // The braces make a list with the one element 0, meaning one catch of no candies.
    EXPECT_EQ(catches, std::vector<size_t>{0});
    field->pause();
    field->resume();
    // Compared after both calls: pause and resume together add one entry, not two.
    EXPECT_EQ(catches, (std::vector<size_t>{0, 0})) << "a pause ends the gesture too";
    field->gameOver();
    // Some frames pass first, so that a post made late would be seen as well.
    advanceSeconds(0.25f);
    EXPECT_EQ(catches, (std::vector<size_t>{0, 0})) << "the end of the clock catches nothing at all";
}

TEST_F(TeachEntityTest, ASingleCandyIsThrownBackAndTwoAreCaught) {
    auto [a, b] = neighbours();
    ASSERT_NE(a, nullptr) << "the seeded board has a pair";
    touchDown(a->getPosition());
    advance();
    touchUp(a->getPosition());
    // A chain of one candy posts nothing, unlike the tap beside the candies, which posts an empty
    // catch.
    EXPECT_TRUE(catches.empty());
    EXPECT_EQ(field->getBoard().size(), 20u);

    touchDown(a->getPosition());
    advance();
    touchMove(b->getPosition());
    advance();
    touchUp(b->getPosition());
    EXPECT_EQ(catches, std::vector<size_t>{2});
    // No frame has run since the release, so the release itself has put both candies in this
    // state.
    EXPECT_EQ(a->getState(), Fish::kDying);
    EXPECT_EQ(b->getState(), Fish::kDying);
}

// Each case gets a pair from a fresh board and plays one gesture around gameOver(); caught says
// whether that gesture may post a catch.
TEST_F(TeachEntityTest, NothingIsCaughtFromTheEndOfTheClockOn) {
    struct Case {
        const char* what;
        std::function<void(Fish*, Fish*)> play;
        bool caught;
    } cases[] = {
        {"a chain in progress", [this](Fish* a, Fish* b) {
             touchDown(a->getPosition());
             advance();
             touchMove(b->getPosition());
             advance();
             // A fatal assertion here leaves only the lambda, not the test; the loop below goes on
             // to its own checks.
             ASSERT_EQ(field->getChain().size(), 2u);
             field->gameOver();
             EXPECT_TRUE(field->getChain().empty());
             EXPECT_FALSE(field->isTouching());
             touchUp(b->getPosition());
         }, false},
        {"a chain drawn the frame after", [this](Fish* a, Fish* b) {
             field->gameOver();
             touchDown(a->getPosition());
             advance();
             touchMove(b->getPosition());
             advance();
             touchUp(b->getPosition());
         }, false},
        {"a chain on the next board", [this](Fish*, Fish*) {
             field->gameOver();
             field->reset();
             advanceSeconds(1.1f);
             // The pair handed in belonged to the board before the reset, so this case ignores it
             // and looks for a new one.
             auto [a, b] = neighbours();
             ASSERT_NE(a, nullptr);
             touchDown(a->getPosition());
             advance();
             touchMove(b->getPosition());
             advance();
             touchUp(b->getPosition());
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->reset();
        advanceSeconds(1.1f);
        // Cleared after the reset has played out, so that only posts from the case itself are
        // compared.
        catches.clear();
        auto [a, b] = neighbours();
        ASSERT_NE(a, nullptr) << "the seeded board has a pair";
        c.play(a, b);
        advanceSeconds(0.3f);
        EXPECT_EQ(catches, c.caught ? std::vector<size_t>{2} : std::vector<size_t>{});
        if (!c.caught) {
            // The end of the clock makes these candies die too, so kDying alone does not show a
            // catch; the missing post does.
            for (Fish* fish : {a, b}) EXPECT_EQ(fish->getState(), Fish::kDying);
        }
    }
}

TEST_F(TeachEntityTest, AFrameWhoseClockPausedOrEndedTheGameAddsNothingMore) {
    struct Case {
        const char* what;
        bool pause;
    } cases[] = {
        {"paused by the clock's listener", true},
        {"ended by the clock's listener", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->reset();
        advanceSeconds(0.5f);
        // Each case's listener stays on the field: it acts once.
        auto stopped = std::make_shared<bool>(false);
        TeachEntity* practice = field;
        // The listener outlives this pass of the loop, so it holds copies and a share of the flag
        // instead of references to locals.
        field->addListener(TeachEntity::RUNNING, [practice, stopped, pause = c.pause](engine::EventCustom*) {
            if (*stopped) return;
            *stopped = true;
            // Room for a refill in this very frame, as after a catch.
            practice->getBoard().at(19)->removeFromParent();
            if (pause) {
                practice->pause();
            } else {
                practice->gameOver();
            }
        });
        while (!*stopped) advance();
        // One of 20 candies was removed, so 19 are left; a refill in the same frame would bring
        // the count back to 20.
        EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), 19u) << "no candy came in the stopping frame";
        advanceSeconds(0.3f);
        EXPECT_LE(field->getCandyLayer()->getChildrenCount(), 19u);
        // The next case needs a running field, since its listener waits for a tick.
        if (c.pause) field->resume();
    }
}

TEST_F(TeachEntityTest, AResetRightAfterTheEndKeepsTheNewBoardAlive) {
    field->gameOver();
    advanceSeconds(0.1f);
    field->reset();
    // Gives anything still pending from the end 0.3 s in which to reach the new board, where it
    // must kill no candy.
    advanceSeconds(0.3f);
    ASSERT_EQ(field->getBoard().size(), 20u);
    for (Fish* fish : field->getBoard()) EXPECT_NE(fish->getState(), Fish::kDying);
    EXPECT_EQ(field->getKinds().size(), 4u);
}

TEST_F(TeachEntityTest, TheClockTicksEverySecondAndStandsWhilePaused) {
    advanceSeconds(3);
    ASSERT_GE(clock.size(), 3u);
    for (size_t i = 1; i < clock.size(); ++i) EXPECT_NEAR(clock[i] - clock[i - 1], 1.0, 0.05) << i;
    advanceSeconds(0.5f);
    const double before = clock.back();
    const size_t ticks = clock.size();
    field->pause();
    advanceSeconds(5);
    EXPECT_EQ(clock.size(), ticks) << "no tick while paused";
    field->resume();
    advanceSeconds(1.5f);
    ASSERT_EQ(clock.size(), ticks + 1);
    // A pause is measured in whole seconds, as on the play field.
    EXPECT_NEAR(clock.back() - before, 1.0, 1.0) << "the five paused seconds do not count";
}

}  // namespace

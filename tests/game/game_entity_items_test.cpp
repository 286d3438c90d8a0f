/*
 * Checks the three items, shock, bomb and rage, together with the shine mode: what starts them,
 * what they do to the world speed, the candies and the clock, how long they last and when they may
 * be used again. Tests read the modes through the field's getters and through the recorded start
 * and finish events. Many checks rest on two clocks: frames always advance, while game time stands
 * still during a shock and is posted only at whole seconds. The later tests run modes across each
 * other, a reset or a game over, where a timer left from an earlier start could end a newer mode
 * too soon.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/user.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/sprite.h"
#include "field_fixture.h"

namespace {

using engine::Point;
using field_testing::FieldTest;

// Item events carry a code: 0 is the shock, 1 the bomb and 2 the rage. The shine mode has events
// of its own without a code.
class ItemTest : public FieldTest {
protected:
    // The speed tells which mode rules the board: 1 normally, 0 in a shock, 2 in the shine mode
    // and 4 in a rage.
    float worldSpeed() const { return scene_->getPhysicsWorld()->getSpeed(); }

    // Two taps 1/30 s apart at one point.
    void doubleTap(const Point& at) {
        tap(at);
        tap(at);
    }

    // Searches from the newest event back, since other events may follow the catch. Without a
    // catch the result is empty, so check the size before indexing.
    std::vector<FishDataTag> lastCatch() const {
        for (auto it = fieldEvents_.entries.rbegin(); it != fieldEvents_.entries.rend(); ++it) {
            if (it->name == GameEntity::FISH_CATCHED) return it->caught;
        }
        return {};
    }

    // Keeps only item and shine events, in the order they were posted, so a test can compare a
    // whole sequence and catch a wrong order or an extra event. The code is cut to an integer,
    // giving texts such as "gameItemStart 1".
    std::vector<std::string> itemEvents() const {
        std::vector<std::string> out;
        for (const auto& e : fieldEvents_.entries) {
            if (e.name == GameEntity::ITEM_START || e.name == GameEntity::ITEM_FINISH) {
                out.push_back(e.name + " " + std::to_string(static_cast<int>(e.number)));
            } else if (e.name == GameEntity::SHINE_START || e.name == GameEntity::SHINE_FINISH) {
                out.push_back(e.name);
            }
        }
        return out;
    }
};

TEST_F(ItemTest, ADoubleTapBombsTheTappedCandyAndEveryFreeCandyStrictlyWithin300) {
    makeField();
    parkBoard();
    data::User::getInstance()->setGold(20);
    Fish* centre = placeCandy(1, {800, 600});
    // 299 from the tapped candy, so just inside the radius; the next one is exactly 300 away and
    // is spared.
    Fish* near = placeCandy(3, {800, 899});
    Fish* edge = placeCandy(4, {1100, 600});
    Fish* shine = placeCandy(-1, {600, 600});
    Fish* far = placeCandy(1, {1400, 600});
    fieldEvents_.clear();
    // The tap is off the candy's centre on purpose. From (830, 620) the edge candy is only about
    // 271 away, so sparing it shows that the radius is measured from the candy and not from the
    // finger.
    doubleTap({830, 620});
    ASSERT_EQ(fieldEvents_.catches(), (std::vector<std::vector<int>>{{4, 4}}));
    const std::vector<FishDataTag> caught = lastCatch();
    ASSERT_EQ(caught.size(), 2u);
    EXPECT_EQ(caught[0].type, 1);
    EXPECT_EQ(caught[1].type, 3);
    // Finish before start.
    EXPECT_EQ(itemEvents(), (std::vector<std::string>{"gameItemFinish 1", "gameItemStart 1"}));
    EXPECT_EQ(centre->getState(), Fish::kDying);
    EXPECT_EQ(near->getState(), Fish::kDying);
    // The shine candy is spared although it stands only 200 away, and the far one although it is
    // of the tapped kind.
    for (Fish* spared : {edge, shine, far}) {
        EXPECT_EQ(spared->getState(), Fish::kMoving);
        EXPECT_TRUE(field_->getBoard().contains(spared));
    }
}

TEST_F(ItemTest, ABombGoesOffOnlyWithFiveGoldOutsideRageAndNotOnTheShineCandy) {
    struct Case {
        const char* what;
        int gold;
        int kind;
        bool rage;
        bool goesOff;
    } cases[] = {
        {"five gold", 5, 2, false, true},
        {"four gold", 4, 2, false, false},
        {"in rage", 50, 2, true, false},
        {"on the shine candy", 50, -1, false, false},
    };
    for (const Case& c : cases) {
        makeField();
        parkBoard();
        data::User::getInstance()->setGold(c.gold);
        placeCandy(c.kind, {800, 600});
        // Rage is started before the events are cleared, so its own item start does not count as a
        // bomb.
        if (c.rage) field_->useRage();
        fieldEvents_.clear();
        doubleTap({800, 600});
        EXPECT_EQ(fieldEvents_.count(GameEntity::ITEM_START), c.goesOff ? 1u : 0u) << c.what;
        // The second tap is a touch of its own all the same.
        EXPECT_FALSE(field_->isTouching()) << c.what;
    }
    // Two taps further apart than a quarter second are no double tap.
    makeField();
    parkBoard();
    data::User::getInstance()->setGold(50);
    placeCandy(2, {800, 600});
    tap({800, 600});
    // A full quarter second between the taps is already too long, so the second tap counts as a
    // first one again.
    advanceSeconds(0.25f);
    tap({800, 600});
    EXPECT_EQ(fieldEvents_.count(GameEntity::ITEM_START), 0u);
}

TEST_F(ItemTest, TheFirstBombIsFreeOnlyOnceTheFirstFailHintHasBeenShown) {
    // A bomb costs 5 gold, so 20 becomes 15. It is free only when the first-fail flag is already
    // off and the first-bomb flag still on, and that free bomb uses up the first-bomb flag. While
    // the first-fail flag is on, the bomb is paid for and the free one is kept.
    struct Case {
        bool firstFail;
        bool firstBomb;
        int goldAfter;
        bool firstBombAfter;
    } cases[] = {
        {false, true, 20, false},
        {true, true, 15, true},
        {false, false, 15, false},
    };
    for (const Case& c : cases) {
        makeField();
        parkBoard();
        auto* user = data::User::getInstance();
        user->setGold(20);
        user->setFirstFail(c.firstFail);
        user->setFirstBomb(c.firstBomb);
        placeCandy(2, {800, 600});
        doubleTap({800, 600});
        EXPECT_EQ(user->getGold(), c.goldAfter) << c.firstFail << c.firstBomb;
        EXPECT_EQ(user->getFirstBomb(), c.firstBombAfter) << c.firstFail << c.firstBomb;
    }
}

// A price the file refuses drops no bomb: the candy stays, the gold and the
// free first bomb are kept for the next try.
TEST_F(ItemTest, ABombWhosePriceCannotBeStoredDoesNotGoOff) {
    makeField();
    parkBoard();
    auto* user = data::User::getInstance();
    user->setGold(20);
    // With this flag on the bomb is not free, so the double tap has to store a new gold value and
    // runs into the trigger.
    user->setFirstFail(true);
    Fish* candy = placeCandy(2, {800, 600});
    ASSERT_TRUE(raw().exec("CREATE TRIGGER `refuse` BEFORE UPDATE OF `gold` ON `user` BEGIN "
                           "SELECT RAISE(ABORT, 'refused'); END"));
    fieldEvents_.clear();
    doubleTap({800, 600});
    EXPECT_EQ(fieldEvents_.count(GameEntity::ITEM_START), 0u);
    EXPECT_EQ(candy->getState(), Fish::kMoving);
    // The value in memory and the one in the file must still agree after the refused write.
    EXPECT_EQ(user->getGold(), 20);
    EXPECT_EQ(raw().one("SELECT `gold` FROM `user`"), "20");

    ASSERT_TRUE(raw().exec("DROP TRIGGER `refuse`"));
    // Longer than the double-tap window, so the earlier taps cannot pair with the new ones.
    advanceSeconds(0.5f);
    doubleTap({800, 600});
    EXPECT_EQ(fieldEvents_.count(GameEntity::ITEM_START), 1u);
    EXPECT_EQ(user->getGold(), 15);
}

TEST_F(ItemTest, AShockFreezesTheBoardAndTheClockForFiveSeconds) {
    GameEntity* field = makeField();
    advanceSeconds(3.2f);
    // Leaves a gap on the board, so a refill during the freeze would show up as a twentieth child.
    field->getBoard().at(0)->removeFromParent();
    const double before = field->getGameTime();
    fieldEvents_.clear();
    field->useShock();
    EXPECT_TRUE(field->isShock());
    EXPECT_EQ(worldSpeed(), 0);
    for (size_t i = 1; i < field->getBoard().size(); ++i) EXPECT_FALSE(field->getBoard().at(i)->isScheduled(Fish::HOP_KEY));
    EXPECT_EQ(itemEvents(), (std::vector<std::string>{"gameItemStart 0"}));
    // The countdown reads 5 to 1 while the board stands, one a second, never
    // 0 (the shock began at the last posted time, up to a second before).
    int shown = 5;
    // The limit of 400 keeps a shock that never ends from hanging the test. Five seconds at 60
    // frames a second should take about 300.
    int frames = 0;
    for (; field->isShock() && frames < 400; ++frames) {
        advance();
        if (!field->isShock()) break;
        const int now = static_cast<int>(field->shockCountTime());
        EXPECT_GE(now, 1) << "frame " << frames;
        EXPECT_LE(now, shown) << "frame " << frames;
        shown = now;
        // No spawns, no clock.
        EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), 19u);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(frames, 300, 1);
    // No clock; the frame event kept coming.
    EXPECT_EQ(fieldEvents_.count(GameEntity::RUNNING), 0u);
    EXPECT_NEAR(static_cast<double>(fieldEvents_.count(GameEntity::RUNNINGGAME)), 300, 1);
    EXPECT_FALSE(field->isShock());
    EXPECT_EQ(worldSpeed(), 1);
    EXPECT_EQ(itemEvents(), (std::vector<std::string>{"gameItemStart 0", "gameItemFinish 0"}));
    for (size_t i = 1; i < field->getBoard().size(); ++i) EXPECT_TRUE(field->getBoard().at(i)->isScheduled(Fish::HOP_KEY));
    // The clock is back where it stood.
    advance();
    // Had the five frozen seconds been counted, the clock would be far beyond this tolerance,
    // which allows only a few frames.
    EXPECT_NEAR(field->getGameTime(), before + 1.0 / 30, 0.03);
    // The gap made before the shock is filled as soon as the board runs again.
    EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), 20u);
}

TEST_F(ItemTest, AShockMayBeUsedAgainTwentyFiveGameSecondsAfterThePreviousOneBegan) {
    GameEntity* field = makeField();
    advanceSeconds(2.1f);
    field->useShock();
    // The recharge is counted from the last whole second posted, not from the exact moment of use,
    // so the expected values below start from it too.
    const double start = field->getLastPostedTime();
    advance();
    EXPECT_TRUE(field->shockisCD());
    // 30 s of real time: 25 s of game time after the shock's start.
    while (field->getLastPostedTime() < start + 24) advance();
    // The five frozen seconds do not pass on the game clock, so they are added back. At 24 s after
    // the start the gauge reads about (24 + 5) / 30 = 97 percent, and at 25 s it is full.
    EXPECT_NEAR(field->shockCDTime(), (field->getGameTime() + 5 - start) / 30 * 100, 1e-9);
    // Refused while recharging: the number of item starts stays at one.
    field->useShock();
    EXPECT_EQ(fieldEvents_.numbers(GameEntity::ITEM_START).size(), 1u);
    while (field->getLastPostedTime() < start + 25) advance();
    advance();
    EXPECT_FALSE(field->shockisCD());
    EXPECT_GE(field->shockCDTime(), 100);
    field->useShock();
    EXPECT_EQ(fieldEvents_.numbers(GameEntity::ITEM_START).size(), 2u);
}

TEST_F(ItemTest, RageSpeedsTheBoardAndCatchesEveryCandyTheFingerMeetsForTenSeconds) {
    makeField();
    parkBoard();
    Fish* a = placeCandy(1, {400, 600});
    Fish* b = placeCandy(2, {700, 600});
    Fish* shine = placeCandy(-1, {1000, 600});
    fieldEvents_.clear();
    field_->useRage();
    EXPECT_TRUE(field_->isRage());
    EXPECT_EQ(worldSpeed(), 4);
    EXPECT_TRUE(a->isRage());
    EXPECT_EQ(itemEvents(), (std::vector<std::string>{"gameItemStart 2"}));
    // Refills come in raging too.
    field_->addFish();
    EXPECT_TRUE(field_->getBoard().back()->isRage());
    // Taken off again so that the drag below meets only the three placed candies.
    field_->getBoard().back()->removeFromParent();

    touchDown({300, 600});
    // Every move catches on its own, with status 5. The finger at 300 meets the first candy, at
    // 650 the second and at 940 the shine candy. No two candies need to be of one kind, and no
    // lift is needed.
    touchMove({300, 600});
    touchMove({650, 600});
    touchMove({940, 600});
    touchUp({940, 600});
    EXPECT_EQ(fieldEvents_.catches(), (std::vector<std::vector<int>>{{5}, {5}, {5}}));
    ASSERT_EQ(lastCatch().size(), 1u);
    EXPECT_EQ(lastCatch()[0].type, -1);
    for (Fish* fish : {a, b, shine}) EXPECT_EQ(fish->getState(), Fish::kDying);
    // No shine mode from a raged shine candy.
    EXPECT_FALSE(field_->isShining());

    advanceSeconds(10);
    EXPECT_FALSE(field_->isRage());
    EXPECT_EQ(worldSpeed(), 1);
    EXPECT_EQ(fieldEvents_.numbers(GameEntity::ITEM_FINISH), (std::vector<double>{2}));
}

TEST_F(ItemTest, RageMayBeUsedAgainRightWhenThePreviousOneEnded) {
    GameEntity* field = makeField();
    advanceSeconds(1.1f);
    field->useRage();
    // With the use at 1.1 s, this is the post of the first second, so the recharge is over about
    // 0.1 s before the rage itself ends.
    const double start = field->getLastPostedTime();
    advance();
    EXPECT_TRUE(field->rageisCD());
    EXPECT_NEAR(field->rageCountTime(), 11, 0.15);
    while (field->getLastPostedTime() < start + 9) advance();
    // The gauge fills by 10 percent a second, so nine seconds give 90 and a second use is still
    // refused.
    EXPECT_NEAR(field->rageCDTime(), 90, 2);
    field->useRage();
    EXPECT_EQ(fieldEvents_.numbers(GameEntity::ITEM_START).size(), 1u);
    while (field->getLastPostedTime() < start + 10) advance();
    // The count falls from 11 at the start to 1 after ten seconds; it does not reach 0 while the
    // rage can still be shown.
    EXPECT_NEAR(field->rageCountTime(), 1, 0.05);
    // The clock's posts come a whole second apart, so this is up to a second
    // before the first rage's own end: the rage is still on.
    ASSERT_TRUE(field->isRage());
    fieldEvents_.clear();
    field->useRage();
    EXPECT_EQ(fieldEvents_.numbers(GameEntity::ITEM_START), (std::vector<double>{2}));
    // The second rage runs its own ten seconds; the first one's end does not cut it short.
    advanceSeconds(9.9f);
    EXPECT_TRUE(field->isRage());
    EXPECT_EQ(worldSpeed(), 4);
    EXPECT_TRUE(fieldEvents_.numbers(GameEntity::ITEM_FINISH).empty());
    advanceSeconds(0.2f);
    EXPECT_FALSE(field->isRage());
    EXPECT_EQ(worldSpeed(), 1);
    EXPECT_EQ(fieldEvents_.numbers(GameEntity::ITEM_FINISH), (std::vector<double>{2}));
}

TEST_F(ItemTest, AModeStartedAgainLastsItsFullTimeAfterEveryEarlierStart) {
    struct Case {
        const char* what;
        // What ran before the start under test.
        std::function<void(GameEntity*)> before;
        bool rage;
    } cases[] = {
        {"shine, then shine again 5 s in", [](GameEntity* f) { f->shining(); }, false},
        {"rage, then a new stage", [](GameEntity* f) { f->useRage(); }, true},
        {"shine, then a new stage", [](GameEntity* f) { f->shining(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameEntity* field = makeField();
        advanceSeconds(1.1f);
        c.before(field);
        advanceSeconds(5);
        // The case's text also steers the test: only names containing "new stage" get the reset,
        // so rewording them changes what is tested.
        if (std::string(c.what).find("new stage") != std::string::npos) {
            field->reset();
            field->setGameFirst();
            advanceSeconds(1);
        }
        // Removes the finish events that the reset posts for the running modes, so the count below
        // covers the new start alone.
        fieldEvents_.clear();
        if (c.rage) {
            field->useRage();
        } else {
            field->shining();
        }
        auto on = [&] { return c.rage ? field->isRage() : field->isShining(); };
        const std::string finish = c.rage ? GameEntity::ITEM_FINISH : GameEntity::SHINE_FINISH;
        // The earlier mode's timer would fall into this stretch: 5 s in for the repeated shine, 4
        // s in for a new stage, since 5 + 1 of its ten seconds have passed.
        advanceSeconds(9.9f);
        EXPECT_TRUE(on());
        EXPECT_EQ(worldSpeed(), c.rage ? 4 : 2);
        EXPECT_EQ(fieldEvents_.count(finish), 0u);
        advanceSeconds(0.2f);
        EXPECT_FALSE(on());
        EXPECT_EQ(fieldEvents_.count(finish), 1u);
    }
}

TEST_F(ItemTest, TheShineModeLastsTenSecondsAndTheNextShineCandyComesTenSecondsAfterIt) {
    GameEntity* field = makeField();
    advanceSeconds(2.1f);
    field->shining();
    EXPECT_TRUE(field->isShining());
    EXPECT_TRUE(field->isShine());
    EXPECT_TRUE(field->getIsShing());
    EXPECT_EQ(worldSpeed(), 2);
    EXPECT_TRUE(field->getBoard().at(3)->isShining());
    field->addFish();
    EXPECT_TRUE(field->getBoard().back()->isShining());
    advance();
    // The count starts at 11, and one frame of 1/60 s has gone by.
    EXPECT_NEAR(field->shingCountTime(), 11 - 1.0 / 60, 0.02);
    advanceSeconds(10);
    EXPECT_FALSE(field->isShining());
    EXPECT_EQ(worldSpeed(), 1);
    EXPECT_FALSE(field->getBoard().at(3)->isShining());
    EXPECT_EQ(fieldEvents_.count(GameEntity::SHINE_FINISH), 1u);
    const double ended = field->getLastPostedTime();
    // The next shine candy: due 10 s of game time later. Room is made on the
    // clock's posts, just before the refill of the same frame.
    field->addListener(GameEntity::RUNNING, [&](engine::EventCustom* event) {
        // The event hands over a pointer to a double with the posted time, so the cast must match
        // what the field sends.
        const double t = *static_cast<double*>(event->getUserData());
        if (t < ended + 9) return;
        if (t < ended + 10) {
            EXPECT_EQ(field->getShing(), nullptr);
        }
        // A full board takes no refills, and the shine candy arrives as one. Making room from one
        // second early shows that it waits for its time and not for a free place.
        field->getCandyLayer()->getChildren().at(0)->removeFromParent();
    });
    while (field->getLastPostedTime() < ended + 10) advance();
    ASSERT_NE(field->getShing(), nullptr);
    EXPECT_EQ(fieldEvents_.count(GameEntity::SHING_FISH), 1u);
}

TEST_F(ItemTest, EveryEndStepRestoresSpeedOneWhateverModeStillRuns) {
    GameEntity* field = makeField();
    advanceSeconds(1.1f);
    field->shining();
    advanceSeconds(5);
    // The shine mode has five seconds left here and the rage ten, so the shine ends first.
    field->useRage();
    EXPECT_EQ(worldSpeed(), 4);
    advanceSeconds(5.1f);
    // The shine mode ended inside the rage.
    EXPECT_FALSE(field->isShining());
    EXPECT_TRUE(field->isRage());
    EXPECT_EQ(worldSpeed(), 1);
    // The rage is still counted as on, but the end of the shine has already set the speed to 1 and
    // calmed the candies. An end step does not look at which other modes are running.
    EXPECT_FALSE(field->getBoard().at(0)->isRage());
}

TEST_F(ItemTest, ABombDuringTheShockPostsItsEventsAndLeavesTheFreeze) {
    makeField();
    parkBoard();
    data::User::getInstance()->setGold(20);
    placeCandy(2, {800, 600});
    field_->useShock();
    fieldEvents_.clear();
    doubleTap({800, 600});
    // The bomb still goes off on a frozen board, but none of its steps may touch the speed or end
    // the shock.
    EXPECT_EQ(itemEvents(), (std::vector<std::string>{"gameItemFinish 1", "gameItemStart 1"}));
    EXPECT_TRUE(field_->isShock());
    EXPECT_EQ(worldSpeed(), 0);
}

TEST_F(ItemTest, AGameOverLeavesShockRageAndShineOnUntilTheNextReset) {
    GameEntity* field = makeField();
    advanceSeconds(1.1f);
    field->useShock();
    field->useRage();
    field->shining();
    // The speed is compared with itself rather than with a fixed number, since three modes started
    // on top of each other.
    const float speed = worldSpeed();
    field->gameOver();
    fieldEvents_.clear();
    // Longer than any of the three modes lasts, so a timer still running after the game over would
    // show up here.
    advanceSeconds(12);
    EXPECT_TRUE(field->isShock());
    EXPECT_TRUE(field->isRage());
    EXPECT_TRUE(field->isShining());
    EXPECT_EQ(worldSpeed(), speed);
    EXPECT_TRUE(itemEvents().empty());
    field->reset();
    EXPECT_FALSE(field->isShock());
    EXPECT_FALSE(field->isRage());
    // The reset ends each mode with its own finish event, in the order shock, rage, shine.
    EXPECT_EQ(itemEvents(), (std::vector<std::string>{"gameItemFinish 0", "gameItemFinish 2", "gameShineFinish"}));
}

TEST_F(ItemTest, AResetEndsTheModesForGoodSoTheirOldTimersCutNothingShort) {
    GameEntity* field = makeField();
    advanceSeconds(1.1f);
    field->useRage();
    field->shining();
    advanceSeconds(4);
    field->reset();
    field->setGameFirst();
    EXPECT_FALSE(field->rageisCD());
    advanceSeconds(2);
    field->useRage();
    fieldEvents_.clear();
    // The old timers were due 10 s after their start.
    advanceSeconds(6);
    EXPECT_TRUE(field->isRage());
    EXPECT_TRUE(itemEvents().empty());
    // Together 10.1 s since the new rage began, so only its own end is posted, and nothing for the
    // old shine.
    advanceSeconds(4.1f);
    EXPECT_EQ(itemEvents(), (std::vector<std::string>{"gameItemFinish 2"}));
}

TEST_F(ItemTest, TheShineCandyAndTheLetterCandyAreFoundOnTheBoard) {
    makeField();
    // Both lookups return null when the board has no such candy.
    EXPECT_EQ(field_->getShing(), nullptr);
    EXPECT_EQ(field_->getLetter(), nullptr);
    Fish* shine = placeCandy(-1, {800, 600});
    Fish* letter = placeCandy(3, {1200, 600}, "S");
    EXPECT_EQ(field_->getShing(), shine);
    EXPECT_EQ(field_->getLetter(), letter);
}

TEST_F(ItemTest, EachStageStartsWithBothItemsReadyWhateverTheLastStageUsed) {
    struct Case {
        const char* what;
        bool shock, rage;
        // The play scene's new stage also clears the first-use flags.
        bool newStage;
    } cases[] = {
        {"shock, new stage", true, false, true},
        {"rage, new stage", false, true, true},
        {"both, new stage", true, true, true},
        {"both, reset alone", true, true, false},
        {"nothing used", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameEntity* field = makeField();
        // Late in the stage, so the old start times lie far ahead of the new clock.
        while (field->getLastPostedTime() < 40) advance(30);
        if (c.shock) field->useShock();
        if (c.rage) field->useRage();
        advanceSeconds(1);
        field->reset();
        if (c.newStage) field->setGameFirst();
        for (int frame = 0; frame < 3 * 60; ++frame) {
            // The first two frames show whether the reset itself cleared the old start times and
            // whether the first update brings them back. The last one looks again after three
            // seconds on the new clock.
            if (frame == 0 || frame == 1 || frame == 3 * 60 - 1) {
                SCOPED_TRACE(frame);
                // What the item bar shows: both gauges full, nothing recharging.
                EXPECT_GE(field->shockCDTime(), 100);
                EXPECT_GE(field->rageCDTime(), 100);
                EXPECT_FALSE(field->shockisCD());
                EXPECT_FALSE(field->rageisCD());
            }
            advance();
        }
        fieldEvents_.clear();
        // Full gauges are not enough: both items must also really start.
        field->useShock();
        field->useRage();
        EXPECT_EQ(fieldEvents_.numbers(GameEntity::ITEM_START), (std::vector<double>{0, 2}));
    }
}

TEST_F(ItemTest, AShineModeBegunDuringAShockWaitsForTheThawToSpeedTheBoard) {
    // A frozen candy wears the capped look with the frozen face and has no hop scheduled. The cast
    // gives null when the face is missing, and the null test comes before the texture is read.
    auto frozen = [](Fish* fish) {
        auto* face = dynamic_cast<engine::Sprite*>(fish->getLook()->getChildByName("bq"));
        return fish->getLook()->getName() == "candy_eye_cap" && face &&
               face->getTexture()->getPath() == "pic/public/candy_bq06.png" && !fish->isScheduled(Fish::HOP_KEY);
    };
    struct Case {
        const char* what;
        bool shineFirst;
        // Seconds into the shock at which the shine begins (shock first).
        float into;
    } cases[] = {
        {"shock, then shine at once", false, 0},
        {"shock, then shine 4 s in", false, 4},
        {"shine, then shock", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameEntity* field = makeField();
        advanceSeconds(1.5f);
        if (c.shineFirst) field->shining();
        field->useShock();
        advanceSeconds(c.into);
        // Counted before a candy is taken away, so one less than this means that nothing was
        // refilled.
        const size_t before = field->getCandyLayer()->getChildrenCount();
        field->getBoard().at(0)->removeFromParent();
        fieldEvents_.clear();
        if (!c.shineFirst) field->shining();
        EXPECT_TRUE(field->isShining());
        // The freeze holds: no speed, frozen looks and no hops, no clock, no spawns.
        for (int frame = 0; frame < 30; ++frame) {
            // Half a second, which ends at 4.5 s even in the case that begins 4 s in, so the shock
            // is still on for the checks after it.
            advance();
            if (!field->isShock()) break;
            EXPECT_EQ(worldSpeed(), 0);
        }
        for (size_t i = 1; i < field->getBoard().size() && field->isShock(); ++i) {
            EXPECT_TRUE(frozen(field->getBoard().at(i))) << i;
        }
        EXPECT_EQ(field->getCandyLayer()->getChildrenCount(), before - 1);
        EXPECT_EQ(fieldEvents_.count(GameEntity::RUNNING), 0u);
        // The thaw hands the board to the shine mode.
        while (field->isShock()) advance();
        // The shine mode lasts ten seconds and the shock five, so in each case the shine is still
        // on at the thaw.
        ASSERT_TRUE(field->isShining());
        EXPECT_EQ(worldSpeed(), 2);
        for (size_t i = 1; i < field->getBoard().size(); ++i) {
            Fish* fish = field->getBoard().at(i);
            EXPECT_FALSE(frozen(fish)) << i;
            EXPECT_TRUE(fish->isShining()) << i;
            EXPECT_TRUE(fish->isScheduled(Fish::HOP_KEY)) << i;
        }
        // And the shine's own end gives it back to the normal rhythm.
        while (field->isShining()) advance();
        EXPECT_EQ(worldSpeed(), 1);
        EXPECT_FALSE(field->getBoard().at(1)->isShining());
    }
}

TEST_F(ItemTest, NothingThawsUnderTheShockAndTheThawRestoresTheModesStillOn) {
    auto frozen = [](Fish* fish) { return fish->isFrozen() && !fish->isScheduled(Fish::HOP_KEY); };
    struct Case {
        const char* what;
        std::function<void(GameEntity*)> before;  // the modes and candies before the shock
        float wait;                               // from then until the shock
        std::function<void(GameEntity*)> under;   // what happens 0.5 s into it
        float speedAfter;
        bool rageAfter;
    } cases[] = {
        // Begun 7 s before: they end 3 s into the freeze.
        {"a rage that ends under it", [](GameEntity* f) { f->useRage(); }, 7, nullptr, 1, false},
        {"a shine mode that ends under it", [](GameEntity* f) { f->shining(); }, 7, nullptr, 1, false},
        {"a rage still on at the thaw", nullptr, 0, [](GameEntity* f) { f->useRage(); }, 4, true},
        {"a candy pressed before it and thrown back under it",
         [this](GameEntity*) {
             touchDown({1500, 300});
             touchMove({1500, 300});
         },
         0, [this](GameEntity*) { touchUp({1500, 300}); }, 1, false},
        {"a candy sliding in as it begins", [](GameEntity* f) { f->addFish(); }, 0, nullptr, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The steps run in a fixed order: the mode or touch before the shock, the wait, the shock,
        // half a second, then whatever happens under it. Empty steps are null functions, so they
        // are tested before the call.
        GameEntity* field = makeField();
        parkBoard();
        placeCandy(1, {1500, 300});
        advanceSeconds(1.1f);
        if (c.before) c.before(field);
        advanceSeconds(c.wait);
        field->useShock();
        ASSERT_TRUE(field->isShock());
        advanceSeconds(0.5f);
        if (c.under) c.under(field);
        // Through the rest of the freeze: no speed, every candy frozen.
        while (field->isShock()) {
            // A mode begun 7 s earlier ends 3 s into the freeze, within this loop. Its end step
            // would set the speed to 1 and wake the candies, so each frame is checked, not just
            // the last.
            EXPECT_EQ(worldSpeed(), 0);
            for (Fish* fish : field->getBoard()) EXPECT_TRUE(frozen(fish)) << fish->getPositionX();
            advance();
        }
        EXPECT_FALSE(field->isShining());
        // A rage begun 0.5 s into the shock has 5.5 s left at the thaw, so it takes the board over
        // at speed 4. The other cases go back to speed 1.
        EXPECT_EQ(field->isRage(), c.rageAfter);
        EXPECT_EQ(worldSpeed(), c.speedAfter);
        for (Fish* fish : field->getBoard()) {
            EXPECT_FALSE(fish->isFrozen());
            // Hops must come back for all candies, including the one thrown back and the one that
            // was still sliding in.
            EXPECT_TRUE(fish->isScheduled(Fish::HOP_KEY));
            EXPECT_EQ(fish->isRage(), c.rageAfter);
        }
    }
}

}  // namespace

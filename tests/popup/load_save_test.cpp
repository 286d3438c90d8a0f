/*
 * Checks the list of stored games opened from the main menu, from its rows and empty messages to
 * the start of a loaded game. Touching a row copies the save into the current game, posts the
 * change events and removes the list from the stack; the cross-fade to a new play scene begins on
 * the following frame. Tests therefore check the data right after the tap and call advance()
 * before they look for the scene. The database is also changed behind the list's back, to cover an
 * unreadable table and a save that has disappeared.
 */
#include <gtest/gtest.h>

#include "data/item.h"
#include "data/user.h"
#include "engine/runtime/transition_fade.h"
#include "popup/load_save.h"
#include "save_test.h"

namespace {

using Strings = std::vector<std::string>;

// The load list on the main menu's stack.
class LoadSaveTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        events.listen(data::Game::SCORE_CHANGE, 1);
        events.listen(data::Game::STAGE_CHANGE, 1);
        events.listen(data::Game::TIME_CHANGE, 1);
    }
    // Returns with the list at rest. The test of a touch during the slide puts the list on the
    // stack by itself.
    popup::LoadSave* openLoadList() {
        auto* load = popup::LoadSave::create();
        stack->addTopPop(load);
        slide();
        return load;
    }
    // The widget has to exist, because the result of the search is used unchecked.
    static bool shown(engine::Node* dialog, const char* name) {
        return engine::ui::Helper::seekWidgetByName(dialog, name)->isVisible();
    }

    // The play scene a cross-fade is bringing in, or null.
    static engine::Scene* incomingPlayScene() {
        // The running scene is a TransitionFade only while the fade lasts, so this also gives null
        // before the fade starts and after it ends. A physics world is what marks the incoming
        // scene as a play scene.
        auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
        engine::Scene* in = fade ? fade->getInScene() : nullptr;
        return in && in->getPhysicsWorld() ? in : nullptr;
    }
};

TEST_F(LoadSaveTest, WithoutSavesTheListIsEmptyAndSaysSo) {
    popup::LoadSave* load = openLoadList();
    EXPECT_TRUE(listOf(load)->getItems().empty());
    EXPECT_FALSE(shown(load, "saveText"));
    EXPECT_TRUE(shown(load, "loadText")) << "the title bar keeps its title";
    EXPECT_TRUE(shown(load, "emptyText"));
    EXPECT_FALSE(shown(load, "unreadableText"));
}

TEST_F(LoadSaveTest, UnreadableSavesSaySoInsteadOfNone) {
    data::Game::getInstance();
    // Dropping the table makes the read fail, which the list must tell apart from a successful
    // read of no rows: both leave it empty, but the message differs.
    ASSERT_TRUE(raw().exec("DROP TABLE game_save"));
    popup::LoadSave* load = openLoadList();
    EXPECT_TRUE(listOf(load)->getItems().empty());
    EXPECT_FALSE(shown(load, "emptyText"));
    EXPECT_TRUE(shown(load, "loadText")) << "the title bar keeps its title";
    EXPECT_TRUE(shown(load, "unreadableText"));
}

TEST_F(LoadSaveTest, RowsShowTheDatabaseIdsAndTheLoadTitle) {
    // Each entry is id, stage and score. The ids have gaps, so a row's index can't pass for its
    // id: index 1 is id 7.
    storeSaves({{3, 2, 200}, {7, 4, 900}, {12, 10, 3100}});
    popup::LoadSave* load = openLoadList();
    engine::ui::ListView* list = listOf(load);
    EXPECT_EQ(rowIds(list), (Strings{"3", "7", "12"}));
    EXPECT_EQ(textOf(list->getItem(1), "level"), "4");
    EXPECT_EQ(textOf(list->getItem(1), "score"), "900");
    EXPECT_EQ(engine::ui::Helper::seekWidgetByName(list->getItem(2), "fly")->getContentSize().width, 259);
    EXPECT_FALSE(shown(load, "saveText"));
    EXPECT_TRUE(shown(load, "loadText"));
    EXPECT_FALSE(shown(load, "emptyText"));
}

TEST_F(LoadSaveTest, ATouchedSaveBecomesTheCurrentGameInANewPlaySceneThroughACrossFade) {
    storeSaves({{3, 2, 200}, {7, 4, 900}, {12, 10, 3100}});
    // The current game starts with a different stage, score and time, so all three values visibly
    // change when the save is loaded.
    playing(6, 1500);
    game()->setTime(12);
    int menuHeard = 0;  // someone else's listeners of the names the menu listens to
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addCustomEventListener(data::User::GOLD_CHANGE, [&menuHeard](engine::EventCustom*) { ++menuHeard; }, 1);
    dispatcher->addCustomEventListener(data::Item::ITEM_CHANGE, [&menuHeard](engine::EventCustom*) { ++menuHeard; }, 1);
    openLoadList();
    // Drops what the setup posted, leaving the events of the load alone to be compared.
    events.clear();

    tapRow(1);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(stack->popNum(), 0);
    const auto current = game()->getUserGame();
    EXPECT_EQ(current["stage"].asInt(), 4);
    EXPECT_EQ(current["score"].asInt(), 900);
    EXPECT_EQ(current["time"].asInt(), 61);
    // The order is part of the check. Stage and time are each announced twice and the score once,
    // which makes five events for one load.
    EXPECT_EQ(events.names(), (Strings{"userScoreChange", "userStageChange", "userTimeChange", "userStageChange",
                                       "userTimeChange"}));
    EXPECT_EQ(stored().size(), 3u) << "loading keeps the save";
    EXPECT_EQ(raw().rows("SELECT `stage`, `score` FROM `user_game_log`"), (std::vector<Strings>{{"4", "900"}}))
        << "the checkpoints describe the loaded game";

    // One gold change and one item change reach the two listeners once each, hence 2.
    data::User::getInstance()->goldPlus(5);
    data::Item::getInstance()->add(1, 5, 1);
    EXPECT_EQ(menuHeard, 2) << "the list removes nobody's listeners: the menu stops its own as it is left";

    // Up to here the old scene was still running; this frame puts the fade in place.
    advance();
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.7f);
    EXPECT_EQ(fade->getInScene(), incomingPlayScene());
    EXPECT_NE(incomingPlayScene(), nullptr);
}

TEST_F(LoadSaveTest, ARowActsAlsoDuringTheSlideIn) {
    storeSaves(2);
    stack->addTopPop(popup::LoadSave::create());
    // Eighteen frames are too few to finish the slide, which the next line confirms before the row
    // is tapped.
    advance(18);
    ASSERT_TRUE(top()->isInTransition());
    tap(middleOf(listOf(top())->getItem(0)));
    EXPECT_EQ(stack->popNum(), 0);
    advance();
    EXPECT_NE(incomingPlayScene(), nullptr);
}

TEST_F(LoadSaveTest, ASaveGoneMeanwhileStartsTheCurrentStageWithAFullClock) {
    storeSaves(2);
    playing(5, 700);
    game()->setTime(20);
    openLoadList();
    // The list is already built, so its second row still stands for id 2 although the save is
    // gone.
    ASSERT_TRUE(raw().exec("DELETE FROM game_save WHERE `id`=2"));
    tapRow(1);
    const auto current = game()->getUserGame();
    // Stage 5 and score 700 stay as they were, and only the clock changes, from 20 to 61.
    EXPECT_EQ(current["stage"].asInt(), 5);
    EXPECT_EQ(current["score"].asInt(), 700);
    EXPECT_EQ(current["time"].asInt(), 61);
    advance();
    EXPECT_NE(incomingPlayScene(), nullptr);
}

TEST_F(LoadSaveTest, CloseAndTheBackKeyCloseWithOneClickAndOpenNothing) {
    storeSaves(1);
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close");
        // Taken anew in each pass, so the difference is this pass's clicks. The back key makes one
        // here too, unlike in the failure and info dialogs, where it is silent.
        const size_t before = clicks();
        openLoadList();
        if (backKey) {
            EXPECT_TRUE(stack->closeTopPop());
        } else {
            tapWidget("close");
        }
        EXPECT_TRUE(top()->isInTransition());
        EXPECT_EQ(clicks() - before, 1u);
        slide();
        EXPECT_EQ(stack->popNum(), 0);
        EXPECT_EQ(stageClearedOpened(), 0);
        EXPECT_EQ(incomingPlayScene(), nullptr);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
    }
}

}  // namespace

/*
 * Checks the one-time hints of the play scene: when each one appears, what closes it, what it
 * grants and when it counts as shown. A test turns on the stored flag of the hint it wants, builds
 * a scene with begin, and then triggers the hint by a catch, an event, the clock or a direct
 * addGrayLayer call. It reads the result from the scene tree by tag and name, and from the counts
 * of two time events. Delays are checked from both sides, with one look just before the hint is
 * due and one just after.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/scenes.h"
#include "data/game.h"
#include "data/ki_rsip.h"
#include "data/user.h"
#include "engine/base/ref.h"
#include "engine/platform/user_default.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition_fade.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/helper.h"
#include "engine/ui/text.h"
#include "game/game_entity.h"
#include "popup/fail.h"
#include "popup/modals.h"
#include "popup/pause.h"
#include "popup/time_item.h"
#include "game_fixture.h"
#include "hud/item_ui.h"
#include "hud/time_fly.h"
#include "hud/time_ui.h"
#include "menu/main.h"
#include "support/pictures.h"

namespace {

using game_testing::GameTest;

class HintTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Listening starts before a scene is built, so the counts cover the whole test.
        events.listen(TimeUI::TIMEUISHOCK);
        events.listen(TimeFly::TIMEPLUS, 1);
    }
    // Every start builds a new scene, so the item bar is looked up again each time. A test that
    // uses bar has to come through here.
    Game* begin(int stage = 1, int score = 0, int seconds = 61) {
        start(stage, score, seconds);
        bar = dynamic_cast<ItemUI*>(game->getChildByName("itemUI"));
        return game;
    }
    // Looked up afresh on each call, so null means that no hint is up at that moment.
    engine::Node* hintLayout() const { return game->getChildByTag(Game::HINT_TAG); }
    // The hint whose text the layout shows (its frame's), -1 with no hint up, -2 for none or several.
    int shownHint() const {
        engine::Node* layout = hintLayout();
        if (!layout) return -1;
        int shown = -2;
        // The number n matches the values of Game::GUIDETEXT, so results compare directly with
        // them. With hint3 alone visible the result is 3; with hint3 and hint5 both visible the
        // second one found gives -2.
        for (int n = 0; n <= 8; ++n) {
            engine::Node* text = engine::ui::Helper::seekNodeByName(layout, "hint" + std::to_string(n));
            if (!text || !text->isVisible()) continue;
            if (shown != -2) return -2;
            shown = n;
        }
        return shown;
    }
    const engine::Point middle() const {
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        return {size.width / 2, size.height / 2};
    }
    ItemUI* bar = nullptr;
};

TEST_F(HintTest, FirstHundredPointsPausesWithTheThreeSecondHint) {
    data::User::getInstance()->setFirstThress(true);
    // The score starts five points short of the hundred, and the catch of five candies carries it
    // over.
    begin(1, 95);
    catchCandies(std::vector<game_testing::Candy>(5, game_testing::Candy(1)));
    // The hint comes with a delay: not yet at 0.2 s after the catch, but up by 0.4 s.
    advanceSeconds(0.2f);
    EXPECT_EQ(hintLayout(), nullptr);
    advanceSeconds(0.2f);
    ASSERT_NE(hintLayout(), nullptr);
    EXPECT_EQ(shownHint(), 0);
    EXPECT_NE(game->getChildByTag(Game::HINT_THREE_TAG), nullptr);
    EXPECT_TRUE(fieldPaused());
    EXPECT_FALSE(data::User::getInstance()->getFirstThress());
    // The hint stands until the screen is touched.
    advanceSeconds(3);
    EXPECT_TRUE(fieldPaused());
    // Read before the tap, because the three seconds are added by the tap itself.
    const double limit = game->getTimeLimit();
    tap(middle());
    EXPECT_EQ(hintLayout(), nullptr);
    EXPECT_FALSE(fieldPaused());
    EXPECT_DOUBLE_EQ(game->getTimeLimit(), limit + 3);
    // The limit has already grown here, but the clock's shock comes later, within the next 2.2 s.
    EXPECT_EQ(events.count(TimeUI::TIMEUISHOCK), 0u);
    advanceSeconds(2.2f);
    EXPECT_EQ(events.count(TimeUI::TIMEUISHOCK), 1u);
    EXPECT_EQ(game->getChildByTag(Game::HINT_THREE_TAG), nullptr);
    // No separate +3 s picture for that catch.
    EXPECT_EQ(events.count(TimeFly::TIMEPLUS), 0u);
}

// Both hints are still to show, but the word hint comes first and is closed before the catch. The
// hundred-point hint then stays away, and its flag stays set, so it isn't lost for good.
TEST_F(HintTest, AHintDueWhileAnotherWasShownIsDropped) {
    data::User* user = data::User::getInstance();
    user->setFirstFullLetter(true);
    user->setFirstThress(true);
    begin(1, 95);
    post(data::KiRsip::LETTER_DONE);
    advanceSeconds(0.4f);
    EXPECT_EQ(shownHint(), 3);
    EXPECT_FALSE(user->getFirstFullLetter());
    tap(middle());
    EXPECT_EQ(hintLayout(), nullptr);
    catchCandies(std::vector<game_testing::Candy>(5, game_testing::Candy(1)));
    advanceSeconds(5);
    EXPECT_EQ(hintLayout(), nullptr);
    EXPECT_TRUE(user->getFirstThress());
    // With no hint to bring the extra seconds, the catch sends the ordinary event; in the test
    // above, where the hint showed, the count is 0.
    EXPECT_EQ(events.count(TimeFly::TIMEPLUS), 1u);
}

TEST_F(HintTest, FirstTimeUpContinueShowsHintFourThenAFreeMagic) {
    data::User::getInstance()->setFirstTimeItem(true);
    // Two seconds on the clock bring the time-up dialog quickly; slide then lets it come to rest
    // before its button is tapped.
    begin(1, 0, 2);
    runClockTo(0);
    slide();
    const double limit = game->getTimeLimit();
    tapDialogWidget("time");
    // The seconds are the stage's from the tap.
    EXPECT_DOUBLE_EQ(game->getTimeLimit(), limit + 20);
    ASSERT_NE(hintLayout(), nullptr);
    EXPECT_EQ(shownHint(), 4);
    EXPECT_NE(game->getChildByTag(Game::HINT_TWENTY_TAG), nullptr);
    EXPECT_FALSE(data::User::getInstance()->getFirstTimeItem());
    tap(middle());
    // Closing this hint adds nothing more: the twenty seconds came with the dialog's button,
    // unlike the three of the hundred-point hint, which come with the tap on the hint.
    EXPECT_DOUBLE_EQ(game->getTimeLimit(), limit + 20);
    EXPECT_TRUE(fieldPaused()) << "until the picture has landed";
    advanceSeconds(2.4f);
    EXPECT_EQ(events.count(TimeUI::TIMEUISHOCK), 1u);
    EXPECT_FALSE(fieldPaused());
    EXPECT_EQ(hintLayout(), nullptr);
    advanceSeconds(0.2f);
    ASSERT_NE(hintLayout(), nullptr);
    EXPECT_EQ(shownHint(), 8);
    EXPECT_NE(game->getChildByTag(Game::HINT_FINGER_TAG), nullptr);
    EXPECT_TRUE(fieldPaused());

    // Only the magic button closes it.
    tap(middle());
    EXPECT_NE(hintLayout(), nullptr);
    EXPECT_TRUE(fieldPaused());
    // Position 8 of the bar is the magic button, the same number as the hint that asks for it.
    tap(bar->getPos(8));
    EXPECT_EQ(hintLayout(), nullptr);
    EXPECT_EQ(game->getChildByTag(Game::HINT_FINGER_TAG), nullptr);
    EXPECT_FALSE(fieldPaused());
    EXPECT_TRUE(game->getGameEntity()->isRage());
    // Using the item greys its button out for a short while: disabled right after the tap, enabled
    // again 0.6 s later.
    EXPECT_TRUE(engine::ui::Helper::seekWidgetByName(bar, "magicgray")->isVisible());
    EXPECT_FALSE(engine::ui::Helper::seekWidgetByName(bar, "magic")->isEnabled());
    advanceSeconds(0.6f);
    EXPECT_TRUE(engine::ui::Helper::seekWidgetByName(bar, "magic")->isEnabled());
}

TEST_F(HintTest, ShineHintLeadsToAFreeShock) {
    data::User::getInstance()->setFirstShing(true);
    begin();
    // The hint needs a candy to point at, and any one on the board will do, so the first is taken.
    Fish* candy = game->getGameEntity()->getBoard().front();
    game->addGrayLayer(Game::HINT_SHINE, candy);
    EXPECT_EQ(shownHint(), 1);
    engine::Node* finger = game->getChildByTag(Game::HINT_FINGER_TAG);
    ASSERT_NE(finger, nullptr);
    tap(middle());
    EXPECT_EQ(game->getChildByTag(Game::HINT_FINGER_TAG), nullptr);
    // The follow-up hint comes about three seconds after the tap: none at 2.9 s, hint 6 at 3.1 s.
    advanceSeconds(2.9f);
    EXPECT_EQ(hintLayout(), nullptr);
    advanceSeconds(0.2f);
    EXPECT_EQ(shownHint(), 6);
    tap(bar->getPos(6));
    EXPECT_TRUE(game->getGameEntity()->isShock());
}

TEST_F(HintTest, NewInstallShowsTheBombHintTenSecondsIn) {
    // Undoes the fixture's set-up, which marks the bomb hint as already shown.
    engine::UserDefault::getInstance()->setBoolForKey("isuseBomb", false);
    begin();
    advanceSeconds(9.9f);
    EXPECT_EQ(hintLayout(), nullptr);
    advanceSeconds(0.2f);
    EXPECT_EQ(shownHint(), 7);
    // The flag is stored as soon as the hint shows, before the player touches the button.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("isuseBomb", false));
    tap(bar->getPos(7));
    EXPECT_EQ(hintLayout(), nullptr);
    // The hint is gone, yet the field stays paused, because the tap has opened the item dialog.
    EXPECT_TRUE(fieldPaused());
    EXPECT_EQ(itemDialogPicture(), "pic/ui/bomb.png");

    // Later scenes do not show it again.
    begin();
    // Longer than the ten seconds after which the first scene showed it, so a repeat would be seen
    // here.
    advanceSeconds(10.5f);
    EXPECT_EQ(hintLayout(), nullptr);
}

TEST_F(HintTest, TheBombHintsTenSecondsCountFromTheEndOfTheFadeIntoTheStage) {
    engine::UserDefault::getInstance()->setBoolForKey("isuseBomb", false);
    // An empty scene gives the fade something to start from.
    runScene(engine::Scene::create());
    advance();
    Scenes::toPlay(Scenes::Via::MenuStart);
    advance();
    // While the fade lasts, the running scene is the transition, and the play scene is reached
    // through it.
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    // The scene isn't built by begin here, so game is set by hand for hintLayout and shownHint to
    // read; bar stays null.
    game = dynamic_cast<Game*>(fade->getInScene()->getChildren().front());
    while (engine::Director::getInstance()->isInTransition()) advance();
    advanceSeconds(9.9f);
    EXPECT_EQ(hintLayout(), nullptr) << "the fade's 0.3 s do not count";
    advanceSeconds(0.2f);
    EXPECT_EQ(shownHint(), 7);
}

TEST_F(HintTest, TheBombHintsTenSecondsAreSecondsOfPlay) {
    engine::UserDefault::getInstance()->setBoolForKey("isuseBomb", false);
    begin();
    advanceSeconds(9);
    game->pauseClick(nullptr, engine::ui::Widget::TouchEventType::Ended);
    slide();
    advanceSeconds(3);
    EXPECT_EQ(hintLayout(), nullptr) << "not over the menu";
    ASSERT_NE(topDialog<popup::Pause>(), nullptr);
    // No hint mask lies over the menu: its button takes the touch.
    tapDialogWidget("backgame");
    EXPECT_FALSE(fieldPaused());
    // Ten seconds of play, not of the scene: the second left of them runs now.
    advanceSeconds(0.9f);
    EXPECT_EQ(hintLayout(), nullptr);
    advanceSeconds(0.2f);
    EXPECT_EQ(shownHint(), 7);
    EXPECT_TRUE(fieldPaused());
    EXPECT_EQ(stack()->popNum(), 0) << "the menu had gone";
}

TEST_F(HintTest, ReplayBelowTheTargetShowsTheFailHintThenTheBomb) {
    data::User::getInstance()->setFirstFail(true);
    // The fixture has marked the bomb hint as shown, so the hint 7 seen below comes from the fail
    // hint and not from the ten-second wait.
    begin(1, 20);
    std::string reback = "reback";
    // The payload is the address of the string, which therefore has to live until the event has
    // been handled.
    post(popup::Fail::RESUMEGAME, &reback);
    advanceSeconds(0.4f);
    EXPECT_EQ(shownHint(), 5);
    tap(middle());
    advanceSeconds(0.6f);
    EXPECT_EQ(shownHint(), 7);
}

TEST_F(HintTest, AHintIsStoredAsShownWhenItShowsNotWhenItIsScheduled) {
    data::User* user = data::User::getInstance();
    user->setFirstFullLetter(true);
    begin();
    // Due 0.3 s of play after the word; the pause menu comes first, and the player leaves from it.
    post(data::KiRsip::LETTER_DONE);
    game->pauseClick(nullptr, engine::ui::Widget::TouchEventType::Ended);
    // Far longer than the 0.3 s delay, which shows that the delay doesn't run down under the menu.
    advanceSeconds(2);
    EXPECT_EQ(hintLayout(), nullptr);
    leave();
    EXPECT_TRUE(user->getFirstFullLetter()) << "never shown: still to show";

    begin();
    post(data::KiRsip::LETTER_DONE);
    advanceSeconds(0.4f);
    EXPECT_EQ(shownHint(), 3);
    EXPECT_FALSE(user->getFirstFullLetter());
    // Scheduled twice before it showed, it shows once.
    tap(middle());
    game->addGrayLayer(Game::HINT_WORD, nullptr);
    EXPECT_EQ(hintLayout(), nullptr);
}

// An item hint waits for a tap on its item's picture; with none in the
// scene it says so once and closes on a tap anywhere, like the others.
TEST_F(HintTest, AnItemHintWithNoPictureToPointAtClosesOnATap) {
    // Each hint runs twice: with a null target, and with a picture that exists but no longer hangs
    // in the scene. Both have to end in the same way.
    const struct {
        Game::GUIDETEXT hint;
        const char* picture;
    } hints[] = {{Game::HINT_SHOCK, "pic/ui/lightning.png"}, {Game::HINT_BOMB, "pic/ui/bomb.png"},
                 {Game::HINT_MAGIC, "pic/ui/magic.png"}};
    for (const auto& h : hints) {
        for (const bool inScene : {false, true}) {
            SCOPED_TRACE(std::to_string(h.hint) + (inScene ? ": its picture taken out of the scene" : ": no picture"));
            begin();
            // Holds a reference of its own, so the picture outlives its removal from the parent
            // and can still be passed on.
            engine::RefPtr<engine::Node> target;
            if (inScene) {
                target = testing_support::childShowing(game, h.picture);
                ASSERT_NE(target.get(), nullptr);
                target->removeFromParent();
            }
            // Drops the lines logged while the scene was built, so the two checks below see only
            // what the hint logs.
            logs().clear();
            game->addGrayLayer(h.hint, target.get());
            // An ASSERT, because the lines below search inside the layout and need it to be there.
            ASSERT_EQ(shownHint(), h.hint);
            EXPECT_EQ(logs().count("has no item picture in the scene to point at"), 1u);
            EXPECT_EQ(logs().lines().size(), 1u);
            EXPECT_TRUE(engine::ui::Helper::seekNodeByName(hintLayout(), "next")->isVisible());
            EXPECT_EQ(game->getChildByTag(Game::HINT_FINGER_TAG), nullptr);
            EXPECT_TRUE(fieldPaused());
            tap(middle());
            EXPECT_EQ(hintLayout(), nullptr);
            EXPECT_FALSE(game->getModals()->anyUp());
            EXPECT_FALSE(fieldPaused()) << "the stage runs on";
        }
    }
}

// Each hint's words ask for what closes it: the item hints name the button
// (by the word on it) that alone closes them, the others show the "touch the
// screen" line, and a touch anywhere closes them.
TEST_F(HintTest, EveryHintAsksForWhatClosesIt) {
    const struct {
        Game::GUIDETEXT hint;
        const char* button;   // the item bar's button that alone closes it; null: a touch anywhere
        int at;               // where the bar has that button
        const char* picture;  // the scene's picture of the item, which the hint points at
    } hints[] = {{Game::HINT_HUNDRED, nullptr, 0, nullptr}, {Game::HINT_SHINE, nullptr, 0, nullptr},
                 {Game::HINT_LETTER, nullptr, 0, nullptr},  {Game::HINT_WORD, nullptr, 0, nullptr},
                 {Game::HINT_TIME_ITEM, nullptr, 0, nullptr}, {Game::HINT_FAIL, nullptr, 0, nullptr},
                 {Game::HINT_SHOCK, "shock", 6, "pic/ui/lightning.png"}, {Game::HINT_BOMB, "bomb", 7, "pic/ui/bomb.png"},
                 {Game::HINT_MAGIC, "magic", 8, "pic/ui/magic.png"}};
    for (const auto& h : hints) {
        SCOPED_TRACE(h.hint);
        // Each still to show.
        data::User* user = data::User::getInstance();
        // Showing a hint clears its flag, and the flags outlast the scene, so all six are set
        // again on every pass.
        for (void (data::User::*on)(bool) : {&data::User::setFirstThress, &data::User::setFirstShing,
                                             &data::User::setFirstLetter, &data::User::setFirstFullLetter,
                                             &data::User::setFirstTimeItem, &data::User::setFirstFail}) {
            (user->*on)(true);
        }
        begin();
        engine::Node* target = nullptr;
        // The shine and letter hints point at a candy, the item hints at their picture; the rest
        // get a null target.
        if (h.hint == Game::HINT_SHINE || h.hint == Game::HINT_LETTER) target = game->getGameEntity()->getBoard().front();
        if (h.picture) target = testing_support::childShowing(game, h.picture);
        game->addGrayLayer(h.hint, target);
        ASSERT_EQ(shownHint(), h.hint);
        const std::string text = dynamic_cast<engine::ui::Text*>(
            engine::ui::Helper::seekNodeByName(hintLayout(), "hint" + std::to_string(h.hint)))->getString();
        // Fetched while the hint is up and read before the tap that closes it, since the layout
        // goes away with the hint.
        engine::Node* next = engine::ui::Helper::seekNodeByName(hintLayout(), "next");
        if (!h.button) {
            EXPECT_TRUE(next->isVisible());
            EXPECT_EQ(dynamic_cast<engine::ui::Text*>(next)->getString(), "Touch the screen to go on");
            // A hint that any touch closes must not speak of tapping, which is the word kept for
            // the item buttons.
            EXPECT_EQ(text.find("tap"), std::string::npos) << text;
            EXPECT_EQ(text.find("Tap"), std::string::npos) << text;
            tap(middle());
            EXPECT_EQ(hintLayout(), nullptr) << text;
            continue;
        }
        ASSERT_NE(target, nullptr);
        std::string word = dynamic_cast<engine::ui::Text*>(
            engine::ui::Helper::seekWidgetByName(bar, std::string(h.button) + "label"))->getString();
        // The label's case may differ from that in the sentence: a label reading Bomb would call
        // for a hint that begins with "Tap the bomb button". The cast to unsigned char is needed
        // because tolower is undefined for negative values other than EOF.
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // just when the text begins with these words.
        EXPECT_EQ(text.rfind("Tap the " + word + " button", 0), 0u) << text;
        EXPECT_FALSE(next->isVisible());
        tap(middle());
        EXPECT_EQ(shownHint(), h.hint) << "a touch elsewhere leaves it up";
        tap(bar->getPos(h.at));
        EXPECT_EQ(hintLayout(), nullptr) << text;
    }
}

}  // namespace

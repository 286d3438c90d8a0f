/*
 * Checks the main panel of the menu: which start label it shows, how its corner buttons and
 * counters come in, and where its buttons lead. A test first sets the stored player and game data,
 * then opens the menu, since the panel is built from what is stored. Leaving for a play is judged
 * from the cross-fade that is running, leaving for the tutorial from leftForTutorial(). Several
 * tests also change the gold after leaving, to prove that the old panel has stopped listening
 * while the new scene has started.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/game.h"
#include "data/ki_rsip.h"
#include "data/user.h"
#include "engine/event/event_dispatcher.h"
#include "engine/runtime/transition_fade.h"
#include "engine/ui/helper.h"
#include "engine/ui/text_atlas.h"
#include "game/game.h"
#include "game/game_entity.h"
#include "menu_test.h"
#include "popup/load_save.h"
#include "popup/pop_up.h"

namespace {

using engine::Node;
using engine::Point;

class GatewayTest : public MenuTest {
protected:
    // With the flag cleared the panel lays no tutorial overlay, so taps reach the buttons beneath.
    void notFirstPlay() { data::User::getInstance()->setFirst(false); }
    std::string shownGold() const { return dynamic_cast<engine::ui::TextAtlas*>(inMenu("goldnum"))->getString(); }
    // The cross-fade the menu started and the play scene it leads to.
    static Game* playSceneAfterFade(float seconds) {
        auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
        // Null means that no cross-fade is running, so the tap did not lead to a play.
        if (!fade) return nullptr;
        EXPECT_FLOAT_EQ(fade->getDuration(), seconds);
        return dynamic_cast<Game*>(fade->getInScene()->getChildren().front());
    }
    // The overlay is told from the panel's other children by its z-order of 100. Null means that
    // none was laid.
    Node* overlay() const {
        for (Node* child : gateway()->getChildren()) {
            if (child->getLocalZOrder() == 100) return child;
        }
        return nullptr;
    }
};

TEST_F(GatewayTest, TheStartLabelFollowsTheStoredGameAndTheFirstPlayFlag) {
    // Stage 1, score 0 and 61 seconds together count as a fresh game. The next three rows change
    // one value each, and any one of them is enough for "goon". In the last two rows the
    // first-play flag wins over whatever is stored.
    const struct {
        bool first;
        int stage, score, time;
        const char* shown;
    } cases[] = {
        {false, 1, 0, 61, "starton"}, {false, 2, 0, 61, "goon"}, {false, 1, 10, 61, "goon"},
        {false, 1, 0, 40, "goon"},    {true, 1, 0, 61, "guide"}, {true, 3, 900, 12, "guide"},
    };
    for (const auto& c : cases) {
        data::User::getInstance()->setFirst(c.first);
        data::Game::getInstance()->setStage(c.stage);
        data::Game::getInstance()->setScore(c.score);
        data::Game::getInstance()->setTime(c.time);
        open();
        for (const char* label : {"starton", "goon", "guide"}) {
            EXPECT_EQ(inMenu(label)->isVisible(), std::string(label) == c.shown)
                << label << " for stage " << c.stage << ", score " << c.score << ", " << c.time << " s, first "
                << c.first;
        }
    }
}

TEST_F(GatewayTest, TheCornerButtonsAndCountersComeInAtTheTimelinesEnd) {
    notFirstPlay();
    // 2208 by 1242 is 16:9; 2600 is wider, which tells apart what is tied to a screen edge from
    // what is centred. At 2600 the letter plate stands at (2600 - 2208) / 2 = 196.
    for (float w : {2208.0f, 2600.0f}) {
        useWidth(w);
        open();
        Node* settingBtn = inMenu("settingBtn");
        Node* helpBtn = inMenu("helpBtn");
        Node* gold = gateway()->getChildByName("goldUI");
        Node* letters = gateway()->getChildByName("kirsipUI");
        // Both buttons start 180 above their final place, at y 1351, which is beyond the top edge
        // at 1242.
        EXPECT_EQ(worldOf(settingBtn), Point(71, 1242 - 71 + 180)) << w;
        EXPECT_EQ(worldOf(helpBtn), Point(w - 71, 1242 - 71 + 180)) << w;
        EXPECT_EQ(settingBtn->getOpacity(), 0);
        EXPECT_EQ(gold->getPosition(), Point(0, -140));
        // The letter plate is centred on the screen, whatever its width.
        EXPECT_EQ(letters->getPosition(), Point((w - 2208) / 2, -140)) << w;
        EXPECT_EQ(letters->getOpacity(), 0);
        EXPECT_FALSE(inMenu("moregameBtn")->isVisible());
        EXPECT_FALSE(inMenu("infoBtn")->isVisible());

        advance(38);
        EXPECT_EQ(worldOf(settingBtn), Point(71, 1242 - 71 + 180)) << "waits for the timeline's end";
        advance(kEntranceFrames - 38);
        EXPECT_EQ(worldOf(settingBtn), Point(71, 1242 - 71)) << w;
        EXPECT_EQ(worldOf(helpBtn), Point(w - 71, 1242 - 71)) << w;
        EXPECT_EQ(helpBtn->getOpacity(), 255);
        EXPECT_EQ(gold->getPosition(), Point(0, 0));
        EXPECT_EQ(letters->getPosition(), Point((w - 2208) / 2, 0)) << w;
        EXPECT_EQ(letters->getOpacity(), 255);
        EXPECT_EQ(inMenu("startBtn")->getScale(), 1.0f) << "the timeline brought the buttons in";
        EXPECT_EQ(overlay(), nullptr) << "no overlay when the tutorial was played";
    }
    // In the panel's own coordinates on a 16:9 screen.
    useWidth(2208);
    open();
    advance(kEntranceFrames);
    // The right-hand button's x is 2208 - 71 = 2137, the same as its place on screen, because at
    // this width the panel is not shifted.
    EXPECT_EQ(inMenu("settingBtn")->getPosition(), Point(71, 1242 - 71));
    EXPECT_EQ(inMenu("helpBtn")->getPosition(), Point(2137, 1242 - 71));
}

TEST_F(GatewayTest, AFirstPlayLaysTheOverlayWhoseTextAndCircleStartTheTutorialAtOnce) {
    openAndEnter();
    advance(10);
    Node* shade = overlay();
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(worldOf(shade), Point(width() / 2, height() / 2));
    EXPECT_EQ(shade->getChildByName("black")->getOpacity(), 255);
    // The start label beneath is faded out while the overlay is up, so the two do not show through
    // each other.
    EXPECT_EQ(inMenu("guide")->getOpacity(), 0);

    // Stored progress and the tutorial step it resumes at: 2 leads to step 4 and 3 to step 5,
    // while 1, 4 and 5 begin again at step 1. The rows mix the text and the circle, since either
    // may be tapped.
    const struct {
        int guide;
        const char* tap;
        int step;
    } cases[] = {{1, "text", 1}, {2, "circle", 4}, {3, "text", 5}, {4, "circle", 1}, {5, "text", 1}};
    for (const auto& c : cases) {
        data::User::getInstance()->setGuide(c.guide);
        openAndEnter();
        advance(10);
        Node* target = overlay()->getChildByName("black")->getChildByName("panel")->getChildByName(c.tap);
        tapNode(target);
        EXPECT_EQ(clicks(), 1u);
        advance();
        Left left = leftForTutorial();
        ASSERT_NE(left.guide, nullptr) << "progress " << c.guide;
        EXPECT_EQ(left.guide->getStep(), c.step) << "progress " << c.guide;
        // A fade of 0 means the scene is replaced without a transition, unlike the help button's
        // 0.4 s.
        EXPECT_EQ(left.fade, 0) << "progress " << c.guide;
    }
    EXPECT_EQ(Gateway::tutorialStep(0), 1);
}

TEST_F(GatewayTest, TheOverlayIsHiddenAndTakesNoTapWhileTheSettingsAreInAndReturnsWithTheMenu) {
    openAndEnter();
    advance(10);
    Node* shade = overlay();
    ASSERT_NE(shade, nullptr);
    Node* circle = shade->getChildByName("black")->getChildByName("panel")->getChildByName("circle");
    // Taken while the overlay is showing, because the same screen point is tapped again after the
    // panels have moved.
    const Point at = centreOf(circle);
    tapCorner("settingBtn");
    EXPECT_FALSE(shade->isVisible()) << "from the start of the switch";
    advance(kSwitchFrames);
    ASSERT_TRUE(menu->isInSetting());
    tap(at);
    advance();
    EXPECT_EQ(leftForTutorial().guide, nullptr) << "a tap where the circle was stays in the settings";
    EXPECT_FALSE(shade->isVisible());

    menu->clickMain();
    // 85 frames fall just short of 1.5 s, which is 90 frames. The 40 that follow pass that mark
    // and leave time for the shade to be fully opaque again.
    advance(85);
    EXPECT_FALSE(shade->isVisible()) << "until the menu panel is back, 1.5 s on";
    advance(10 + 30);
    EXPECT_TRUE(shade->isVisible());
    EXPECT_EQ(shade->getChildByName("black")->getOpacity(), 255);
    tap(at);
    advance();
    ASSERT_NE(leftForTutorial().guide, nullptr) << "the circle leads into the tutorial again";
}

TEST_F(GatewayTest, TheStartButtonAndItsLabelLeaveForAPlayAndTheGoldListenersGoFirst) {
    notFirstPlay();
    data::User::getInstance()->setGold(50);
    openAndEnter();
    EXPECT_EQ(shownGold(), "50");
    data::User::getInstance()->setGold(64);
    EXPECT_EQ(shownGold(), "64") << "the counter follows the player's gold";

    // Looked up before leaving. The old scene lives on during the cross-fade, so its label can
    // still be read after the gold has changed.
    Node* oldGold = inMenu("goldnum");
    tapNode(inMenu("startText"));
    EXPECT_EQ(clicks(), 1u);
    Game* game = playSceneAfterFade(0.3f);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->getIsEndless());
    data::User::getInstance()->setGold(70);
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(oldGold)->getString(), "64") << "the menu's listeners went first";
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(engine::ui::Helper::seekNodeByName(game, "goldnum"))->getString(),
              "70")
        << "the play scene's counter listens";

    // Outlasts the 0.3 s fade, so the menu is opened again from a settled play scene.
    advanceSeconds(0.5f);
    open();
    advance(kEntranceFrames);
    // The button's edge, beside its label.
    tap(worldOf(inMenu("startBtn")) + Point(-270, 0));
    EXPECT_NE(playSceneAfterFade(0.3f), nullptr);
}

TEST_F(GatewayTest, ABackKeyInTheSameFrameAsPlayLeavesTheStagesOwnConfirmationAndPauseButtonWorking) {
    notFirstPlay();
    openAndEnter();
    auto* director = engine::Director::getInstance();
    const Point start = centreOf(inMenu("startText"));
    // The press gets a frame of its own. The release and both key events then share the next one
    // and are handled in the order they are queued: first the play is built, then the key arrives.
    director->queueTouch(engine::TouchPhase::Began, start);
    advance();
    // The menu hears the key after Play has built the stage: its confirmation is the menu's.
    director->queueTouch(engine::TouchPhase::Ended, start);
    director->queueKey(engine::KeyCode::Back, true);
    director->queueKey(engine::KeyCode::Back, false);
    advance();
    Game* game = playSceneAfterFade(0.3f);
    ASSERT_NE(game, nullptr);
    // The key belonged to the menu, so the stage must not believe that it has already asked;
    // otherwise the next back key would end the app.
    EXPECT_FALSE(game->isQuitShown());
    advanceSeconds(0.5f);
    ASSERT_EQ(director->getRunningScene(), game->getScene());
    EXPECT_FALSE(game->getGameEntity()->isPausedByEngine()) << "the stage runs";

    // The handler is called directly, with the end of a touch, because what matters is that a
    // popup can still be opened.
    game->pauseClick(nullptr, engine::ui::Widget::TouchEventType::Ended);
    auto* stack = dynamic_cast<popup::PopUp*>(game->getChildByName("popup"));
    EXPECT_EQ(stack->popNum(), 1) << "the pause button works";
    // Gives the pause popup time to finish opening before it is closed, and the same again for
    // closing, so that the back key meets a stage with no popup.
    advanceSeconds(0.6f);
    stack->closeTopPop();
    advanceSeconds(0.6f);
    pressBack();
    EXPECT_TRUE(game->isQuitShown()) << "the first back key asks";
    EXPECT_FALSE(director->isEnded());
}

TEST_F(GatewayTest, TheEndlessButtonAndItsLabelLeaveForTheEndlessMode) {
    notFirstPlay();
    // Raised before each use, so the rounds store 91 and then 92. The second round's menu opens
    // showing 91, and a listener left behind would be caught changing it to 92.
    int gold = 90;
    for (const char* name : {"endlessBtn", "endlessText"}) {
        openAndEnter();
        Node* shown = inMenu("goldnum");
        const std::string before = shownGold();
        tapNode(inMenu(name));
        EXPECT_EQ(clicks(), 1u);
        Game* game = playSceneAfterFade(0.4f);
        ASSERT_NE(game, nullptr) << name;
        // The mode is read while the fade is still running, so it was set when the scene was built
        // and not on arrival.
        EXPECT_TRUE(game->getIsEndless()) << name << ": switched before it is first shown";
        data::User::getInstance()->setGold(++gold);
        EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(shown)->getString(), before) << name;
        advanceSeconds(0.5f);
    }
}

TEST_F(GatewayTest, TheLoadButtonOpensTheLoadListOverThePanelAndKeepsTheGoldListeners) {
    notFirstPlay();
    openAndEnter();
    tapNode(inMenu("saveText"));
    auto* stack = dynamic_cast<popup::PopUp*>(menu->getChildByName("popup"));
    ASSERT_EQ(stack->popNum(), 1);
    EXPECT_NE(dynamic_cast<popup::LoadSave*>(stack->getChildren().front()), nullptr);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(menu->getChildByName("gateway"), gateway()) << "the panel stays underneath";
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    // Unlike leaving for a play, opening the list keeps the panel in use, so its counter has to go
    // on following the gold.
    data::User::getInstance()->setGold(12);
    EXPECT_EQ(shownGold(), "12");

    // The back key closes the list and the menu is as it was.
    advance(31);
    pressBack();
    advance(31);
    EXPECT_EQ(stack->popNum(), 0);
    EXPECT_FALSE(menu->isQuitShown());
}

TEST_F(GatewayTest, TheHelpButtonOpensTheTutorial) {
    notFirstPlay();
    openAndEnter();
    tapCorner("helpBtn");
    EXPECT_EQ(clicks(), 1u);
    // The scene change takes effect on the next frame, so the result is read after one.
    advance();
    Left left = leftForTutorial();
    ASSERT_NE(left.guide, nullptr);
    EXPECT_EQ(left.guide->getStep(), 1);
    EXPECT_FLOAT_EQ(left.fade, 0.4f);
}

TEST_F(GatewayTest, TheHiddenCornerButtonsStillHaveTheirHandlers) {
    notFirstPlay();
    openAndEnter();
    // The entrance test shows these buttons as invisible, so a tap cannot reach them and the
    // handlers are called directly.
    gateway()->infoBtnClick(nullptr, engine::ui::Widget::TouchEventType::Ended);
    auto* stack = dynamic_cast<popup::PopUp*>(menu->getChildByName("popup"));
    EXPECT_EQ(stack->popNum(), 1);
    EXPECT_EQ(clicks(), 1u);
    gateway()->moreButtonBtnClick(nullptr, engine::ui::Widget::TouchEventType::Ended);
    EXPECT_EQ(clicks(), 2u);
    gateway()->moreButtonBtnClick(nullptr, engine::ui::Widget::TouchEventType::Began);
    EXPECT_EQ(clicks(), 2u) << "only the end of a touch acts";
}

TEST_F(GatewayTest, TheCountersShowTheStoredGoldAndLettersAndAGoneMenuHearsNoMore) {
    notFirstPlay();
    data::User::getInstance()->setGold(230);
    data::KiRsip::getInstance()->addLetter("K");
    data::KiRsip::getInstance()->addLetter("I");
    // Counted before the menu exists, so the menu's own listeners are the difference that has to
    // vanish.
    const size_t before = engine::Director::getInstance()->getEventDispatcher()->getListenerCount();
    openAndEnter();
    EXPECT_EQ(shownGold(), "230");
    // A collected letter is fully opaque and a missing one stands at 64. One "I" is stored, and it
    // lights the first of the two places.
    EXPECT_EQ(inMenu("k")->getOpacity(), 255);
    EXPECT_EQ(inMenu("i1")->getOpacity(), 255);
    EXPECT_EQ(inMenu("r")->getOpacity(), 64);

    // Left for another scene: the menu's listeners go with it.
    runScene(engine::Scene::create());
    advance(2);
    // The menu went with its scene, so the pointer is cleared before anything can use it.
    menu = nullptr;
    EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getListenerCount(), before);
    // A listener left behind would now write to a label that is gone.
    data::User::getInstance()->setGold(240);
    EXPECT_EQ(data::User::getInstance()->getGold(), 240);
}

}  // namespace

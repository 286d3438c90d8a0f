/*
 * Opens the tutorial's skip confirmation and pause dialog, answers them by touch or back key, and
 * checks the events sent, the clicks, the stored progress and the scene that follows. A dialog
 * goes through open(), which pushes it on the popup stack and waits for it to slide in; after an
 * answer another slide() is needed before the stack shows the result. The fixture subscribes the
 * recorder to the three dialog events, so tests can tell what was announced before the dialog has
 * left.
 */
#include <gtest/gtest.h>

#include "game/game.h"
#include "menu/main.h"
#include "tutorial/skip.h"
#include "tutorial/teach_pause.h"
#include "tutorial_test.h"

namespace {

class TutorialDialogTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        for (const char* name : {"backgame", "skipteach", "resumeteach"}) events.listen(name);
    }
    popup::PopBase* top() const {
        // The newest dialog is the stack's last child. Gives null for an empty stack and for a
        // child that is no PopBase.
        return stack->popNum() ? dynamic_cast<popup::PopBase*>(stack->getChildren().back()) : nullptr;
    }
    // Pushes a dialog and lets it slide in.
    template <class T>
    T* open(T* pop) {
        stack->addTopPop(pop);
        slide();
        return pop;
    }
};

TEST_F(TutorialDialogTest, SkipNoClosesTheConfirmationAndLeavesTheStackEmpty) {
    auto* skip = open(popup::Skip::create(false));
    EXPECT_FALSE(skip->isDetached());
    touchWidget(skip, "no");
    EXPECT_EQ(clicks(), 1u);
    slide();
    EXPECT_EQ(stack->popNum(), 0);
    EXPECT_TRUE(user()->getFirst()) << "nothing stored";
    EXPECT_EQ(user()->getGuide(), 1);
}

TEST_F(TutorialDialogTest, SkipYesDuringFirstPlayFinishesTheTutorialForGood) {
    auto* skip = open(popup::Skip::create(false));
    touchWidget(skip, "yes");
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(user()->getGuide(), 5);
    EXPECT_FALSE(user()->getFirst());
    EXPECT_EQ(running<Game>(), nullptr) << "a cross-fade";
    advanceSeconds(0.45f);
    EXPECT_NE(running<Game>(), nullptr);
    // Fetches the user again after the restart, so that the checks cover what was stored.
    storage.restart();
    EXPECT_EQ(data::User::getInstance()->getGuide(), 5);
    EXPECT_FALSE(data::User::getInstance()->getFirst());
}

TEST_F(TutorialDialogTest, SkipYesAfterTheTutorialWasFinishedGoesToTheMainMenuAtOnce) {
    // A cleared first-play flag selects the direct way out. Guide 2 differs from the 5 that
    // finishing stores, so a stray write would show.
    user()->setFirst(false);
    user()->setGuide(2);
    auto* skip = open(popup::Skip::create(false));
    touchWidget(skip, "yes");
    advance();
    EXPECT_NE(running<Main>(), nullptr) << "no cross-fade";
    EXPECT_EQ(user()->getGuide(), 2) << "nothing stored";
}

TEST_F(TutorialDialogTest, ADetachedSkipClosesItselfAndLeavesItsParent) {
    auto* skip = popup::Skip::create(false);
    skip->setDetached(true);
    root->addChild(skip, 100);
    slide();
    // The dialog leaves its parent at the end of the slide; this reference keeps it alive for the
    // getParent() check after that.
    engine::RefPtr<popup::Skip> keep(skip);
    touchWidget(skip, "no");
    EXPECT_EQ(skip->getParent(), root);
    // Calls the handler directly. The click is still counted, which makes two, but the dialog
    // closes only once.
    skip->noClick(nullptr, engine::ui::Widget::TouchEventType::Ended);  // a second "no" while it slides
    slide();
    EXPECT_EQ(skip->getParent(), nullptr);
    EXPECT_EQ(stack->popNum(), 0);
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(TutorialDialogTest, PauseBackgameAndTheBackKeyHandTheGameBack) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "backgame");
        events.clear();
        auto* pause = open(popup::TeachPause::create());
        if (byKey) {
            stack->closeTopPop();
        } else {
            touchWidget(pause, "backgame");
        }
        EXPECT_EQ(events.names(), std::vector<std::string>{"backgame"});
        slide();
        EXPECT_EQ(stack->popNum(), 0);
    }
    // Covers both rounds: the first touches the button, the second uses the key and adds no click.
    EXPECT_EQ(clicks(), 1u) << "only the button clicks";
}

TEST_F(TutorialDialogTest, PauseResumeRestartsBeforeTheDialogHasGone) {
    auto* pause = open(popup::TeachPause::create());
    touchWidget(pause, "resume");
    EXPECT_EQ(events.names(), std::vector<std::string>{"resumeteach"});
    EXPECT_EQ(stack->popNum(), 1) << "still sliding out";
    // The dialog is still on the stack here, so the handler can run again and must not send its
    // event twice.
    pause->clickResume(nullptr, engine::ui::Widget::TouchEventType::Ended);
    EXPECT_EQ(events.count("resumeteach"), 1u) << "a second touch while it leaves does nothing";
    slide();
    EXPECT_EQ(stack->popNum(), 0);
}

TEST_F(TutorialDialogTest, SkipFromThePauseDialogBringsThePauseDialogBackWhenItCloses) {
    for (bool byKey : {false, true}) {
        // The first round ends with the pause dialog back on the stack, so the second has to empty
        // it first.
        SCOPED_TRACE(byKey ? "back key" : "no");
        while (stack->popNum()) stack->popBack();
        events.clear();
        auto* pause = open(popup::TeachPause::create());
        touchWidget(pause, "Button_1");
        EXPECT_EQ(events.names(), std::vector<std::string>{"skipteach"});
        pause->clickSkipTeach(nullptr, engine::ui::Widget::TouchEventType::Ended);
        EXPECT_EQ(events.count("skipteach"), 1u);
        // This slide takes the pause dialog out and leaves the confirmation in its place; the one
        // further down lets the confirmation itself come in before it is answered.
        slide();
        ASSERT_EQ(stack->popNum(), 1);
        auto* skip = dynamic_cast<popup::Skip*>(top());
        ASSERT_NE(skip, nullptr);
        EXPECT_TRUE(skip->isFromTeach());
        slide();

        if (byKey) {
            stack->closeTopPop();
        } else {
            touchWidget(skip, "no");
        }
        slide();
        ASSERT_EQ(stack->popNum(), 1);
        EXPECT_NE(dynamic_cast<popup::TeachPause*>(top()), nullptr);
        // The events were cleared at the start of the round, so this covers everything from the
        // pause to its return.
        EXPECT_EQ(events.count("backgame"), 0u) << "the game stays paused";
    }
}

}  // namespace

/*
 * Opens each listed dialog, taps one of its buttons three times and expects a single event. The
 * cases carry a factory rather than a dialog, so each dialog is made inside its own test, after
 * the fixture has set up the game. The recorder listens before the dialog exists and is read after
 * the last tap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/game.h"
#include "popup/fail.h"
#include "popup/pause.h"
#include "popup/quit.h"
#include "popup/quit_game.h"
#include "popup/success.h"
#include "popup/time_item.h"
#include "popup_test.h"

namespace {

// A button touched again while its dialog slides out, or twice in one
// frame, answers once: one event, one way out.
class AnswersOnce : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        data::Game* game = data::Game::getInstance();
        game->getUserGame();
        game->setStage(2);
    }
};

struct Case {
    const char* button;
    std::function<popup::PopBase*()> make;
    std::string answer;
    // True puts the dialog on the popup stack; false adds it straight to the root node, as is done
    // for Quit.
    bool stacked;
};

class EachLeavingButton : public AnswersOnce, public ::testing::WithParamInterface<Case> {};

TEST_P(EachLeavingButton, PostsItsAnswerOnceHoweverOftenItIsTouched) {
    const Case& c = GetParam();
    testing_support::EventRecorder heard;
    heard.listen(c.answer);
    popup::PopBase* dialog = c.make();
    if (c.stacked) {
        stack->addTopPop(dialog);
    } else {
        root->addChild(dialog, 1000, "quit");
    }
    slide();
    // Shown even where a first-time layout hides it.
    engine::ui::Widget* button = engine::ui::Helper::seekWidgetByName(dialog, c.button);
    ASSERT_NE(button, nullptr);
    button->setVisible(true);
    button->setEnabled(true);
    // The point is taken once, before the first tap, so the later taps land on the same spot even
    // if the dialog has begun to move.
    const engine::Point at = centreOf(button);
    tap(at);
    tap(at);
    // The first two taps follow each other directly; these frames put the third one into the time
    // after the answer.
    advance(5);
    tap(at);
    EXPECT_EQ(heard.count(c.answer), 1u);
}

// Cases are named by their answer because gtest needs unique names and a button can repeat: "no"
// belongs to both Quit and QuitGame, with the answers "moveout" and "pauselayer".
INSTANTIATE_TEST_SUITE_P(
    Dialogs, EachLeavingButton,
    ::testing::Values(Case{"no", [] { return popup::Quit::create(); }, "moveout", false},
                      Case{"no", [] { return popup::QuitGame::create(); }, "pauselayer", true},
                      Case{"yes", [] { return popup::QuitGame::create(); }, "endgametomain", true},
                      Case{"backgame", [] { return popup::Pause::create(false); }, "backyouxi", true},
                      Case{"resume", [] { return popup::Pause::create(true); }, "resumeendless", true},
                      Case{"nextBtn", [] { return popup::Success::create(); }, "nextlevel", true},
                      Case{"time", [] { return popup::TimeItem::create(); }, "againgame", true},
                      Case{"replayBtn_Copy", [] { return popup::Fail::create(); }, "resumegame_fail", true}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.answer; });

}  // namespace

// The play music pauses where the play is interrupted (the pause menu, the
// quit confirmation, "gamepause", the background, an item dialog, a hint,
// the +20 s offer) and plays on where the board only stands: through the
// stage-end delay, the +20 s flight, and under the dialogs of a stage that
// is over (its result, the save list and its confirmations) until the next
// attempt.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "data/game.h"
#include "data/user.h"
#include "engine/platform/audio_engine.h"
#include "engine/runtime/director.h"
#include "engine/ui/list_view.h"
#include "game_fixture.h"
#include "hud/item_ui.h"
#include "popup/empty_save.h"
#include "popup/fail.h"
#include "popup/item_info.h"
#include "popup/modals.h"
#include "popup/pause.h"
#include "popup/save.h"
#include "popup/success.h"
#include "popup/time_item.h"

namespace {

using game_testing::GameTest;

// Reads the music state from the audio engine itself, so every expectation covers what the engine
// plays rather than a flag of the game. The helpers drive the stage frame by frame until a dialog
// or the end of the clock is reached.
class PlayMusicTest : public GameTest {
protected:
    static bool musicPlays() { return engine::AudioEngine::getInstance()->isBackgroundMusicPlaying(); }

    engine::Point middle() const {
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        return {size.width / 2, size.height / 2};
    }
    // Frames until the stage's clock has run out.
    void clockOut() {
        runClockTo(0);
        advance();
    }
    // Frames until a dialog of that kind has landed on top and slid in.
    template <class Dialog>
    void until() {
        // At most 600 frames are spent, so a dialog that never comes fails the test instead of
        // hanging it.
        for (int i = 0; i < 600 && !topDialog<Dialog>(); ++i) advance();
        // A failed assertion returns from this helper only and skips slide(); the step that called
        // it carries on, which is why the test's loop checks HasFatalFailure() after each step.
        ASSERT_NE(topDialog<Dialog>(), nullptr);
        slide();
    }
    void tapFirstRow() {
        // Finds the list by type, walking the tree under the save dialog with its own stack, so no
        // widget name is needed. The save dialog must already be on top, as the walk starts from
        // it.
        engine::ui::ListView* list = nullptr;
        std::vector<engine::Node*> below{topDialog<popup::Save>()};
        while (!below.empty() && !list) {
            engine::Node* node = below.back();
            below.pop_back();
            list = dynamic_cast<engine::ui::ListView*>(node);
            for (engine::Node* child : node->getChildren()) below.push_back(child);
        }
        ASSERT_NE(list, nullptr);
        engine::ui::Widget* row = list->getItem(0);
        const engine::Size size = row->getContentSize();
        // The centre is given in the row's own space and turned into world space for tap(): a row
        // 400 by 100 is hit at its local (200, 50), wherever the list has placed it.
        tap(row->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
};

TEST_F(PlayMusicTest, PausesWherePlayIsInterruptedAndPlaysOnUnderAStageThatIsOver) {
    // One action and whether the music must play right after it; the text names the step in a
    // failure message.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool plays;
    };
    // One run of a stage. Score, seconds and offerTaken choose how the end of the clock goes:
    // score 0 with the offer not taken brings popup::TimeItem, score 0 with it taken brings
    // popup::Fail, and score 100 brings popup::Success. Paths that run the clock out start with 3
    // seconds, the others with 61.
    struct Path {
        const char* name;
        int score;
        int seconds;
        bool offerTaken;
        std::vector<Step> steps;
    };
    // These three are shared by several paths. One background step captures home by reference, so
    // they have to be declared before the table and live as long as it does.
    auto back = [this] { tapDialogWidget("backgame"); slide(); };
    auto away = [this] { post(GameApplication::GAMEPAUSE); advance(); };
    auto home = [this] { post(GameApplication::GAMERESUME); advance(); };
    const std::vector<Path> paths = {
        {"pause menu", 0, 61, false,
         {{"the pause button's menu", [this] { tapDialogWidgetIn(game, "pausebtn"); slide(); }, false},
          {"back to the game", back, true}}},
        {"quit confirmation", 0, 61, false,
         {{"the back key's confirmation", [this] { pressBack(); slide(); }, false},
          {"its no", [this] { tapDialogWidgetIn(game->getChildByName("quit"), "no"); }, true}}},
        {"gamepause", 0, 61, false,
         {{"\"gamepause\"", [] { post(Game::GAMEPAUSE); }, false},
          {"\"backyouxi\"", [] { post(popup::Pause::BACK_YOUXI); }, true}}},
        {"background", 0, 61, false,
         {{"in the background", away, false},
          {"back, in the pause menu", [&] { home(); slide(); }, false},
          {"back to the game", back, true}}},
        {"item dialog", 0, 61, false,
         {{"the bomb's dialog over play",
           [this] {
               // Taps the item bar at the place it reports for code 7, so the dialog opens through
               // real input and until() has to wait for it to land.
               tap(dynamic_cast<ItemUI*>(game->getChildByName("itemUI"))->getPos(7));
               until<popup::ItemInfo>();
           },
           false},
          {"its close", [this] { tapDialogWidget("close"); slide(); }, true}}},
        {"hint", 0, 61, false,
         {{"a hint",
           [this] {
               data::User::getInstance()->setFirstFullLetter(true);
               game->addGrayLayer(Game::HINT_WORD, nullptr);
           },
           false},
          {"its close", [this] { tap(middle()); }, true}}},
        {"+20 s offer taken", 0, 3, false,
         {{"the offer", [this] { clockOut(); until<popup::TimeItem>(); }, false},
          {"+20 s in flight", [this] { tapDialogWidget("time"); advanceSeconds(1); }, true},
          {"landed, the stage runs on", [this] { advanceSeconds(3); }, true}}},
        {"+20 s offer declined", 0, 3, false,
         {{"the offer", [this] { clockOut(); until<popup::TimeItem>(); }, false},
          {"its give-up's failed dialog", [this] { tapDialogWidget("fail"); until<popup::Fail>(); }, true},
          {"try again", [this] { tapDialogWidget("replayBtn_Copy"); slide(); }, true}}},
        {"stage lost", 0, 3, true,
         {{"the stage-end delay", [this] { clockOut(); }, true},
          {"the failed dialog", [this] { until<popup::Fail>(); }, true},
          {"in the background over it", away, false},
          {"back", home, true},
          {"try again", [this] { tapDialogWidget("replayBtn_Copy"); slide(); }, true}}},
        {"stage cleared", 100, 3, false,
         {{"the stage-end delay", [this] { clockOut(); }, true},
          {"\"Stage clear!\"", [this] { until<popup::Success>(); }, true},
          {"the save list", [this] { tapDialogWidget("saveBtn"); until<popup::Save>(); }, true},
          {"a new save's confirmation", [this] { tapFirstRow(); until<popup::EmptySave>(); }, true},
          {"its no, the list again", [this] { tapDialogWidget("no"); until<popup::Save>(); }, true},
          {"in the background over it", away, false},
          {"back", home, true},
          {"its close, \"Stage clear!\" again", [this] { tapDialogWidget("close"); until<popup::Success>(); }, true},
          {"the next stage", [this] { tapDialogWidget("nextBtn"); slide(); advanceSeconds(1); }, true}}},
    };
    // All paths run in one test on one fixture, each with a fresh start(). A wrong music state is
    // recorded and the path goes on, while a fatal failure ends the whole test, including the
    // paths still to come.
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        data::Game::getInstance()->getUserGame();
        // Set for every path and before start(), because data::Game is a single shared instance:
        // the "stage lost" path sets it to true, and the path after it needs false again.
        data::Game::getInstance()->setUseTimeItem(path.offerTaken);
        start(1, path.score, path.seconds);
        // The baseline for the steps: without it, a first step that expects silence would also
        // pass if the music had never started.
        ASSERT_TRUE(musicPlays()) << "the play track plays from the start";
        for (const Step& step : path.steps) {
            step.act();
            // Stops at the step whose helper failed, since later steps would act on a dialog that
            // is not there.
            ASSERT_FALSE(HasFatalFailure()) << step.what;
            EXPECT_EQ(musicPlays(), step.plays) << step.what;
        }
        // With no dialog left up and the field running, the last step has truly led back to play,
        // also on the paths where the music never paused under a dialog.
        EXPECT_FALSE(game->getModals()->anyUp()) << "each path ends with the stage running";
        EXPECT_FALSE(fieldPaused());
    }
}

}  // namespace

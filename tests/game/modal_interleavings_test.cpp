// Two things that hold the game, one after the other, in both orders and at
// four moments (the first one settled, still sliding in, sliding away, or
// just gone, while a continue's seconds still fly to the clock), played through the real play scene on the engine's clock. Whatever
// the order, one of them is on top and takes the touches, the clock stands
// while anything is up, and the seconds stored at the end are the seconds the
// board ran.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "data/game.h"
#include "engine/base/clock.h"
#include "engine/runtime/director.h"
#include "engine/ui/helper.h"
#include "game_fixture.h"
#include "hud/item_ui.h"
#include "popup/fail.h"
#include "popup/item_info.h"
#include "popup/modals.h"
#include "popup/pause.h"
#include "popup/quit_game.h"
#include "popup/success.h"
#include "popup/time_item.h"

namespace {

using game_testing::GameTest;

enum class Act { PauseButton, BackKey, Background, HintDue, TimeUp, StageCleared, ItemDialog };
enum class When { Settled, SlidingIn, SlidingOut, Closed };

const char* nameOf(Act act) {
    switch (act) {
        case Act::PauseButton: return "PauseButton";
        case Act::BackKey: return "BackKey";
        case Act::Background: return "Background";
        case Act::HintDue: return "HintDue";
        case Act::TimeUp: return "TimeUp";
        case Act::StageCleared: return "StageCleared";
        case Act::ItemDialog: return "ItemDialog";
    }
    return "?";
}

const char* nameOf(When when) {
    switch (when) {
        case When::Settled: return "Settled";
        case When::SlidingIn: return "SlidingIn";
        case When::SlidingOut: return "SlidingOut";
        case When::Closed: return "Closed";
    }
    return "?";
}

struct Interleaving {
    Act first;
    Act second;
    When when;
};

bool endsTheClock(Act act) { return act == Act::TimeUp || act == Act::StageCleared; }

class ModalInterleavings : public GameTest, public ::testing::WithParamInterface<Interleaving> {
protected:
    constexpr static int kLayoutTag = 20;

    void begin() {
        const Interleaving& c = GetParam();
        const bool clockOut = endsTheClock(c.first) || endsTheClock(c.second);
        const bool cleared = c.first == Act::StageCleared || c.second == Act::StageCleared;
        // A short stage when the clock is to run out; the target reached when it is to be cleared.
        start(1, cleared ? 100 : 0, clockOut ? 3 : 61);
        bornSecond_ = std::floor(engine::Clock::get().now());
        stood_ = stands();
        if (stood_) pausedSecond_ = bornSecond_;
    }

    const popup::Modals& modals() const { return *game->getModals(); }
    engine::Node* hint() const { return game->getChildByTag(kLayoutTag); }
    bool stands() const {
        GameEntity* field = game->getGameEntity();
        return field->isPausedByEngine() || !field->isUpdateScheduled();
    }

    // One frame, then the checks that hold in every frame, and the ledger of
    // the field's pauses kept in whole seconds, as the field measures them.
    void frame() {
        advance();
        observe();
    }
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(std::ceil(seconds * 60 - 1e-3)); ++i) frame();
    }
    void observe() {
        const double second = std::floor(engine::Clock::get().now());
        const bool now = stands();
        if (now && !stood_) pausedSecond_ = second;
        if (!now && stood_) lost_ += second - pausedSecond_;
        stood_ = now;
        // A hint never shows together with a dialog that is up.
        EXPECT_FALSE(hint() && modals().dialogOpen()) << "frame " << engine::Director::getInstance()->getTotalFrames();
        // Anything up: the board stands.
        if (modals().anyUp()) {
            EXPECT_TRUE(now) << "frame " << engine::Director::getInstance()->getTotalFrames();
        }
        if (modals().quitShown()) {
            engine::Node* quit = game->getChildByName("quit");
            ASSERT_NE(quit, nullptr);
            EXPECT_GT(quit->getLocalZOrder(), 210) << "over the hint's mask and the dialogs";
        }
    }

    void tapAt(const engine::Point& at) {
        engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, at);
        frame();
        engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, at);
        frame();
    }
    void tapNamed(engine::Node* within, const std::string& name) {
        engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByName(within, name);
        ASSERT_NE(widget, nullptr) << name;
        tapAt(widget->convertToWorldSpace(widget->getAnchorPointInPoints()));
    }
    void pressBackKey() {
        engine::Director::getInstance()->queueKey(engine::KeyCode::Back, true);
        engine::Director::getInstance()->queueKey(engine::KeyCode::Back, false);
        frame();
    }
    engine::Point middle() const {
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        return {size.width / 2, size.height / 2};
    }

    void act(Act what) {
        switch (what) {
            case Act::PauseButton: tapNamed(game, "pausebtn"); break;
            case Act::BackKey: pressBackKey(); break;
            case Act::Background:
                post(GameApplication::GAMEPAUSE);
                observe();
                frames(0.1f);
                post(GameApplication::GAMERESUME);
                observe();
                break;
            case Act::HintDue:
                // Every timed hint comes due through here.
                game->addGrayLayer(Game::HINT_WORD, nullptr);
                observe();
                break;
            case Act::TimeUp:
            case Act::StageCleared:
                // The clock runs out only if the board runs.
                frames(4.5f);
                break;
            case Act::ItemDialog:
                tapAt(dynamic_cast<ItemUI*>(game->getChildByName("itemUI"))->getPos(7));
                break;
        }
    }

    // Takes down whatever is on top by the way the player would; false when
    // nothing is up.
    bool dismissTop() {
        switch (modals().top()) {
            case popup::Modals::Top::None: return false;
            case popup::Modals::Top::Quit: tapNamed(game->getChildByName("quit"), "no"); return true;
            case popup::Modals::Top::Hint: tapAt(middle()); return true;
            case popup::Modals::Top::Dialog: break;
        }
        popup::PopBase* top = stack()->topPop();
        if (!top) {
            frame();  // one still waiting for a slide to end
            return true;
        }
        if (top->isInTransition()) {
            frame();
            return true;
        }
        if (dynamic_cast<popup::Pause*>(top)) {
            tapNamed(top, "backgame");
        } else if (dynamic_cast<popup::ItemInfo*>(top)) {
            tapNamed(top, "close");
        } else if (dynamic_cast<popup::TimeItem*>(top)) {
            tapNamed(top, "time");
        } else if (dynamic_cast<popup::Success*>(top)) {
            tapNamed(top, "nextBtn");
        } else if (dynamic_cast<popup::Fail*>(top)) {
            tapNamed(top, "replayBtn_Copy");
        } else if (dynamic_cast<popup::QuitGame*>(top)) {
            tapNamed(top, "no");
        } else {
            ADD_FAILURE() << "an unexpected dialog";
            return false;
        }
        return true;
    }
    void dismissAll() {
        for (int i = 0; i < 400 && dismissTop(); ++i) {
        }
        EXPECT_FALSE(modals().anyUp());
    }

    double bornSecond_ = 0;
    double pausedSecond_ = 0;
    double lost_ = 0;
    bool stood_ = false;
};

TEST_P(ModalInterleavings, OneModalOnTopTheClockStandsAndTheStoredSecondsAreTheSecondsPlayed) {
    const Interleaving& c = GetParam();
    begin();
    frames(1.2f);
    act(c.first);
    switch (c.when) {
        // Long enough that a pause taken twice would lose whole seconds.
        case When::Settled: frames(2.0f); break;
        case When::SlidingIn: frames(0.2f); break;
        case When::SlidingOut:
        case When::Closed:
            frames(0.6f);
            dismissTop();
            frames(c.when == When::Closed ? 0.8f : 0.2f);
            break;
    }
    act(c.second);
    frames(0.6f);

    // Whatever is up takes the touches: the pause button under it does nothing.
    if (modals().anyUp()) {
        const int dialogs = stack()->popNum();
        tapNamed(game, "pausebtn");
        EXPECT_EQ(stack()->popNum(), dialogs) << "the pause button reached under the top";
    }

    // Everything held stands for a while, then goes as the player takes it down.
    frames(2.0f);
    // A hint that waited comes up once the board runs again: it goes the same way.
    for (int round = 0; round < 3; ++round) {
        dismissAll();
        // The continue's 20 seconds fly to the clock before the board runs again.
        for (int i = 0; i < 60 * 5 && stands(); ++i) frame();
        if (endsTheClock(c.first) || endsTheClock(c.second)) {
            // A short stage may have run out again meanwhile; it is never left paused.
            EXPECT_FALSE(game->getGameEntity()->isPausedByEngine());
            return;
        }
        EXPECT_FALSE(stands()) << "the game runs again once nothing is up";
        frames(1.5f);
        if (!modals().anyUp()) break;
    }
    EXPECT_FALSE(modals().anyUp());
    // Stored seconds: 61 less the game time, which is the wall time less the
    // whole seconds the board stood.
    const double played = engine::Clock::get().now() - bornSecond_ - lost_;
    leave();
    const int stored = data::Game::getInstance()->getUserGame()["time"].asInt();
    EXPECT_NEAR(stored, 61 - played, 1.0) << "played " << played << " s";
}

std::vector<Interleaving> allInterleavings() {
    const Act acts[] = {Act::PauseButton, Act::BackKey,      Act::Background, Act::HintDue,
                        Act::TimeUp,      Act::StageCleared, Act::ItemDialog};
    std::vector<Interleaving> cases;
    for (Act first : acts) {
        for (Act second : acts) {
            if (first == second) continue;
            // A stage either reaches its target or it does not.
            if (endsTheClock(first) && endsTheClock(second)) continue;
            for (When when : {When::Settled, When::SlidingIn, When::SlidingOut, When::Closed}) {
                cases.push_back({first, second, when});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pairs, ModalInterleavings, ::testing::ValuesIn(allInterleavings()),
                         [](const ::testing::TestParamInfo<Interleaving>& info) {
                             return std::string(nameOf(info.param.first)) + "_then_" + nameOf(info.param.second) +
                                    "_" + nameOf(info.param.when);
                         });

}  // namespace

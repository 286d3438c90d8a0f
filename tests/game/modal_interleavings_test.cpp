// What holds the board, one after the other or together, at each moment that
// matters: the first one settled, still sliding in, sliding away or just
// gone; both in the same frame; during the fade into the stage; while the
// +20 s picture flies; in the delay after the stage's end. Played through the
// real play scene frame by frame. Every frame the board runs exactly when
// nothing holds it (a dialog, a hint, the quit confirmation, the background,
// the fade, the +20 s in flight); one of the things up is on top and takes
// the touches; after a stage's end the next attempt runs; and the seconds
// stored at the end are the stage's seconds less the frames the board ran.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "app/scenes.h"
#include "data/game.h"
#include "data/user.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition_fade.h"
#include "engine/ui/helper.h"
#include "game_fixture.h"
#include "hud/item_ui.h"
#include "hud/time_fly.h"
#include "menu/main.h"
#include "popup/fail.h"
#include "popup/item_info.h"
#include "popup/holds.h"
#include "popup/modals.h"
#include "popup/pause.h"
#include "popup/quit_game.h"
#include "popup/success.h"
#include "popup/time_item.h"

namespace {

using game_testing::GameTest;

enum class Act { None, PauseButton, BackKey, Background, HintDue, TimeUp, StageCleared, ItemDialog };
enum class When { Settled, SlidingIn, SlidingOut, Closed, SameFrame, DuringFade, DuringBonusFlight, InStageEndDelay };

const char* nameOf(Act act) {
    switch (act) {
        case Act::None: return "None";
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
        case When::SameFrame: return "SameFrame";
        case When::DuringFade: return "DuringFade";
        case When::DuringBonusFlight: return "DuringBonusFlight";
        case When::InStageEndDelay: return "InStageEndDelay";
    }
    return "?";
}

struct Interleaving {
    Act first;
    Act second;
    When when;
};

bool endsTheClock(Act act) { return act == Act::TimeUp || act == Act::StageCleared; }
bool isTap(Act act) { return act == Act::PauseButton || act == Act::ItemDialog; }

class ModalInterleavings : public GameTest, public ::testing::WithParamInterface<Interleaving> {
protected:
    constexpr static float kFade = 0.3f;

    void SetUp() override {
        GameTest::SetUp();
        // The hint that comes due is still to show.
        data::User::getInstance()->setFirstFullLetter(true);
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        auto on = [&](const std::string& name, std::function<void(engine::EventCustom*)> then) {
            handles_.push_back(dispatcher->addCustomEventListener(name, std::move(then), 1));
        };
        // The ledger of the stage attempt: its seconds, and which stage it is.
        on(popup::TimeItem::TIMEPLUS, [this](engine::EventCustom*) {
            limit_ += 20;
            twentyFlying_ = true;
        });
        on(TimeFly::TIMEPLUS, [this](engine::EventCustom* event) {
            if (*static_cast<int*>(event->getUserData()) == 20) twentyFlying_ = false;
        });
        on(popup::Success::NEXTLEVEL, [this](engine::EventCustom*) { restarted(2); });
        on(popup::Fail::RESUMEGAME, [this](engine::EventCustom*) { restarted(1); });
    }
    void TearDown() override {
        for (const auto& handle : handles_) engine::EventDispatcher::removeListener(handle);
        GameTest::TearDown();
    }

    void restarted(int stage) {
        limit_ = 61;
        played_ = 0;
        stage_ = stage;
        restarts_++;
    }

    void begin() {
        const Interleaving& c = GetParam();
        const bool clockOut = endsTheClock(c.first) || endsTheClock(c.second) || c.when == When::DuringBonusFlight;
        const bool cleared = c.first == Act::StageCleared || c.second == Act::StageCleared;
        // A short stage when the clock is to run out; the target reached when it is to be cleared.
        limit_ = clockOut ? 3 : 61;
        if (c.when == When::InStageEndDelay && c.first == Act::TimeUp) {
            // Lost at once: the offer has been taken in this stage already.
            data::Game::getInstance()->getUserGame();
            data::Game::getInstance()->setUseTimeItem(true);
        }
        if (c.when == When::DuringFade) {
            startThroughFade(limit_);
        } else {
            start(1, cleared ? 100 : 0, limit_);
        }
    }

    // The main menu's way into a stage: its start button's cross-fade.
    void startThroughFade(int seconds) {
        data::Game* record = data::Game::getInstance();
        record->getUserGame();
        record->setStage(1);
        record->setScore(0);
        record->setTime(seconds);
        runScene(Main::createScene());
        advance();
        Scenes::toPlay(Scenes::Via::MenuStart);
        advance();
        auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(fade, nullptr);
        scene = fade->getInScene();
        game = dynamic_cast<Game*>(scene->getChildren().front());
        observe();
        candies = nullptr;
    }

    const popup::Modals& modals() const { return *game->getModals(); }
    engine::Node* hint() const { return game->getChildByTag(Game::HINT_TAG); }
    bool runs() const {
        GameEntity* field = game->getGameEntity();
        return field && !field->isOver() && !field->isPausedByEngine();
    }
    // What holds the board, as the player sees it.
    bool held() const {
        return modals().anyUp() || background_ || engine::Director::getInstance()->isInTransition() || twentyFlying_;
    }

    void frame() {
        advance();
        observe();
    }
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(std::ceil(seconds * 60 - 1e-3)); ++i) frame();
    }
    void observe() {
        const auto at = engine::Director::getInstance()->getTotalFrames();
        // Through the fade into the stage, the fade holds its board.
        EXPECT_EQ(game->holds().heldBy(popup::Holds::Owner::Fade), engine::Director::getInstance()->isInTransition())
            << "frame " << at;
        GameEntity* field = game->getGameEntity();
        if (field && !field->isOver()) {
            EXPECT_EQ(runs(), !held()) << "frame " << at << ": the board runs exactly when nothing holds it";
            if (runs()) played_ += kFrame;
        }
        // A hint never shows together with a dialog that is up.
        EXPECT_FALSE(hint() && modals().dialogOpen()) << "frame " << at;
        if (modals().quitShown()) {
            engine::Node* quit = game->getChildByName("quit");
            ASSERT_NE(quit, nullptr);
            EXPECT_GT(quit->getLocalZOrder(), 210) << "over the hint's mask and the dialogs";
        }
        // No clock shows a negative digit.
        EXPECT_EQ(label("second").find('-'), std::string::npos) << "frame " << at;
        EXPECT_EQ(label("minute").find('-'), std::string::npos) << "frame " << at;
        if (background_ && --backgroundFrames_ == 0) {
            background_ = false;
            post(GameApplication::GAMERESUME);
        }
    }

    engine::Point centreOf(engine::Node* within, const std::string& name) {
        engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByName(within, name);
        EXPECT_NE(widget, nullptr) << name;
        return widget ? widget->convertToWorldSpace(widget->getAnchorPointInPoints()) : engine::Point();
    }
    void tapAt(const engine::Point& at) {
        engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, at);
        frame();
        engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, at);
        frame();
    }
    void tapNamed(engine::Node* within, const std::string& name) { tapAt(centreOf(within, name)); }
    engine::Point middle() const {
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        return {size.width / 2, size.height / 2};
    }
    engine::Point tapPoint(Act act) {
        if (act == Act::PauseButton) return centreOf(game, "pausebtn");
        return dynamic_cast<ItemUI*>(game->getChildByName("itemUI"))->getPos(7);
    }

    // Frames until the stage's clock ends, if the board runs all the way.
    int framesToEnd() const {
        GameEntity* field = game->getGameEntity();
        double t = field->getGameTime();
        double posted = field->getLastPostedTime();
        for (int k = 1; k < 60 * 100; ++k) {
            t += kFrame;
            if (static_cast<long long>(std::fabs(t - posted)) < 1) continue;
            posted = t;
            if (static_cast<int>(game->getTimeLimit() - posted) < 1) return k;
        }
        return -1;
    }

    // Each act is what comes before its frame, and what reaches that frame.
    void prepare(Act what, int lead) {
        if (endsTheClock(what)) {
            while (framesToEnd() > lead + 1) frame();
        }
        if (isTap(what)) {
            engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, tapPoint(what));
            frame();
        }
    }
    void trigger(Act what) {
        auto* director = engine::Director::getInstance();
        switch (what) {
            case Act::PauseButton:
            case Act::ItemDialog: director->queueTouch(engine::TouchPhase::Ended, tapPoint(what)); break;
            case Act::BackKey:
                director->queueKey(engine::KeyCode::Back, true);
                director->queueKey(engine::KeyCode::Back, false);
                break;
            case Act::Background:
                // As the host does it: before the frame's touches; back 0.5 s later.
                background_ = true;
                backgroundFrames_ = 30;
                post(GameApplication::GAMEPAUSE);
                break;
            case Act::HintDue:
                // Every timed hint comes due through here, from a timer of the frame.
                game->scheduleOnce([this](float) { game->addGrayLayer(Game::HINT_WORD, nullptr); }, 0, "due");
                break;
            default: break;
        }
    }
    void act(Act what) {
        if (what == Act::None) return;
        if (endsTheClock(what)) {
            // The clock runs out only if the board runs.
            frames(4.5f);
            return;
        }
        prepare(what, 0);
        trigger(what);
        frame();
    }
    void together(Act a, Act b) {
        const int lead = isTap(a) || isTap(b) ? 1 : 0;
        for (Act what : {a, b}) {
            if (endsTheClock(what)) prepare(what, lead);
        }
        for (Act what : {a, b}) {
            if (!endsTheClock(what)) prepare(what, 0);
        }
        trigger(a);
        trigger(b);
        frame();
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
        if (!top || top->isInTransition()) {
            frame();  // one still waiting for a slide to end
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
    int pauseMenus() const {
        int menus = 0;
        for (popup::PopBase* dialog : stack()->pops()) menus += dynamic_cast<popup::Pause*>(dialog) != nullptr;
        return menus;
    }
    void dismissAll() {
        for (int i = 0; i < 400 && !HasFatalFailure() && dismissTop(); ++i) {
        }
        EXPECT_FALSE(modals().anyUp());
    }

    std::vector<engine::ListenerHandle> handles_;
    double limit_ = 61;
    double played_ = 0;
    int stage_ = 1;
    int restarts_ = 0;
    bool twentyFlying_ = false;
    bool background_ = false;
    int backgroundFrames_ = 0;
};

TEST_P(ModalInterleavings, TheBoardRunsExactlyWhenNothingHoldsItAndTheStoredSecondsAreTheSecondsPlayed) {
    const Interleaving& c = GetParam();
    begin();
    switch (c.when) {
        case When::DuringFade:
            frames(0.2f);
            act(c.first);
            frames(kFade);
            break;
        case When::DuringBonusFlight:
            frames(4.5f);
            ASSERT_NE(topDialog<popup::TimeItem>(), nullptr);
            slide();
            tapNamed(topDialog<popup::TimeItem>(), "time");
            frames(2.0f);
            ASSERT_TRUE(twentyFlying_);
            act(c.first);
            break;
        case When::InStageEndDelay:
            prepare(c.first, 0);
            frame();
            ASSERT_TRUE(game->getGameEntity()->isOver());
            frames(0.5f);
            act(c.second);
            break;
        case When::SameFrame:
            frames(1.2f);
            together(c.first, c.second);
            break;
        default:
            frames(1.2f);
            act(c.first);
            switch (c.when) {
                // Long enough that a pause taken twice would lose whole seconds.
                case When::Settled: frames(2.0f); break;
                case When::SlidingIn: frames(0.2f); break;
                default:
                    frames(0.6f);
                    dismissTop();
                    frames(c.when == When::Closed ? 0.8f : 0.2f);
                    break;
            }
            act(c.second);
            break;
    }
    frames(0.6f);

    // Whatever is up takes the touches: the pause button under it does nothing.
    if (modals().anyUp()) {
        const int menus = pauseMenus();
        tapNamed(game, "pausebtn");
        EXPECT_LE(pauseMenus(), menus) << "the pause button reached under the top";
    }

    // Everything held stands for a while, then goes as the player takes it down.
    frames(2.0f);
    // A hint that waited comes up once the board runs again: it goes the same way.
    // A short stage may run out meanwhile: its result comes up after the delay.
    for (int round = 0; round < 6 && !HasFatalFailure(); ++round) {
        dismissAll();
        // The continue's 20 seconds fly to the clock before the board runs again.
        for (int i = 0; i < 60 * 5 && !runs() && !modals().anyUp(); ++i) frame();
        if (modals().anyUp()) continue;
        frames(1.5f);
        if (runs() && !modals().anyUp()) break;
    }
    ASSERT_FALSE(modals().anyUp());
    ASSERT_TRUE(runs()) << "the game runs again once nothing is up, also after the clock has run out";
    // A stage attempt that follows the end counts its own clock.
    const int shown = game->getRemainTime();
    frames(1.1f);
    EXPECT_LT(game->getRemainTime(), shown) << "the clock counts";
    if (c.first == Act::StageCleared || c.second == Act::StageCleared) {
        EXPECT_EQ(stage_, 2);
    }

    // Stored: the attempt's seconds less the frames the board ran, as the clock showed them.
    leave();
    const kirsipDBRowTag row = data::Game::getInstance()->getUserGame();
    EXPECT_NEAR(row["time"].asInt(), limit_ - played_, 1.05) << "played " << played_ << " s of " << limit_;
    EXPECT_EQ(row["stage"].asInt(), stage_);
}

std::vector<Interleaving> allInterleavings() {
    const Act acts[] = {Act::PauseButton, Act::BackKey,      Act::Background, Act::HintDue,
                        Act::TimeUp,      Act::StageCleared, Act::ItemDialog};
    const Act holders[] = {Act::PauseButton, Act::BackKey, Act::Background, Act::HintDue, Act::ItemDialog};
    std::vector<Interleaving> cases;
    for (Act first : acts) {
        for (Act second : acts) {
            if (first == second) continue;
            // A stage either reaches its target or it does not.
            if (endsTheClock(first) && endsTheClock(second)) continue;
            for (When when : {When::Settled, When::SlidingIn, When::SlidingOut, When::Closed}) {
                cases.push_back({first, second, when});
            }
            // In one frame the order is the frame's: each pair once. One
            // finger makes one tap a frame.
            if (first < second && !(isTap(first) && isTap(second))) cases.push_back({first, second, When::SameFrame});
        }
    }
    for (Act holder : holders) {
        cases.push_back({holder, Act::None, When::DuringFade});
        cases.push_back({holder, Act::None, When::DuringBonusFlight});
        // Won, or lost at once.
        cases.push_back({Act::StageCleared, holder, When::InStageEndDelay});
        cases.push_back({Act::TimeUp, holder, When::InStageEndDelay});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pairs, ModalInterleavings, ::testing::ValuesIn(allInterleavings()),
                         [](const ::testing::TestParamInfo<Interleaving>& info) {
                             return std::string(nameOf(info.param.first)) + "_then_" + nameOf(info.param.second) +
                                    "_" + nameOf(info.param.when);
                         });

}  // namespace

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "data/game.h"
#include "engine/base/geometry.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace engine {
class Label;
class ProgressTimer;
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

namespace popup {
class HeldTimers;
class Holds;
class Modals;
class PopBase;
class PopUp;
}  // namespace popup

class Background;
class GameEntity;
class GoldUI;
class ItemUI;
class KiRsipUI;
class ScoreUI;
class TimeUI;

// The play scene's layer: the one scene in which stages (or the endless run)
// are played. It owns the play field, the heads-up widgets and the dialog
// stack, keeps its own running score and clock limit across the stages of a
// game, and writes the seconds left and the score back to the current-game
// record when it goes.
class Game : public engine::Layer, public SceneLeaving, public SceneFading {
public:
    // No payload: pauses the game.
    static const std::string GAMEPAUSE;
    // A notification, no payload: a play scene built just before plays the
    // endless run.
    static const std::string ENDLESSGAME;

    // The one-time hints, by number.
    enum GUIDETEXT : int {
        HINT_HUNDRED = 0,
        HINT_SHINE = 1,
        HINT_LETTER = 2,
        HINT_WORD = 3,
        HINT_TIME_ITEM = 4,
        HINT_FAIL = 5,
        HINT_SHOCK = 6,
        HINT_BOMB = 7,
        HINT_MAGIC = 8,
    };

    // A hint's nodes among the scene's children, by tag: its layout, the
    // +3 s and +20 s pictures it shows, and the finger pointing at its target.
    static constexpr int HINT_TAG = 20;
    static constexpr int HINT_THREE_TAG = 21;
    static constexpr int HINT_TWENTY_TAG = 22;
    static constexpr int HINT_FINGER_TAG = 23;

    // A zero-gravity physics scene holding a new play scene.
    static engine::Scene* createScene();
    static Game* create();
    ~Game() override;
    bool init() override;
    // Normal mode builds the play field once the scene is on screen.
    void onEntered() override;

    // Leaving the scene: it stops listening and stores its values, before
    // the next scene reads them.
    void leavingScene() override;
    // The board stands through a cross-fade into or out of the scene.
    void fadingIn() override;
    void fadingOut() override;
    // Writes the seconds left and the score back to the current game (a full
    // clock and no score when the game was given up; nothing in endless
    // mode). Once: when the scene is left, else when it goes.
    void storeValues();
    // What leaving stores, stored now (going to the background): the game
    // goes on and is stored again when it is left.
    void storeStage();

    // "endlessgame": the scene plays the endless run from now on.
    void endLess(engine::Ref* sender);
    void gamePause();
    void gameResume();
    void pauseClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void outKeyInit();

    // Scoring, clock and end of stage.
    void setScore(engine::EventCustom* event);
    void setScoreNum(int n);
    void popFly(int n, const engine::Point& from);
    void showTime(double seconds);
    void Countdown(int n);
    void resumeInit(engine::EventCustom* event);
    void gameFail(engine::EventCustom* event);
    void initWithUIValue();

    // Items.
    void useItem(engine::EventCustom* event);
    void setItemEnable(bool on);

    // Hints: `target` is what the finger points at (hints 1, 2, 6, 7, 8).
    void addGrayLayer(GUIDETEXT hint, engine::Node* target);
    void dropGrayLayer(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType phase, GUIDETEXT hint);

    GameEntity* getGameEntity() const { return gameEntity; }
    int getRunningScore() const { return score; }
    int getEndlessScore() const { return endlessScore; }
    double getTimeLimit() const { return timeLimit; }
    int getRemainTime() const { return remainTime; }
    bool getIsEndless() const { return isEndless; }
    bool isQuitShown() const;
    // What stands over the scene; null before init.
    const popup::Modals* getModals() const { return modals_.get(); }
    // What holds the board.
    popup::Holds& holds();
    engine::Label* getCountdownLabel() const { return countdownLabel; }

private:
    // The stage clock of normal mode, from "gameRunning".
    void stageClock(double now);
    // The clock of a stage attempt that starts now with `limit` seconds.
    void startClock(double limit);
    // A time bonus lengthens the running stage: the seconds left follow at once.
    void lengthenClock(double seconds);
    // Bonuses still flying belong to the attempt that is over: they are dropped.
    void dropTimeBonuses();
    // What every fresh attempt of a stage (next, retry, give-up) starts
    // without; each also stores that the +20 s offer is not taken.
    void freshAttempt();
    // The end of a stage attempt once the clock reads zero.
    void stageEnd();
    // A won or lost stage is over for good: its board, its bonuses still on
    // their way, its first hundred's hint.
    void finishStage();
    // The won stage stored as one change: its score, the next stage, its clock.
    void storeWin();
    // The stage's result dialog, after the stage-end delay.
    void showResultLater(std::function<popup::PopBase*()> result);
    // A catch reached or crossed a multiple of 100 points.
    void hundredReached();
    // A time bonus picture that flies to the clock 1.5 s from now.
    void sendTimeFly(int seconds);
    void registerListeners();
    void subscribeToField();
    // The time-up dialog's continue.
    void timeOfferTaken();
    // A time bonus reached the clock.
    void timePlus(int seconds);
    void listen(const std::string& name, std::function<void(engine::EventCustom*)> handler);
    void openPause();
    // The shock gauge back to ready, as every new stage starts.
    void resetGauges();
    // A fresh board and item state for the commands that restart play.
    void newBoard();
    // A widget of the item bar by name; shown or hidden.
    engine::ui::Widget* itemWidget(const std::string& name) const;
    void showItemWidget(const std::string& name, bool shown);
    // An item used at once, or from its dialog's use button.
    void useNamedItem(const std::string& item);
    void showTip(const std::string& name);
    void hideTips();
    // While an effect runs its button hides behind its gauge at the bar's position `pos`.
    void coverWithGauge(const std::string& button, engine::Sprite* back, engine::ProgressTimer* gauge, int pos);
    // The gauge shows the recharge; at 100 % the button comes back. True when ready.
    bool followRecharge(const std::string& button, engine::Sprite* back, engine::ProgressTimer* gauge,
                        double percent);
    // Every frame: the shock gauge and the running effect's countdown.
    void runningGame();
    // Endless mode, about once a second: the magic gauge.
    void endlessGauge(double now);
    // The backdrop switches to a look, the old picture fading out over it.
    void changeLook(int look, const engine::Size& visible);
    void subscribeToItems();
    // Hint triggers.
    void scheduleBombHint();
    void shineCandyCame();
    void letterCandyCame();
    void wordCompleted();
    void rebackHint();
    void addFinger(engine::Node* target);
    // Hints 6, 7 and 8 close only on their item's button; false (with a log
    // line) when there is no such picture in the scene to wait for.
    bool waitForTarget(GUIDETEXT hint, engine::Node* target, engine::Node* mask);
    // A hint's bonus picture (by tag) flies to the clock and goes.
    void flyBonusPicture(int tag, std::function<void()> landed);
    // A node's position in this layer's space.
    engine::Point positionOf(engine::Node* node) const;
    // Opens a dialog on top of the scene's dialog stack (once the top one
    // has stopped sliding).
    void openDialog(popup::PopBase* dialog);
    // The app went to the background: the board waits in the pause menu.
    void enteredBackground();
    // The play field, held from the start when something holds the board.
    void addField();
    // Runs `then` after a delay of board time (it stands while anything
    // holds the board) or of play time (it stands only while the player has
    // paused). `tag`, when given, lets a fresh attempt drop it.
    void laterOnBoard(float seconds, std::function<void()> then, int tag = -1);
    void laterInPlay(float seconds, std::function<void()> then, int tag = -1);
    // The tag of what belongs to one stage attempt and waits on a timer (a
    // time bonus before it flies, the first hundred's hint): the attempt's
    // end drops it.
    static constexpr int kStageBoundTag = 0x7f1e;
    // Stores that a hint has shown; false when it had shown already.
    bool markShown(GUIDETEXT hint);
    // Whether a hint may come up now: nothing else holds the game, and a
    // timed hint also needs the board running.
    bool hintMayShow(GUIDETEXT hint) const;
    // What a hint points at, found when it shows.
    engine::Node* hintTarget(GUIDETEXT hint) const;
    // A waiting hint comes up once the game runs with nothing over it.
    void showWaitingHint();
    popup::PopUp* stack() const;

    GameEntity* gameEntity = nullptr;
    engine::Layer* flyLayer = nullptr;
    ScoreUI* scoreUI = nullptr;
    TimeUI* timeUI = nullptr;
    GoldUI* goldUI = nullptr;
    ItemUI* itemUI = nullptr;
    KiRsipUI* kirsipUI = nullptr;
    Background* background = nullptr;
    engine::ui::Button* pauseButton = nullptr;
    engine::Label* countdownLabel = nullptr;
    engine::Sprite* shockIcon = nullptr;
    engine::Sprite* bombIcon = nullptr;
    engine::Sprite* magicIcon = nullptr;
    engine::Sprite* magicGaugeBack = nullptr;
    engine::Sprite* shockGaugeBack = nullptr;
    engine::ProgressTimer* magicGauge = nullptr;
    engine::ProgressTimer* shockGauge = nullptr;

    int score = 0;
    int endlessScore = 0;
    double timeLimit = data::Game::STAGE_SECONDS;
    double gameTime = 0;
    int remainTime = data::Game::STAGE_SECONDS;
    bool isEndless = false;
    bool isAbandoned = false;
    bool valuesStored = false;
    bool magicReady = true;
    bool timeItemOffered = false;
    // A first-time hint was scheduled in this stage: hints 0 to 3 wait for
    // the next. Whether a hint shows now is the Modals' hintUp().
    bool hintShown = false;
    bool shockRecharging = false;
    // The stage attempt has been won or lost: no second comes to it any more.
    bool stageOver_ = false;
    // ... and it was won: the record holds the next stage.
    bool stageWon_ = false;
    // The first hundred's hint waits to show (it set hintShown).
    bool hundredHintDue_ = false;

    // The dialog stack, the hint and the quit confirmation: which is on top,
    // and whether the game may run.
    std::unique_ptr<popup::Modals> modals_;
    // The nodes the delays of board time and of play time run on.
    popup::HeldTimers* boardTimers_ = nullptr;
    popup::HeldTimers* playTimers_ = nullptr;
    // Timed hints that came due while something held the game, in order.
    std::vector<GUIDETEXT> waitingHints_;
    engine::ListenerHandle timeChangeListener_;
    // Every global listener this scene registered, removed by handle when it
    // goes, so that no other scene's listener of the same name is touched.
    std::vector<engine::ListenerHandle> listeners_;
};

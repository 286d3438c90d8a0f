#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game.h"
#include "engine/base/geometry.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "app/scenes.h"
#include "engine/ui/widget.h"
#include "tutorial/teach_entity.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

namespace popup {
class HeldTimers;
class Modals;
}

class Background;
class ScoreUI;
class TimeUI;

// A practice game of the tutorial: a stage's clock on the practice field with
// the play scene's scoring, clock and countdown, but no target, no failure, no
// items and nothing stored. When the clock runs out the slideshow goes on.
class TeachGame : public engine::Layer, public SceneFading {
public:
    static engine::Scene* createScene(TeachEntity::Level level);
    static TeachGame* create(TeachEntity::Level level);
    TeachGame();
    ~TeachGame() override;
    using Layer::init;
    bool init(TeachEntity::Level level);
    // Builds the field once the scene is on screen: its clock starts then.
    void onEntered() override;
    // The board stands through a cross-fade into or out of the scene.
    void fadingIn() override;
    void fadingOut() override;

    void setScore(engine::EventCustom* event);
    void showTime(double seconds);
    void Countdown(int n);
    void popFly(int n, const engine::Point& from);
    void FinishLevel();
    void pauseClick(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void gamePause();
    void gameResume();
    // "resumeteach": the practice game starts again at 61 seconds and no points.
    void reset();
    void outKeyInit();
    void setDateNull();

    TeachEntity::Level getLevel() const { return level; }
    TeachEntity* getField() const { return field; }
    int getScore() const { return score; }
    double getTotalTime() const { return totalTime; }
    int getRemainTime() const { return remainTime; }
    bool isQuitShown() const;
    engine::Label* getCountdownLabel() const { return countdownLabel; }

private:
    // The app went to the background: the game waits in its pause dialog.
    void enteredBackground();
    // "gameRunning": the clock, the countdown and the end.
    void clockTick(double runTime);
    void writeScore();
    void listen(const std::string& name, std::function<void(engine::EventCustom*)> handler);

    TeachEntity::Level level = TeachEntity::PLAIN;
    TimeUI* timeUI = nullptr;
    ScoreUI* scoreUI = nullptr;
    engine::Layer* flyLayer = nullptr;
    TeachEntity* field = nullptr;
    int remainTime = data::Game::STAGE_SECONDS;
    double runTime = 0;
    double totalTime = data::Game::STAGE_SECONDS;
    Background* background = nullptr;
    int score = 0;
    // The global listeners this scene registered, removed with it.
    std::vector<engine::ListenerHandle> listeners_;
    // The dialog stack and the quit confirmation: which is on top, and
    // whether the game may run.
    std::unique_ptr<popup::Modals> modals_;
    // What runs on board time: the bonus pictures' waits.
    popup::HeldTimers* boardTimers_ = nullptr;
    // The clock has ended: the next slideshow step follows.
    bool over = false;
    engine::Label* countdownLabel = nullptr;
};

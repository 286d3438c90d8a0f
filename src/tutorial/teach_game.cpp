#include "tutorial/teach_game.h"

#include "app/game_application.h"
#include "app/scenes.h"
#include "cache/music.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/director.h"
#include "engine/scene/label.h"
#include "engine/ui/helper.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/text_atlas.h"
#include "game/background.h"
#include "game/fish.h"
#include "game/play_display.h"
#include "hud/score_ui.h"
#include "hud/time_fly.h"
#include "hud/time_ui.h"
#include "popup/holds.h"
#include "popup/modals.h"
#include "popup/pop_up.h"
#include "popup/quit.h"
#include "tutorial/teach_pause.h"

namespace {

constexpr int kStackZ = 100;
constexpr int kFlyZ = 99;
constexpr int kWidgetZ = 20;
constexpr int kFieldZ = 2;
// Above the clock and score widgets (z 20) and the dialog stack, as in the
// play scene: nothing under the confirmation takes a touch.
constexpr int kQuitZ = 1000;
constexpr int kPlayMusic = 1;
constexpr int kEndSound = 5;

}  // namespace

engine::Scene* Scenes::Build::practice(int level) {
    return TeachGame::createScene(static_cast<TeachEntity::Level>(level));
}

engine::Scene* TeachGame::createScene(TeachEntity::Level level) {
    engine::PhysicsScene* scene = engine::PhysicsScene::create();
    scene->getPhysicsWorld()->setGravity({0, 0});
    // The field, made once the scene is on screen, finds the world through its scene.
    TeachGame* layer = TeachGame::create(level);
    if (layer) scene->addChild(layer);
    return scene;
}

TeachGame* TeachGame::create(TeachEntity::Level level) { return engine::createAutoreleased<TeachGame>(level); }

TeachGame::TeachGame() = default;

TeachGame::~TeachGame() {
    // By handle: the next scene, built before this one goes, may have its own
    // listeners of the same names.
    for (const engine::ListenerHandle& handle : listeners_) engine::EventDispatcher::removeListener(handle);
}

void TeachGame::listen(const std::string& name, std::function<void(engine::EventCustom*)> handler) {
    listeners_.push_back(
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(name, std::move(handler), 1));
}

bool TeachGame::init(TeachEntity::Level teachLevel) {
    if (!Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addChild(popup::PopUp::create(), kStackZ, "popup");
    flyLayer = engine::Layer::create();
    addChild(flyLayer, kFlyZ, "fly");

    level = teachLevel;
    setDateNull();

    background = Background::create();
    background->changeBgState(Background::RANDOM);
    addChild(background);

    scoreUI = ScoreUI::create();
    addChild(scoreUI, kWidgetZ);
    const engine::ui::LayoutLookup scoreParts("TeachGame", scoreUI->layoutFile, engine::ui::LayoutLookup::Refuse);
    for (const std::string* name : {&scoreUI->levelName, &scoreUI->totlescoreName}) {
        if (auto* widget = scoreParts.widget<engine::ui::Widget>(scoreUI, *name)) widget->setVisible(false);
    }

    timeUI = TimeUI::create();
    timeUI->setEndless(false);
    addChild(timeUI, kWidgetZ);

    countdownLabel = engine::Label::createWithSystemFont("11", "Arial", 400, engine::Size(0, 0),
                                                         engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    countdownLabel->setPosition(visible.width / 2, visible.height / 2);
    addChild(countdownLabel, 1);
    countdownLabel->setVisible(false);

    const engine::ui::LayoutLookup timeParts("TeachGame", timeUI->layoutFile, engine::ui::LayoutLookup::Refuse);
    if (auto* pause = timeParts.widget<engine::ui::Widget>(timeUI, timeUI->pausebtnName)) {
        pause->addTouchEventListener(
            [this](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) { pauseClick(sender, type); });
    }

    outKeyInit();
    boardTimers_ = popup::HeldTimers::create(modals_->holds(), popup::Holds::Clock::Board);
    addChild(boardTimers_);

    listen(popup::TeachPause::RESUMETEACH, [this](engine::EventCustom*) { reset(); });
    // The pause dialog holds the board itself while it is up: its "back to
    // the game" ends only the scene's own pause.
    listen(popup::TeachPause::BACKGAME, [this](engine::EventCustom*) { gameResume(); });
    listen(popup::TeachPause::SKIPTEACH, [](engine::EventCustom*) {});
    // As a stage does: the game waits in its pause dialog.
    listen(GameApplication::GAMEPAUSE, [this](engine::EventCustom*) { enteredBackground(); });
    listen(GameApplication::GAMERESUME, [this](engine::EventCustom*) { modals_->leftBackground(); });
    // Made in the background: it waits in its pause dialog as if it had heard it go.
    if (GameApplication::isInBackground()) enteredBackground();
    return true;
}

void TeachGame::enteredBackground() {
    if (!over) modals_->enteredBackground([] { return popup::TeachPause::create(); });
}

void TeachGame::fadingIn() { modals_->holds().take(popup::Holds::Owner::Fade); }

void TeachGame::fadingOut() { modals_->holds().take(popup::Holds::Owner::Fade); }

void TeachGame::onEntered() {
    cache::Music::getInstance()->playBGM(kPlayMusic);
    Layer::onEntered();
    // On screen: a fade into the scene is over.
    modals_->holds().release(popup::Holds::Owner::Fade);
    engine::Scene* scene = getScene();
    field = TeachEntity::create(level, scene ? scene->getPhysicsWorld() : nullptr);
    // Held from its first frame when something holds the board already.
    field->followHolds(modals_->holds());
    addChild(field, kFieldZ);
    field->addListener(TeachEntity::FISH_CATCHED, [this](engine::EventCustom* event) { setScore(event); });
    field->addListener(TeachEntity::RUNNING,
                       [this](engine::EventCustom* event) { clockTick(*static_cast<double*>(event->getUserData())); });
}

void TeachGame::setDateNull() {
    score = 0;
    totalTime = data::Game::STAGE_SECONDS;
}

void TeachGame::clockTick(double now) {
    runTime = now;
    remainTime = static_cast<int>(totalTime - runTime);
    showTime(remainTime);
    if (remainTime < 1) {
        if (over) return;
        // The end wins: from here the pause button does nothing, so no
        // restart begins only to be faded away.
        over = true;
        countdownLabel->setVisible(false);
        field->gameOver();
        runAction(engine::Sequence::create(engine::DelayTime::create(play_display::kEndDelay),
                                           engine::CallFunc::create([this] {
                                               background->changeBgState(Background::RANDOM);
                                               cache::Music::getInstance()->playEffect(kEndSound);
                                               FinishLevel();
                                           })));
    } else if (remainTime <= 10) {
        Countdown(remainTime);
    }
}

void TeachGame::showTime(double seconds) { play_display::showTime(timeUI, seconds); }

void TeachGame::Countdown(int n) { play_display::countdown(countdownLabel, n, false); }

void TeachGame::popFly(int n, const engine::Point& from) { play_display::popFly(this, scoreUI, n, from); }

void TeachGame::setScore(engine::EventCustom* event) {
    const engine::RefVector<Fish> caught = *static_cast<engine::RefVector<Fish>*>(event->getUserData());
    if (caught.empty()) return;
    const int points = play_display::catchPoints(caught, false, [this](int count, Fish* fish) {
        popFly(count, convertToNodeSpace(fish->getParent()->convertToWorldSpace(fish->getPosition())));
    });
    // One bonus for the catch, however many hundreds it crosses.
    if (score % 100 + points > 99 && level != TeachEntity::PLAIN) {
        totalTime += data::Game::BONUS_SECONDS;
        engine::RefPtr<TimeFly> fly(TimeFly::create(data::Game::BONUS_SECONDS));
        // It flies with the board, as in a stage.
        auto launch = [this, fly] {
            flyLayer->addChild(fly.get());
            modals_->holds().follow(fly.get(), popup::Holds::Clock::Board);
        };
        if (flyLayer->getChildrenCount() == 0) {
            launch();
        } else {
            boardTimers_->runAction(engine::Sequence::create(engine::DelayTime::create(play_display::kTimeFlyDelay),
                                                             engine::CallFunc::create(launch)));
        }
    }
    score += points;
    writeScore();
}

void TeachGame::writeScore() {
    const engine::ui::LayoutLookup lookup("TeachGame", scoreUI->layoutFile, engine::ui::LayoutLookup::Refuse);
    if (auto* number = lookup.widget<engine::ui::TextAtlas>(scoreUI, scoreUI->cuscoreName)) {
        number->setString(std::to_string(score));
    }
}

void TeachGame::FinishLevel() {
    int step = 0;
    switch (level) {
        case TeachEntity::PLAIN: step = 4; break;
        case TeachEntity::BONUS: step = 5; break;
    }
    Scenes::toTutorial(step, Scenes::Via::Tutorial);
}

void TeachGame::pauseClick(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::Ended) return;
    // Nothing to pause over a dialog or the confirmation, nor once the clock has ended.
    if (over || (modals_ && !modals_->clear())) return;
    if (modals_) modals_->open(popup::TeachPause::create());
}

void TeachGame::gamePause() { modals_->holds().take(popup::Holds::Owner::Scene); }

void TeachGame::gameResume() { modals_->holds().release(popup::Holds::Owner::Scene); }

void TeachGame::reset() {
    if (over) return;
    countdownLabel->setVisible(false);
    // The next countdown starts afresh, with its drop-in at 10.
    countdownLabel->setString("11");
    background->randBg();
    background->changeBgState(Background::RANDOM);
    if (field) field->reset();
    setDateNull();
    writeScore();
}

void TeachGame::outKeyInit() {
    // First, so that it knows of the quit confirmation's comings and goings
    // before the listeners below act on them.
    modals_ = std::make_unique<popup::Modals>(this, kQuitZ);
    play_display::followWithMusic(modals_->holds());
}

bool TeachGame::isQuitShown() const { return modals_ && modals_->quitShown(); }

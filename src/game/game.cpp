#include "game/game.h"

#include "app/game_application.h"
#include "cache/music.h"
#include "data/game.h"
#include "data/ki_rsip.h"
#include "data/user.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/event/notification_center.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/user_default.h"
#include "engine/runtime/director.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_lookup.h"
#include "game/background.h"
#include "game/game_entity.h"
#include "game/play_display.h"
#include "hud/gold_ui.h"
#include "hud/item_ui.h"
#include "hud/ki_rsip_ui.h"
#include "hud/score_ui.h"
#include "hud/time_fly.h"
#include "hud/time_ui.h"
#include "popup/holds.h"
#include "popup/modals.h"
#include "popup/fail.h"
#include "popup/item_info.h"
#include "popup/item_shop.h"
#include "popup/pause.h"
#include "popup/pop_base.h"
#include "popup/pop_up.h"
#include "popup/quit.h"
#include "popup/quit_game.h"
#include "popup/success.h"
#include "popup/time_item.h"

const std::string Game::GAMEPAUSE = "gamepause";
const std::string Game::ENDLESSGAME = "endlessgame";

namespace {

constexpr int kStackZ = 100;
constexpr int kFlyZ = 99;
constexpr int kWidgetZ = 20;
constexpr int kFieldZ = 2;
constexpr int kGaugeBackZ = 21;
constexpr int kGaugeZ = 22;
constexpr int kQuitZ = 1000;
constexpr int kPlayMusic = 1;
constexpr int kEndlessMusic = 0;

}  // namespace

engine::Scene* Scenes::Build::play() { return Game::createScene(); }

// The notification reaches the new scene, which observes it from its build
// on, before it is first shown.
engine::Scene* Scenes::Build::endless() {
    engine::Scene* scene = Game::createScene();
    engine::NotificationCenter::getInstance().postNotification(Game::ENDLESSGAME);
    return scene;
}

engine::Scene* Game::createScene() {
    engine::PhysicsScene* scene = engine::PhysicsScene::create();
    scene->getPhysicsWorld()->setGravity({0, 0});
    if (Game* layer = Game::create()) scene->addChild(layer);
    return scene;
}

Game* Game::create() { return engine::createAutoreleased<Game>(); }

bool Game::init() {
    if (!Layer::init()) return false;
    hintShown = false;
    addChild(popup::PopUp::create(), kStackZ, "popup");
    flyLayer = engine::Layer::create();
    addChild(flyLayer, kFlyZ, "fly");

    data::Game* record = data::Game::getInstance();
    score = record->getUserGame()["score"].asInt();

    shockRecharging = false;
    gameTime = 0;
    cache::Music::getInstance()->playBGM(kPlayMusic);
    remainTime = data::Game::STAGE_SECONDS;
    endlessScore = 0;
    isEndless = false;
    magicReady = true;
    timeItemOffered = false;
    isAbandoned = false;

    scoreUI = ScoreUI::create();
    addChild(scoreUI, kWidgetZ);
    itemUI = ItemUI::create(1);
    addChild(itemUI, kWidgetZ, "itemUI");
    showItemWidget(itemUI->magicgrayName, record->isUseRage());

    shockIcon = engine::Sprite::create("pic/ui/lightning.png");
    shockIcon->setPosition(itemUI->getPos(6));
    bombIcon = engine::Sprite::create("pic/ui/bomb.png");
    bombIcon->setPosition(itemUI->getPos(7));
    magicIcon = engine::Sprite::create("pic/ui/magic.png");
    magicIcon->setPosition(itemUI->getPos(8));
    addChild(magicIcon, 0);
    addChild(shockIcon, 0);
    addChild(bombIcon, 0);

    timeUI = TimeUI::create();
    timeUI->setEndless(false);
    addChild(timeUI, kWidgetZ);
    goldUI = GoldUI::create();
    addChild(goldUI, kWidgetZ, "goldUI");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    kirsipUI = KiRsipUI::create(false);
    kirsipUI->centreOn(visible.width / 2);
    addChild(kirsipUI, kWidgetZ);

    countdownLabel = engine::Label::createWithSystemFont("11", "Arial", 400, engine::Size(0, 0),
                                                         engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    countdownLabel->setPosition(visible.width / 2, visible.height / 2);
    addChild(countdownLabel, 1);
    countdownLabel->setVisible(false);

    initWithUIValue();

    magicGaugeBack = engine::Sprite::create("pic/public/lightning_lq_gray.png");
    shockGaugeBack = engine::Sprite::create("pic/public/lightning_lq_gray.png");
    magicGauge = engine::ProgressTimer::create("pic/public/magic_lq.png");
    magicGauge->setType(engine::ProgressTimer::Type::Radial);
    shockGauge = engine::ProgressTimer::create("pic/public/lightning_lq.png");
    shockGauge->setType(engine::ProgressTimer::Type::Radial);
    for (engine::Node* back : {static_cast<engine::Node*>(magicGaugeBack), static_cast<engine::Node*>(shockGaugeBack)}) {
        back->setVisible(false);
        addChild(back, kGaugeBackZ);
    }
    for (engine::Node* gauge : {static_cast<engine::Node*>(magicGauge), static_cast<engine::Node*>(shockGauge)}) {
        gauge->setVisible(false);
        addChild(gauge, kGaugeZ);
    }

    // A continued stage goes on from its stored seconds, shown from the first
    // frame and stored again as they are if the player leaves at once.
    startClock(record->getUserGame()["time"].asInt());

    background = Background::create();
    background->changeBgState(Background::RANDOM);
    addChild(background, 0);

    // First, so that it knows of the quit confirmation's comings and goings
    // before the scene's own listeners act on them.
    outKeyInit();
    boardTimers_ = popup::HeldTimers::create(holds(), popup::Holds::Clock::Board);
    addChild(boardTimers_);
    playTimers_ = popup::HeldTimers::create(holds(), popup::Holds::Clock::Play);
    addChild(playTimers_);
    registerListeners();
    scheduleBombHint();
    // Made in the background (the tap and the trip there in one frame): the
    // stage waits in its pause menu as if it had heard it go.
    if (GameApplication::isInBackground()) enteredBackground();
    return true;
}

void Game::enteredBackground() {
    // A game in the background may be ended without a word: it keeps what
    // leaving would have stored.
    storeStage();
    modals_->enteredBackground([this] { return popup::Pause::create(isEndless); });
}

void Game::listen(const std::string& name, std::function<void(engine::EventCustom*)> handler) {
    listeners_.push_back(
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(name, std::move(handler), 1));
}

void Game::registerListeners() {
    itemUI->addListener(ItemUI::ITEM_CLICK, [this](engine::EventCustom* event) { useItem(event); });
    for (const std::string* name : {&popup::Success::NEXTLEVEL, &popup::Pause::GIVEUP, &popup::Fail::RESUMEGAME,
                                    &popup::Success::REPLAYGAME, &popup::Pause::RESUMEENDLESS,
                                    &popup::Success::RESUMEGAME}) {
        listen(*name, [this](engine::EventCustom* event) { resumeInit(event); });
    }
    listen(popup::TimeItem::FAILGAME, [this](engine::EventCustom* event) { gameFail(event); });
    // The give-up confirmation and the failed dialog each post it; either way the game is over.
    for (const std::string* name : {&popup::QuitGame::ENDGAMETOMAIN, &popup::Fail::ENDGAMETOMAIN}) {
        listen(*name, [this](engine::EventCustom*) { isAbandoned = true; });
    }
    listen(data::Game::SCORE_CHANGE, [this](engine::EventCustom* event) { scoreUI->ScoreChange(event); });
    listen(data::Game::STAGE_CHANGE, [this](engine::EventCustom* event) { scoreUI->stageChange(event); });
    listen(data::Game::TIME_CHANGE, [this](engine::EventCustom* event) {
        // A won stage stores the next one's full clock; its own clock still reads 00:00.
        if (!stageWon_) showTime(*static_cast<int*>(event->getUserData()));
    });
    timeChangeListener_ = listeners_.back();

    const engine::ui::LayoutLookup lookup("Game", timeUI->layoutFile, engine::ui::LayoutLookup::StandIn);
    pauseButton = lookup.widget<engine::ui::Button>(timeUI, timeUI->pausebtnName);
    using Type = engine::ui::Widget::TouchEventType;
    pauseButton->addTouchEventListener([this](engine::ui::Widget* sender, Type type) { pauseClick(sender, type); });

    // The dialogs, the hints and the quit confirmation hold the board
    // themselves while they are up; "backyouxi" only ends the scene's own
    // pause, the one "gamepause" asks for.
    listen(popup::Pause::BACK_YOUXI, [this](engine::EventCustom*) { gameResume(); });
    listen(popup::TimeItem::TIMEPLUS, [this](engine::EventCustom*) { timeOfferTaken(); });
    listen(popup::QuitGame::FUNCPAUSE, [](engine::EventCustom*) {});
    listen(GAMEPAUSE, [this](engine::EventCustom*) { gamePause(); });
    listen(data::KiRsip::LETTER_DONE, [this](engine::EventCustom*) { wordCompleted(); });
    listen(TimeFly::TIMEPLUS, [this](engine::EventCustom* event) { timePlus(*static_cast<int*>(event->getUserData())); });
    listen(ItemUI::GAMEITEMUI, [this](engine::EventCustom*) { openDialog(popup::ItemShop::create()); });
    engine::NotificationCenter::getInstance().addObserver(
        this, [this](engine::Ref* sender) { endLess(sender); }, ENDLESSGAME);
    listen(GameApplication::GAMEPAUSE, [this](engine::EventCustom*) { enteredBackground(); });
    // Coming back ends only the background's hold: the game waits in its pause dialog.
    listen(GameApplication::GAMERESUME, [this](engine::EventCustom*) { modals_->leftBackground(); });
}

Game::~Game() {
    for (const engine::ListenerHandle& handle : listeners_) engine::EventDispatcher::removeListener(handle);
    engine::NotificationCenter::getInstance().removeObserver(this, ENDLESSGAME);
    storeValues();
}

void Game::storeValues() {
    if (valuesStored) return;
    valuesStored = true;
    storeStage();
}

void Game::storeStage() {
    data::Game* record = data::Game::getInstance();
    if (isAbandoned) {
        record->storeStage(data::Game::STAGE_SECONDS, 0);
    } else if (!isEndless) {
        record->storeStage(stageWon_ ? data::Game::STAGE_SECONDS : remainTime, score);
    }
}

void Game::leavingScene() {
    for (const engine::ListenerHandle& handle : listeners_) engine::EventDispatcher::removeListener(handle);
    listeners_.clear();
    storeValues();
}

void Game::fadingIn() { holds().take(popup::Holds::Owner::Fade); }

void Game::fadingOut() { holds().take(popup::Holds::Owner::Fade); }

void Game::onEntered() {
    Layer::onEntered();
    // On screen: a fade into the scene is over.
    holds().release(popup::Holds::Owner::Fade);
    if (!isEndless) addField();
    subscribeToField();
}

void Game::subscribeToField() {
    listen(popup::ItemInfo::USEITEM_BACK_GAME,
           [this](engine::EventCustom* event) { useNamedItem(*static_cast<std::string*>(event->getUserData())); });
    gameEntity->addListener(GameEntity::FISH_CATCHED, [this](engine::EventCustom* event) { setScore(event); });
    // The board runs: a waiting hint may come up, on the next frame, out of
    // the field's own step.
    gameEntity->addListener(GameEntity::RUNNINGGAME, [this](engine::EventCustom*) {
        if (!waitingHints_.empty()) laterOnBoard(0, [this] { showWaitingHint(); });
    });
    gameEntity->addListener(GameEntity::RUNNING, [this](engine::EventCustom* event) {
        const double now = *static_cast<double*>(event->getUserData());
        if (isEndless) {
            endlessGauge(now);
        } else {
            stageClock(now);
        }
    });
    subscribeToItems();
}

void Game::endLess(engine::Ref*) {
    cache::Music::getInstance()->playBGM(kEndlessMusic);
    addField();
    isEndless = true;
    kirsipUI->setVisible(false);
    scoreUI->setEndLess(true);
    timeUI->setEndless(true);
    // The clock shows the endless sign: no stored seconds reach it.
    engine::EventDispatcher::removeListener(timeChangeListener_);
    gameEntity->removeListener(GameEntity::RUNNING);
    gameEntity->endless(true);
    setScoreNum(0);
}

void Game::addField() {
    // The scene's own world, whose scene holds this layer from its build on.
    engine::Scene* scene = getScene();
    gameEntity = GameEntity::createWithPhysicsWorld(scene ? scene->getPhysicsWorld() : nullptr);
    // Held from its first frame when something holds the board already.
    gameEntity->followHolds(holds());
    addChild(gameEntity, kFieldZ);
}

void Game::gamePause() { holds().take(popup::Holds::Owner::Scene); }

void Game::gameResume() { holds().release(popup::Holds::Owner::Scene); }

void Game::pauseClick(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::Ended) return;
    // Nothing to pause over another dialog, a hint or the confirmation, nor
    // while a dialog still slides away.
    if (modals_ && !modals_->clear()) return;
    openPause();
}

void Game::openPause() { openDialog(popup::Pause::create(isEndless)); }

void Game::outKeyInit() {
    modals_ = std::make_unique<popup::Modals>(this, kQuitZ);
    play_display::followWithMusic(holds());
}

popup::Holds& Game::holds() { return modals_->holds(); }

bool Game::isQuitShown() const { return modals_ && modals_->quitShown(); }

void Game::laterOnBoard(float seconds, std::function<void()> then, int tag) {
    auto* wait = engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(then)));
    wait->setTag(tag);
    boardTimers_->runAction(wait);
}

void Game::laterInPlay(float seconds, std::function<void()> then, int tag) {
    auto* wait = engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(then)));
    wait->setTag(tag);
    playTimers_->runAction(wait);
}

void Game::openDialog(popup::PopBase* dialog) {
    if (modals_) modals_->open(dialog);
}

popup::PopUp* Game::stack() const { return dynamic_cast<popup::PopUp*>(getChildByName("popup")); }


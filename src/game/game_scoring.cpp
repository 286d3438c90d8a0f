// The play scene's arithmetic: points for a catch, the stage clock and its
// bonuses, the end of a stage and the dialogs' commands that start play again.
#include <cstdio>
#include <functional>

#include "cache/music.h"
#include "data/game.h"
#include "data/user.h"
#include "engine/action/ease_actions.h"
#include "engine/base/checked_math.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/ref_vector.h"
#include "engine/runtime/director.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text_atlas.h"
#include "game/background.h"
#include "game/fish.h"
#include "game/game.h"
#include "game/game_entity.h"
#include "game/play_display.h"
#include "hud/gold_ui.h"
#include "hud/item_ui.h"
#include "hud/ki_rsip_ui.h"
#include "hud/layout_lookup.h"
#include "hud/pop_fly.h"
#include "hud/score_ui.h"
#include "hud/time_fly.h"
#include "hud/time_ui.h"
#include "popup/fail.h"
#include "popup/success.h"
#include "popup/time_item.h"

namespace {

constexpr float kTimeFlyDelay = 1.5f;
constexpr float kEndDelay = 1.2f;
constexpr int kOfferSeconds = 20;
constexpr int kStageFull = 61;
constexpr int kLostSound = 2;
constexpr int kClearedSound = 5;
constexpr int kStatusRage = 5;
// The wait of a time bonus before it flies, so that a stage restart can drop it.
constexpr int kTimeFlyTag = 0x7f1e;

}  // namespace

void Game::setScore(engine::EventCustom* event) {
    const engine::RefVector<Fish> caught = *static_cast<engine::RefVector<Fish>*>(event->getUserData());
    if (caught.empty()) return;

    for (Fish* fish : caught) {
        const FishDataTag data = fish->getFishData();
        if (!data.award.empty() && data.status != kStatusRage) kirsipUI->getLetter(data.award);
    }
    const int points = play_display::catchPoints(caught, gameEntity->isShining(), [this](int count, Fish* fish) {
        popFly(count, convertToNodeSpace(fish->getParent()->convertToWorldSpace(fish->getPosition())));
    });

    // One bonus for the catch, however many hundreds it crosses.
    if (score % 100 + points > 99 && !isEndless) hundredReached();

    // A stored score may sit near the top of int: sums stop there.
    score = engine::addClamped(score, points);
    if (isEndless) {
        endlessScore = engine::addClamped(endlessScore, points);
        scoreUI->changeScore(endlessScore);
    } else {
        scoreUI->changeScore(score);
    }
}

void Game::setScoreNum(int n) {
    const LayoutLookup lookup("Game", scoreUI->layoutFile);
    lookup.widget<engine::ui::TextAtlas>(scoreUI, scoreUI->cuscoreName)->setString(std::to_string(n));
}

void Game::popFly(int n, const engine::Point& from) { play_display::popFly(this, scoreUI, n, from); }

void Game::sendTimeFly(int seconds) {
    engine::RefPtr<TimeFly> fly(TimeFly::create(seconds));
    auto* wait = engine::Sequence::create(engine::DelayTime::create(kTimeFlyDelay),
                                          engine::CallFunc::create([this, fly] { flyLayer->addChild(fly.get()); }));
    wait->setTag(kTimeFlyTag);
    runAction(wait);
}

void Game::dropTimeBonuses() {
    stopAllActionsByTag(kTimeFlyTag);
    // The letter rewards share the layer: only the time bonuses go.
    const engine::RefVector<engine::Node> flying = flyLayer->getChildren();
    for (engine::Node* child : flying) {
        if (dynamic_cast<TimeFly*>(child)) child->removeFromParent();
    }
}

void Game::freshAttempt() {
    dropTimeBonuses();
    timeItemOffered = false;
}

void Game::startClock(double limit) {
    timeLimit = limit;
    gameTime = 0;
    remainTime = static_cast<int>(limit);
    showTime(remainTime);
}

void Game::lengthenClock(double seconds) {
    timeLimit += seconds;
    remainTime = static_cast<int>(timeLimit - gameTime);
    showTime(remainTime);
}

void Game::showTime(double seconds) { play_display::showTime(timeUI, seconds); }

void Game::stageClock(double now) {
    gameTime = now;
    remainTime = engine::truncateToInt(timeLimit - gameTime);
    showTime(remainTime);
    if (remainTime < 1) {
        stageEnd();
    } else if (remainTime <= 10 && !gameEntity->isRage() && !gameEntity->isShining() && !gameEntity->isShock()) {
        Countdown(remainTime);
    }
}

void Game::stageEnd() {
    setItemEnable(false);
    pauseButton->setEnabled(false);
    countdownLabel->setVisible(false);
    data::Game* record = data::Game::getInstance();
    if (score >= data::Game::getTotleScore()) {
        if (record->getUserGame()["stage"].asInt() == 1) data::User::getInstance()->setFirstLevel(false);
        gameEntity->gameOver();
        record->setScore(score);
        later(kEndDelay, [this, record] {
            record->setUseTimeItem(false);
            record->stageClear();
            // The record now holds the next stage with a full clock: leaving
            // from here must not store the spent clock of the stage just won.
            remainTime = kStageFull;
            background->changeBgState(Background::RANDOM);
            cache::Music::getInstance()->playEffect(kClearedSound);
            countdownLabel->setVisible(false);
            openDialog(popup::Success::create());
            pauseButton->setEnabled(true);
            gameEntity->gameOver();
        });
    } else if (!timeItemOffered && !record->isUseTimeItem()) {
        // The clock has run out: a chain still being drawn scores nothing,
        // but its candies stay for the stage the offer may extend.
        gameEntity->releaseGesture();
        gamePause();
        openDialog(popup::TimeItem::create());
        pauseButton->setEnabled(true);
        timeItemOffered = true;
    } else {
        gameEntity->gameOver();
        // The offer stays taken until the stage starts afresh: quitting from
        // the failed dialog and continuing must not bring it back.
        later(kEndDelay, [this] {
            cache::Music::getInstance()->playEffect(kLostSound);
            pauseButton->setEnabled(true);
            openDialog(popup::Fail::create());
            countdownLabel->setVisible(false);
            background->changeBgState(Background::RANDOM);
            gameEntity->gameOver();
        });
    }
}

void Game::Countdown(int n) { play_display::countdown(countdownLabel, n, gameEntity->isShock()); }

void Game::timePlus(int seconds) {
    if (seconds == kOfferSeconds) {
        gameResume();
        setItemEnable(true);
    }
    lengthenClock(seconds);
}

void Game::initWithUIValue() {
    const LayoutLookup goldLookup("Game", goldUI->layoutFile);
    goldLookup.widget<engine::ui::TextAtlas>(goldUI, goldUI->goldnumName)
        ->setString(std::to_string(data::User::getInstance()->getGold()));
    const kirsipDBRowTag row = data::Game::getInstance()->getUserGame();
    const LayoutLookup lookup("Game", scoreUI->layoutFile);
    lookup.widget<engine::ui::TextAtlas>(scoreUI, scoreUI->cuscoreName)->setString(row["score"].asString());
    auto* totle = lookup.widget<engine::ui::Widget>(scoreUI, scoreUI->totlescoreName);
    lookup.child<engine::ui::TextAtlas>(totle, "totlenum")->setString(std::to_string(data::Game::getTotleScore()));
    auto* level = lookup.widget<engine::ui::Widget>(scoreUI, scoreUI->levelName);
    lookup.child<engine::ui::TextAtlas>(level, "levelnum")->setString(row["stage"].asString());
    scoreUI->fixPosition();
}

void Game::resetGauges() {
    magicGaugeBack->setVisible(false);
    shockGaugeBack->setVisible(false);
    shockGauge->setVisible(false);
    showItemWidget(itemUI->shockName, true);
}

void Game::newBoard() {
    background->randBg();
    gameEntity->setGameFirst();
    gameEntity->reset();
}

void Game::resumeInit(engine::EventCustom* event) {
    const std::string command = *static_cast<std::string*>(event->getUserData());
    setItemEnable(true);
    shockRecharging = false;
    countdownLabel->setVisible(false);
    pauseButton->setEnabled(true);
    showItemWidget(itemUI->magicgrayName, false);
    showItemWidget(itemUI->magicName, true);

    data::Game* record = data::Game::getInstance();
    if (command == "next") {
        record->setUseRage(false);
        record->setUseTimeItem(false);
        hintShown = false;
        magicReady = true;
        freshAttempt();
        newBoard();
        startClock(kStageFull);
        resetGauges();
        initWithUIValue();
    } else if (command == "reback") {
        rebackHint();
        gameResume();
        magicReady = true;
        freshAttempt();
        newBoard();
        startClock(kStageFull);
        // The checkpoint, the full clock and the item flags, as one change.
        score = record->restartStage();
        // Without a checkpoint to restore nothing announces the score play restarts from.
        scoreUI->changeScore(score);
        resetGauges();
    } else if (command == "endlessresume") {
        hintShown = false;
        gameResume();
        magicReady = true;
        newBoard();
        endlessScore = 0;
        setScoreNum(0);
        magicGaugeBack->setVisible(false);
        shockGaugeBack->setVisible(false);
        magicGauge->setVisible(false);
        shockGauge->setVisible(false);
        showItemWidget(itemUI->magicName, true);
        showItemWidget(itemUI->shockName, true);
    } else if (command == "giveup") {
        hintShown = false;
        magicReady = true;
        freshAttempt();
        background->randBg();
        record->setUseRage(false);
        record->setUseTimeItem(false);
        gameEntity->setGameFirst();
        resetGauges();
    }
}

void Game::gameFail(engine::EventCustom*) {
    cache::Music::getInstance()->playEffect(kLostSound);
    openDialog(popup::Fail::create());
    gameEntity->gameOver();
}

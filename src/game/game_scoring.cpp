// The play scene's arithmetic: points for a catch, the stage clock and its
// bonuses, the end of a stage and the dialogs' commands that start play again.
#include <algorithm>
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
#include "engine/ui/layout_lookup.h"
#include "engine/ui/text_atlas.h"
#include "game/background.h"
#include "game/fish.h"
#include "game/game.h"
#include "game/game_entity.h"
#include "game/play_display.h"
#include "hud/gold_ui.h"
#include "hud/item_ui.h"
#include "hud/ki_rsip_ui.h"
#include "hud/pop_fly.h"
#include "hud/score_ui.h"
#include "hud/time_fly.h"
#include "hud/time_ui.h"
#include "popup/fail.h"
#include "popup/holds.h"
#include "popup/success.h"
#include "popup/time_item.h"

namespace {

constexpr int kLostSound = 2;
constexpr int kClearedSound = 5;
constexpr int kStatusRage = 5;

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
    const engine::ui::LayoutLookup lookup("Game", scoreUI->layoutFile, engine::ui::LayoutLookup::StandIn);
    lookup.widget<engine::ui::TextAtlas>(scoreUI, scoreUI->cuscoreName)->setString(std::to_string(n));
}

void Game::popFly(int n, const engine::Point& from) { play_display::popFly(this, scoreUI, n, from); }

void Game::sendTimeFly(int seconds) {
    engine::RefPtr<TimeFly> fly(TimeFly::create(seconds));
    // The +3 s belong to the board: they wait and fly while it runs and land
    // in the stage that earned them. The +20 s hold the board themselves and
    // stand only while the player has paused.
    const popup::Holds::Clock clock =
        seconds == data::Game::OFFER_SECONDS ? popup::Holds::Clock::Play : popup::Holds::Clock::Board;
    auto launch = [this, fly, clock] {
        flyLayer->addChild(fly.get());
        holds().follow(fly.get(), clock);
    };
    if (clock == popup::Holds::Clock::Play) {
        laterInPlay(play_display::kTimeFlyDelay, launch, kStageBoundTag);
    } else {
        laterOnBoard(play_display::kTimeFlyDelay, launch, kStageBoundTag);
    }
}

void Game::dropTimeBonuses() {
    boardTimers_->stopAllActionsByTag(kStageBoundTag);
    playTimers_->stopAllActionsByTag(kStageBoundTag);
    holds().release(popup::Holds::Owner::TimeBonus);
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
    stageOver_ = false;
    stageWon_ = false;
    timeLimit = limit;
    gameTime = 0;
    remainTime = static_cast<int>(limit);
    showTime(remainTime);
}

void Game::lengthenClock(double seconds) {
    // An ended stage is final: nothing adds to it any more.
    if (stageOver_) return;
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
        finishStage();
        storeWin();
        showResultLater([this] {
            cache::Music::getInstance()->playEffect(kClearedSound);
            return popup::Success::create();
        });
    } else if (!timeItemOffered && !record->isUseTimeItem()) {
        // The clock has run out: a chain still being drawn scores nothing,
        // but its candies stay for the stage the offer may extend.
        gameEntity->releaseGesture();
        openDialog(popup::TimeItem::create());
        pauseButton->setEnabled(true);
        timeItemOffered = true;
    } else {
        // The offer stays taken until the stage starts afresh: quitting from
        // the failed dialog and continuing must not bring it back.
        finishStage();
        showResultLater([] {
            cache::Music::getInstance()->playEffect(kLostSound);
            return popup::Fail::create();
        });
    }
}

void Game::finishStage() {
    stageOver_ = true;
    gameEntity->gameOver();
    // Nothing of this stage reaches the next one: not the bonuses still on
    // their way, nor the first hundred's hint and its seconds.
    dropTimeBonuses();
    const auto hundred = std::find(waitingHints_.begin(), waitingHints_.end(), HINT_HUNDRED);
    if (hundred != waitingHints_.end()) waitingHints_.erase(hundred);
    if (hundredHintDue_) {
        hundredHintDue_ = false;
        hintShown = false;
    }
}

void Game::storeWin() {
    // The record holds the next stage with a full clock: leaving from here
    // stores that, not the spent clock of the stage just won.
    stageWon_ = true;
    // The new score, the next stage and its full clock, in one change: a
    // stop at any moment finds either the stage as it was or the next one.
    data::Game::getInstance()->stageWon(score);
}

void Game::showResultLater(std::function<popup::PopBase*()> result) {
    // The board stands from the end until the result is up; the delay waits
    // only while the player has paused.
    holds().take(popup::Holds::Owner::StageEnd);
    laterInPlay(play_display::kEndDelay, [this, result] {
        background->changeBgState(Background::RANDOM);
        countdownLabel->setVisible(false);
        openDialog(result());
        pauseButton->setEnabled(true);
        holds().release(popup::Holds::Owner::StageEnd);
    });
}

void Game::Countdown(int n) { play_display::countdown(countdownLabel, n, gameEntity->isShock()); }

void Game::timePlus(int seconds) {
    if (seconds == data::Game::OFFER_SECONDS) {
        // Granted at the tap: its landing only lets the board run again.
        holds().release(popup::Holds::Owner::TimeBonus);
        setItemEnable(true);
        return;
    }
    lengthenClock(seconds);
}

void Game::initWithUIValue() {
    const engine::ui::LayoutLookup goldLookup("Game", goldUI->layoutFile, engine::ui::LayoutLookup::StandIn);
    goldLookup.widget<engine::ui::TextAtlas>(goldUI, goldUI->goldnumName)
        ->setString(std::to_string(data::User::getInstance()->getGold()));
    const kirsipDBRowTag row = data::Game::getInstance()->getUserGame();
    const engine::ui::LayoutLookup lookup("Game", scoreUI->layoutFile, engine::ui::LayoutLookup::StandIn);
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
        startClock(data::Game::STAGE_SECONDS);
        resetGauges();
        initWithUIValue();
    } else if (command == "reback") {
        rebackHint();
        magicReady = true;
        freshAttempt();
        newBoard();
        startClock(data::Game::STAGE_SECONDS);
        // The checkpoint, the full clock and the item flags, as one change.
        score = record->restartStage();
        // Without a checkpoint to restore nothing announces the score play restarts from.
        scoreUI->changeScore(score);
        resetGauges();
    } else if (command == "endlessresume") {
        hintShown = false;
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

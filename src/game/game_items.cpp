// The play scene's side of the items: the item bar's buttons, the gauges and
// countdowns of the running effects and the backdrop's looks.
#include <algorithm>

#include "data/game.h"
#include "data/item.h"
#include "data/user.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/runtime/director.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/layout_lookup.h"
#include "game/background.h"
#include "game/game.h"
#include "game/game_entity.h"
#include "hud/item_ui.h"
#include "popup/item_info.h"

namespace {

// The play field's item codes.
constexpr int kShockCode = 0;
constexpr int kRageCode = 2;
// Item-bar positions.
constexpr int kShockPos = 6;
constexpr int kMagicPos = 8;
// Owned-item ids.
constexpr int kShockId = 1;
// The rage goes by a different number in each scheme: 2 in the field's events, 3 among the owned
// items, 8 on the item bar. The three must not be swapped for one another.
constexpr int kRageId = 3;
constexpr int kBombPrice = 4;
constexpr float kTipFade = 0.5f;
constexpr float kTipHold = 3.0f;
constexpr float kLookFade = 1.0f;

}  // namespace

// Callers dereference the result without a null check, so the lookup mode chosen here has to go on
// yielding a widget.
engine::ui::Widget* Game::itemWidget(const std::string& name) const {
    const engine::ui::LayoutLookup lookup("Game", itemUI->layoutFile, engine::ui::LayoutLookup::StandIn);
    return lookup.widget<engine::ui::Widget>(itemUI, name);
}

void Game::showItemWidget(const std::string& name, bool shown) { itemWidget(name)->setVisible(shown); }

void Game::setItemEnable(bool on) {
    // Both magic pictures are switched whichever of them is showing, since visibility is handled
    // apart and may change while the buttons are off.
    for (const std::string* name : {&itemUI->shockName, &itemUI->bombName, &itemUI->magicgrayName, &itemUI->magicName}) {
        itemWidget(*name)->setEnabled(on);
    }
}

// The payload is a `std::string*` with the item's name. A tap ends in one of four ways: ignored,
// passed to the field, answered with a dialog or tip, or the item is used at once.
void Game::useItem(engine::EventCustom* event) {
    const std::string item = *static_cast<std::string*>(event->getUserData());
    data::User* user = data::User::getInstance();
    // With 3 gold a bomb tap ends here without a dialog or tip; with 4 it goes on. Nothing is paid
    // in this method.
    if (item == "bomb" && user->getGold() < kBombPrice) return;

    if (item == "magic") {
        if (gameEntity->isShining() || gameEntity->isShock()) return;
        if (isEndless && gameEntity->rageisCD()) {
            // The field refuses until its recharge is over.
            gameEntity->useRage();
            // `magicReady` counts only outside endless mode, where useNamedItem clears it and an
            // ITEM_FINISH with no mode left running sets it again.
            hideTips();
        } else if (isEndless || magicReady) {
            // While the dialog is still to be shown, the tap only opens it and the item is not
            // used on this path.
            if (user->getShowRage()) {
                openDialog(popup::ItemInfo::create(popup::ItemInfo::MAGIC));
            } else {
                useNamedItem("magic");
            }
        } else {
            showTip(itemUI->text4Name);
        }
    } else if (item == "shock") {
        if (gameEntity->isShining() || gameEntity->isRage()) return;
        if (gameEntity->shockisCD()) {
            gameEntity->useShock();
            hideTips();
        } else if (user->getShowShock()) {
            openDialog(popup::ItemInfo::create(popup::ItemInfo::SHOCK));
        } else {
            useNamedItem("shock");
        }
    } else if (item == "bomb") {
        // Unlike the other two, the bomb is also open during the shock and the shine mode.
        if (gameEntity->isRage()) return;
        if (user->getShowBomb()) {
            openDialog(popup::ItemInfo::create(popup::ItemInfo::BOMB));
        } else {
            showTip(itemUI->text1Name);
        }
    }
}

// useShock and useRage return nothing, so the use is recorded whether or not the field acted. For
// the shock, useItem therefore asks shockisCD before it comes here.
void Game::useNamedItem(const std::string& item) {
    if (item == "shock") {
        gameEntity->useShock();
        data::Item::getInstance()->use(kShockId);
    } else if (item == "magic") {
        gameEntity->useRage();
        data::Item::getInstance()->use(kRageId);
        showItemWidget(itemUI->magicgrayName, true);
        showItemWidget(itemUI->magicName, false);
        data::Game::getInstance()->setUseRage(true);
        magicReady = false;
    }
    // The bomb's dialog only informs: bombs fall on a double tap.
}

void Game::hideTips() {
    showItemWidget(itemUI->text1Name, false);
    showItemWidget(itemUI->text4Name, false);
}

void Game::showTip(const std::string& name) {
    // Both tips share one spot, so the other has to go first.
    hideTips();
    engine::ui::Widget* tip = itemWidget(name);
    engine::ui::Widget* bg1 = itemWidget(itemUI->bg1Name);
    // The height comes from the first tip's widget for either tip. The x is half a width right of
    // the panel's position: 130 for a panel at 100 that is 60 wide.
    tip->setPosition(bg1->getPositionX() + bg1->getContentSize().width / 2,
                     itemWidget(itemUI->text1Name)->getPositionY());
    // A showing lasts 0.5 + 3 + 0.5 = 4 s. If the tip is asked for again after 2 s, the old
    // sequence would hide it 2 s into the new showing unless stopped here.
    tip->stopAllActions();
    tip->setVisible(true);
    tip->setOpacity(0);
    tip->runAction(engine::Sequence::create(engine::FadeIn::create(kTipFade), engine::DelayTime::create(kTipHold),
                                            engine::FadeOut::create(kTipFade), engine::Hide::create()));
}

// Runs again on each frame event while the effect lasts, so every step must bear repeating.
// followRecharge undoes it.
void Game::coverWithGauge(const std::string& button, engine::Sprite* back, engine::ProgressTimer* gauge, int pos) {
    showItemWidget(button, false);
    const engine::Point at = itemUI->getPos(pos);
    back->setPosition(at);
    back->setVisible(true);
    gauge->setPosition(at);
    gauge->setType(engine::ProgressTimer::Type::Radial);
    gauge->setVisible(true);
}

// Returns true once the item is ready: 45 sets the gauge and leaves the cover on, 100 or more
// uncovers the button. As it repeats with each call, hiding a ready button elsewhere lasts only
// until the next one.
bool Game::followRecharge(const std::string& button, engine::Sprite* back, engine::ProgressTimer* gauge,
                          double percent) {
    gauge->setPercentage(percent);
    if (percent < 100) return false;
    showItemWidget(button, true);
    back->setVisible(false);
    gauge->setVisible(false);
    return true;
}

void Game::runningGame() {
    if (gameEntity->isShock()) {
        Countdown(static_cast<int>(gameEntity->shockCountTime()));
        coverWithGauge(itemUI->shockName, shockGaugeBack, shockGauge, kShockPos);
    }
    // Comes after the covering above, so a full gauge has the last word. shineCandyCame reads this
    // flag and holds back its hint while it is true.
    shockRecharging = !followRecharge(itemUI->shockName, shockGaugeBack, shockGauge, gameEntity->shockCDTime());
    if (gameEntity->isShining()) Countdown(static_cast<int>(gameEntity->shingCountTime()));
    if (gameEntity->isRage()) Countdown(static_cast<int>(gameEntity->rageCountTime()));
}

void Game::endlessGauge(double now) {
    gameTime = now;
    if (gameEntity->isRage()) {
        Countdown(static_cast<int>(gameEntity->rageCountTime()));
        coverWithGauge(itemUI->magicName, magicGaugeBack, magicGauge, kMagicPos);
    }
    if (followRecharge(itemUI->magicName, magicGaugeBack, magicGauge, gameEntity->rageCDTime())) {
        showItemWidget(itemUI->magicgrayName, false);
    }
}

// The copy must be made before the background changes state, while its picture is still the old
// one.
void Game::changeLook(int look, const engine::Size& visible) {
    // The old picture fades out over the new one as that fades in.
    if (engine::Sprite* picture = background->getPicture()) {
        engine::Sprite* copy = engine::Sprite::createWithTexture(picture->getTexture());
        const engine::Size size = copy->getContentSize();
        copy->setPosition(visible.width / 2, visible.height / 2);
        if (size.width > 0 && size.height > 0) {
            // The larger ratio fills the screen without gaps: a 1000 x 1000 picture on 720 x 1280
            // gets max(0.72, 1.28) = 1.28, and its sides overhang.
            copy->setScale(std::max(visible.width / size.width, visible.height / size.height));
        }
        addChild(copy);
        copy->runAction(engine::Sequence::create(engine::FadeOut::create(kLookFade), engine::RemoveSelf::create()));
    }
    background->changeBgState(static_cast<Background::State>(look));
}

void Game::subscribeToItems() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The listeners capture the size by value because they run long after this method has
    // returned.
    gameEntity->addListener(GameEntity::RUNNINGGAME, [this](engine::EventCustom*) { runningGame(); });
    gameEntity->addListener(GameEntity::ITEM_START, [this, visible](engine::EventCustom* event) {
        const int code = *static_cast<int*>(event->getUserData());
        // A bomb's code matches neither line, so its start leaves the backdrop alone.
        if (code == kShockCode) changeLook(Background::SHOCK, visible);
        if (code == kRageCode) changeLook(Background::RAGE, visible);
    });
    gameEntity->addListener(GameEntity::ITEM_FINISH, [this, visible](engine::EventCustom* event) {
        const bool thawed = *static_cast<int*>(event->getUserData()) == kShockCode;
        // A bomb going off during a shock or a rage ends nothing of theirs:
        // their look, countdown and magic state hold until they end themselves.
        if (gameEntity->isShock() || gameEntity->isRage()) {
            // The shock has thawed into a rage still running: its look comes back.
            if (thawed && !gameEntity->isShock()) changeLook(Background::RAGE, visible);
            return;
        }
        countdownLabel->setVisible(false);
        if (gameEntity->isShining()) {
            // The shine look was held back if the mode began under the shock, so the thaw has to
            // bring it. After another item's finish it is already up.
            if (thawed) changeLook(Background::SHING, visible);
            return;
        }
        // The plain backdrop returns directly, without changeLook's cross-fade.
        background->changeBgState(Background::RANDOM);
        showItemWidget(itemUI->magicgrayName, false);
        showItemWidget(itemUI->magicName, true);
        magicReady = true;
    });
    gameEntity->addListener(GameEntity::SHINE_START, [this, visible](engine::EventCustom*) {
        // Under the shock the board looks frozen until the thaw brings the shine's look.
        if (!gameEntity->isShock()) changeLook(Background::SHING, visible);
    });
    gameEntity->addListener(GameEntity::SHINE_FINISH, [this](engine::EventCustom*) {
        // Under the shock its look and countdown stay.
        if (gameEntity->isShock()) return;
        background->changeBgState(Background::RANDOM);
        countdownLabel->setVisible(false);
    });
    gameEntity->addListener(GameEntity::SHING_FISH, [this](engine::EventCustom*) { shineCandyCame(); });
    gameEntity->addListener(GameEntity::LETTER_FISH, [this](engine::EventCustom*) { letterCandyCame(); });
}

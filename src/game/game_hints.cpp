// The one-time hints of the play scene: each pauses the game over a hint
// frame of the guide layout until the player touches the screen (or, for the
// three item hints, the item's button).
#include <algorithm>
#include <memory>

#include "data/game.h"
#include "data/user.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/event/event_listener.h"
#include "engine/event/touch.h"
#include "engine/platform/user_default.h"
#include "engine/runtime/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/helper.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline.h"
#include "game/game.h"
#include "game/fish.h"
#include "game/game_entity.h"
#include "hud/item_ui.h"
#include "hud/time_ui.h"
#include "popup/holds.h"
#include "popup/item_info.h"
#include "popup/modals.h"

namespace {

const char* const kLayout = "csb/guide/guideingameca.csb";
const char* const kBombHintKey = "isuseBomb";
// The layout frame of each hint, by number.
constexpr int kFrames[] = {0, 5, 15, 20, 25, 35, 10, 40, 30};
constexpr int kLayoutZ = 30;
// The bonus a hint grants and the finger it points with show above its dim layer.
constexpr int kPictureZ = kLayoutZ + 1;
constexpr int kFingerZ = kLayoutZ + 2;
constexpr int kMaskZ = 210;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

void blink(engine::Node* node) {
    if (!node) return;
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
}

// The hint's card, where the layout puts it, unless it would hide what the
// hint is about: the candy a finger points at (the card goes to the other
// half of the screen), or the full word's reward panel in the middle.
void placeCard(engine::Node* layout, Game::GUIDETEXT hint, const engine::Node* target) {
    engine::Node* card = layout->getChildByName("card");
    if (!card) return;
    const char* place = nullptr;
    if (hint == Game::HINT_WORD) {
        place = "below";
    } else if ((hint == Game::HINT_SHINE || hint == Game::HINT_LETTER) && target && target->getParent()) {
        const float y = layout->convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition())).y;
        place = y > 0 ? "below" : "above";
    }
    if (engine::Node* marker = place ? layout->getChildByName(place) : nullptr) card->setPosition(marker->getPosition());
}

// The mask goes after the touch that closed it is over: a widget outlives its own handler.
void dropMask(engine::Node* mask) {
    mask->setVisible(false);
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(mask)) widget->setTouchEnabled(false);
    mask->runAction(engine::RemoveSelf::create());
}

}  // namespace

void Game::scheduleBombHint() {
    if (engine::UserDefault::getInstance()->getBoolForKey(kBombHintKey, false)) return;
    laterOnBoard(10.0f, [this] { addGrayLayer(HINT_BOMB, bombIcon); });
}

void Game::hundredReached() {
    data::User* user = data::User::getInstance();
    if (user->getFirstThress() && !isEndless && !hintShown) {
        hintShown = true;
        hundredHintDue_ = true;
        // Its 3 s belong to this stage: its end drops the hint still to come.
        laterOnBoard(0.3f, [this] { addGrayLayer(HINT_HUNDRED, nullptr); }, kStageBoundTag);
    } else if (!isEndless) {
        sendTimeFly(data::Game::BONUS_SECONDS);
    }
}

void Game::shineCandyCame() {
    if (!data::User::getInstance()->getFirstShing() || shockRecharging || hintShown) return;
    laterOnBoard(1.0f, [this] {
        addGrayLayer(HINT_SHINE, gameEntity->getShing());
        hintShown = true;
    });
}

void Game::letterCandyCame() {
    if (!data::User::getInstance()->getFirstLetter() || hintShown) return;
    laterOnBoard(1.0f, [this] { addGrayLayer(HINT_LETTER, gameEntity->getLetter()); });
}

void Game::wordCompleted() {
    if (!data::User::getInstance()->getFirstFullLetter() || hintShown) return;
    hintShown = true;
    laterOnBoard(0.3f, [this] { addGrayLayer(HINT_WORD, nullptr); });
}

void Game::timeOfferTaken() {
    // The offer is made once a stage, across leaving and continuing it.
    data::Game::getInstance()->setUseTimeItem(true);
    // The 20 s belong to the stage from the tap; the board stands until their
    // picture has reached the clock.
    lengthenClock(data::Game::OFFER_SECONDS);
    holds().take(popup::Holds::Owner::TimeBonus);
    data::User* user = data::User::getInstance();
    if (user->getFirstTimeItem()) {
        // The hint flies the seconds' picture when it closes.
        addGrayLayer(HINT_TIME_ITEM, nullptr);
    } else {
        sendTimeFly(data::Game::OFFER_SECONDS);
    }
}

void Game::rebackHint() {
    if (!data::User::getInstance()->getFirstFail() || score >= data::Game::getTotleScore()) return;
    laterOnBoard(0.3f, [this] { addGrayLayer(HINT_FAIL, nullptr); });
}

bool Game::markShown(GUIDETEXT hint) {
    data::User* user = data::User::getInstance();
    const struct {
        GUIDETEXT hint;
        bool (data::User::*toShow)();
        void (data::User::*store)(bool);
    } flags[] = {
        {HINT_HUNDRED, &data::User::getFirstThress, &data::User::setFirstThress},
        {HINT_SHINE, &data::User::getFirstShing, &data::User::setFirstShing},
        {HINT_LETTER, &data::User::getFirstLetter, &data::User::setFirstLetter},
        {HINT_WORD, &data::User::getFirstFullLetter, &data::User::setFirstFullLetter},
        {HINT_TIME_ITEM, &data::User::getFirstTimeItem, &data::User::setFirstTimeItem},
        {HINT_FAIL, &data::User::getFirstFail, &data::User::setFirstFail},
    };
    for (const auto& flag : flags) {
        if (flag.hint != hint) continue;
        // Scheduled twice before it showed: the second finds it shown.
        if (!(user->*flag.toShow)()) return false;
        (user->*flag.store)(false);
        return true;
    }
    // The bomb hint also follows the fail hint, whatever its setting says.
    if (hint == HINT_BOMB) engine::UserDefault::getInstance()->setBoolForKey(kBombHintKey, true);
    return true;
}

bool Game::hintMayShow(GUIDETEXT hint) const {
    if (!modals_ || modals_->top() != popup::Modals::Top::None) return false;
    // The time-up continue's hint answers the dialog's own button: it comes
    // while that dialog slides away and the board still stands.
    if (hint == HINT_TIME_ITEM) return true;
    // A timed one waits for an empty stack and a running board.
    return modals_->clear() && !modals_->holds().held() && gameEntity && gameEntity->isUpdateScheduled();
}

engine::Node* Game::hintTarget(GUIDETEXT hint) const {
    switch (hint) {
        case HINT_SHINE: return gameEntity ? gameEntity->getShing() : nullptr;
        case HINT_LETTER: return gameEntity ? gameEntity->getLetter() : nullptr;
        case HINT_SHOCK: return shockIcon;
        case HINT_BOMB: return bombIcon;
        case HINT_MAGIC: return magicIcon;
        default: return nullptr;
    }
}

void Game::showWaitingHint() {
    if (waitingHints_.empty() || !hintMayShow(waitingHints_.front())) return;
    const GUIDETEXT hint = waitingHints_.front();
    waitingHints_.erase(waitingHints_.begin());
    addGrayLayer(hint, hintTarget(hint));
}

void Game::addGrayLayer(GUIDETEXT hint, engine::Node* target) {
    // A hint that comes due while a dialog, another hint or the quit
    // confirmation holds the game, or while the board stands, waits until the
    // game runs again with nothing over it: it shows once per install, so
    // dropping it would lose it for good.
    if (!hintMayShow(hint)) {
        waitingHints_.push_back(hint);
        return;
    }
    if (hint == HINT_HUNDRED) hundredHintDue_ = false;
    // Once a hint has come up it is not to show again: stored now, and not
    // when it was scheduled, so one the player never saw shows next time.
    if (!markShown(hint)) return;
    const engine::Size visible = visibleSize();
    const engine::Point middle(visible.width / 2, visible.height / 2);
    engine::Node* layout = engine::ui::LayoutReader::createNode(kLayout);
    engine::ui::Timeline* timeline = engine::ui::LayoutReader::createTimeline(kLayout);
    layout->runAction(timeline);
    addChild(layout, kLayoutZ, HINT_TAG);
    layout->setPosition(middle);
    if (hint == HINT_TIME_ITEM) timeline->showFrame(0);
    timeline->play(kFrames[hint], kFrames[hint], true);
    placeCard(layout, hint, target);
    if (hint == HINT_HUNDRED || hint == HINT_TIME_ITEM) {
        const bool twenty = hint == HINT_TIME_ITEM;
        engine::Sprite* picture = engine::Sprite::create(twenty ? "pic/ui/20ss.png" : "pic/ui/3s.png");
        picture->setPosition(middle.x, middle.y + (twenty ? 320 : 220));
        addChild(picture, kPictureZ, twenty ? HINT_TWENTY_TAG : HINT_THREE_TAG);
    }

    modals_->setHintUp(true);

    engine::ui::ImageView* mask = engine::ui::ImageView::create("map/mask2048.png");
    mask->setPosition(middle);
    const engine::Size size = mask->getContentSize();
    if (size.width > 0 && size.height > 0) {
        mask->setScale(std::max(visible.width / size.width, visible.height / size.height));
    }
    mask->setOpacity(0);
    mask->setTouchEnabled(true);
    mask->setSwallowTouches(true);
    addChild(mask, kMaskZ);

    using Type = engine::ui::Widget::TouchEventType;
    engine::Node* prompt = engine::ui::LayoutLookup("Game", kLayout, engine::ui::LayoutLookup::Refuse)
                               .seek<engine::Node>(layout, "next");
    auto closeOnTouch = [this, mask, hint, prompt] {
        blink(prompt);
        mask->addTouchEventListener([this, hint](engine::ui::Widget* sender, Type type) {
            dropGrayLayer(sender, type, hint);
        });
    };
    switch (hint) {
        case HINT_HUNDRED:
        case HINT_WORD:
        case HINT_FAIL:
            closeOnTouch();
            break;
        case HINT_TIME_ITEM:
            closeOnTouch();
            break;
        case HINT_SHINE:
        case HINT_LETTER:
            closeOnTouch();
            addFinger(target);
            break;
        case HINT_SHOCK:
        case HINT_BOMB:
        case HINT_MAGIC:
            // With no item picture to point at it would never close: a tap does.
            if (!waitForTarget(hint, target, mask)) {
                closeOnTouch();
                break;
            }
            // Only the item's button closes these: no "touch the screen" prompt.
            if (prompt) prompt->setVisible(false);
            mask->setTouchEnabled(false);
            addFinger(target);
            break;
    }
}

void Game::addFinger(engine::Node* target) {
    // The candy a hint points at may have been caught meanwhile: the hint then shows without a finger.
    if (!target || !target->getParent()) return;
    engine::Sprite* finger = engine::Sprite::create("pic/ui/finger1.png");
    finger->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.6f, 2.2f), engine::ScaleTo::create(0.6f, 2.0f))));
    finger->setAnchorPoint(engine::Point(0, 0));
    finger->setPosition(positionOf(target) + engine::Point(30, 30));
    addChild(finger, kFingerZ, HINT_FINGER_TAG);
}

engine::Point Game::positionOf(engine::Node* node) const {
    return convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

bool Game::waitForTarget(GUIDETEXT hint, engine::Node* target, engine::Node* mask) {
    if (!target || !target->getParent()) {
        engine::log("Game: hint %d has no item picture in the scene to point at; a tap anywhere closes it", hint);
        return false;
    }
    auto listener = std::make_shared<engine::EventListenerTouchOneByOne>();
    listener->setSwallowTouches(true);
    auto handle = std::make_shared<engine::ListenerHandle>();
    listener->onTouchBegan = [this, hint, target, mask, handle](engine::Touch* touch, engine::Event*) {
        engine::Rectangle box = target->getBoundingBox();
        box.origin = positionOf(target) - engine::Point(box.size.width * target->getAnchorPoint().x,
                                                        box.size.height * target->getAnchorPoint().y);
        if (!box.containsPoint(convertToNodeSpace(touch->getLocation()))) return true;
        engine::EventDispatcher::removeListener(*handle);
        removeChildByTag(HINT_FINGER_TAG);
        setItemEnable(false);
        // The bomb's dialog takes the hold over before the hint lets go.
        if (hint == HINT_BOMB) openDialog(popup::ItemInfo::create(popup::ItemInfo::BOMB));
        modals_->setHintUp(false);
        dropMask(mask);
        if (hint == HINT_MAGIC) {
            gameEntity->useRage();
            showItemWidget(itemUI->magicgrayName, true);
            showItemWidget(itemUI->magicName, false);
        } else if (hint == HINT_SHOCK) {
            gameEntity->useShock();
        }
        removeChildByTag(HINT_TAG);
        laterOnBoard(0.5f, [this] { setItemEnable(true); });
        return true;
    };
    *handle = engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                         mask);
    return true;
}

void Game::dropGrayLayer(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType phase, GUIDETEXT hint) {
    if (phase != engine::ui::Widget::TouchEventType::Ended) return;
    removeChildByTag(HINT_TAG);
    modals_->setHintUp(false);
    dropMask(sender);
    switch (hint) {
        case HINT_HUNDRED:
            lengthenClock(3.0);
            flyBonusPicture(HINT_THREE_TAG, nullptr);
            break;
        case HINT_SHINE:
            removeChildByTag(HINT_FINGER_TAG);
            laterOnBoard(3.0f, [this] { addGrayLayer(HINT_SHOCK, shockIcon); });
            break;
        case HINT_LETTER:
            removeChildByTag(HINT_FINGER_TAG);
            break;
        case HINT_TIME_ITEM:
            // Its seconds came with the tap; the board waits for the picture.
            flyBonusPicture(HINT_TWENTY_TAG, [this] {
                holds().release(popup::Holds::Owner::TimeBonus);
                laterOnBoard(0.5f, [this] { addGrayLayer(HINT_MAGIC, magicIcon); });
            });
            break;
        case HINT_FAIL:
            laterOnBoard(0.5f, [this] { addGrayLayer(HINT_BOMB, bombIcon); });
            break;
        default:
            break;
    }
}

void Game::flyBonusPicture(int tag, std::function<void()> landed) {
    engine::Node* picture = getChildByTag(tag);
    if (!picture) return;
    // As the time bonuses fly: the 3 s with the board, the 20 s in play time.
    holds().follow(picture, tag == HINT_TWENTY_TAG ? popup::Holds::Clock::Play : popup::Holds::Clock::Board);
    const float top = visibleSize().height;
    picture->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5f), engine::DelayTime::create(0.5f),
        engine::Spawn::create(engine::MoveTo::create(1.0f, engine::Point(300, top - 100)),
                              engine::ScaleTo::create(1.0f, 0.3f)),
        engine::CallFunc::create([picture, landed] {
            // The picture goes while its own action runs.
            engine::RefPtr<engine::Node> keep(picture);
            picture->removeFromParent();
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TimeUI::TIMEUISHOCK);
            if (landed) landed();
        })));
}

/*
 * Gives the game tests a play scene in a known state, with ways to drive and read it. SetUp fixes
 * the random seed and turns the one-time hints off; start writes stage, score and seconds to the
 * game record before the scene is created; TearDown resets the director before the settings. In
 * between, a test sends events or catches and reads labels and dialogs through the game pointer,
 * so start has to come first.
 */
#include "game_fixture.h"

#include "app/scenes.h"
#include "data/game.h"
#include "data/user.h"
#include "engine/base/random.h"
#include "engine/event/event.h"
#include "engine/platform/user_default.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_atlas.h"
#include "game/game_entity.h"
#include "engine/event/notification_center.h"
#include "popup/item_info.h"

namespace game_testing {

void GameTest::SetUp() {
    SoundTest::SetUp();
    engine::srand(11);
    // The bomb hint's flag lives in the settings file of the fresh folder.
    engine::UserDefault::getInstance()->resetForTests();
    // No one-time hint interrupts a test unless it turns that hint back on.
    engine::UserDefault::getInstance()->setBoolForKey("isuseBomb", true);
    data::User* user = data::User::getInstance();
    for (void (data::User::*off)(bool) : {&data::User::setFirstThress, &data::User::setFirstShing,
                                          &data::User::setFirstLetter, &data::User::setFirstFullLetter,
                                          &data::User::setFirstTimeItem, &data::User::setFirstFail}) {
        (user->*off)(false);
    }
}

void GameTest::TearDown() {
    // The scene's destructor writes to the records while they still stand.
    engine::Director::getInstance()->reset();
    engine::UserDefault::getInstance()->resetForTests();
    SoundTest::TearDown();
}

Game* GameTest::start(int stage, int score, int seconds, bool endless) {
    // The previous case's scene goes first: its destructor writes the record.
    if (game) leave();
    data::Game* record = data::Game::getInstance();
    record->getUserGame();
    record->setStage(stage);
    record->setScore(score);
    record->setTime(seconds);
    scene = Game::createScene();
    // The play layer is taken as the scene's first child; a child of another type in that place
    // gives null here.
    game = dynamic_cast<Game*>(scene->getChildren().front());
    if (endless) engine::NotificationCenter::getInstance().postNotification(Game::ENDLESSGAME);
    runScene(scene);
    advance();
    candies = engine::Layer::create();
    game->addChild(candies, 3);
    return game;
}

void GameTest::leave() {
    Scenes::toMenu();
    advance(2);
    // Null tells start that there is no scene left to close.
    game = nullptr;
}

void GameTest::post(const std::string& name, void* payload) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, payload);
}

// Calls setScore directly, without the dispatcher. Three candies get the ids 100, 101 and 102 at x
// 400, 500 and 600, all at y 600. The event carries the address of a local list, so the payload is
// valid only during that call.
void GameTest::catchCandies(const std::vector<Candy>& list) {
    engine::RefVector<Fish> caught;
    int id = 100;
    float x = 400;
    for (const Candy& c : list) {
        auto* fish = new Fish(id++, c.kind, static_cast<int>(x), 600, c.letter);
        candies->addChild(fish);
        x += 100;
        switch (c.status) {
            case Fish::kChained: fish->stop(); break;
            case Fish::kLoop: fish->beRound(); break;
            case Fish::kEnclosed: fish->beCapture(); break;
            case Fish::kBombed: fish->beBomb(); break;
            case Fish::kRaged: fish->beRage(); break;
            default: break;
        }
        caught.pushBack(fish);
    }
    engine::EventCustom event(GameEntity::FISH_CATCHED, &caught);
    game->setScore(&event);
}

std::string GameTest::label(const std::string& name) const {
    auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(engine::ui::Helper::seekWidgetByName(game, name));
    return atlas ? atlas->getString() : "<none>";
}

std::string GameTest::itemDialogPicture() const {
    popup::ItemInfo* dialog = topDialog<popup::ItemInfo>();
    if (!dialog) return "<no item dialog>";
    auto* item = dynamic_cast<engine::ui::ImageView*>(engine::ui::Helper::seekWidgetByName(dialog, "item"));
    return item ? item->getTexturePath() : "<no picture>";
}

void GameTest::tapDialogWidget(const std::string& name) { tapDialogWidgetIn(stack(), name); }

void GameTest::tapDialogWidgetIn(engine::Node* within, const std::string& name) {
    engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByName(within, name);
    // A failed ASSERT ends only this helper: the calling test goes on, with the failure recorded
    // and no touch sent.
    ASSERT_NE(widget, nullptr) << name;
    tap(widget->convertToWorldSpace(widget->getAnchorPointInPoints()));
}

void GameTest::runClockTo(int remain) {
    // The cap of 12000 frames, 200 seconds at 60 a second, ends the loop if the clock stands
    // still, for instance while paused. No failure is recorded then.
    for (int i = 0; i < 60 * 200 && game->getRemainTime() > remain; ++i) advance();
}

}  // namespace game_testing

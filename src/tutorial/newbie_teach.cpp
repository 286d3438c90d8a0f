/*
 * Runs one exercise from touch to judgement. The touch listener records where the finger is, and
 * update passes that point to catching once a frame, which moves candies from board to chain.
 * Lifting the finger, or closing the loop, ends in catchEnd, which judges the chain and calls
 * FinishTeach to build the next scene and show it after a delay. Once judged is set, touches and
 * updates no longer change the chain.
 */
#include "tutorial/newbie_teach.h"

#include <memory>

#include "app/scenes.h"
#include "cache/music.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/event/event_listener.h"
#include "engine/event/touch.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/director.h"
#include "engine/ui/helper.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline.h"
#include "game/background.h"
#include "game/chain_line.h"
#include "game/chain_search.h"
#include "game/fish.h"
#include "tutorial/skip.h"
#include "tutorial/teach_entity.h"

namespace {

constexpr int kFlyZ = 99;
constexpr int kLayoutZ = 1;
constexpr int kSkipZ = 100;
constexpr float kTimelineSpeed = 0.8f;
constexpr float kCornerInset = 26 + 45;
constexpr float kJudgementWait = 1.0f;

const char* instructionLayout(NewbieTeach::TeachLevel level) {
    return level == NewbieTeach::LINE ? "csb/guide/step2newbee.csb" : "csb/guide/step4newbee.csb";
}

}  // namespace

// The number is cast unchecked, so callers must pass 0 for LINE or 1 for ROUND.
engine::Scene* Scenes::Build::exercise(int level) {
    return NewbieTeach::createScene(static_cast<NewbieTeach::TeachLevel>(level));
}

engine::Scene* NewbieTeach::createScene(TeachLevel level) {
    engine::PhysicsScene* scene = engine::PhysicsScene::create();
    scene->getPhysicsWorld()->setGravity({0, 0});
    // The layer gets the world of this very scene, because freezeWorld acts on that pointer. If
    // the layer cannot be created, the scene is returned empty.
    if (NewbieTeach* layer = NewbieTeach::create(level, scene->getPhysicsWorld())) scene->addChild(layer);
    return scene;
}

NewbieTeach* NewbieTeach::create(TeachLevel level, engine::PhysicsWorld* world) {
    return engine::createAutoreleased<NewbieTeach>(level, world);
}

NewbieTeach::NewbieTeach() = default;

NewbieTeach::~NewbieTeach() = default;

bool NewbieTeach::init(TeachLevel teachLevel, engine::PhysicsWorld* sceneWorld) {
    if (!Layer::init()) return false;
    world = sceneWorld;
    flyLayer = engine::Layer::create();
    addChild(flyLayer, kFlyZ, "fly");

    background = Background::create();
    background->changeBgState(Background::RANDOM);
    addChild(background);

    // Has to be stored before the candies are laid out, since the branch below and catchEnd both
    // read it.
    level = teachLevel;
    success = false;

    line = Line::create();
    addChild(line);
    candyLayer = engine::Layer::create();
    addChild(candyLayer);

    visibleSize = engine::Director::getInstance()->getVisibleSize();
    if (level == LINE) {
        addLineFish();
    } else {
        addClicleFish();
    }

    listenToTouches();
    scheduleUpdate();

    const std::string layoutName = instructionLayout(level);
    teachLayout = engine::ui::LayoutReader::createNode(layoutName);
    teachLayout->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(teachLayout, kLayoutZ);
    teachTimeline = engine::ui::LayoutReader::createTimeline(layoutName);
    teachLayout->runAction(teachTimeline);
    teachTimeline->setSpeed(kTimelineSpeed);
    teachTimeline->play(0, 30, false);

    const engine::ui::LayoutLookup lookup("NewbieTeach", layoutName, engine::ui::LayoutLookup::Refuse);
    if (auto* skipBtn = lookup.seek<engine::ui::Widget>(teachLayout, "skip")) {
        skipBtn->setPosition(visibleSize.width * 0.5f - kCornerInset, visibleSize.height * 0.5f - kCornerInset);
        skipBtn->addTouchEventListener(
            [this](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) { skip(sender, type); });
    }
    return true;
}

void NewbieTeach::listenToTouches() {
    auto listener = std::make_shared<engine::EventListenerTouchOneByOne>();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Follows one finger at a time: refusing a second touch means its moves and its end never
        // reach this listener. No candy is picked here; the next update does that, so a finger
        // that rests without moving still catches.
        if (touching || judged) return false;
        touching = true;
        touchPoint = touch->getLocation();
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        if (judged) return;
        touching = true;
        touchPoint = touch->getLocation();
        line->drawing(touchPoint);
    };
    auto ended = [this](engine::Touch* touch, engine::Event*) {
        if (judged) return;
        // Cleared here as well as in catchEnd, which returns early when nothing was caught.
        touching = false;
        touchPoint = touch->getLocation();
        catchEnd(touchPoint);
    };
    listener->onTouchEnded = ended;
    // A touch the system takes away ends like a lifted finger.
    listener->onTouchCancelled = ended;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void NewbieTeach::update(float) {
    if (touching && !judged) catching(touchPoint);
}

void NewbieTeach::freezeWorld() {
    // Speed 0 stops the physics simulation, so the candies stay where the layout puts them.
    if (world) world->setSpeed(static_cast<float>(frozenSpeed));
}

void NewbieTeach::addFish(int id, int kind, int x, int y, const std::string& letter, bool grow) {
    auto* fish = new Fish(id, kind, x, y, letter);
    if (grow) fish->into(true);
    candyLayer->addChild(fish);
    board.pushBack(fish);
}

// Offsets count from the centre of the view: at 1920x1080 the first candy lands at (960, 450).
// Three candies share kind 3, the chain length catchEnd asks for; the one of kind 2 is the odd one
// out.
void NewbieTeach::addLineFish() {
    freezeWorld();
    const struct {
        int kind;
        float dx, dy;
    } candies[] = {{3, 0, -90}, {3, -440, 249}, {3, 440, 249}, {2, 0, 257}};
    for (const auto& c : candies) {
        addFish(0, c.kind, static_cast<int>(visibleSize.width / 2 + c.dx), static_cast<int>(visibleSize.height / 2 + c.dy),
                "", true);
    }
}

// The four candies of kind 3 are the corners of the loop, and those of kinds 2 and 0 lie inside
// it. Together they make the six that catchEnd expects, so changing this list means changing that
// count too.
void NewbieTeach::addClicleFish() {
    freezeWorld();
    const struct {
        int kind;
        float dx, dy;
    } candies[] = {{3, -486, 350}, {3, -289, -139}, {3, 511, 376}, {3, 242, -131}, {2, -163, 144}, {0, 145, 162}};
    for (const auto& c : candies) {
        addFish(0, c.kind, static_cast<int>(visibleSize.width / 2 + c.dx), static_cast<int>(visibleSize.height / 2 + c.dy),
                "", true);
    }
}

Fish* NewbieTeach::getFishByPoint(const engine::Point& point) const { return chain_search::fishAt(board, point); }

// The point is ignored: the search works from the board, the first candy, the chain length and the
// line as drawn so far.
Fish* NewbieTeach::getFishByPoint(const engine::Point&, Fish* first) const {
    return chain_search::nextLink(board, first, chain.size(), *line);
}

// Takes at most one candy per call. With an empty chain it picks the candy under the finger; after
// that it asks for the next link, and it first checks whether the finger has come back to close
// the loop.
void NewbieTeach::catching(const engine::Point& point) {
    if (chain.size() > 2) {
        Fish* first = chain.front();
        // The exercise's loop takes exactly four candies.
        if (first->getCollision().containsPoint(point) && getFishByPoint(point, first) && chain.size() == 4) {
            // Draws the closing side before catchRound, which asks the line what it surrounds, and
            // then ends the gesture as if the finger had been lifted.
            line->drawNode(first->getPosition(), first->getType());
            catchRound();
            catchEnd(point);
            return;
        }
    }
    Fish* fish = nullptr;
    if (!chain.empty()) {
        fish = getFishByPoint(point, chain.front());
        // The search can return the first candy itself; stopping here keeps it from entering the
        // chain twice.
        if (fish == chain.front()) return;
        line->drawing(point);
        if (!fish) return;
    } else {
        fish = getFishByPoint(point);
        if (!fish) return;
    }
    fish->stop();
    // A caught candy moves from board to chain, so later searches of the board no longer find it.
    // It joins the chain before it leaves the board, so one list holds it throughout.
    chain.pushBack(fish);
    line->drawNode(fish->getPosition(), chain.front()->getType());
    board.eraseObject(fish);
}

void NewbieTeach::catchRound() {
    for (Fish* fish : chain) fish->beRound();
    // Works on a copy, because erasing from board while looping over it would upset the iteration.
    engine::RefVector<Fish> candidates = board;
    for (Fish* fish : candidates) {
        if (!fish->isCanRound() || !line->isRounded(fish->getPosition())) continue;
        fish->beCapture();
        fish->dead();
        // Surrounded candies join the chain so that they count in the judgement: 4 linked plus 2
        // inside make 6.
        chain.pushBack(fish);
        board.eraseObject(fish);
    }
}

// A single candy goes back to the board unjudged, so the player can try again. Two or more are
// judged at once, right or wrong: LINE needs exactly 3 and ROUND exactly 6, so four linked candies
// without a closed loop fail.
void NewbieTeach::catchEnd(const engine::Point& point) {
    if (chain.empty()) return;
    if (chain.size() == 1) {
        Fish* fish = chain.front();
        fish->pull(point);
        board.pushBack(fish);
    } else {
        success = chain.size() == (level == LINE ? 3u : 6u);
        float delay = 0;
        for (Fish* fish : chain) {
            delay += 0.1f;
            // The candies go one after another, at 0.1, 0.2, 0.3 seconds and so on; those already
            // dying from catchRound are left alone.
            if (fish->getState() != Fish::kDying) fish->dead(delay);
        }
        judged = true;
        FinishTeach();
    }
    chain.clear();
    line->drawEnd();
    // Matters when the loop closes while the finger is still down.
    touching = false;
}

// Success moves on, from LINE to slide 3 and from ROUND to the bonus practice; failure returns to
// the slide before the exercise, 2 or 4. nextScene keeps a reference, since the scene must outlive
// the wait before it is shown.
void NewbieTeach::FinishTeach() {
    // Built now: a slideshow starts its music from its own init.
    if (level == LINE) {
        nextScene = Scenes::buildTutorial(success ? 3 : 2);
    } else {
        nextScene = success ? Scenes::buildPractice(TeachEntity::BONUS) : Scenes::buildTutorial(4);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kJudgementWait), engine::CallFunc::create([this] {
        Scenes::show(nextScene.get(), Scenes::Via::Tutorial);
        nextScene = nullptr;
    })));
}

void NewbieTeach::skip(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::Ended) return;
    cache::Music::getInstance()->playEffect(1);
    popup::Skip* dialog = popup::Skip::create(false);
    // The dialog is a plain child here and not on a popup stack, so it has to close by removing
    // itself.
    dialog->setDetached(true);
    addChild(dialog, kSkipZ);
}

/*
 * Shows the loading screen and drives it from the loader's events to the main menu. init starts
 * the entrance animations, sets a delayed start for the loader and listens for its progress and
 * completion. Progress events move the percent text, the bar and the dot; completion runs close,
 * which plays the layout's timeline and calls openMenu at its "end" event. Nodes absent from the
 * layout are skipped, so the pointers to them may be null.
 */
#include "menu/loading.h"

#include <cmath>
#include <string>

#include "app/loader.h"
#include "app/scenes.h"
#include "data/records.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline.h"
#include "game/background.h"

namespace {

constexpr const char* kLayout = "csb/main/loading.csb";
// Used for both the lift and the drop, so the titles land exactly where the layout puts them.
constexpr float kTitleDrop = 650;
constexpr float kPi = 3.14159265358979f;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

engine::Scene* Scenes::Build::loading() { return Loading::createScene(); }

engine::Scene* Loading::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(Loading::create());
    return scene;
}

Loading* Loading::create() { return engine::createAutoreleased<Loading>(); }

Loading::~Loading() = default;

bool Loading::init() {
    if (!Layer::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    Background* background = Background::create();
    background->changeBgState(Background::LOADING);
    addChild(background, 0);

    root_ = engine::ui::LayoutReader::createNode(kLayout);
    root_->setPosition(visible.width / 2, visible.height / 2);
    addChild(root_, 0);
    root_->setVisible(true);

    const char* titles[] = {"title1", "title2", "title3"};
    for (int i = 0; i < 3; ++i) {
        engine::Node* title = part(titles[i]);
        if (!title) continue;
        // Lifted first and then dropped. The titles start at 0, 0.2 and 0.4 s and take 1 s each,
        // so the last one settles at 1.4 s.
        title->setPositionY(title->getPositionY() + kTitleDrop);
        title->runAction(engine::Sequence::create(
            engine::DelayTime::create(i * step),
            engine::EaseElasticOut::create(engine::MoveBy::create(1.0f, engine::Point(0, -kTitleDrop)))));
    }
    if (engine::Node* black = part("black")) {
        black->setOpacity(0);
        // 128 of 255 leaves the shade about half transparent.
        black->runAction(
            engine::Sequence::create(engine::DelayTime::create(step), engine::FadeTo::create(0.4f, 128)));
    }
    if (engine::Node* tanhao = part("tanhao")) {
        tanhao->setOpacity(0);
        tanhao->runAction(
            engine::Sequence::create(engine::DelayTime::create(3 * step), engine::FadeTo::create(0.4f, 128)));
    }
    if (engine::Node* dot2 = part("dot2")) {
        dot2->setOpacity(0);
        dot2->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
    }

    // Loading starts after 5 * 0.2 = 1 s, so the entrance gets going first. The listeners below
    // are in place by then, and no progress event is missed.
    runAction(engine::Sequence::create(engine::DelayTime::create(5 * step), engine::CallFunc::create([] {
                                           Loader::getInstance()->load(Loader::kLoadAll);
                                       })));

    bar_ = lookup().seek<engine::ui::LoadingBar>(root_, "whitebar");
    dot_ = part("dot");
    // Told now: every progress event looks it up again.
    lookup().seek<engine::ui::Text>(root_, "num");
    // Both listeners hold this; close removes them by name once loading is complete.
    dispatcher()->addCustomEventListener(
        Loader::PROGRESS,
        [this](engine::EventCustom* event) {
            // The payload is an array of at least three ints; the first is not used here.
            const int* progress = static_cast<const int*>(event->getUserData());
            showProgress(progress[1], progress[2]);
        },
        1);
    dispatcher()->addCustomEventListener(Loader::COMPLETE, [this](engine::EventCustom*) { close(); }, 1);
    return true;
}

engine::ui::LayoutLookup Loading::lookup() {
    return engine::ui::LayoutLookup("Loading", kLayout, engine::ui::LayoutLookup::Refuse);
}

engine::Node* Loading::part(const std::string& name) const {
    return lookup().seek<engine::Node>(root_, name);
}

void Loading::showProgress(int loaded, int total) {
    // The cast cuts the fraction off: 2 of 3 gives 66, and 100 appears only when everything is
    // loaded.
    int pct = static_cast<int>(static_cast<float>(loaded) / static_cast<float>(total) * 100.0f);
    // Looked up on every event: the text is the layout's until the first one.
    if (auto* num = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekNodeByName(root_, "num"))) {
        num->setString(std::to_string(pct) + "%");
    }
    if (!bar_) return;
    bar_->setPercent(static_cast<float>(pct));
    if (!dot_) return;
    // The dot rides a sine wave along the bar, resting at its ends up to 3 % and above 96 %.
    int x = pct <= 3 ? 4 : (pct > 96 ? 96 : pct);
    // The 92 steps from 4 to 96 span about 839 units, from 420 left of the bar's position to 419
    // right of it. A wave is 336 long, so the dot makes about two and a half and ends almost level
    // with the bar. At 50 %, d is 419.5, which puts the dot near the middle and close to the
    // 28-unit crest.
    float d = static_cast<float>(x - 4) * 9.12f;
    dot_->setPosition(bar_->getPosition() + engine::Point(-420 + d, 28 * std::sin(d * 2 * kPi / 336)));
}

// The listeners go first, so no later loader event can reach this scene while the closing
// animation plays or after it is gone.
void Loading::close() {
    dispatcher()->removeCustomEventListeners(Loader::PROGRESS);
    dispatcher()->removeCustomEventListeners(Loader::COMPLETE);
    engine::ui::Timeline* timeline = engine::ui::LayoutReader::createTimeline(kLayout);
    if (!timeline->hasFrameEvent("end")) {
        // Without its closing event the scene would never move on. A damaged file was told already.
        if (!engine::ui::LayoutReader::isTimelineFaulty(kLayout)) {
            engine::log("Loading: the timeline of %s has no \"end\" event; going on to the menu", kLayout);
        }
        openMenu();
        return;
    }
    // Holds no pointer to the scene: openMenu is static and needs none. The callback is set before
    // play so that "end" cannot be missed.
    timeline->setFrameEventCallback([](const engine::ui::FrameEvent& event) {
        if (event.name == "end") openMenu();
    });
    root_->runAction(timeline);
    timeline->play(0, false);
}

// Reached once from close, either directly or through the timeline's "end". The records must be
// opened before the menu is built.
void Loading::openMenu() {
    // The menu reads every record; opening them together stores a first
    // start as one change.
    data::Records::open();
    Scenes::toMenu();
}

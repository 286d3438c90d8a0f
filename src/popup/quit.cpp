/*
 * Builds the leave-the-app confirmation from its layout, slides the panel in and posts an event
 * when it shows and when it goes. The buttons are bound during init(), and both act on the end of
 * a touch only. "No" starts the slide-out, after which the dialog removes itself from its parent
 * with no stack involved; "yes" calls the Android helper and changes nothing here.
 */
#include "popup/quit.h"

#include "app/android_sdk_helper.h"
#include "cache/music.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"
#include "engine/ui/helper.h"
#include "engine/ui/layout_reader.h"

namespace popup {

const std::string Quit::MOVEIN = "movein";
const std::string Quit::MOVEOUT = "moveout";

Quit* Quit::create() { return engine::createAutoreleased<Quit>(); }

Quit::Quit()
    : PopBase("Quit"), layoutName("csb/popup/quit.csb"),
      replayName("replay"),
      labelName("label"),
      yesName("yes"),
      noName("no"),
      duration(0.5f) {}

Quit::~Quit() = default;

bool Quit::init() {
    if (!Layer::init()) return false;
    // inTransition stays set for the confirmation's whole life: no stack asks
    // it. Its buttons act at once, while it slides in too.
    settled();
    addMask();

    engine::Node* root = engine::ui::LayoutReader::createNode(layoutName);
    addChild(root, 2);
    replay = findNode(root, replayName, layoutName);
    if (replay) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const float middle = visible.width * 0.5f;
        // Offsets count down from the top edge: at a visible height of 1920 the label sits at 1462
        // and both buttons at 1241, 204 either side of the middle.
        if (engine::ui::Widget* label = findWidget(replay, labelName, layoutName)) {
            label->setPosition(middle, visible.height - 458);
        }
        if (engine::ui::Widget* yes = findWidget(replay, yesName, layoutName)) {
            yes->setPosition(middle + 204, visible.height - 679);
            bind(yes, &Quit::yesClick);
        }
        if (engine::ui::Widget* no = findWidget(replay, noName, layoutName)) {
            no->setPosition(middle - 204, visible.height - 679);
            bind(no, &Quit::noClick);
        }
        // The slide has to begin from above, so the panel is raised one visible height before its
        // action starts.
        replay->setPosition(replay->getPosition() + engine::Point(0, visible.height));
        replay->runAction(slideInMove(duration));
    }

    // Posted even when the layout lacks the panel, and before create() has returned the dialog.
    post(MOVEIN);
    return true;
}

void Quit::closePop() { inTransition = true; }

void Quit::yesClick(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    AndroidSDKHelper::sharedHelper()->openQuitLayer();
}

void Quit::noClick(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    // Once: a second "no" would hand the game back twice.
    if (!beginLeaving(Leaving::Closing)) return;
    post(MOVEOUT);
    // Bound only when the panel was found.
    replay->runAction(engine::Sequence::create(slideOutMove(duration), engine::CallFunc::create([this] {
        // The confirmation goes while its panel's call-back runs.
        engine::RefPtr<Quit> keep(this);
        // Without the extra reference the removal could destroy the dialog, its panel and the
        // running action with it.
        removeFromParentAndCleanup(true);
    })));
    if (engine::Node* mask = getChildByTag(MASK_TAG)) mask->runAction(engine::FadeTo::create(duration, 0));
    click();
}

}  // namespace popup

/*
 * Runs the main menu's panel: it loads the layout, picks the start label, binds the buttons and
 * moves the parts in and out of the screen. init parks the corner buttons and counters outside,
 * and the timeline's "end" event brings them in through onFrameEvent. Later moveOut and moveIn
 * slide the same parts by relative steps, so the two have to alternate and use equal distances.
 * The first-play overlay is laid at "end", hidden by moveOut and shown again when moveIn has
 * finished. Clicks lead to another scene, a dialog on the menu's stack or the settings panel.
 */
#include "menu/gateway.h"

#include <algorithm>

#include "app/android_sdk_helper.h"
#include "app/scenes.h"
#include "data/game.h"
#include "data/user.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/event/event.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline.h"
#include "hud/gold_ui.h"
#include "hud/ki_rsip_ui.h"
#include "menu/main.h"
#include "popup/info.h"
#include "popup/load_save.h"
#include "popup/pop_up.h"

namespace {

using engine::Point;
using engine::ui::Widget;

// The numbers are the codes that getWidgetFromPanel accepts. No widget has 6, for which
// getWidgetNameByEnum gives "".
enum Code {
    kStartBtn = 0,
    kEndlessBtn = 1,
    kSettingBtn = 2,
    kHelpBtn = 3,
    kMoregameBtn = 4,
    kInfoBtn = 5,
    kStartText = 7,
    kEndlessText = 8,
    kSaveText = 9,
    kStarton = 10,
    kGoon = 11,
    kGuide = 12,
};

const char* const kOverlay = "csb/main/black.csb";
const char* const kKirsipUI = "kirsipUI";
// The corner buttons rest 26 + 45 in from the visible corner and enter from 180 higher.
constexpr float kCornerInset = 26 + 45;
// Shared by placeForEntrance, onFrameEvent, moveOut and moveIn. These moves are relative, so a
// different distance in one of them would leave the buttons off their resting place.
constexpr float kCornerRise = 180;
// The gold counter and the letters enter from 140 lower.
constexpr float kCounterDrop = 140;
// Half of the layout's 2208 design width.
constexpr float kDesignHalfWidth = 1104;
constexpr float kEntrance = 0.4f;
constexpr float kCornerSlide = 0.5f;
constexpr float kEase = 2.5f;
constexpr float kOverlayFade = 0.5f;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

Gateway* Gateway::create() { return engine::createAutoreleased<Gateway>(); }

Gateway::Gateway() : MenuPanel("Gateway") {}

Gateway::~Gateway() {
    // By handle: the next scene's counters listen under the same name.
    engine::EventDispatcher::removeListener(goldChangeListener_);
}

// The order matters: the panel is loaded before any widget is looked up, and both counters are
// added before placeForEntrance moves them.
bool Gateway::init() {
    if (!Layer::init()) return false;
    const engine::Size visible = visibleSize();
    getPanel();
    panel->setPosition(visible.width / 2, visible.height / 2);
    addChild(panel, 1);

    // Nothing offers more games or the information panel now.
    getWidgetFromPanel(kMoregameBtn)->setVisible(false);
    getWidgetFromPanel(kInfoBtn)->setVisible(false);
    chooseStartLabel();
    bindButtons();

    goldUI = GoldUI::create();
    addChild(goldUI, 2, "goldUI");
    KiRsipUI* letters = KiRsipUI::create(false);
    letters->centreOn(visible.width / 2);
    addChild(letters, 2, kKirsipUI);
    // The listener below hears only of changes, so the present amount is written once by hand.
    goldUI->changeGold(data::User::getInstance()->getGold());
    // The handle is kept so that stopFollowingGold and the destructor can remove just this
    // listener.
    goldChangeListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        data::User::GOLD_CHANGE,
        [this](engine::EventCustom* event) { goldUI->changeGold(*static_cast<int*>(event->getUserData())); }, 1);

    // Must come before playEntrance, which may call onFrameEvent at once; the moves there start
    // from these positions.
    placeForEntrance();
    playEntrance();
    return true;
}

// Makes a fresh layout at every call and does not add it to the tree; init does that. Another call
// would point panel at a tree that is not on the screen.
engine::Node* Gateway::getPanel() {
    panel = engine::ui::LayoutReader::createNode(csb);
    return panel;
}

// These strings must match the node names in the layout, since the lookups go by them.
std::string Gateway::getWidgetNameByEnum(int code) {
    switch (code) {
        case kStartBtn:
            return "startBtn";
        case kEndlessBtn:
            return "endlessBtn";
        case kSettingBtn:
            return "settingBtn";
        case kHelpBtn:
            return "helpBtn";
        case kMoregameBtn:
            return "moregameBtn";
        case kInfoBtn:
            return "infoBtn";
        case kStartText:
            return "startText";
        case kEndlessText:
            return "endlessText";
        case kSaveText:
            return "saveText";
        case kStarton:
            return "starton";
        case kGoon:
            return "goon";
        case kGuide:
            return "guide";
        default:
            return "";
    }
}

Widget* Gateway::getWidgetFromPanel(int code) { return widgetOfCode(panel, csb, getWidgetNameByEnum(code), code); }

Widget* Gateway::getWidgetFromPanel(const std::string& name) { return widgetNamed(panel, csb, name); }

// For nodes that are looked up as plain nodes, such as the ones moveOut and moveIn slide.
engine::Node* Gateway::part(const std::string& name) {
    return engine::ui::LayoutLookup("Gateway", csb, engine::ui::LayoutLookup::StandIn).seek<engine::Node>(panel, name);
}

// The corner buttons take touches through a child named "touch", so bindButtons binds that child
// and not the button.
Widget* Gateway::touchOf(const std::string& button) {
    const engine::ui::LayoutLookup lookup("Gateway", csb, engine::ui::LayoutLookup::StandIn);
    return lookup.widget<Widget>(getWidgetFromPanel(button), "touch");
}

void Gateway::chooseStartLabel() {
    const kirsipDBRowTag game = data::Game::getInstance()->getUserGame();
    // A game counts as new only with the full stage time, no score and stage 1. With score 0 and
    // stage 1 but one second already played, the label is the one for continuing.
    const bool fresh = game["time"].asInt() == data::Game::STAGE_SECONDS && game["score"].asInt() == 0 &&
                       game["stage"].asInt() == 1;
    getWidgetFromPanel(kStarton)->setVisible(fresh);
    getWidgetFromPanel(kGoon)->setVisible(!fresh);
    // On a first play the tutorial label replaces whichever label was chosen above, so just one of
    // the three is left showing.
    if (data::User::getInstance()->getFirst()) {
        getWidgetFromPanel(kStarton)->setVisible(false);
        getWidgetFromPanel(kGoon)->setVisible(false);
        getWidgetFromPanel(kGuide)->setVisible(true);
    }
}

void Gateway::bindButtons() {
    // A button and its text are separate widgets, so both get the same handler and a tap on either
    // one works.
    bind(getWidgetFromPanel(kStartBtn), &Gateway::startBtnClick);
    bind(getWidgetFromPanel(kStartText), &Gateway::startBtnClick);
    bind(getWidgetFromPanel(kEndlessBtn), &Gateway::endlessBtnClick);
    bind(getWidgetFromPanel(kEndlessText), &Gateway::endlessBtnClick);
    bind(getWidgetFromPanel(kSaveText), &Gateway::saveClick);
    bind(touchOf(getWidgetNameByEnum(kSettingBtn)), &Gateway::settingBtnClick);
    bind(touchOf(getWidgetNameByEnum(kHelpBtn)), &Gateway::helpBtnClick);
    bind(touchOf(getWidgetNameByEnum(kMoregameBtn)), &Gateway::moreButtonBtnClick);
    bind(touchOf(getWidgetNameByEnum(kInfoBtn)), &Gateway::infoBtnClick);
}

// The layout spans the 2208-wide design area centred on the screen; e is how
// far the screen reaches beyond it on each side.
void Gateway::placeForEntrance() {
    const engine::Size visible = visibleSize();
    // Positions inside the panel count from the design area's left edge. On a screen 2400 wide, e
    // is 1200 - 1104 = 96, so the screen's left edge lies at x = -96 and the settings button at 71
    // - 96 = -25.
    const float e = visible.width / 2 - kDesignHalfWidth;
    const float top = visible.height - kCornerInset + kCornerRise;
    Widget* setting = getWidgetFromPanel(kSettingBtn);
    setting->setPosition(kCornerInset - e, top);
    setting->setOpacity(0);
    Widget* help = getWidgetFromPanel(kHelpBtn);
    // The screen's right edge lies at half its width plus 1104 in the panel. For a width of 2400
    // that is 2304, and the help button sits at 2304 - 71 = 2233.
    help->setPosition(visible.width / 2 + 2 * kDesignHalfWidth - kDesignHalfWidth - kCornerInset, top);
    help->setOpacity(0);
    // Shifted from where they already stand, so their resting places stay defined in one place;
    // onFrameEvent moves them back up by the same 140.
    for (engine::Node* counter : counters()) {
        counter->setPosition(counter->getPosition() + Point(0, -kCounterDrop));
        counter->setOpacity(0);
    }
}

// Valid only after init has added both children.
std::array<engine::Node*, 2> Gateway::counters() const { return {goldUI, getChildByName(kKirsipUI)}; }

// The corner buttons and counters wait, transparent and displaced, for the "end" event. When the
// timeline has none, the handler is called directly with a made-up event, so the menu is still
// completed.
void Gateway::playEntrance() {
    engine::ui::Timeline* timeline = engine::ui::LayoutReader::createTimeline(csb);
    panel->runAction(timeline);
    if (!timeline->hasFrameEvent("end")) {
        // Without it the corner buttons would never come in. A damaged file was told already.
        if (!engine::ui::LayoutReader::isTimelineFaulty(csb)) {
            engine::log("Gateway: the timeline of %s has no \"end\" event; the entrance ends at once", csb.c_str());
        }
        onFrameEvent({0, "end"});
        return;
    }
    // Set before the timeline plays, so that no event passes unheard.
    timeline->setFrameEventCallback([this](const engine::ui::FrameEvent& event) { onFrameEvent(event); });
    timeline->play(0, false);
}

// Undoes placeForEntrance: the corner buttons drop 180, from 109 above the screen's top to 71
// below it, and the counters rise 140. It must run once, because a second run would shift them
// again.
void Gateway::onFrameEvent(const engine::ui::FrameEvent& event) {
    if (event.name != "end") return;
    if (data::User::getInstance()->getFirst()) showFirstPlayOverlay();
    for (int code : {kSettingBtn, kHelpBtn}) {
        getWidgetFromPanel(code)->runAction(engine::Spawn::create(
            engine::FadeIn::create(kEntrance), engine::MoveBy::create(kEntrance, Point(0, -kCornerRise))));
    }
    for (engine::Node* counter : counters()) {
        counter->runAction(engine::Spawn::create(engine::FadeIn::create(kEntrance),
                                                 engine::MoveBy::create(kEntrance, Point(0, kCounterDrop))));
    }
}

// It stays until the scene is left, hidden while the settings panel is in.
void Gateway::showFirstPlayOverlay() {
    // The button's own label fades out over the same half second in which the shade fades in.
    labelStartFromOverlay(true);
    const engine::Size visible = visibleSize();
    overlay = engine::ui::LayoutReader::createNode(kOverlay);
    overlay->setPosition(visible.width / 2, visible.height / 2);
    // At 100 it lies above the panel (1) and the counters (2), which the shade is meant to dim.
    addChild(overlay, 100);
    const engine::ui::LayoutLookup lookup("Gateway", kOverlay, engine::ui::LayoutLookup::StandIn);
    engine::Node* black = lookup.child<engine::Node>(overlay, "black");
    black->runAction(engine::FadeIn::create(kOverlayFade));
    engine::Node* box = lookup.child<engine::Node>(black, "panel");
    // The text and the circle act as the start button, which lies under the shade.
    for (const char* name : {"text", "circle"}) bind(lookup.child<Widget>(box, name), &Gateway::startBtnClick);
}

// Parts leave in steps: corner buttons and counters at once, the start group after 0.2 s, the
// endless group after 0.4 s. The last one is gone after 0.9 s. Call it with the parts at rest,
// because the moves add to wherever they stand.
void Gateway::moveOut() {
    const float w = visibleSize().width;
    for (int code : {kSettingBtn, kHelpBtn}) {
        getWidgetFromPanel(code)->runAction(
            engine::EaseIn::create(engine::MoveBy::create(kCornerSlide, Point(0, kCornerRise)), kEase));
    }
    // A full screen width to the left takes a part off the screen from wherever it rests.
    for (const char* name : {"startBtn", "text_start", "text_save"}) {
        part(name)->runAction(
            after(moveStep, engine::EaseIn::create(engine::MoveBy::create(moveTime, Point(-w, 0)), kEase)));
    }
    for (const char* name : {"endlessBtn", "text_endless"}) {
        part(name)->runAction(
            after(2 * moveStep, engine::EaseIn::create(engine::MoveBy::create(moveTime, Point(-w, 0)), kEase)));
    }
    // The gold counter sits at the bottom and leaves downwards; the letter row
    // sits at the top, where the same move would take it further in.
    goldUI->runAction(engine::EaseIn::create(engine::MoveBy::create(kCornerSlide, Point(0, -kCounterDrop)), kEase));
    // Measured before the row moves and kept, because moveIn has to lower it by exactly this
    // amount.
    letterLift = letterRowLift();
    getChildByName(kKirsipUI)->runAction(
        engine::EaseIn::create(engine::MoveBy::create(kCornerSlide, Point(0, letterLift)), kEase));
    // Under the settings panel it would dim the tiles, and its circle would
    // still lead into the tutorial.
    if (overlay) {
        overlay->setVisible(false);
        labelStartFromOverlay(false);
    }
}

// The overlay draws the start label bright over its shade, where the button's
// own label would be dimmed: that one fades out under it. Whenever the overlay
// is away the button shows its own label, so it never slides past blank.
void Gateway::labelStartFromOverlay(bool fromOverlay) {
    Widget* label = getWidgetFromPanel(kGuide);
    // A fade-out still running would pull the opacity down again after it is set to 255.
    label->stopAllActions();
    if (fromOverlay) {
        label->runAction(engine::FadeOut::create(kOverlayFade));
    } else {
        label->setOpacity(255);
    }
}

float Gateway::letterRowLift() const {
    // Without the letter widget or its row, the result is the plain 140 that the gold counter
    // uses.
    auto* letters = dynamic_cast<KiRsipUI*>(getChildByName(kKirsipUI));
    engine::Node* row = letters ? letters->getKirsipUI() : nullptr;
    if (row && row->getChildByName("panel")) row = row->getChildByName("panel");
    if (!row) return kCounterDrop;
    // The outline and shadow reach a little past the row's box.
    constexpr float kClearance = 20;
    // Taken through world space, so the offsets and scales of the nodes in between count. The
    // result is right only while the row is at rest.
    const float bottom = convertToNodeSpace(row->convertToWorldSpace(Point(0, 0))).y;
    // On a screen 1000 high, a row whose bottom is at 800 rises 1000 - 800 + 20 = 220. With its
    // bottom at 900 the sum is 120, and the minimum of 140 applies.
    return std::max(kCounterDrop, visibleSize().height - bottom + kClearance);
}

// Reverses moveOut in the opposite order: after 0.6 s the corner buttons and counters, after 0.8 s
// the endless group, after 1.0 s the start group, which lands at 1.5 s. The wait gives the
// settings panel time to leave.
void Gateway::moveIn() {
    const float w = visibleSize().width;
    for (int code : {kSettingBtn, kHelpBtn}) {
        getWidgetFromPanel(code)->runAction(after(
            moveDelay, engine::EaseBounceOut::create(engine::MoveBy::create(kCornerSlide, Point(0, -kCornerRise)))));
    }
    goldUI->runAction(after(
        moveDelay, engine::EaseBounceOut::create(engine::MoveBy::create(kCornerSlide, Point(0, kCounterDrop)))));
    // Uses the lift stored by moveOut; measuring again here would start from the row's place off
    // the screen.
    getChildByName(kKirsipUI)->runAction(after(
        moveDelay, engine::EaseBounceOut::create(engine::MoveBy::create(kCornerSlide, Point(0, -letterLift)))));
    for (const char* name : {"endlessBtn", "text_endless"}) {
        part(name)->runAction(
            after(moveDelay + moveStep, engine::EaseOut::create(engine::MoveBy::create(moveTime, Point(w, 0)), kEase)));
    }
    for (const char* name : {"text_start", "text_save"}) {
        part(name)->runAction(after(moveDelay + 2 * moveStep,
                                    engine::EaseOut::create(engine::MoveBy::create(moveTime, Point(w, 0)), kEase)));
    }
    // Kept apart from the two texts because its sequence also ends the whole slide: it lands last,
    // and only then do the overlay and the switch to the main panel follow.
    part("startBtn")
        ->runAction(
            engine::Sequence::create(engine::DelayTime::create(moveDelay + 2 * moveStep),
                                     engine::EaseOut::create(engine::MoveBy::create(moveTime, Point(w, 0)), kEase),
                                     engine::CallFunc::create([this] {
                                         showOverlayAgain();
                                         if (Main* main = menu()) main->switchToMain();
                                     })));
}

void Gateway::showOverlayAgain() {
    // Does nothing when no overlay was ever laid, or when it is already showing.
    if (!overlay || overlay->isVisible()) return;
    overlay->setVisible(true);
    labelStartFromOverlay(true);
    if (engine::Node* black = overlay->getChildByName("black")) {
        // The earlier fade left the shade opaque; without this reset it would appear at full
        // strength instead of fading in.
        black->setOpacity(0);
        black->runAction(engine::FadeIn::create(kOverlayFade));
    }
}

// Turns the stored progress into the step to open: 2 gives 4, 3 gives 5, and everything else gives
// 1.
int Gateway::tutorialStep(int guide) {
    switch (guide) {
        case 2:
            return 4;
        case 3:
            return 5;
        // 1, and anything the tutorial never stores while the first-play flag
        // is set (4 among them): a step that exists.
        default:
            return 1;
    }
}

void Gateway::stopFollowingGold() {
    engine::EventDispatcher::removeListener(goldChangeListener_);
    // goldUI is null until init has created it.
    if (goldUI) goldUI->stopFollowingGold();
}

void Gateway::startBtnClick(Widget*, TouchType type) {
    if (type != TouchType::Ended) return;
    click();
    data::User* user = data::User::getInstance();
    // After the first play the button opens the game. Before that it opens the tutorial where the
    // player left off: with a stored progress of 2, at step 4.
    if (!user->getFirst()) {
        Scenes::toPlay(Scenes::Via::MenuStart);
        return;
    }
    Scenes::toTutorial(tutorialStep(user->getGuide()), Scenes::Via::Cut);
}

void Gateway::endlessBtnClick(Widget*, TouchType type) {
    if (type != TouchType::Ended) return;
    click();
    Scenes::toEndless();
}

void Gateway::saveClick(Widget*, TouchType type) {
    if (type != TouchType::Ended) return;
    // Without a dialog stack nothing opens, but the click still sounds.
    if (popup::PopUp* dialogs = stack()) dialogs->addTopPop(popup::LoadSave::create());
    click();
}

void Gateway::settingBtnClick(Widget*, TouchType type) {
    if (type != TouchType::Ended) return;
    if (Main* main = menu()) main->clickSetting();
    click();
}

void Gateway::helpBtnClick(Widget*, TouchType type) {
    if (type != TouchType::Ended) return;
    click();
    // Help starts at step 1 whatever progress is stored, unlike the start button on a first play.
    Scenes::toTutorial(1, Scenes::Via::MenuHelp);
}

void Gateway::infoBtnClick(Widget*, TouchType type) {
    if (type != TouchType::Ended) return;
    click();
    if (popup::PopUp* dialogs = stack()) dialogs->addTopPop(popup::Info::create());
}

void Gateway::moreButtonBtnClick(Widget*, TouchType type) {
    if (type != TouchType::Ended) return;
    AndroidSDKHelper::sharedHelper()->openMoreGameLayer();
    click();
}

// Finds the stack by its node name among the menu's children. Callers must check for null, which
// also comes back when the node has another type.
popup::PopUp* Gateway::stack() {
    Main* main = menu();
    return main ? dynamic_cast<popup::PopUp*>(main->getChildByName("popup")) : nullptr;
}

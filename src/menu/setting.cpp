/*
 * Lays out the settings buttons off screen, applies the stored switches and animates the buttons
 * in and out. Positions are in layer coordinates, one visible size more than on the screen, which
 * is why shift is added throughout. A touch on a switch flips the stored value, and the setter
 * then redraws the knob and, for music, plays or pauses. The entrance reports its end to the menu,
 * which keeps touches blocked until then.
 */
#include "menu/setting.h"

#include "app/scenes.h"
#include "cache/music.h"
#include "data/user.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/layout_reader.h"
#include "menu/main.h"

namespace {

using engine::Point;
using engine::ui::Widget;

// These differ from the tens in the switch part codes: the effect button is 0 here but 1 there,
// and the music button is 1 here but 2 there.
enum Code { kEffectBtn = 0, kBgmBtn = 1, kHelpBtn = 2, kBackBtn = 3 };
// A switch part's code: the button's tens (1 effect, 2 music) and the part.
enum Part { kKnob = 0, kOn = 1, kOff = 2 };

// The back button rests 71 in from the visible top-left corner and waits 180 higher.
constexpr float kCornerInset = 71;
// Used for the start position, the drop in moveIn and the rise in moveOut. The moves are relative,
// so all three must agree or the button drifts with every visit.
constexpr float kCornerRise = 180;
constexpr float kSlide = 0.5f;
constexpr float kSlideOut = 0.3f;
constexpr float kEase = 2.5f;
constexpr int kMenuMusic = 0;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

Setting* Setting::create() { return engine::createAutoreleased<Setting>(); }

Setting::Setting() : MenuPanel("Setting") {}

Setting::~Setting() = default;

bool Setting::init() {
    if (!Layer::init()) return false;
    getPanel();
    addChild(panel, 2);

    // Layer coordinates: the screen shows this layer shifted by (-w, -h).
    const engine::Size visible = visibleSize();
    const Point shift(visible.width, visible.height);
    const engine::ui::LayoutLookup lookup("Setting", csb, engine::ui::LayoutLookup::StandIn);
    Widget* back = getButtonFromPanel(kBackBtn);
    Widget* backTouch = lookup.widget<Widget>(back, "touch");
    // With a visible size of 1000 by 2000 this gives y = 2000 - 71 + 180 + 2000 = 4109, which is
    // 2109 on the screen and so above its top edge. The drop of 180 in moveIn ends at 1929, 71
    // below the edge.
    back->setPosition(Point(kCornerInset, visible.height - kCornerInset + kCornerRise) + shift);
    Widget* bgm = getButtonFromPanel(kBgmBtn);
    // For a width of 1000 this is x = 2500 in the layer and 1500 on the screen, half a screen past
    // the right edge.
    bgm->setPosition(Point(1.5f * visible.width, visible.height / 2) + shift);
    const float bx = bgm->getPositionX();
    Widget* effect = getButtonFromPanel(kEffectBtn);
    effect->setPosition(Point(bx - buttonGap - effect->getContentSize().width, visible.height / 2) + shift);
    Widget* help = getButtonFromPanel(kHelpBtn);
    help->setPosition(Point(bx + buttonGap + help->getContentSize().width, visible.height / 2) + shift);

    bind(backTouch, &Setting::backBtnClick);
    bind(bgm, &Setting::bgmBtnClick);
    bind(effect, &Setting::soundEffectBtnClick);
    bind(help, &Setting::helpBtnClick);

    data::User* user = data::User::getInstance();
    const bool effectOn = user->getSoundEffect();
    const bool musicOn = user->getBGM();
    // The setters move knobs and labels, so they can run only after getPanel has loaded the
    // layout. They also write the same values back to the user data.
    setSoundEffect(effectOn);
    setBGM(musicOn);
    return true;
}

engine::Node* Setting::getPanel() {
    // Every call loads a fresh tree and points panel at it, while init adds just the first one to
    // the layer. After another call the button lookups would search a tree that is not shown.
    panel = engine::ui::LayoutReader::createNode(csb);
    return panel;
}

std::string Setting::getButtonNameByEnum(int code) {
    switch (code) {
        case kEffectBtn:
            return "effectBtn";
        case kBgmBtn:
            return "bgmBtn";
        case kHelpBtn:
            return "helpBtn";
        case kBackBtn:
            return "backBtn";
        default:
            return "";
    }
}

Widget* Setting::getButtonFromPanel(int code) { return widgetOfCode(panel, csb, getButtonNameByEnum(code), code); }

Widget* Setting::getButtonFromPanel(const std::string& name) { return widgetNamed(panel, csb, name); }

engine::Node* Setting::getElementFromButton(int code) {
    const int button = code / 10;
    const int part = code % 10;
    // Code 21 splits into button 2 and part 1, the music switch's "on" label. Codes such as 13, 30
    // or 5 are turned away here, and so are negative ones, whose tens are never 1 or 2.
    if ((button != 1 && button != 2) || part > kOff) {
        engine::log("Setting: no switch part has the code %d", code);
        return nullptr;
    }
    const engine::ui::LayoutLookup lookup("Setting", csb, engine::ui::LayoutLookup::StandIn);
    engine::Node* track = lookup.child<engine::Node>(getButtonFromPanel(button == 1 ? kEffectBtn : kBgmBtn), "track");
    engine::Node* knob = lookup.child<engine::Node>(track, "block");
    if (part == kKnob) return knob;
    // The labels hang below the knob, so they travel with it when it changes sides.
    return lookup.child<engine::Node>(knob, part == kOn ? "on" : "off");
}

void Setting::showSwitch(int button, bool on) {
    // For the music switch turned on, button 2 gives the codes 20, 21 and 22: the knob goes to
    // 132, "on" is shown and "off" is hidden. The results are used without a null check, so button
    // must be 1 or 2.
    getElementFromButton(button * 10 + kKnob)->setPositionX(static_cast<float>(on ? knobOnX : knobOffX));
    getElementFromButton(button * 10 + kOn)->setVisible(on);
    getElementFromButton(button * 10 + kOff)->setVisible(!on);
}

void Setting::setBGM(bool on) {
    data::User::getInstance()->setBGM(on);
    showSwitch(2, on);
    if (on) {
        cache::Music::getInstance()->playBGM(kMenuMusic);
    } else {
        // The sound-effect setter has no counterpart to this: it just stores and shows its value.
        cache::Music::getInstance()->pauseBGM();
    }
}

void Setting::setBGM() { setBGM(!data::User::getInstance()->getBGM()); }

void Setting::setSoundEffect(bool on) {
    data::User::getInstance()->setSoundEffect(on);
    showSwitch(1, on);
}

void Setting::setSoundEffect() { setSoundEffect(!data::User::getInstance()->getSoundEffect()); }

void Setting::moveIn() {
    const engine::Size visible = visibleSize();
    const Point shift(visible.width, visible.height);
    const float middle = visible.height / 2 + shift.y;
    const engine::ui::LayoutLookup lookup("Setting", csb, engine::ui::LayoutLookup::StandIn);
    Widget* back = getButtonFromPanel(kBackBtn);
    lookup.widget<Widget>(back, "touch")->setTouchEnabled(true);
    back->runAction(after(0.6f, engine::EaseBounceOut::create(engine::MoveBy::create(kSlide, Point(0, -kCornerRise)))));
    getButtonFromPanel(kBgmBtn)->runAction(
        after(0.8f, engine::EaseOut::create(
                        engine::MoveTo::create(kSlide, Point(visible.width / 2, visible.height / 2) + shift), kEase)));
    Widget* effect = getButtonFromPanel(kEffectBtn);
    effect->runAction(after(
        0.6f, engine::EaseOut::create(
                  engine::MoveTo::create(
                      kSlide, Point(visible.width / 2 - buttonGap - effect->getContentSize().width + shift.x, middle)),
                  kEase)));
    Widget* help = getButtonFromPanel(kHelpBtn);
    // The help button lands last, 1.0 + 0.5 = 1.5 seconds after the start, against 1.1 for the
    // back and effect buttons and 1.3 for the music button. That is why it carries the callback;
    // if another button were made slower, touches would be let through while it still moved.
    help->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::EaseOut::create(
            engine::MoveTo::create(
                kSlide, Point(visible.width / 2 + buttonGap + help->getContentSize().width + shift.x, middle)),
            kEase),
        engine::CallFunc::create([this] {
            // Without this call the menu would stay in its switching state, with touches blocked
            // and the back key ignored.
            if (Main* main = menu()) main->switchToSetting();
        })));
}

// Ends with no call: the menu's switch ends when the menu panel has landed.
void Setting::moveOut() {
    const engine::Size visible = visibleSize();
    const float middle = visible.height / 2 + visible.height;
    getButtonFromPanel(kBackBtn)->runAction(
        engine::EaseIn::create(engine::MoveBy::create(kSlide, Point(0, kCornerRise)), kEase));
    // The buttons leave one after another: help after 0.2 seconds, music after 0.4 and effect
    // after 0.6, so the last is gone after 0.9.
    const struct {
        int code;
        float delay;
    } buttons[] = {{kBgmBtn, 0.4f}, {kEffectBtn, 0.6f}, {kHelpBtn, 0.2f}};
    for (const auto& button : buttons) {
        // The target is two visible widths right of the present place. At a width of 1000 the
        // music button goes from 1500 to 3500 in the layer, which is 2500 on the screen.
        Widget* widget = getButtonFromPanel(button.code);
        widget->runAction(after(
            button.delay, engine::EaseIn::create(
                              engine::MoveTo::create(
                                  kSlideOut, Point(widget->getPositionX() + visible.width + visible.width, middle)),
                              kEase)));
    }
}

void Setting::bgmBtnClick(Widget*, TouchType type) {
    if (type != TouchType::Ended) return;
    setBGM();
    click();
}

void Setting::soundEffectBtnClick(Widget*, TouchType type) {
    if (type != TouchType::Ended) return;
    // The new value is stored before the click sound is asked for.
    setSoundEffect();
    click();
}

void Setting::helpBtnClick(Widget*, TouchType type) {
    if (type != TouchType::Ended) return;
    click();
    Scenes::toTutorial(1, Scenes::Via::SettingsHelp);
}

void Setting::backBtnClick(Widget*, TouchType type) {
    if (type != TouchType::Ended) return;
    // The menu drops the request while a switch runs, but the click sounds either way.
    if (Main* main = menu()) main->clickMain();
    click();
}

/*
 * Carries a dialog from its slide-in to its removal from the stack. Two states steer it:
 * inTransition tells the stack that the dialog is moving, and leaving_ records which way out was
 * taken, with the stack told of each change. beginLeaving guards the ways out; slideOutAndPop and
 * handOver then share slideOut and differ in what follows the move. Moves run on the sliding child
 * and fades on the mask, so the two are independent.
 */
#include "popup/pop_base.h"

#include <algorithm>

#include "cache/music.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/image_view.h"
#include "popup/pop_up.h"

namespace popup {

const std::string PopBase::GAMESUME = "gamesume";

namespace {

constexpr const char* kMaskPicture = "map/mask2048.png";
constexpr float kMaskFade = 0.5f;
constexpr float kSlideOutRate = 2.5f;

float visibleHeight() { return engine::Director::getInstance()->getVisibleSize().height; }

}  // namespace

PopBase::PopBase(std::string name) : name_(std::move(name)) {}

PopBase::~PopBase() = default;

PopUp* PopBase::getStack() const { return dynamic_cast<PopUp*>(getParent()); }

bool PopBase::beginLeaving(Leaving how) {
    if (slidingIn_ || leaving_ != Leaving::No) return false;
    // Set before setLeaving tells the stack, so whoever reacts to that change already finds the
    // dialog in transition.
    inTransition = true;
    setLeaving(how);
    return true;
}

void PopBase::setLeaving(Leaving how) {
    // An unchanged value sends no second notice: a dialog that calls beginLeaving(HandingOver) and
    // then handOver tells its stack once.
    if (leaving_ == how) return;
    leaving_ = how;
    if (PopUp* stack = getStack()) stack->changed();
}

engine::ui::Widget* PopBase::addMask(unsigned char opacity) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ui::ImageView* mask = engine::ui::ImageView::create(kMaskPicture);
    mask->setTouchEnabled(true);
    mask->setSwallowTouches(true);
    const engine::Size picture = mask->getContentSize();
    // The larger ratio covers both directions. A 500 by 500 picture on a 750 by 1000 area gives
    // 1.5 and 2; scale 2 makes it 1000 by 1000, while 1.5 would leave 250 of the height open. A
    // picture without a size would divide by zero and keeps its scale.
    if (picture.width > 0 && picture.height > 0) {
        mask->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
    }
    mask->setPosition(visible.width / 2, visible.height / 2);
    mask->setOpacity(0);
    mask->runAction(engine::FadeTo::create(kMaskFade, opacity));
    // Remembered because handOver may restart this fade from another starting value.
    maskOpacity_ = opacity;
    addChild(mask, 0, MASK_TAG);
    return mask;
}

engine::ActionInterval* PopBase::slideInMove(float duration) {
    return engine::EaseBackOut::create(engine::MoveBy::create(duration, {0, -visibleHeight()}));
}

engine::ActionInterval* PopBase::slideOutMove(float duration) {
    // The exact opposite distance of slideInMove, so the node ends where it stood before it slid
    // in.
    return engine::EaseIn::create(engine::MoveBy::create(duration, {0, visibleHeight()}), kSlideOutRate);
}

void PopBase::slideIn(engine::Node* sliding, float duration) {
    sliding->runAction(engine::Sequence::create(slideInMove(duration), engine::CallFunc::create([this] {
                                                    // Until this runs beginLeaving refuses every way
                                                    // out, unless the dialog has called settled().
                                                    inTransition = false;
                                                    slidingIn_ = false;
                                                })));
}

void PopBase::slideOut(engine::Node* sliding, float duration, bool fadeMask, std::function<void()> then) {
    inTransition = true;
    sliding->runAction(engine::Sequence::create(slideOutMove(duration), engine::CallFunc::create([this, then] {
        // Leaving the stack releases the dialog while its own call-back runs.
        engine::RefPtr<PopBase> keep(this);
        then();
    })));
    // The fade lasts as long as the move, so the mask is clear when the dialog goes.
    if (fadeMask) {
        if (engine::Node* mask = getChildByTag(MASK_TAG)) mask->runAction(engine::FadeTo::create(duration, 0));
    }
}

void PopBase::slideOutAndPop(engine::Node* sliding, float duration) {
    // A way out already chosen through beginLeaving is kept; Closing is only the default.
    if (leaving_ == Leaving::No) setLeaving(Leaving::Closing);
    slideOut(sliding, duration, true, [this] {
        inTransition = false;
        if (PopUp* stack = getStack()) stack->popBack();
    });
}

void PopBase::handOver(engine::Node* sliding, float duration, std::function<PopBase*()> next) {
    setLeaving(Leaving::HandingOver);
    // The scene stays dimmed across the hand-over: this mask stays until the
    // dialog goes, and the next one's starts where this one stands.
    slideOut(sliding, duration, false, [this, next] {
        inTransition = false;
        // Stack and mask opacity are read before popBack: afterwards the dialog has no parent and
        // getStack() would give null.
        PopUp* stack = getStack();
        if (!stack) return;
        engine::Node* mask = getChildByTag(MASK_TAG);
        const unsigned char dim = mask ? mask->getOpacity() : 0;
        // Out first, so the next dialog lands alone on the stack, at z 1; the
        // game stays held from one to the other.
        PopUp::Batch oneChange(*stack);
        stack->popBack();
        PopBase* incoming = next();
        // Without a next dialog the old one is gone all the same, and its mask with it.
        if (!incoming) return;
        stack->addTopPop(incoming);
        if (engine::Node* nextMask = incoming->getChildByTag(MASK_TAG)) {
            // The new mask is already fading up from 0. Left alone, the scene would brighten for a
            // moment; with both masks at 127 the restarted fade runs from 127 to 127 and nothing
            // flickers.
            nextMask->stopAllActions();
            nextMask->setOpacity(dim);
            nextMask->runAction(engine::FadeTo::create(kMaskFade, incoming->maskOpacity_));
        }
    });
}

engine::ui::LayoutLookup PopBase::lookup(const std::string& layout) const {
    return engine::ui::LayoutLookup(name_, layout, engine::ui::LayoutLookup::Refuse);
}

engine::ui::Widget* PopBase::findWidget(engine::Node* root, const std::string& name,
                                        const std::string& layout) const {
    return lookup(layout).widget<engine::ui::Widget>(root, name);
}

engine::Node* PopBase::findNode(engine::Node* root, const std::string& name, const std::string& layout) const {
    return lookup(layout).seek<engine::Node>(root, name);
}

void PopBase::setShown(engine::Node* node, bool shown) {
    // Null is accepted, so the result of findNode or findWidget can be passed on unchecked.
    if (node) node->setVisible(shown);
}

void PopBase::click() { cache::Music::getInstance()->playEffect(1); }

void PopBase::post(const std::string& name, void* payload) {
    // The payload goes on as a bare pointer; the caller keeps ownership and must keep it valid
    // during the dispatch.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, payload);
}

void PopBase::nextFrame(std::function<void()> then) { runAction(engine::CallFunc::create(std::move(then))); }


}  // namespace popup

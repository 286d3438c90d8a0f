/*
 * Turns the touch phases a listener reports into calls to one handler, and deep-copies node trees.
 * A press starts when a touch is accepted and ends on release, cancelPress or disabling; the
 * handler hears moves and the release only while it lasts. The widgets up the parent chain hear
 * each phase first and may end the press. Copying recurses between cloneNode and Widget::clone, in
 * the order node fields, own properties, children.
 */
#include "engine/ui/widget.h"

#include <typeinfo>
#include <vector>

#include "engine/base/log.h"
#include "engine/event/event_listener.h"
#include "engine/event/touch.h"
#include "engine/runtime/director.h"
#include "engine/scene/sprite.h"

namespace engine::ui {

namespace {

// The size check comes first, so a 0 by 50 box holds no point, not even one on its edge.
bool boxContains(const Node& node, const Point& worldPoint) {
    const Size& size = node.getContentSize();
    return size.width > 0 && size.height > 0 &&
           Rectangle(0, 0, size.width, size.height).containsPoint(node.convertToNodeSpace(worldPoint));
}

// Parent, children and running actions are not carried over.
void copyNodeFields(const Node& from, Node& to) {
    to.setName(from.getName());
    to.setTag(from.getTag());
    to.setLocalZOrder(from.getLocalZOrder());
    to.setAnchorPoint(from.getAnchorPoint());
    to.setContentSize(from.getContentSize());
    to.setPosition(from.getPosition());
    to.setScaleX(from.getScaleX());
    to.setScaleY(from.getScaleY());
    to.setRotation(from.getRotation());
    to.setVisible(from.isVisible());
    to.setOpacity(from.getOpacity());
    to.setColor(from.getColor());
    to.setCascadeOpacityEnabled(from.isCascadeOpacityEnabled());
    to.setCascadeColorEnabled(from.isCascadeColorEnabled());
}

// A child whose clone comes back null is left out together with its subtree.
void copyChildrenOf(const Node& from, Node& to) {
    for (Node* child : from.getChildren()) {
        if (Node* copy = cloneNode(child)) to.addChild(copy, child->getLocalZOrder());
    }
}

// A new node of the same kind with the kind's own fields, or a plain node.
Node* createCopy(const Node& node) {
    // The exact type is compared: a class derived from Sprite matches neither test, so it is
    // logged and becomes a plain node instead of a sprite missing its own fields.
    if (typeid(node) == typeid(Sprite)) {
        const auto& sprite = static_cast<const Sprite&>(node);
        Sprite* copy = sprite.getTexture() ? Sprite::createWithTexture(sprite.getTexture(), sprite.getTextureRect())
                                           : Sprite::create();
        copy->setFlippedX(sprite.isFlippedX());
        copy->setFlippedY(sprite.isFlippedY());
        return copy;
    }
    if (typeid(node) != typeid(Node)) {
        log("Widget::clone: a %s cannot be copied, copied as a plain node", typeid(node).name());
    }
    return Node::create();
}

}  // namespace

Node* cloneNode(const Node* node) {
    if (!node) return nullptr;
    // Widgets must branch off here, since createCopy would reduce them to plain nodes.
    if (const auto* widget = dynamic_cast<const Widget*>(node)) return widget->clone();
    Node* copy = createCopy(*node);
    copyNodeFields(*node, *copy);
    copyChildrenOf(*node, *copy);
    return copy;
}

Widget* Widget::create() { return createAutoreleased<Widget>(); }

Widget::Widget() { setAnchorPoint(Point(0.5f, 0.5f)); }

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) {
    // Without this return a second enable would register a second listener and lose the handle of
    // the first.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(handle_);
        listener_.reset();
        handle_ = {};
        // Nothing is emitted here: a handler that turns touch off in mid-press hears no canceled.
        setPressed(false, false);
        return;
    }
    listener_ = std::make_shared<EventListenerTouchOneByOne>();
    listener_->setSwallowTouches(swallow_);
    // The dispatcher keeps the widget alive while it calls these.
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch, false); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchEnded(touch, true); };
    handle_ = dispatcher->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::setContentSize(const Size& size) {
    customSize_ = true;
    Node::setContentSize(size);
}

void Widget::setNaturalSize(const Size& size) {
    // Calls the Node version directly so the custom flag stays off. After natural 40x20, set
    // 100x50 and natural 60x60, the size is still 100x50.
    if (!customSize_) Node::setContentSize(size);
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Point& worldPoint) const { return boxContains(*this, worldPoint); }

bool Widget::acceptsTouchAt(const Point& worldPoint) const {
    if (!touchEnabled_ || !enabled_ || !isVisibleInTree() || !hitTest(worldPoint)) return false;
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (p->clipsChildren() && !boxContains(*p, worldPoint)) return false;
    }
    return true;
}

void Widget::cancelPress() {
    if (!pressed_) return;
    setPressed(false, false);
    emit(TouchEventType::Canceled);
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!acceptsTouchAt(touch->getLocation())) return false;
    // The press is set before the ancestors hear of it, so one of them can already end it with
    // cancelPress; began is then not emitted, but the touch stays claimed and its later phases
    // still reach the ancestors.
    setPressed(true, true);
    interceptUpwards(TouchEventType::Began, touch);
    if (pressed_) emit(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    interceptUpwards(TouchEventType::Moved, touch);
    if (!pressed_) return;
    // Leaving the box only drops the highlight; the press goes on, and sliding back in lights it
    // again.
    setPressed(true, hitTest(touch->getLocation()));
    emit(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, bool cancelled) {
    TouchEventType type = cancelled ? TouchEventType::Canceled : TouchEventType::Ended;
    interceptUpwards(type, touch);
    if (!pressed_) return;
    // The full acceptance test is used, not just the box: a widget disabled or hidden during the
    // press, or released outside a clipping ancestor, reports canceled. The ancestors were already
    // told ended.
    if (type == TouchEventType::Ended && !acceptsTouchAt(touch->getLocation())) type = TouchEventType::Canceled;
    // Cleared before emitting, so a handler that calls cancelPress finds no press and gets no
    // second event.
    setPressed(false, false);
    emit(type);
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, Touch*) {}

void Widget::interceptUpwards(TouchEventType type, Touch* touch) {
    // Handlers may take widgets out of the tree: hold the chain first.
    std::vector<RefPtr<Widget>> chain;
    // The order is nearest first, beginning with this widget itself; nodes that are not widgets
    // are passed over.
    for (Node* n = this; n; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) chain.emplace_back(w);
    }
    for (const auto& w : chain) w->interceptTouchEvent(type, this, touch);
}

void Widget::emit(TouchEventType type) {
    if (!callback_) return;
    TouchCallback callback = callback_;  // the handler may replace itself
    callback(this, type);
}

void Widget::setPressed(bool pressed, bool highlighted) {
    pressed_ = pressed;
    highlighted_ = highlighted;
}

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copyNodeFields(*this, *copy);
    copy->copyProperties(*this);
    copy->copyChildren(*this);
    return copy;
}

// A derived kind has to override this, or its clone is a plain Widget.
Widget* Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copyProperties(const Widget& from) {
    // The node fields came over through setContentSize, which counts as set.
    customSize_ = from.customSize_;
    setEnabled(from.enabled_);
    setBright(from.bright_);
    setSwallowTouches(from.swallow_);
    // Going through the setter gives the copy a listener bound to itself; sharing the source's
    // listener would send touches to the source.
    setTouchEnabled(from.touchEnabled_);
}

void Widget::copyChildren(const Widget& from) { copyChildrenOf(from, *this); }

}  // namespace engine::ui

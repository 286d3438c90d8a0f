#pragma once

#include <functional>
#include <memory>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// A node that can take touches and be copied deeply. Its anchor is the centre.
//
// Touches: a touch-enabled widget registers a one-by-one listener with
// scene-graph priority on itself, so it is asked in draw order with every
// other listener. It takes a touch that begins inside its content box while
// it is touch-enabled, enabled, visible with every ancestor and inside every
// clipping ancestor; opacity plays no part. Its handler then hears began,
// moved, and either ended (released over the widget) or canceled (released
// elsewhere, taken over by a scrolling list, or cancelled by the system).
class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    static Widget* create();
    Widget();
    ~Widget() override;

    // One handler; a new one replaces the old.
    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A touch-enabled widget swallows by default: listeners after it do not
    // hear a touch it took.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    // A disabled widget takes no touch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Off shows the disabled look (buttons) without changing the touch rules.
    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    // Pressed and the touch is over the widget.
    bool isHighlighted() const { return highlighted_; }

    // A size set from outside stays: pictures stretch over it instead of
    // giving the widget their own size.
    void setContentSize(const Size& size) override;
    bool hasCustomSize() const { return customSize_; }

    // The world point lies in the content box (an empty box holds none).
    bool hitTest(const Point& worldPoint) const;
    // Whether a touch beginning at the world point would be taken now.
    bool acceptsTouchAt(const Point& worldPoint) const;
    // Ends the press in progress with canceled; the release then reports nothing.
    void cancelPress();

    // A deep copy: the widget's own fields and every descendant (widgets,
    // pictures, plain nodes), not the touch handler. Autoreleased, not in any
    // tree; its touch-enabled copies take touches once they enter a scene.
    Widget* clone() const;

    // Every widget from the one that holds a touch up to the root hears each
    // of its phases here, before the holder's handler (a list view scrolls on it).
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

protected:
    // A fresh, empty widget of the same kind.
    virtual Widget* createCloneInstance() const;
    // Copies the kind's own fields; called after the node fields were copied.
    virtual void copyProperties(const Widget& from);
    // Adds copies of `from`'s children.
    virtual void copyChildren(const Widget& from);
    // The size the widget's content gives it, taken unless a size was set.
    void setNaturalSize(const Size& size);

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch, bool cancelled);
    void interceptUpwards(TouchEventType type, Touch* touch);
    void emit(TouchEventType type);
    void setPressed(bool pressed, bool highlighted);

    TouchCallback callback_;
    std::shared_ptr<EventListenerTouchOneByOne> listener_;
    ListenerHandle handle_;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool pressed_ = false;
    bool highlighted_ = false;
    bool customSize_ = false;
};

// Copies what every node has (name, tag, geometry, look, cascade flags) and
// then the subtree; widgets copy themselves. Used by Widget::clone for the
// plain nodes and pictures below a widget.
Node* cloneNode(const Node* node);

}  // namespace ui
}  // namespace engine

/*
 * Stacks widgets downwards from the top edge and scrolls them by raising that edge. items_ holds
 * the order while the node's child list owns the drawing, so adding and removing change both and
 * then call doLayout, which rewrites the item positions from scroll_. Touches come in through
 * interceptTouchEvent, which turns a long enough drag into setScrollOffset calls.
 */
#include "engine/ui/list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/event/touch.h"

namespace engine::ui {

ListView* ListView::create() { return createAutoreleased<ListView>(); }

ListView::ListView() { setTouchEnabled(true); }

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, items_.size()); }

// A null item, or one that already has a parent, is ignored, so a widget cannot enter the list
// twice.
void ListView::insertCustomItem(Widget* item, size_t index) {
    if (!item || item->getParent()) return;
    items_.insert(index, item);
    addChild(item, item->getLocalZOrder());
    doLayout();
}

void ListView::removeItem(size_t index) {
    if (index < items_.size()) removeChild(items_.at(index));
}

// Walks a copy and calls Node's removeChild directly: the override here would edit items_ and lay
// out again for each item. Children that are not items stay.
void ListView::removeAllItems() {
    RefVector<Widget> items = items_;
    for (Widget* item : items) Node::removeChild(item, true);
    items_.clear();
    scroll_ = 0;
    doLayout();
}

Widget* ListView::getItem(size_t index) const { return index < items_.size() ? items_.at(index) : nullptr; }

// The extra reference keeps the child alive for the cast, since the base call may drop the last
// one.
void ListView::removeChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);
    Layout::removeChild(child, cleanup);
    if (auto* item = dynamic_cast<Widget*>(child); item && items_.contains(item)) {
        items_.eraseObject(item);
        doLayout();
    }
}

void ListView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    doLayout();
}

// Margins count only between items: three of height 40 with margin 10 make 140.
float ListView::itemsHeight() const {
    float total = 0;
    for (const Widget* item : items_) total += item->getBoundingBox().size.height;
    if (items_.size() > 1) total += margin_ * static_cast<float>(items_.size() - 1);
    return total;
}

float ListView::getMaxScroll() const { return std::max(0.0f, itemsHeight() - getContentSize().height); }

void ListView::setScrollOffset(float offset) {
    scroll_ = std::clamp(offset, 0.0f, getMaxScroll());
    doLayout();
}

// y grows upwards, so in a box 100 high a scroll of 30 puts the first item's top at 130. The clamp
// comes first because a removal or a taller box may have lowered the limit.
void ListView::doLayout() {
    scroll_ = std::clamp(scroll_, 0.0f, getMaxScroll());
    float top = getContentSize().height + scroll_;
    for (Widget* item : items_) {
        Rectangle box = item->getBoundingBox();
        // Moves by the gap between the present box and the wanted place, so the item's anchor
        // needs no special care.
        item->setPosition(item->getPosition() + Point(-box.getMinX(), top - box.getMaxY()));
        top -= box.size.height + margin_;
    }
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::Began:
            touchStart_ = convertToNodeSpace(touch->getLocation());
            scrolling_ = false;
            pressed_ = sender;
            break;
        case TouchEventType::Moved: {
            Point now = convertToNodeSpace(touch->getLocation());
            if (!scrolling_) {
                // Until the threshold is passed, or while everything fits, the press stays with
                // the item.
                if (getMaxScroll() <= 0 || std::fabs(now.y - touchStart_.y) < kScrollThreshold) break;
                scrolling_ = true;
                if (pressed_) pressed_->cancelPress();
            }
            Point before = convertToNodeSpace(touch->getPreviousLocation());
            // Only the latest move counts: start 50, previous 60, now 70 scrolls by 10, not 20.
            setScrollOffset(scroll_ + (now.y - before.y));
            break;
        }
        case TouchEventType::Ended:
        case TouchEventType::Canceled:
            scrolling_ = false;
            pressed_ = nullptr;
            break;
    }
}

void ListView::copyProperties(const Widget& from) {
    Layout::copyProperties(from);
    const auto& other = static_cast<const ListView&>(from);
    direction_ = other.direction_;
    margin_ = other.margin_;
    scroll_ = other.scroll_;
}

void ListView::copyChildren(const Widget& from) {
    const auto& other = static_cast<const ListView&>(from);
    for (Widget* item : other.items_) {
        if (Widget* copy = item->clone()) pushBackCustomItem(copy);
    }
    // Items are children too, so they are skipped here or the copy would get them twice.
    for (Node* child : other.getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && other.items_.contains(widget)) continue;
        if (Node* copy = cloneNode(child)) addChild(copy, child->getLocalZOrder());
    }
}

}  // namespace engine::ui

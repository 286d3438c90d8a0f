#pragma once

#include <cstddef>

#include "engine/base/ref_vector.h"
#include "engine/ui/layout.h"

namespace engine::ui {

// A vertical list of widgets, stacked from its top edge down with a margin
// between items, left-aligned. It clips drawing and touches to its content
// box, and when the items are taller than the box a drag scrolls them; a
// press on an item that turns into a scroll gives the item canceled. Every
// change of items, margin or size lays the list out again at once.
class ListView : public Layout {
public:
    enum class Direction { Vertical };
    // How far a touch moves along the list before the press becomes a scroll.
    static constexpr float kScrollThreshold = 16;

    static ListView* create();
    ListView();

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }

    // The list holds its items (and owns them as children).
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, size_t index);
    void removeItem(size_t index);
    void removeAllItems();
    const RefVector<Widget>& getItems() const { return items_; }
    Widget* getItem(size_t index) const;
    // -1 when the widget is not an item.
    long getIndex(const Widget* item) const { return items_.getIndex(item); }

    // How far the items are scrolled up from the top, 0 to getMaxScroll().
    float getScrollOffset() const { return scroll_; }
    void setScrollOffset(float offset);
    float getMaxScroll() const;
    // Places the items again (the changes above do this themselves).
    void doLayout();

    void setContentSize(const Size& size) override;
    void removeChild(Node* child, bool cleanup = true) override;
    bool clipsChildren() const override { return true; }
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    Widget* createCloneInstance() const override { return ListView::create(); }
    void copyProperties(const Widget& from) override;
    void copyChildren(const Widget& from) override;

private:
    float itemsHeight() const;

    RefVector<Widget> items_;
    Direction direction_ = Direction::Vertical;
    float margin_ = 0;
    float scroll_ = 0;
    Point touchStart_;
    bool scrolling_ = false;
    RefPtr<Widget> pressed_;
};

}  // namespace engine::ui

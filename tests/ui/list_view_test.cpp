/*
 * Checks how a ListView stacks its items, scrolls under a drag and passes touches on to them. The
 * fixture puts one list into the scene, and row() makes items whose listeners append "name:event"
 * to calls; the tests then send touches and compare calls, the scroll offset and world positions.
 * Tops count down from the list's upper edge at 100 + 650 = 750, and a row of 200 with its margin
 * of 15 moves the next one down by 215.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/helper.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "ui_test.h"

using namespace engine;
using namespace engine::ui;
using Type = Widget::TouchEventType;

// A 900 x 650 list at (100, 100) with 15 between items, as the save list has.
class ListViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        list = ListView::create();
        list->setContentSize(Size(900, 650));
        list->setItemsMargin(15);
        list->setPosition(100, 100);
        scene->addChild(list);
    }

    Layout* row(const std::string& name, float height = 200) {
        Layout* r = Layout::create();
        r->setName(name);
        r->setContentSize(Size(900, height));
        r->setTouchEnabled(true);
        // The name is captured by value, because the listener runs long after the caller's string
        // may be gone.
        r->addTouchEventListener([this, name](Widget*, Type type) {
            // Indexed by the enum's value, so the order here must follow that of TouchEventType.
            static const char* names[] = {"began", "moved", "ended", "canceled"};
            calls.push_back(name + ":" + names[static_cast<int>(type)]);
        });
        return r;
    }

    // The top of an item in world space.
    float top(size_t index) const {
        Widget* item = list->getItem(index);
        return item->convertToWorldSpace(Point(0, item->getContentSize().height)).y;
    }

    ListView* list = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ListViewTest, ItemsStackFromTheTopWithTheMarginBetween) {
    list->pushBackCustomItem(row("a"));
    list->pushBackCustomItem(row("c", 100));
    list->insertCustomItem(row("b"), 1);
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(1)->getName(), "b");
    EXPECT_FLOAT_EQ(top(0), 750);
    EXPECT_FLOAT_EQ(top(1), 750 - 215);
    // Two rows with their margins lie above, 2 x 215; the item's own height of 100 plays no part
    // in its top.
    EXPECT_FLOAT_EQ(top(2), 750 - 430);
    EXPECT_FLOAT_EQ(list->getItem(0)->convertToWorldSpace(Point(0, 0)).x, 100);  // left-aligned

    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_FLOAT_EQ(top(0), 750);
    list->getItem(0)->removeFromParent();  // leaving the list any way drops the item
    EXPECT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getItem(0)->getName(), "c");
    list->removeAllItems();
    EXPECT_EQ(list->getChildrenCount(), 0u);
}

TEST_F(ListViewTest, ATapOnAnItemEndsNormally) {
    list->pushBackCustomItem(row("a"));
    tap({500, 700});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:began", "a:ended"}));
}

TEST_F(ListViewTest, APressThatTurnsIntoAScrollIsCanceled) {
    for (const char* name : {"a", "b", "c", "d", "e"}) list->pushBackCustomItem(row(name));
    // 5 x 200 + 4 x 15 = 1060 of items in a box 650 high.
    EXPECT_FLOAT_EQ(list->getMaxScroll(), 410);
    touchDown({500, 700});
    touchMove({500, 710});  // under the threshold: still a press
    touchMove({500, 760});
    touchMove({500, 860});
    touchUp({500, 860});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:began", "a:moved", "a:canceled"}));
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 150);  // the moves after the threshold: 50 + 100
    // The content moves up with the finger: 750 + 150.
    EXPECT_FLOAT_EQ(top(0), 900);

    // Scrolling stops at the ends.
    touchDown({500, 300});
    touchMove({500, 340});
    // From an offset of 150 this drag would go far past the end, so it is held at 1060 - 650 =
    // 410.
    touchMove({500, 1200});
    touchUp({500, 1200});
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 410);
}

TEST_F(ListViewTest, ItemsOutsideTheBoxTakeNoTouches) {
    for (const char* name : {"a", "b", "c", "d", "e"}) list->pushBackCustomItem(row(name));
    // "e" lies from 750 - 4 x 215 = -110 to 90 in the world: below the list's box.
    tap({500, 80});
    EXPECT_TRUE(calls.empty());
    // At full scroll the top of "e" rises from -110 to 300 and its lower edge meets the list's at
    // 100, so a tap at 200 lands on it.
    list->setScrollOffset(410);
    tap({500, 200});
    EXPECT_EQ(calls, (std::vector<std::string>{"e:began", "e:ended"}));
}

TEST_F(ListViewTest, AListThatFitsDoesNotScroll) {
    list->pushBackCustomItem(row("a"));
    touchDown({500, 700});
    // One row of 200 in a box of 650 leaves nothing to scroll, so the drag stays a press and ends
    // instead of being canceled.
    touchMove({500, 740});
    touchUp({500, 740});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:began", "a:moved", "a:ended"}));
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
}

TEST_F(ListViewTest, ACloneKeepsItsItemsInOrder) {
    list->pushBackCustomItem(row("a"));
    Layout* b = row("b", 100);
    b->setLocalZOrder(-3);  // z decides drawing, not the order in the list
    list->pushBackCustomItem(b);
    auto* copy = static_cast<ListView*>(list->clone());
    ASSERT_EQ(copy->getItems().size(), 2u);
    EXPECT_EQ(copy->getItem(0)->getName(), "a");
    EXPECT_EQ(copy->getItem(1)->getName(), "b");
    EXPECT_EQ(copy->getItemsMargin(), 15);
    EXPECT_EQ(Helper::seekWidgetByName(copy, "b"), copy->getItem(1));
    EXPECT_NE(copy->getItem(0), list->getItem(0));
}

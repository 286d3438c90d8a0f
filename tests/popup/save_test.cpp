/*
 * Plays the save dialogs through from the list to the overwrite or new-slot confirmation and on to
 * the stage-cleared dialog, comparing screen and database after each step. Rows are prepared and
 * read back with raw SQL, while the dialogs write through the game record. A change of dialog
 * takes two slides: the first carries the old one out and puts the new one on the stack, the
 * second brings the new one to rest so that its buttons can be tapped. Failed writes are provoked
 * with SQL triggers or a dropped table.
 */
#include "save_test.h"

#include <gtest/gtest.h>

#include "engine/ui/widget.h"
#include "popup/cover_save.h"
#include "popup/empty_save.h"
#include "popup/save.h"

// Slides once after adding, so the list is at rest and its rows can be tapped when this returns.
popup::PopBase* SaveTest::openSaveList() {
    stack->addTopPop(popup::Save::create());
    slide();
    return top();
}

namespace {

using engine::Point;
using Strings = std::vector<std::string>;

// An id of -1 marks an empty row. One save gives one empty row and a second as padding up to
// three; nine saves give nine plus one; at ten the list is full and offers no new slot.
TEST_F(SaveTest, TheListOffersOneEmptyRowUpToNineSavesThreeRowsAtLeastAndNoneAtTen) {
    const struct {
        int saves;
        Strings ids;
    } cases[] = {
        {0, {"-1", "-1", "-1"}},
        {1, {"1", "-1", "-1"}},
        {2, {"1", "2", "-1"}},
        {3, {"1", "2", "3", "-1"}},
        {9, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "-1"}},
        {10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    };
    // The game is fetched before raw SQL touches game_save, the order storeSaves keeps too; the
    // DELETE below needs the table to exist.
    game();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saves);
        ASSERT_TRUE(raw().exec("DELETE FROM game_save"));
        storeSaves(c.saves);
        popup::Save* list = popup::Save::create();
        EXPECT_EQ(rowIds(listOf(list)), c.ids);
        for (const char* title : {"loadText", "emptyText", "unreadableText"}) {
            EXPECT_FALSE(engine::ui::Helper::seekWidgetByName(list, title)->isVisible()) << title;
        }
        EXPECT_TRUE(engine::ui::Helper::seekWidgetByName(list, "saveText")->isVisible());
    }
}

TEST_F(SaveTest, RowsAreNumberedByPlaceAndShowStageAndScore) {
    // The ids 3, 7 and 12 have gaps on purpose: the rows must still read 1, 2, 3, by place and not
    // by id.
    storeSaves({{3, 4, 700}, {7, 12, 2400}, {12, 100, 99000}});
    popup::Save* save = popup::Save::create();
    engine::ui::ListView* list = listOf(save);
    ASSERT_EQ(rowIds(list), (Strings{"1", "2", "3", "-1"}));
    EXPECT_EQ(textOf(list->getItem(0), "level"), "4");
    EXPECT_EQ(textOf(list->getItem(0), "score"), "700");
    EXPECT_EQ(textOf(list->getItem(2), "level"), "100");
    EXPECT_EQ(textOf(list->getItem(2), "score"), "99000");
    EXPECT_EQ(textOf(list->getItem(3), "hint"), "Empty slot: save here");
}

TEST_F(SaveTest, TheStageWidensItsBackgroundsAndTheLabelsFollow) {
    storeSaves({{1, 9, 10}, {2, 10, 20}, {3, 100, 30}});
    engine::ui::ListView* list = listOf(popup::Save::create());
    // Stages 9, 10 and 100 have one, two and three digits, and each further digit adds 27 to both
    // backgrounds: 232, 259, 286 and 160, 187, 214. The score label follows at fly + 36, so at
    // 268, 295 and 322.
    const struct {
        int row;
        float fly, whitebar;
    } cases[] = {{0, 232, 160}, {1, 259, 187}, {2, 286, 214}};
    const float guanInLayout = 140;
    const auto find = [](engine::ui::Widget* row, const char* name) {
        return engine::ui::Helper::seekWidgetByName(row, name);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        engine::ui::Widget* row = list->getItem(c.row);
        EXPECT_EQ(find(row, "fly")->getContentSize(), engine::Size(c.fly, 90));
        EXPECT_EQ(find(row, "whitebar")->getContentSize(), engine::Size(c.whitebar, 90));
        EXPECT_EQ(find(row, "scorelabel")->getPosition(), Point(c.fly + 36, 46));
        EXPECT_EQ(find(row, "score")->getPosition(), Point(c.fly + 156, 46));
        const float levelWide = find(row, "level")->getContentSize().width;
        EXPECT_GT(levelWide, 0);
        // The text after the number is placed from the measured width of the number, so the
        // expectation holds whatever the font makes of it: a number 50 wide would put it at 140 +
        // 50 - 22 = 168.
        EXPECT_FLOAT_EQ(find(row, "guan")->getPositionX(), guanInLayout + levelWide - 22);
    }
}

TEST_F(SaveTest, TheListSlidesDownToRestBelowTheTopEdge) {
    popup::Save* save = popup::Save::create();
    stack->addTopPop(save);
    engine::Node* panel = listOf(save)->getParent();
    EXPECT_EQ(panel->getLocalZOrder(), 2);
    // Starts one visible height above its resting place: on a 1242 high screen from 2454 down to
    // 1212. The list, 650 high at -955 in the panel, then spans y 257 to 907.
    EXPECT_EQ(panel->getPosition(), Point(visibleWidth() / 2, 2 * visibleHeight() - 30));
    EXPECT_EQ(listOf(save)->getPosition(), Point(-430, -955));
    EXPECT_EQ(listOf(save)->getContentSize(), engine::Size(900, 650));
    EXPECT_TRUE(save->isInTransition());
    slide();
    EXPECT_NEAR(panel->getPositionY(), visibleHeight() - 30, 0.01);
    EXPECT_FALSE(save->isInTransition());
    EXPECT_EQ(save->getChildByTag(popup::PopBase::MASK_TAG)->getOpacity(), 127);
}

// Row index 2 is place 3 of the list but id 12 in the table. Mixing up index, place and id would
// write to another save or to none.
TEST_F(SaveTest, ChoosingTheThirdOfIdsThreeSevenTwelveOverwritesTwelve) {
    storeSaves({{3, 2, 200}, {7, 3, 300}, {12, 4, 400}});
    playing(6, 1500);
    openSaveList();
    tapRow(2);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(top()->isInTransition());
    // Ends the list's slide out; the card is now on the stack but still has to slide in.
    slide();
    auto* cover = top<popup::CoverSave>();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(stack->popNum(), 1);
    EXPECT_EQ(cover->getLocalZOrder(), 1);
    slide();
    // The card shows the chosen save, numbered by its place in the list.
    EXPECT_EQ(textOf(cover, "id"), "3");
    EXPECT_EQ(textOf(cover, "level"), "4");
    EXPECT_EQ(textOf(cover, "score"), "400");

    tapWidget("yes");
    EXPECT_EQ(clicks(), 1u) << "the overwrite's yes is silent";
    // The row keeps its id and takes the stage and score being played; the other two are
    // unchanged.
    EXPECT_EQ(stored(), (std::vector<Strings>{{"3", "2", "200"}, {"7", "3", "300"}, {"12", "6", "1500"}}));
    slide();
    EXPECT_EQ(stageClearedOpened(), 1);
    EXPECT_EQ(stack->popNum(), 1);
    EXPECT_NE(top<popup::Success>(), nullptr);
}

TEST_F(SaveTest, AnEmptyRowsYesAddsOneSaveAtTheEndEvenWhenTappedTwice) {
    storeSaves(2);
    playing(3, 640);
    openSaveList();
    tapRow(2);
    slide();
    ASSERT_NE(top<popup::EmptySave>(), nullptr);
    slide();
    tapWidget("yes");
    // Arrives while the dialog is already leaving, so it must neither click nor insert a second
    // save.
    tapWidget("yes");
    EXPECT_EQ(clicks(), 2u) << "the row and the first yes";
    EXPECT_EQ(stored(), (std::vector<Strings>{{"1", "1", "100"}, {"2", "2", "200"}, {"3", "3", "640"}}));
    // A full date and time, such as 2026-12-31 10:00:00, is 19 characters long.
    EXPECT_EQ(raw().one("SELECT `date` FROM game_save WHERE `id`=3").size(), 19u);
    slide();
    EXPECT_EQ(stageClearedOpened(), 1);
    EXPECT_NE(top<popup::Success>(), nullptr);
}

TEST_F(SaveTest, WithTenSavesOverwritingTheTenthLeavesTen) {
    storeSaves(10);
    playing(11, 5000);
    openSaveList();
    engine::ui::ListView* list = listOf(top());
    // Ten rows of 92 with gaps of 15 need 1055 units and the list shows 650, so the tenth can be
    // touched only after scrolling.
    list->setScrollOffset(list->getMaxScroll());
    tapRow(9);
    slide();
    ASSERT_NE(top<popup::CoverSave>(), nullptr);
    slide();
    EXPECT_EQ(textOf(top(), "level"), "10");
    tapWidget("yes");
    const auto saves = stored();
    ASSERT_EQ(saves.size(), 10u);
    EXPECT_EQ(saves[9], (Strings{"10", "11", "5000"}));
    // The neighbour is checked as well, to catch a write that lands one place off.
    EXPECT_EQ(saves[8], (Strings{"9", "9", "900"}));
}

TEST_F(SaveTest, APressDimsTheRowAndAScrollGivesItBack) {
    storeSaves(9);
    openSaveList();
    engine::ui::ListView* list = listOf(top());
    engine::ui::Widget* row = list->getItem(1);
    const Point at = middleOf(row);
    touchDown(at);
    // A pressed row drops to 204 of 255, which is 80 percent.
    EXPECT_EQ(row->getOpacity(), 204);
    // Moving the finger turns the press into a scroll. The row must brighten during the move,
    // before the release, and the release must not choose it.
    touchMove(at + Point(0, 60));
    touchMove(at + Point(0, 120));
    EXPECT_GT(list->getScrollOffset(), 0);
    EXPECT_EQ(row->getOpacity(), 255);
    touchUp(at + Point(0, 120));
    EXPECT_EQ(row->getOpacity(), 255);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_NE(top<popup::Save>(), nullptr);
    EXPECT_FALSE(top()->isInTransition());
}

TEST_F(SaveTest, TheFirstOfTwoRowsChosenDuringTheSlideOutWins) {
    storeSaves(3);
    openSaveList();
    tapRow(0);
    // With three saves, index 3 is the empty row and would lead to EmptySave. Finding CoverSave
    // afterwards shows that the first tap decided.
    tapRow(3);
    slide();
    EXPECT_EQ(stack->popNum(), 1);
    EXPECT_NE(top<popup::CoverSave>(), nullptr);
    // A second slide gives a wrongly queued dialog time to appear.
    slide();
    EXPECT_EQ(stack->popNum(), 1);
    EXPECT_NE(top<popup::CoverSave>(), nullptr);
}

TEST_F(SaveTest, CloseAndTheBackKeyClickOnceAndReopenTheStageClearedDialog) {
    openSaveList();
    tapWidget("close");
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(stack->closeTopPop()) << "swallowed during the slide-out";
    slide();
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(stageClearedOpened(), 1);
    EXPECT_EQ(stack->popNum(), 1);

    // Removes the stage-cleared dialog so that the second round starts from an empty stack. That
    // is why the count below is 1 again, while the clicks add up to 2.
    stack->popBack();
    openSaveList();
    EXPECT_TRUE(stack->closeTopPop());
    slide();
    EXPECT_EQ(clicks(), 2u);
    EXPECT_EQ(stageClearedOpened(), 1);
}

TEST_F(SaveTest, TheBackKeyDuringTheSlideInDoesNothing) {
    stack->addTopPop(popup::Save::create());
    advance(10);
    // True means the key was consumed, not that something closed: the list is still there and no
    // click was heard.
    EXPECT_TRUE(stack->closeTopPop());
    slide();
    EXPECT_NE(top<popup::Save>(), nullptr);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(stageClearedOpened(), 0);
}

TEST_F(SaveTest, NoTheMaskAndTheBackKeyLeadBackToAFreshList) {
    storeSaves(1);
    const struct {
        const char* how;
        // With one save stored, row 0 leads to the overwrite card and row 1, the first empty row,
        // to the new-slot dialog.
        size_t row;
        bool byBackKey;
        bool byMask;
        // The two dialogs differ on the back key: the overwrite card is silent, the new-slot
        // dialog clicks.
        size_t clicks;  // after the row's own
    } cases[] = {
        {"overwrite, no", 0, false, false, 1},
        {"overwrite, mask", 0, false, true, 1},
        {"overwrite, back key", 0, true, false, 0},
        {"new slot, no", 1, false, false, 1},
        {"new slot, mask", 1, false, true, 1},
        {"new slot, back key", 1, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        while (stack->popNum() > 0) stack->popBack();
        openSaveList();
        tapRow(c.row);
        slide();
        slide();
        // Taken after the row's own click, so the difference below belongs to the way back alone.
        const size_t before = clicks();
        if (c.byBackKey) {
            EXPECT_TRUE(stack->closeTopPop());
        } else if (c.byMask) {
            // A point near the screen's corner, beside the card, so the touch reaches the mask.
            tap({40, 40});
        } else {
            tapWidget("no");
        }
        EXPECT_EQ(clicks() - before, c.clicks);
        slide();
        ASSERT_NE(top<popup::Save>(), nullptr);
        EXPECT_EQ(stack->popNum(), 1);
        EXPECT_EQ(rowIds(listOf(top())), (Strings{"1", "-1", "-1"}));
        EXPECT_EQ(stored().size(), 1u);
    }
}

TEST_F(SaveTest, AConfirmationsBackKeyDuringItsSlideDoesNothing) {
    openSaveList();
    tapRow(0);
    slide();
    // Five steps leave the new confirmation in the middle of its slide in.
    advance(5);
    EXPECT_TRUE(stack->closeTopPop());
    slide();
    EXPECT_NE(top<popup::EmptySave>(), nullptr);
}

TEST_F(SaveTest, AnUnreadableSaveTableOffersNoRowToWriteInto) {
    game();
    ASSERT_TRUE(raw().exec("DROP TABLE game_save"));
    auto* save = popup::Save::create();
    // Not even the padding rows appear. An empty table would give three empty rows, so a failed
    // read must not look like one.
    EXPECT_TRUE(rowIds(listOf(save)).empty());
    EXPECT_TRUE(engine::ui::Helper::seekWidgetByName(save, "unreadableText")->isVisible());
    EXPECT_TRUE(logs().contains("no such table: game_save"));
}

TEST_F(SaveTest, AnOverwriteOfAPlaceWithoutASaveWritesNothing) {
    storeSaves(1);
    // The list has one save, so place 4 does not exist. The card is still created and logs the
    // problem; its yes then writes nothing and goes on to the stage-cleared dialog.
    stack->addTopPop(popup::CoverSave::create(4));
    EXPECT_EQ(logs().count("CoverSave: no save at place 4 of the list"), 1u);
    slide();
    tapWidget("yes");
    slide();
    EXPECT_EQ(stored(), (std::vector<Strings>{{"1", "1", "100"}}));
    EXPECT_EQ(stageClearedOpened(), 1);
}

// A new save the database refuses (here a trigger stands for a full disk)
// does not look stored: no stage-cleared dialog, the list again with its row
// still empty and a line that says so; the next try, once it can be stored, saves.
TEST_F(SaveTest, ANewSaveThatWasNotStoredLeadsBackToTheListWithItsRowStillEmpty) {
    storeSaves(2);
    playing(3, 640);
    // Set after storeSaves, whose own inserts it would refuse too.
    ASSERT_TRUE(raw().exec("CREATE TRIGGER full BEFORE INSERT ON game_save BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    openSaveList();
    EXPECT_FALSE(engine::ui::Helper::seekWidgetByName(top(), "notSavedText")->isVisible());
    tapRow(2);
    slide();
    slide();
    tapWidget("yes");
    EXPECT_EQ(logs().count("disk full"), 1u);
    slide();
    expectANotSavedList();
    ASSERT_NE(top<popup::Save>(), nullptr);
    EXPECT_EQ(rowIds(listOf(top())), (std::vector<std::string>{"1", "2", "-1"}));
    EXPECT_EQ(stored(), (std::vector<Strings>{{"1", "1", "100"}, {"2", "2", "200"}}));

    ASSERT_TRUE(raw().exec("DROP TRIGGER full"));
    // The earlier slide took the confirmation out; this one brings the new list to rest before its
    // row is tapped.
    slide();
    tapRow(2);
    slide();
    slide();
    tapWidget("yes");
    slide();
    EXPECT_EQ(stored(), (std::vector<Strings>{{"1", "1", "100"}, {"2", "2", "200"}, {"3", "3", "640"}}));
    EXPECT_NE(top<popup::Success>(), nullptr);
}

// The same for an overwrite the database refuses: the list comes back saying
// so, its row still showing the save that was there.
TEST_F(SaveTest, AnOverwriteThatWasNotStoredLeadsBackToTheListWithTheOldSave) {
    storeSaves(2);
    playing(3, 640);
    // Fires on UPDATE, so it refuses a save written over an existing row and leaves inserts alone.
    ASSERT_TRUE(raw().exec("CREATE TRIGGER full BEFORE UPDATE ON game_save BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    openSaveList();
    tapRow(1);
    slide();
    slide();
    ASSERT_NE(top<popup::CoverSave>(), nullptr);
    tapWidget("yes");
    EXPECT_EQ(logs().count("disk full"), 1u);
    slide();
    expectANotSavedList();
    ASSERT_NE(top<popup::Save>(), nullptr);
    // Still the old score of 200, not the 640 that was refused.
    EXPECT_EQ(textOf(listOf(top())->getItem(1), "score"), "200");
    EXPECT_EQ(stored(), (std::vector<Strings>{{"1", "1", "100"}, {"2", "2", "200"}}));
}

}  // namespace

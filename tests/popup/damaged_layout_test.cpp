/*
 * Opens the popup dialogs over layouts without the nodes they need and checks that each one logs
 * what is missing, yet still opens and closes. The fixture swaps the asset folder before a dialog
 * is created. A test then adds a dialog to the stack, reads the log, lets the slide finish, closes
 * it and looks at what is left on the stack. Some dialogs hand over to another one when they
 * close, so an empty stack is not always the right end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/game.h"
#include "data/user.h"
#include "popup/cover_save.h"
#include "popup/empty_save.h"
#include "popup/fail.h"
#include "popup/info.h"
#include "popup/item_info.h"
#include "popup/item_shop.h"
#include "popup/pause.h"
#include "popup/quit.h"
#include "popup/quit_game.h"
#include "popup/save.h"
#include "popup/success.h"
#include "popup/time_item.h"
#include "popup_test.h"

namespace {

// Layouts that lack every node the dialogs look up.
class DamagedLayoutTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Comes after the base SetUp and before any create call in a test, so that the dialogs
        // load their layouts from this folder.
        storage.useAssetsFrom(std::string(ZORVI_TEST_DATA) + "/popup");
    }
};

TEST_F(DamagedLayoutTest, TheDialogsSayWhatIsMissingAndStillOpenAndClose) {
    popup::Quit* quit = popup::Quit::create();
    ASSERT_NE(quit, nullptr);
    root->addChild(quit, 10, "quit");
    EXPECT_EQ(logs().count("Quit: csb/popup/quit.csb has no usable node \"replay\"; it is left out"), 1u);
    // The opening event must be posted even though the dialog lacks its button.
    EXPECT_EQ(events.count("movein"), 1u);

    auto* info = popup::Info::create();
    ASSERT_NE(info, nullptr);
    stack->addTopPop(info);
    EXPECT_EQ(logs().count("Info: csb/popup/info.csb has no usable node \"closebtn\"; it is left out"), 1u);
    slide();
    // closeTopPop only starts the way out; the stack count is checked after the slide has run.
    EXPECT_TRUE(stack->closeTopPop());
    slide();
    EXPECT_EQ(stack->popNum(), 0);
    EXPECT_EQ(events.count("gamesume"), 1u);
}

TEST_F(DamagedLayoutTest, TheInGameDialogsNameTheMissingNodesAndStillCloseAndHandOver) {
    // Each row yields one expected log line. The last one gives: ItemInfo:
    // csb/popup/goldshopcu.csb has no usable node "goldPanel"; it is left out.
    const struct {
        const char* layout;
        std::function<popup::PopBase*()> create;
        const char* dialog;
        const char* missing;
    } cases[] = {
        {"success", [] { return popup::Success::create(); }, "Success", "success"},
        {"pause", [] { return popup::Pause::create(false); }, "Pause", "pause"},
        {"quitgame", [] { return popup::QuitGame::create(); }, "QuitGame", "panel"},
        {"goldshopcu", [] { return popup::ItemInfo::create(popup::ItemInfo::SHOCK); }, "ItemInfo", "goldPanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        stack->addTopPop(c.create());
        EXPECT_EQ(logs().count(std::string(c.dialog) + ": csb/popup/" + c.layout + ".csb has no usable node \"" +
                               c.missing + "\"; it is left out"),
                  1u);
        slide();
        EXPECT_TRUE(stack->closeTopPop());
        slide();
        slide();
        // The confirmation hands over to a pause menu: close that one too.
        if (stack->closeTopPop()) slide();
        // Fatal, because a dialog left over here would be the one that the next round closes.
        ASSERT_EQ(stack->popNum(), 0);
    }
    // The time-up dialog hands over to the failed dialog, whose close leaves for the main menu.
    stack->addTopPop(popup::TimeItem::create());
    EXPECT_EQ(logs().count("TimeItem: csb/popup/time.csb has no usable node \"panel\""), 1u);
    slide();
    stack->closeTopPop();
    slide();
    slide();
    // One dialog is left because the failed dialog has taken the place of the time-up dialog.
    EXPECT_EQ(stack->popNum(), 1);
    stack->closeTopPop();
    advance();
    EXPECT_EQ(logs().count("Fail: csb/popup/fail.csb has no usable node \"fail\""), 1u);
    // Leaving for the main menu shows as a running scene other than the one the fixture started.
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), scene);
}

TEST_F(DamagedLayoutTest, TheSaveDialogsSayWhatIsMissingAndStillHandOver) {
    // With a saved game the list has a used row as well as empty ones, so the missing "bar" and
    // "emptybar" are both reported.
    data::Game::getInstance()->addGameSave(3, 300);

    stack->addTopPop(popup::Save::create());
    EXPECT_EQ(logs().count("SaveLayout: csb/popup/save.csb has no usable node \"savePanel\""), 1u);
    EXPECT_EQ(logs().count("SaveLayout: csb/popup/save.csb has no usable node \"bar\""), 1u) << "the used row";
    EXPECT_EQ(logs().count("Save: csb/popup/save.csb has no usable node \"emptybar\""), 1u);
    slide();
    EXPECT_TRUE(stack->closeTopPop());
    slide();
    // The hand-back to the stage-cleared dialog, itself over a damaged layout.
    EXPECT_EQ(stack->popNum(), 1);
    // The count alone would not tell which dialog followed, so the type of the last child is
    // checked too.
    ASSERT_NE(dynamic_cast<popup::Success*>(stack->getChildren().back()), nullptr);
    // Takes the follow-up dialog off directly, so the next part does not start on top of it.
    stack->popBack();

    stack->addTopPop(popup::CoverSave::create(1));
    EXPECT_EQ(
        logs().count("SaveLayout: csb/popup/coversave.csb has no usable node \"coverPanel\"; it shows nothing there"),
        1u);
    EXPECT_EQ(logs().count("CoverSave: csb/popup/coversave.csb has no usable node \"yes\""), 1u);
    slide();
    EXPECT_TRUE(stack->closeTopPop());
    slide();
    ASSERT_NE(dynamic_cast<popup::Save*>(stack->getChildren().back()), nullptr);
    stack->popBack();

    stack->addTopPop(popup::EmptySave::create());
    EXPECT_EQ(logs().count("SaveLayout: csb/popup/emptysave.csb has no usable node \"emptyPanel\""), 1u);
    slide();
    EXPECT_TRUE(stack->closeTopPop());
    slide();
    EXPECT_NE(dynamic_cast<popup::Save*>(stack->getChildren().back()), nullptr);
}

TEST_F(DamagedLayoutTest, TheItemShopSaysWhatIsMissingAndStillOpensAndCloses) {
    auto* shop = popup::ItemShop::create();
    ASSERT_NE(shop, nullptr);
    stack->addTopPop(shop);
    for (const char* name : {"itemPanel", "tip"}) {
        EXPECT_EQ(logs().count(std::string("ItemShop: csb/popup/itemshop.csb has no usable node \"") + name +
                               "\"; it shows nothing there"),
                  1u)
            << name;
    }
    EXPECT_EQ(logs().count("ItemShop: csb/popup/itemshop.csb has no usable node \"bar_1\""), 1u);
    slide();
    // The gold changes while the shop is on the stack, so whatever the shop does about it has to
    // cope with the missing nodes.
    data::User::getInstance()->setGold(12);
    EXPECT_TRUE(stack->closeTopPop());
    slide();
    EXPECT_EQ(stack->popNum(), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include "popup/info.h"
#include "popup/quit.h"
#include "popup_test.h"

namespace {

// Layouts that lack every node the dialogs look up.
class DamagedLayoutTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        storage.useAssetsFrom(std::string(ZORVI_TEST_DATA) + "/popup");
    }
};

TEST_F(DamagedLayoutTest, TheDialogsSayWhatIsMissingAndStillOpenAndClose) {
    popup::Quit* quit = popup::Quit::create();
    ASSERT_NE(quit, nullptr);
    root->addChild(quit, 10, "quit");
    EXPECT_EQ(logs().count("csb/popup/quit.csb: no node \"replay\""), 1u);
    EXPECT_EQ(events.count("movein"), 1u);

    auto* info = popup::Info::create();
    ASSERT_NE(info, nullptr);
    stack->addTopPop(info);
    EXPECT_EQ(logs().count("csb/popup/info.csb: no widget \"closebtn\""), 1u);
    slide();
    EXPECT_TRUE(stack->closeTopPop());
    slide();
    EXPECT_EQ(stack->popNum(), 0);
    EXPECT_EQ(events.count("gamesume"), 1u);
}

}  // namespace

/*
 * Opens the menu on layouts that lack their nodes and checks both what is logged and what still
 * works. The fixture writes the poor layouts into a scratch folder and puts that folder in front
 * of the normal search path before a test opens the menu.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menu_test.h"
#include "support/front_search_path.h"
#include "support/scratch_folder.h"

namespace {

// The three menu layouts replaced by ones whose root holds nothing the panels
// look for: the menu says what it misses, works on stand-ins and still
// switches its panels and answers the back key.
class DamagedMenuLayoutTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        for (const char* name : {"gateway", "black", "setting"}) {
            folder.write(std::string("csb/main/") + name + ".csb", R"({"root": {"type": "node", "name": "x"}})");
        }
        front = std::make_unique<testing_support::FrontSearchPath>(folder.path());
    }
    void TearDown() override {
        // The search path goes first, while the folder it points to still exists. The member order
        // gives the same sequence on destruction.
        front.reset();
        MenuTest::TearDown();
    }

    testing_support::ScratchFolder folder;
    std::unique_ptr<testing_support::FrontSearchPath> front;
};

TEST_F(DamagedMenuLayoutTest, TheMenuOpensOnStandInsSwitchesItsPanelsAndAsksToQuit) {
    open();
    for (const char* line : {"Gateway: csb/main/gateway.csb has no usable node \"startBtn\"",
                             "LayoutReader: csb/main/gateway.csb: there is no timeline",
                             "Gateway: csb/main/black.csb has no usable node \"black\"",
                             "Setting: csb/main/setting.csb has no usable node \"bgmBtn\"",
                             "Setting: csb/main/setting.csb has no usable node \"track\""}) {
        EXPECT_TRUE(logs().contains(line)) << line;
    }
    EXPECT_EQ(logs().count("has no usable node \"startBtn\""), 1u) << "one line for each missing node";
    EXPECT_EQ(logs().count("gateway.csb has no \"end\" event"), 0u) << "the missing timeline was told already";
    EXPECT_EQ(count(engine::AudioEngine::Call::Kind::PlayMusic, "music/gateway.mp3"), 1u);

    // The layout has no settings button to tap, so the menu is asked directly.
    menu->clickSetting();
    advance(kSwitchFrames);
    EXPECT_TRUE(menu->isInSetting());
    // The first back key leaves the settings; the quit question comes only from the second, once
    // the menu panel is back.
    pressBack();
    advance(kSwitchFrames);
    EXPECT_FALSE(menu->isInSetting());
    pressBack();
    EXPECT_TRUE(menu->isQuitShown());
}

}  // namespace

/*
 * Draws each in-game dialog offscreen over a plain coloured scene, saves a picture and probes two
 * pixels. One pixel must show the card's body colour, which proves that the card has come to rest
 * in place; the other must be a darkened backdrop. The fixture builds the scene and an empty popup
 * stack, and the test calls the parameter's factory to fill it. The layouts must load without a
 * single log line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/user.h"
#include "engine/runtime/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "popup/pop_up.h"
#include "popup/fail.h"
#include "popup/item_info.h"
#include "popup/pause.h"
#include "popup/quit_game.h"
#include "popup/success.h"
#include "popup/time_item.h"
#include "support/fresh_storage.h"
#include "support/offscreen_test.h"
#include "support/pictures.h"

namespace {

using engine::Color4B;
using engine::Point;
using testing_support::colorNear;

const Color4B kBackdrop(240, 200, 60, 255);
const Color4B kCardBody(255, 240, 218, 255);

// One case: the name serves as the test's name and in the picture's file name, so it must be
// unique and use only letters, digits and underscores.
struct Dialog {
    const char* name;
    std::function<popup::PopBase*()> create;
    // A point of the card's body, from the screen's centre, and one outside the card.
    Point body;
    // Both points are offsets. With a visible size of 2600 x 1242 the centre is (1300, 621), so
    // for "success" the body is read at (880, 561) and the outside at (740, 621).
    Point outside;
};

// gtest prints a parameter through this operator; without it a failure would show the raw bytes of
// the struct. It has to stay in the namespace of Dialog to be found.
std::ostream& operator<<(std::ostream& out, const Dialog& dialog) { return out << dialog.name; }

// Each in-game dialog settled on a stack over a plain scene, drawn at half
// size on the desktop window's 2600 x 1242; the pictures land in the
// screenshot folder for people to look at.
class DialogScreenshot : public testing_support::OffscreenTest, public ::testing::WithParamInterface<Dialog> {
protected:
    DialogScreenshot() : OffscreenTest(1300, 621, 2208, 1242) {}

    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // scene would be built although the test is skipped.
        if (IsSkipped()) return;
        auto* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(kBackdrop));
        stack = popup::PopUp::create();
        scene->addChild(stack, 100, "popup");
        runScene(scene);
        advance();
    }

    testing_support::FreshStorage storage;
    // Belongs to the scene it is added to; the fixture only keeps a pointer for the test.
    popup::PopUp* stack = nullptr;
};

TEST_P(DialogScreenshot, TheCardRestsInTheMiddleOverTheDimmedScene) {
    const Dialog& dialog = GetParam();
    // Drops what the set-up logged, so that the check below sees only lines from this dialog.
    logs().clear();
    stack->addTopPop(dialog.create());
    // Enough frames for the card to finish sliding in; a card still on its way would miss the
    // probed points.
    advance(40);
    // The message is evaluated only when the check fails, and then there is at least one line for
    // front() to return.
    EXPECT_TRUE(logs().lines().empty()) << "the layout is whole: " << logs().lines().front();
    std::filesystem::create_directories(ZORVI_SCREENSHOT_DIR);
    EXPECT_TRUE(renderer().saveScreenshot(std::string(ZORVI_SCREENSHOT_DIR) + "/dialog_" + dialog.name + ".png"));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const Point centre(visible.width / 2, visible.height / 2);
    EXPECT_TRUE(colorNear(pixelAt(centre + dialog.body), kCardBody, 16));
    const Color4B outside = pixelAt(centre + dialog.outside);
    // The limits are 240 - 60 = 180 for red and 200 - 60 = 140 for green. Blue is left out: 60 -
    // 60 = 0, and no channel can be below that.
    EXPECT_LT(outside.r, kBackdrop.r - 60) << "dimmed";
    EXPECT_LT(outside.g, kBackdrop.g - 60) << "dimmed";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogScreenshot,
                         ::testing::Values(Dialog{"success", [] { return popup::Success::create(); }, {-420, -60},
                                                  {-560, 0}},
                                           Dialog{"time",
                                                  [] {
                                                      // The flag is set inside the factory because the
                                                      // parameters are built before any fixture exists;
                                                      // here it is written to the test's own fresh
                                                      // storage, just before the dialog is created.
                                                      data::User::getInstance()->setFirstTimeItem(false);
                                                      return popup::TimeItem::create();
                                                  },
                                                  {-440, -60}, {-560, 0}},
                                           Dialog{"time_first",
                                                  [] {
                                                      data::User::getInstance()->setFirstTimeItem(true);
                                                      return popup::TimeItem::create();
                                                  },
                                                  {-440, -60}, {-560, 0}},
                                           Dialog{"fail",
                                                  [] {
                                                      data::User::getInstance()->setFirstFail(false);
                                                      return popup::Fail::create();
                                                  },
                                                  {-440, -120}, {-560, 0}},
                                           Dialog{"fail_first",
                                                  [] {
                                                      // The first-time variant has its own picture but
                                                      // shares the probe points of "fail", so the card
                                                      // must cover the same place in both.
                                                      data::User::getInstance()->setFirstFail(true);
                                                      return popup::Fail::create();
                                                  },
                                                  {-440, -120}, {-560, 0}},
                                           Dialog{"pause", [] { return popup::Pause::create(false); }, {-390, -60},
                                                  {-500, 0}},
                                           Dialog{"pause_endless", [] { return popup::Pause::create(true); },
                                                  {-390, -60}, {-500, 0}},
                                           Dialog{"quitgame", [] { return popup::QuitGame::create(); }, {-420, -20},
                                                  {-520, 0}},
                                           Dialog{"iteminfo_shock",
                                                  [] { return popup::ItemInfo::create(popup::ItemInfo::SHOCK); },
                                                  {-520, 201}, {-700, 0}},
                                           Dialog{"iteminfo_bomb",
                                                  [] { return popup::ItemInfo::create(popup::ItemInfo::BOMB); },
                                                  {-520, 201}, {-700, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/game.h"
#include "data/user.h"
#include "engine/base/random.h"
#include "engine/platform/user_default.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "game/fish.h"
#include "game/game.h"
#include "game/game_entity.h"
#include "hud/ki_rsip_ui.h"
#include "support/fresh_storage.h"
#include "support/offscreen_test.h"

namespace {

using engine::Color4B;
using engine::Point;

int distance(const Color4B& a, const Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A play scene built as the main menu builds it, from a stored game, drawn
// at half size under the fixed-height design.
class PlayScreenshotTest : public testing_support::OffscreenTest {
protected:
    explicit PlayScreenshotTest(int pixelsWide) : OffscreenTest(pixelsWide, 621, 2208, 1242) {}

    void startGame(int stage, int score, int seconds) {
        engine::srand(5);
        engine::UserDefault::getInstance()->resetForTests();
        engine::UserDefault::getInstance()->setBoolForKey("isuseBomb", true);
        data::Game* record = data::Game::getInstance();
        record->getUserGame();
        record->setStage(stage);
        record->setScore(score);
        record->setTime(seconds);
        engine::Scene* scene = Game::createScene();
        game = dynamic_cast<Game*>(scene->getChildren().front());
        runScene(scene);
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::UserDefault::getInstance()->resetForTests();
        OffscreenTest::TearDown();
    }

    testing_support::FreshStorage storage;
    Game* game = nullptr;
};

// A first stage a few seconds in, on a 16:9 screen.
class GameScreenshotTest : public PlayScreenshotTest {
protected:
    GameScreenshotTest() : PlayScreenshotTest(1104) {}

    void SetUp() override {
        PlayScreenshotTest::SetUp();
        if (IsSkipped()) return;
        data::User::getInstance()->setGold(120);
        startGame(1, 0, 61);
        advanceSeconds(3.2f);
    }
};

TEST_F(GameScreenshotTest, ARunningStageShowsCandiesOverItsBackdropUnderTheWidgets) {
    std::filesystem::create_directories(ZORVI_SCREENSHOT_DIR);
    EXPECT_TRUE(renderer().saveScreenshot(std::string(ZORVI_SCREENSHOT_DIR) + "/game_stage_2208.png"));
    GameEntity* field = game->getGameEntity();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getBoard().size(), 20u);
    // Candies on screen, seen by taking the field away for one frame.
    int onScreen = 0, differ = 0;
    std::vector<std::pair<Point, Color4B>> seen;
    for (Fish* fish : field->getBoard()) {
        const Point at = fish->getParent()->convertToWorldSpace(fish->getPosition());
        if (at.x < 60 || at.y < 240 || at.x > 2148 || at.y > 1000) continue;
        seen.emplace_back(at, pixelAt(at));
    }
    const Point clock(93, 1242 - 85);
    const Color4B clockShown = pixelAt(clock);
    field->setVisible(false);
    advance();
    for (const auto& [at, colour] : seen) {
        ++onScreen;
        if (distance(colour, pixelAt(at)) > 60) ++differ;
    }
    EXPECT_GE(onScreen, 5);
    EXPECT_GE(differ, onScreen / 2);
    // The clock in its corner over the backdrop.
    for (engine::Node* child : game->getChildren()) child->setVisible(false);
    advance();
    EXPECT_GT(distance(clockShown, pixelAt(clock)), 60);
}

// A stage continued from the menu with 10 seconds left, in the desktop window
// (2600 wide), on its first frame.
class ContinuedGameScreenshotTest : public PlayScreenshotTest {
protected:
    ContinuedGameScreenshotTest() : PlayScreenshotTest(1300) {}

    void SetUp() override {
        PlayScreenshotTest::SetUp();
        if (IsSkipped()) return;
        startGame(2, 150, 10);
        advance();
    }
    void save(const std::string& name) {
        std::filesystem::create_directories(ZORVI_SCREENSHOT_DIR);
        EXPECT_TRUE(renderer().saveScreenshot(std::string(ZORVI_SCREENSHOT_DIR) + "/" + name + ".png"));
    }
    // The colours of a box of the screen, sampled every 8 units.
    std::vector<Color4B> box(float left, float bottom, float width, float height) {
        std::vector<Color4B> out;
        for (float y = bottom; y < bottom + height; y += 8) {
            for (float x = left; x < left + width; x += 8) out.push_back(pixelAt({x, y}));
        }
        return out;
    }
    static int changed(const std::vector<Color4B>& a, const std::vector<Color4B>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += distance(a[i], b[i]) > 30;
        return n;
    }
};

TEST_F(ContinuedGameScreenshotTest, TheFirstFrameShowsTheStoredSecondsAndTheLetterPlateInTheMiddle) {
    save("game_continued_2600");
    // The clock's digits, next to the pause button.
    const std::vector<Color4B> first = box(180, 1242 - 140, 300, 110);
    game->showTime(10);
    advance();
    EXPECT_EQ(changed(first, box(180, 1242 - 140, 300, 110)), 0) << "the first frame shows 00:10";
    game->showTime(61);
    advance();
    EXPECT_GT(changed(first, box(180, 1242 - 140, 300, 110)), 10) << "01:01 looks different";

    // The letter plate's ink rim, scanned along the middle of its slots.
    const float y = 1242 - 84;
    float left = -1, right = -1;
    for (float x = 700; x < 1900; x += 1) {
        const Color4B c = pixelAt({x, y});
        if (c.r < 90 && c.g < 70 && c.b < 110) {
            if (left < 0) left = x;
            right = x;
        }
    }
    ASSERT_GE(left, 0);
    EXPECT_NEAR((left + right) / 2, 1300, 6) << left << " to " << right;
    EXPECT_NEAR(right - left, 680, 20);
}

TEST_F(ContinuedGameScreenshotTest, AnItemHintClosedByItsButtonShowsNoTouchPrompt) {
    game->addGrayLayer(Game::HINT_SHOCK, nullptr);
    advance();
    save("game_hint_shock_2600");
    engine::Node* layout = game->getChildByTag(20);
    ASSERT_NE(layout, nullptr);
    const std::vector<Color4B> shown = box(1000, 621 - 450, 600, 60);
    // Hiding the prompt by hand changes nothing on screen.
    engine::ui::Helper::seekNodeByName(layout, "next")->setVisible(false);
    advance();
    EXPECT_EQ(changed(shown, box(1000, 621 - 450, 600, 60)), 0);
}

// A stage in play on a 16:9 screen (2208 wide) and in the desktop window
// (2600 wide), where the letter row is centred on a wider field.
class LetterFlightScreenshotTest : public PlayScreenshotTest, public ::testing::WithParamInterface<int> {
protected:
    LetterFlightScreenshotTest() : PlayScreenshotTest(GetParam() / 2) {}

    void SetUp() override {
        PlayScreenshotTest::SetUp();
        if (IsSkipped()) return;
        startGame(2, 150, 40);
        advance();
        for (engine::Node* child : game->getChildren()) {
            if (auto* widget = dynamic_cast<KiRsipUI*>(child)) letters = widget;
        }
    }
    engine::Node* slot(const std::string& name) const {
        return engine::ui::Helper::seekNodeByName(letters->getKirsipUI(), name);
    }
    static Point world(const engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    // White pixels (a letter's face) in the box of a slot, sampled every 4 units.
    int whites(const Point& at) {
        int n = 0;
        for (float y = at.y - 36; y <= at.y + 36; y += 4) {
            for (float x = at.x - 36; x <= at.x + 36; x += 4) {
                const Color4B c = pixelAt({x, y});
                n += c.r > 225 && c.g > 225 && c.b > 225;
            }
        }
        return n;
    }
    void save(const std::string& name) {
        std::filesystem::create_directories(ZORVI_SCREENSHOT_DIR);
        EXPECT_TRUE(renderer().saveScreenshot(std::string(ZORVI_SCREENSHOT_DIR) + "/" + name + "_" +
                                              std::to_string(GetParam()) + ".png"));
    }

    KiRsipUI* letters = nullptr;
};

TEST_P(LetterFlightScreenshotTest, ACaughtLetterEndsItsFlightOnTheSlotThatLights) {
    ASSERT_NE(letters, nullptr);
    // Candies wandering under the row would blur the probes.
    game->getGameEntity()->setVisible(false);
    advance();
    const Point s = world(slot("s")), i1 = world(slot("i1"));
    const int sBefore = whites(s), i1Before = whites(i1);
    const Color4B dim = pixelAt(s);
    letters->getLetter("S");
    // The letter flies for the last of its 2 s: near the end it is all but on its slot.
    advanceSeconds(1.95f);
    save("letter_flight_end");
    EXPECT_EQ(slot("s")->getOpacity(), KiRsipUI::kDim);
    EXPECT_GT(whites(s), sBefore + 40) << "the letter over the S slot";
    EXPECT_LE(whites(i1), i1Before + 4) << "and not over the first I";
    for (int frame = 0; frame < 15 && slot("s")->getOpacity() != KiRsipUI::kLit; ++frame) advance();
    advance();
    save("letter_flight_landed");
    EXPECT_EQ(slot("s")->getOpacity(), KiRsipUI::kLit);
    const Color4B lit = pixelAt(s);
    EXPECT_GT(lit.b, dim.b + 60) << "the S slot shows its blue";
}

INSTANTIATE_TEST_SUITE_P(Widths, LetterFlightScreenshotTest, ::testing::Values(2208, 2600));

}  // namespace

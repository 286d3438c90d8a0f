#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/game.h"
#include "data/user.h"
#include "engine/base/random.h"
#include "engine/platform/user_default.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "game/fish.h"
#include "game/game.h"
#include "game/game_entity.h"
#include "support/fresh_storage.h"
#include "support/offscreen_test.h"

namespace {

using engine::Color4B;
using engine::Point;

int distance(const Color4B& a, const Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A play scene started as the main menu starts it, a few seconds into its
// first stage, drawn at half size on a 16:9 screen.
class GameScreenshotTest : public testing_support::OffscreenTest {
protected:
    GameScreenshotTest() : OffscreenTest(1104, 621, 2208, 1242) {}

    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) return;
        engine::srand(5);
        engine::UserDefault::getInstance()->resetForTests();
        engine::UserDefault::getInstance()->setBoolForKey("isuseBomb", true);
        data::Game::getInstance()->getUserGame();
        data::User::getInstance()->setGold(120);
        engine::Scene* scene = Game::createScene();
        game = dynamic_cast<Game*>(scene->getChildren().front());
        runScene(scene);
        advanceSeconds(3.2f);
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::UserDefault::getInstance()->resetForTests();
        OffscreenTest::TearDown();
    }

    testing_support::FreshStorage storage;
    Game* game = nullptr;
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

}  // namespace

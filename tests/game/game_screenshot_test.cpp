#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/game.h"
#include "data/ki_rsip.h"
#include "data/user.h"
#include "engine/base/random.h"
#include "engine/platform/user_default.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/helper.h"
#include "game/fish.h"
#include "game/game.h"
#include "game/game_entity.h"
#include "hud/ki_rsip_ui.h"
#include "support/fresh_storage.h"
#include "support/offscreen_test.h"
#include "support/pictures.h"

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
    game->addGrayLayer(Game::HINT_SHOCK, testing_support::childShowing(game, "pic/ui/lightning.png"));
    advance();
    save("game_hint_shock_2600");
    engine::Node* layout = game->getChildByTag(Game::HINT_TAG);
    ASSERT_NE(layout, nullptr);
    // Where the prompt would be: made visible by hand, it would change the screen there.
    engine::Node* next = engine::ui::Helper::seekNodeByName(layout, "next");
    const Point at = next->getParent()->convertToWorldSpace(next->getPosition());
    const std::vector<Color4B> shown = box(at.x - 300, at.y - 30, 600, 60);
    // Hiding it by hand changes nothing: it was not shown.
    next->setVisible(false);
    advance();
    EXPECT_EQ(changed(shown, box(at.x - 300, at.y - 30, 600, 60)), 0);
    next->setVisible(true);
    next->stopAllActions();
    next->setOpacity(255);
    advance();
    EXPECT_GT(changed(shown, box(at.x - 300, at.y - 30, 600, 60)), 10);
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

// The one-time hints over a stage in play, at both widths.
class HintCardScreenshotTest : public LetterFlightScreenshotTest {
protected:
    engine::Node* layout() const { return game->getChildByTag(Game::HINT_TAG); }
    engine::Node* card() const { return engine::ui::Helper::seekNodeByName(layout(), "card"); }
    static engine::Rectangle box(const engine::Node* node) {
        const Point low = node->convertToWorldSpace({0, 0});
        const Point high = node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // Shares of a box's pixels (sampled every 8 units) that pass a test.
    float share(const engine::Rectangle& r, const std::function<bool(const Color4B&)>& test) {
        int n = 0, all = 0;
        for (float y = r.origin.y + 4; y < r.getMaxY(); y += 8) {
            for (float x = r.origin.x + 4; x < r.getMaxX(); x += 8, ++all) n += test(pixelAt({x, y}));
        }
        return all ? static_cast<float>(n) / all : 0;
    }
    static bool cream(const Color4B& c) { return c.r > 225 && c.g > 200 && c.b > 170; }
    static bool ink(const Color4B& c) { return c.r < 130 && c.g < 100 && c.b < 150; }
    // The card stands whole and bright over the board, its words in ink on it.
    void expectReadableCard(const char* what) {
        ASSERT_NE(card(), nullptr) << what;
        const engine::Rectangle on = box(card());
        EXPECT_GT(share(on, cream), 0.6f) << what << ": the card's cream body";
        engine::Node* text = engine::ui::Helper::seekNodeByName(layout(), what);
        EXPECT_GT(share(box(text), ink), 0.03f) << what << ": its words";
    }
};

TEST_P(HintCardScreenshotTest, EachHintReadsOnACardAndItsOwnRewardShowsAboveItsDimLayer) {
    // The first hundred points: the +3 s picture, bright above the dim, over the card.
    data::User::getInstance()->setFirstThress(true);
    game->addGrayLayer(Game::HINT_HUNDRED, nullptr);
    advance();
    save("hint_hundred");
    expectReadableCard("hint0");
    const engine::Node* three = game->getChildByTag(Game::HINT_THREE_TAG);
    ASSERT_NE(three, nullptr);
    const engine::Rectangle pill = three->getBoundingBox();
    EXPECT_GT(share(pill, [](const Color4B& c) { return c.g > 170 && c.g > c.r + 40 && c.g > c.b + 40; }), 0.05f)
        << "the green +3s pill, not dimmed";
    EXPECT_FALSE(box(card()).intersectsRect(pill));
    tap({GetParam() / 2.0f, 621});
    advanceSeconds(2.5f);

    // A shine candy in either half: the card takes the other, and the finger shows bright.
    for (const bool upper : {true, false}) {
        engine::Node* candy = nullptr;
        for (Fish* fish : game->getGameEntity()->getBoard()) {
            // Well inside the screen, where its finger shows whole.
            const Point at = world(fish);
            const bool inside = at.x > 300 && at.x < GetParam() - 500 && at.y > 250 && at.y < 1242 - 300;
            if (inside && (upper ? at.y > 621 + 150 : at.y < 621 - 150)) candy = fish;
        }
        ASSERT_NE(candy, nullptr);
        // A one-time hint: still to show for each of the two.
        data::User::getInstance()->setFirstShing(true);
        game->addGrayLayer(Game::HINT_SHINE, candy);
        advance(40);
        save(upper ? "hint_shine_upper" : "hint_shine_lower");
        expectReadableCard("hint1");
        engine::Rectangle around = box(card());
        // A candy is 150 across.
        around.origin = around.origin - Point(75, 75);
        around.size = engine::Size(around.size.width + 150, around.size.height + 150);
        EXPECT_FALSE(around.containsPoint(world(candy))) << "the card leaves the candy in sight";
        const engine::Node* finger = game->getChildByTag(Game::HINT_FINGER_TAG);
        ASSERT_NE(finger, nullptr);
        EXPECT_GT(share(finger->getBoundingBox(), [](const Color4B& c) { return c.r > 230 && c.g > 230 && c.b > 230; }),
                  0.02f)
            << "the white glove, not dimmed";
        tap({40, 621});
    }
}

// The full word: its hint's card lies below the reward panel, whose "+10" stays in sight.
TEST_P(HintCardScreenshotTest, TheWordHintLeavesItsPlusTenInSight) {
    data::User::getInstance()->setFirstFullLetter(true);
    for (const char* letter : {"K", "I", "R", "S", "I"}) data::KiRsip::getInstance()->addLetter(letter);
    letters->changeKiRsip();
    letters->getLetter("P");
    advanceSeconds(0.8f);
    ASSERT_NE(layout(), nullptr) << "the word hint shows";
    save("hint_word");
    expectReadableCard("hint3");
    engine::Node* fly = game->getChildByName("fly");
    ASSERT_EQ(fly->getChildrenCount(), 1u);
    const engine::Node* plus = engine::ui::Helper::seekNodeByName(fly->getChildren().at(0), "num");
    ASSERT_NE(plus, nullptr);
    EXPECT_FALSE(box(card()).intersectsRect(box(plus))) << "the card keeps clear of the +10";
    EXPECT_GT(share(box(plus), [](const Color4B& c) { return c.r > 200 && c.g > 140 && c.b < 120; }), 0.1f)
        << "its gold digits";
}

INSTANTIATE_TEST_SUITE_P(Widths, HintCardScreenshotTest, ::testing::Values(2208, 2600));

}  // namespace

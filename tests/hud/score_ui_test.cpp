/*
 * Checks the score panel: its layout, the values it shows and the shake of its score label. The
 * fixture builds one ScoreUI on `game`, and the tests reach its parts by node name. Layout starts
 * from the target number: its width sets its own place, and the caption, stage and score groups
 * are placed from there. Shakes arrive through the global SCOREUISHOCK event, while stage and
 * score changes are passed straight to the handlers.
 */
#include <gtest/gtest.h>

#include "data/game.h"
#include "engine/event/event.h"
#include "engine/ui/helper.h"
#include "engine/ui/text_atlas.h"
#include "hud/score_ui.h"
#include "hud_test.h"

namespace {

using engine::Node;
using engine::Point;
using engine::ui::TextAtlas;

class ScoreUITest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        score = ScoreUI::create();
        game->addChild(score, 20);
    }

    Node* node(const std::string& name) const { return engine::ui::Helper::seekNodeByName(score, name); }
    // Gives null when the named node is not a TextAtlas.
    TextAtlas* atlas(const std::string& name) const { return dynamic_cast<TextAtlas*>(node(name)); }

    ScoreUI* score = nullptr;
};

TEST_F(ScoreUITest, PanelSitsInTheTopRightCornerAndFlightsAimAtTheScore) {
    Node* panel = node("panel");
    EXPECT_EQ(panel->getPosition(), Point(visible().width - 26, visible().height - 26));
    // The panel is anchored at its top-right corner, so the aim point is the label's place on screen.
    EXPECT_EQ(score->getScorePosition(), world(node(score->cuscoreName)));
    // A five-digit score may shift the layout, so the aim point is compared again with the label's
    // current place.
    score->changeScore(98765);
    EXPECT_EQ(score->getScorePosition(), world(node(score->cuscoreName)));
}

TEST_F(ScoreUITest, TheGroupsFollowTheTargetsWidth) {
    Node* tanhao = node("tanhao");
    TextAtlas* target = atlas("totlenum");
    struct Case {
        const char* text;
        float width;
    };
    // Each digit is 52 wide. For "1200" the width is 208, so the target sits 104 - 15 = 89 left of
    // `tanhao`, the caption 104 + 20 = 124 left of the target, and both groups 110 right of the
    // target.
    for (const Case& c : {Case{"100", 156}, Case{"1200", 208}, Case{"14600", 260}}) {
        SCOPED_TRACE(c.text);
        target->setString(c.text);
        score->fixPosition();
        // The offsets below are computed from this width, so a mismatch ends the test here.
        ASSERT_EQ(target->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(target->getPositionX(), tanhao->getPositionX() - (c.width * 0.5f - 15));
        EXPECT_FLOAT_EQ(target->getPositionY(), tanhao->getPositionY());
        EXPECT_FLOAT_EQ(node("mubiao")->getPositionX(), target->getPositionX() - (c.width * 0.5f + 20));
        EXPECT_FLOAT_EQ(node("mubiao")->getPositionY(), target->getPositionY());
        EXPECT_FLOAT_EQ(node("level")->getPositionX(), target->getPositionX() + 110);
        EXPECT_FLOAT_EQ(node("cuscore")->getPositionX(), target->getPositionX() + 110);
    }
    // One more digit: the target moves left by half a digit, its caption by a whole one.
    target->setString("1200");
    // The loop ended on a five-digit target, so the four-digit layout is restored as the baseline.
    score->fixPosition();
    const float numberX = target->getPositionX();
    const float captionX = node("mubiao")->getPositionX();
    const float levelY = node("level")->getPositionY();
    const float scoreY = node("cuscore")->getPositionY();
    target->setString("12000");
    // Setting the string alone moves nothing in the groups; changeScore also lays them out again.
    // The extra digit shifts the target by 52 / 2 = 26, and the caption by that plus another 26
    // for the wider half, 52 in all.
    score->changeScore(1234);
    EXPECT_EQ(atlas("cuscore")->getString(), "1234");
    EXPECT_FLOAT_EQ(target->getPositionX(), numberX - 26);
    EXPECT_FLOAT_EQ(node("mubiao")->getPositionX(), captionX - 52);
    EXPECT_FLOAT_EQ(node("level")->getPositionX(), numberX - 26 + 110);
    EXPECT_FLOAT_EQ(node("level")->getPositionY(), levelY);
    EXPECT_FLOAT_EQ(node("cuscore")->getPositionY(), scoreY);
}

TEST_F(ScoreUITest, TargetComesFromTheCurrentStage) {
    data::Game::getInstance()->getUserGame();
    data::Game::getInstance()->setStage(3);
    // The argument does not decide the result: the label shows the stage's own target, 300 for
    // stage 3.
    score->setTotleScore(12345);
    EXPECT_EQ(atlas("totlenum")->getString(), std::to_string(data::Game::getTotleScore()));
    EXPECT_EQ(atlas("totlenum")->getString(), "300");
    EXPECT_FLOAT_EQ(node("level")->getPositionX(), atlas("totlenum")->getPositionX() + 110);
}

TEST_F(ScoreUITest, EndlessModeHidesTargetAndStageAndBringsThemBack) {
    // Distinct texts are written first, to show that endless mode only hides these groups and
    // keeps their contents.
    atlas("totlenum")->setString("900");
    atlas("levelnum")->setString("4");
    score->changeScore(70);
    score->setEndLess(true);
    EXPECT_FALSE(node("totlescore")->isVisible());
    EXPECT_FALSE(node("level")->isVisible());
    EXPECT_TRUE(node("cuscore")->isVisible());
    score->setEndLess(false);
    EXPECT_TRUE(node("totlescore")->isVisible());
    EXPECT_TRUE(node("level")->isVisible());
    EXPECT_EQ(atlas("totlenum")->getString(), "900");
    EXPECT_EQ(atlas("levelnum")->getString(), "4");
    EXPECT_EQ(atlas("cuscore")->getString(), "70");
}

TEST_F(ScoreUITest, OverlappingShakesEndAtTheBuiltScale) {
    Node* label = node("cuscore");
    const float built = label->getScale();
    // Shakes last one second and start a tenth apart, so they overlap. A shake that took the
    // current scale as its base would drift away from the built one.
    for (int i = 0; i < 10; ++i) {
        post(ScoreUI::SCOREUISHOCK, score);
        advanceSeconds(0.1f);
    }
    EXPECT_NE(label->getScale(), built);
    EXPECT_GT(label->getNumberOfRunningActions(), 1u);
    // The last shake is already 0.1 seconds old, so this wait brings it to 1.05 seconds, just past
    // its end.
    advanceSeconds(0.95f);
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(label->getScale(), built);
}

TEST_F(ScoreUITest, OneShakeScalesOverOneSecond) {
    Node* label = node("cuscore");
    const float s = label->getScale();
    post(ScoreUI::SCOREUISHOCK);
    advance();  // an action's first frame starts it
    advanceSeconds(0.3f);
    // The checks fall on the turning points: 1.2 times the built scale at 0.3 seconds, 0.8 at 0.6,
    // 1.1 at 0.8 and back to the start at 1.0.
    EXPECT_NEAR(label->getScale(), s * 1.2f, 0.01f);
    advanceSeconds(0.3f);
    EXPECT_NEAR(label->getScale(), s * 0.8f, 0.01f);
    advanceSeconds(0.2f);
    EXPECT_NEAR(label->getScale(), s * 1.1f, 0.01f);
    advanceSeconds(0.2f);
    EXPECT_FLOAT_EQ(label->getScale(), s);
}

TEST_F(ScoreUITest, DestroyingOneCounterLeavesTheOtherListenersOfItsEvent) {
    auto* other = ScoreUI::create();
    game->addChild(other, 20);
    events.listen(ScoreUI::SCOREUISHOCK);
    destroy(score);
    post(ScoreUI::SCOREUISHOCK);
    EXPECT_EQ(events.count(ScoreUI::SCOREUISHOCK), 1u);
    // The second counter still shakes, so destroying the first removed only its own listener.
    EXPECT_EQ(engine::ui::Helper::seekNodeByName(other, "cuscore")->getNumberOfRunningActions(), 1u);
}

TEST_F(ScoreUITest, StageAndScoreHandlersTakeIntPayloads) {
    data::Game::getInstance()->getUserGame();
    data::Game::getInstance()->setStage(2);
    int stage = 2;
    engine::EventCustom stageEvent("userStageChange", &stage);
    // One stage event refreshes both the stage number and the target that depends on it.
    score->stageChange(&stageEvent);
    EXPECT_EQ(atlas("levelnum")->getString(), "2");
    EXPECT_EQ(atlas("totlenum")->getString(), std::to_string(data::Game::getTotleScore()));
    int points = 450;
    engine::EventCustom scoreEvent("userScoreChange", &points);
    score->ScoreChange(&scoreEvent);
    EXPECT_EQ(atlas("cuscore")->getString(), "450");
}

}  // namespace

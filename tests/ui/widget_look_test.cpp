/*
 * Draws single widgets without a window and checks what lands on them: which picture, which of its
 * pixels, where and in what tint. A recording context catches the vertex batches of a draw, and
 * the fixture turns them into quads that the tests compare with exact rectangles. The quads are a
 * snapshot, so a test must draw again after changing a widget. Touches still go through the scene,
 * which is why the pressed button is added to it while the other widgets are drawn without a
 * parent.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include <cmath>
#include <vector>

#include "support/recording_draw_context.h"
#include "ui_test.h"

using namespace engine;
using namespace engine::ui;

// What one quad of a widget's drawing shows: the picture's pixels (origin
// top-left) on a rectangle of the widget's own space.
struct Quad {
    // Null when the batch was drawn without a picture.
    Texture2D* texture;
    Rectangle source;
    // Unlike the source, this has its origin at the bottom-left with y upwards.
    Rectangle target;
    // Taken from the first corner only.
    Color4B color;
};

class WidgetLook : public UiTest {
protected:
    // Draws the node alone in its own space.
    void draw(Node* node) {
        testing_support::RecordingDrawContext recorder;
        node->draw(recorder, DrawState{});
        quads.clear();
        for (const auto& batch : recorder.batches()) {
            // Batches of any other vertex count leave no quad, so a count of quads is not a count
            // of batches.
            if (batch.vertices.size() != 4) continue;
            // Corners: bottom-left, bottom-right, top-right, top-left.
            const auto& v = batch.vertices;
            // Texture coordinates are fractions of the picture, so its size turns them into
            // pixels; without a picture the factor 1 leaves them as they are.
            float w = batch.texture ? static_cast<float>(batch.texture->getPixelsWide()) : 1;
            float h = batch.texture ? static_cast<float>(batch.texture->getPixelsHigh()) : 1;
            // The division and multiplication leave small float errors, and the tests compare
            // rectangles with exact numbers.
            auto px = [](float value) { return std::round(value * 100) / 100; };  // whole pixels back
            // The source starts at the top-left corner v[3] and reaches to the bottom-right v[1];
            // the target starts at the bottom-left v[0] and reaches to the top-right v[2].
            quads.push_back({batch.texture,
                             {px(v[3].texCoord.x * w), px(v[3].texCoord.y * h),
                              px((v[1].texCoord.x - v[3].texCoord.x) * w), px((v[1].texCoord.y - v[3].texCoord.y) * h)},
                             {v[0].position, Size(v[2].position.x - v[0].position.x, v[2].position.y - v[0].position.y)},
                             v[0].color});
        }
    }

    std::vector<Quad> quads;
};

TEST_F(WidgetLook, AButtonShowsThePictureOfItsState) {
    Button* button = Button::create("pic/red.png", "pic/green.png", "pic/blue.png");
    scene->addChild(button);
    button->setPosition(100, 100);
    // Returns an empty string when nothing was drawn, so the test fails with a message instead of
    // reading past the end.
    auto shown = [&] {
        draw(button);
        EXPECT_EQ(quads.size(), 1u);
        return quads.empty() ? std::string() : quads[0].texture->getPath();
    };
    EXPECT_EQ(shown(), "pic/red.png");
    touchDown({100, 100});
    EXPECT_EQ(shown(), "pic/green.png");
    touchUp({100, 100});
    button->setBright(false);
    EXPECT_EQ(shown(), "pic/blue.png");
    button->setBright(true);
    // Bright is on again by now, so the disabled picture here comes from the enabled switch alone.
    button->setEnabled(false);
    EXPECT_EQ(shown(), "pic/blue.png");

    // Without its own pressed and disabled pictures it darkens the normal one.
    Button* plain = Button::create("pic/red.png");
    plain->setEnabled(false);
    draw(plain);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture->getPath(), "pic/red.png");
    EXPECT_LT(quads[0].color.r, 255);
}

TEST_F(WidgetLook, ASizedImageStretchesOrDrawsNineSlices) {
    ImageView* image = ImageView::create("pic/frame.png");
    image->setContentSize(Size(100, 50));
    draw(image);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].source, Rectangle(0, 0, 24, 24));
    EXPECT_EQ(quads[0].target, Rectangle(0, 0, 100, 50));

    // The 24 pixel picture splits into 4 + 16 + 4 both ways. The borders keep their 4, so the
    // middle becomes 100 - 8 = 92 wide and 50 - 8 = 42 high, and the top row starts at 50 - 4 =
    // 46.
    image->setCapInsets(Rectangle(4, 4, 16, 16));
    draw(image);
    ASSERT_EQ(quads.size(), 9u);
    // Top-left corner stays 4 x 4; the middle takes the rest.
    EXPECT_EQ(quads[0].source, Rectangle(0, 0, 4, 4));
    EXPECT_EQ(quads[0].target, Rectangle(0, 46, 4, 4));
    EXPECT_EQ(quads[4].source, Rectangle(4, 4, 16, 16));
    EXPECT_EQ(quads[4].target, Rectangle(4, 4, 92, 42));
}

TEST_F(WidgetLook, ALoadingBarShowsItsShareFromItsSide) {
    LoadingBar* bar = LoadingBar::create("pic/yellow.png", 40);
    draw(bar);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].target, Rectangle(0, 0, 40, 10));
    EXPECT_EQ(quads[0].source, Rectangle(0, 0, 40, 10));
    bar->setDirection(LoadingBar::Direction::Right);
    // A share above 100 is cut to 100.
    bar->setPercent(250);
    EXPECT_EQ(bar->getPercent(), 100);
    bar->setPercent(25);
    draw(bar);
    ASSERT_EQ(quads.size(), 1u);
    // The picture is 100 wide, so a quarter held at the right side starts at 100 - 25 = 75.
    EXPECT_EQ(quads[0].target, Rectangle(75, 0, 25, 10));
    bar->setPercent(0);
    draw(bar);
    EXPECT_TRUE(quads.empty());
}

TEST_F(WidgetLook, ANumberLabelMapsItsTextThroughTheCellOrder) {
    TextAtlas* atlas = TextAtlas::create("-7", "pic/digits.png", 10, 20, '0');
    draw(atlas);
    EXPECT_EQ(quads.size(), 1u);  // "-" is no cell counted from "0"
    atlas->setCellOrder("0123456789-");
    draw(atlas);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].source, Rectangle(100, 0, 10, 20));  // the eleventh cell
    EXPECT_EQ(quads[1].source, Rectangle(70, 0, 10, 20));
    // Each character takes a 10 wide place whether it is drawn or not: "2" stands at 20 and the
    // whole is 30 wide.
    atlas->setString("1:2");
    draw(atlas);
    EXPECT_EQ(quads.size(), 2u);  // ":" is not in the order: its place stays empty
    EXPECT_EQ(quads[1].target.origin.x, 20);
    EXPECT_EQ(atlas->getContentSize(), Size(30, 20));
}

TEST_F(WidgetLook, TextFollowsItsStringAtOnce) {
    Text* text = Text::create("1", "Arial", 40);
    float one = text->getContentSize().width;
    text->setString("100");
    EXPECT_GT(text->getContentSize().width, 2 * one);
    text->setFontSize(80);
    EXPECT_EQ(text->getString(), "100");
    EXPECT_GT(text->getContentSize().height, 60);
    draw(text);
    // The whole string is one picture, not one quad per letter.
    EXPECT_EQ(quads.size(), 1u);

    text->setTextColor(Color4B(1, 2, 3, 255));
    text->setTextHorizontalAlignment(TextHAlignment::Right);
    auto* copy = static_cast<Text*>(text->clone());
    EXPECT_EQ(copy->getString(), "100");
    EXPECT_EQ(copy->getFontSize(), 80);
    EXPECT_EQ(copy->getTextColor(), Color4B(1, 2, 3, 255));
    EXPECT_EQ(copy->getTextHorizontalAlignment(), TextHAlignment::Right);
    EXPECT_EQ(copy->getContentSize(), text->getContentSize());
    // The copy has its own string, so changing it leaves the source alone.
    copy->setString("2");
    EXPECT_EQ(text->getString(), "100");
}

/*
 * Checks a label that builds its text from equal cells of one picture: its width is the cell width
 * times the number of characters, and each character finds its cell by its distance from the first
 * one, here '0'. The tests use a small picture written to a scratch folder and record what the
 * label draws.
 */
#include "engine/scene/label_atlas.h"

#include <gtest/gtest.h>

#include "support/engine_harness.h"
#include "support/recording_draw_context.h"
#include "support/scratch_folder.h"

namespace {

using engine::LabelAtlas;
using engine::Size;
using testing_support::RecordingDrawContext;

class LabelAtlasTest : public testing_support::EngineTest {
protected:
    // Declared before atlas, whose initializer writes into it.
    testing_support::ScratchFolder folder;
    // Two rows of four 10 x 12 cells: "0" to "7".
    std::string atlas = folder.writePicture("digits.ppm", 40, 24);
};

TEST_F(LabelAtlasTest, ContentSizeFollowsTheTextAtOnce) {
    LabelAtlas* label = LabelAtlas::create("123", atlas, 10, 12, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(30, 12));
    label->setString("-12345");
    EXPECT_EQ(label->getString(), "-12345");
    // Six characters of 10 units; the "-" counts although no cell holds it.
    EXPECT_EQ(label->getContentSize(), Size(60, 12));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 12));
}

TEST_F(LabelAtlasTest, DrawsEachCharacterFromItsCellAndSkipsThoseItLacks) {
    // "9" is past the last cell and "/" before the first: both keep their width.
    LabelAtlas* label = LabelAtlas::create("9/5", atlas, 10, 12, '0');
    label->setAnchorPoint({0, 0});
    RecordingDrawContext context;
    testing_support::drawNode(label, context);
    ASSERT_EQ(context.batches().size(), 1u);
    const auto& v = context.batches()[0].vertices;
    // "5" is the third character and the second cell of the second row.
    float minX = 1e9f, maxX = -1e9f, minU = 1, maxU = 0, minV = 1, maxV = 0;
    // The bounds span all vertices, so a quad drawn for "9" or "/" would pull minX below 20.
    for (const auto& p : v) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        minU = std::min(minU, p.texCoord.x);
        maxU = std::max(maxU, p.texCoord.x);
        minV = std::min(minV, p.texCoord.y);
        maxV = std::max(maxV, p.texCoord.y);
    }
    EXPECT_FLOAT_EQ(minX, 20);
    EXPECT_FLOAT_EQ(maxX, 30);
    // "5" is cell 5, column 1 of row 1, so u runs from 10/40 to 20/40 and v from 12/24 to 24/24.
    EXPECT_FLOAT_EQ(minU, 0.25f);
    EXPECT_FLOAT_EQ(maxU, 0.5f);
    EXPECT_FLOAT_EQ(minV, 0.5f);
    EXPECT_FLOAT_EQ(maxV, 1.0f);
}

TEST_F(LabelAtlasTest, UnusableCellSizeGivesOneLogLineAndNoLabel) {
    EXPECT_EQ(LabelAtlas::create("1", atlas, 0, 12, '0'), nullptr);
    EXPECT_EQ(logs().lines().size(), 1u);
}

}  // namespace

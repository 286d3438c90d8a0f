/*
 * Checks LayoutReader from JSON text to finished node trees and timelines: the values that read
 * back, the log line a fault gives, and how often a file is read from disk. Tests either name a
 * file or hand over the text together with a name for the log. Many count the lines in logs(), so
 * one extra warning during a build fails them. Two tables of damaged inputs, for nodes and for
 * timelines, each run through a single test body. The caching tests write into scratch folders on
 * the search path and compare FileUtils' read count with its value at the start.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/bounded_input.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "engine/ui/timeline.h"
#include "support/descriptor_limit.h"
#include "support/front_search_path.h"
#include "support/recording_draw_context.h"
#include "support/scratch_folder.h"
#include "support/small_stack.h"
#include "ui_test.h"

using namespace engine;
using namespace engine::ui;

class LayoutReading : public UiTest {
protected:
    // Both a missing name and a child of another type end as null here, since dynamic_cast passes
    // null through; the failure then prints the name that was looked for.
    template <class T>
    T* child(Node* root, const std::string& name) {
        auto* node = dynamic_cast<T*>(root->getChildByName(name));
        EXPECT_NE(node, nullptr) << name;
        return node;
    }
};

TEST_F(LayoutReading, ANodeReadsBackEveryCommonField) {
    Node* root = LayoutReader::createNode("every_type.json");
    // The streamed front() is evaluated only when the comparison fails, which means at least one
    // line is there to take.
    EXPECT_EQ(logs().lines().size(), 0u) << logs().lines().front();
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getTag(), 7);
    EXPECT_EQ(root->getPosition(), Point(10, 20));
    EXPECT_EQ(root->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(root->getContentSize(), Size(300, 200));
    EXPECT_EQ(root->getScaleX(), 2);
    EXPECT_EQ(root->getScaleY(), 3);
    EXPECT_EQ(root->getRotation(), 45);
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->getOpacity(), 128);
    EXPECT_EQ(root->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(root->getLocalZOrder(), 4);
    EXPECT_FALSE(root->isCascadeOpacityEnabled());
    EXPECT_FALSE(root->isCascadeColorEnabled());
    // Children keep their file order within a z; "button" has z -1.
    ASSERT_EQ(root->getChildrenCount(), 10u);
    EXPECT_EQ(root->getChildren().at(0)->getName(), "button");
    EXPECT_EQ(root->getChildren().at(1)->getName(), "image");
}

TEST_F(LayoutReading, EachWidgetTypeReadsBackItsOwnFields) {
    Node* root = LayoutReader::createNode("every_type.json");

    auto* image = child<ImageView>(root, "image");
    EXPECT_EQ(image->getTexturePath(), "pic/red.png");
    EXPECT_EQ(image->getContentSize(), Size(40, 20));  // the picture's own size
    EXPECT_EQ(image->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_TRUE(image->isTouchEnabled());
    EXPECT_FALSE(image->isSwallowTouches());

    // This one has a custom size, 100 x 50, where "image" has the 40 x 20 of its picture.
    auto* stretched = child<ImageView>(root, "stretched");
    EXPECT_EQ(stretched->getCapInsets(), Rectangle(4, 4, 16, 16));
    EXPECT_EQ(stretched->getContentSize(), Size(100, 50));
    EXPECT_TRUE(stretched->hasCustomSize());
    EXPECT_FALSE(stretched->isEnabled());
    EXPECT_FALSE(stretched->isTouchEnabled());

    auto* button = child<Button>(root, "button");
    EXPECT_EQ(button->getNormalPath(), "pic/red.png");
    EXPECT_EQ(button->getPressedPath(), "pic/green.png");
    EXPECT_EQ(button->getDisabledPath(), "pic/blue.png");
    // Bright, enabled and touch-enabled are separate flags: the first two are off here while the
    // third stays on.
    EXPECT_FALSE(button->isBright());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->isTouchEnabled());  // buttons take touches by default
    EXPECT_TRUE(button->isSwallowTouches());
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    EXPECT_EQ(button->getLocalZOrder(), -1);

    auto* bar = child<LoadingBar>(root, "bar");
    EXPECT_EQ(bar->getTexturePath(), "pic/yellow.png");
    EXPECT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);
    EXPECT_EQ(bar->getContentSize(), Size(100, 10));

    auto* text = child<Text>(root, "text");
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_EQ(text->getFontName(), "Arial");
    EXPECT_EQ(text->getFontSize(), 30);
    EXPECT_EQ(text->getTextAreaSize(), Size(200, 60));
    // The area gives both sides, so the content size is the area and not the extent of the word
    // "Hello".
    EXPECT_EQ(text->getContentSize(), Size(200, 60));
    EXPECT_EQ(text->getTextHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(text->getTextVerticalAlignment(), TextVAlignment::Bottom);
    EXPECT_EQ(text->getTextColor(), Color4B(250, 240, 230, 220));

    auto* atlas = child<TextAtlas>(root, "atlas");
    EXPECT_EQ(atlas->getString(), "-12");
    EXPECT_EQ(atlas->getCharMapFile(), "pic/digits.png");
    EXPECT_EQ(atlas->getItemWidth(), 10);
    EXPECT_EQ(atlas->getItemHeight(), 20);
    EXPECT_EQ(atlas->getStartChar(), '0');
    // '-' has code 45 and '0' has 48, so counting up from the start character never reaches it;
    // the cell order places it after '9'.
    EXPECT_EQ(atlas->getCellOrder(), "0123456789-");
    // Three characters of one 10 x 20 cell each: 3 x 10 wide, 20 high.
    EXPECT_EQ(atlas->getContentSize(), Size(30, 20));

    auto* sprite = child<Sprite>(root, "sprite");
    // ASSERT rather than EXPECT, because the next line goes through the pointer.
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPath(), "pic/blue.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());

    auto* sparks = child<ParticleSystem>(root, "sparks");
    EXPECT_TRUE(sparks->isActive());
    EXPECT_EQ(sparks->getPosition(), Point(5, 6));

    auto* panel = child<Layout>(root, "panel");
    EXPECT_EQ(panel->getContentSize(), Size(50, 60));
    EXPECT_EQ(panel->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(panel->getBackgroundColor(), Color4B(1, 2, 3, 4));
    EXPECT_TRUE(panel->isTouchEnabled());

    auto* list = child<ListView>(root, "list");
    EXPECT_EQ(list->getContentSize(), Size(200, 100));
    EXPECT_EQ(list->getDirection(), ListView::Direction::Vertical);
    EXPECT_EQ(list->getItemsMargin(), 15);
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(0)->getName(), "row1");
    // Stacked from the top edge: row1 fills 60..100, row2 5..45.
    EXPECT_EQ(list->getItem(0)->getBoundingBox().getMaxY(), 100);
    // row1 ends at 60, and the margin of 15 below it puts the top of row2 at 45.
    EXPECT_EQ(list->getItem(1)->getBoundingBox().getMaxY(), 45);
}

TEST_F(LayoutReading, TheTimelineOfAFileReadsBackItsTracksAndEvents) {
    Timeline* timeline = LayoutReader::createTimeline("timeline.json");
    EXPECT_EQ(logs().lines().size(), 0u);
    EXPECT_EQ(timeline->getDuration(), 60);
    EXPECT_EQ(timeline->getSpeed(), 1);
    EXPECT_EQ(timeline->getTrackCount(), 6u);
    // Ends the test on any other count, since the lines below index up to 4.
    ASSERT_EQ(timeline->getFrameEvents().size(), 5u);
    EXPECT_EQ(timeline->getFrameEvents()[2].name, "break");
    EXPECT_EQ(timeline->getFrameEvents()[3].name, "second");
    // An event may sit on the last frame itself: 60 is also the duration.
    EXPECT_EQ(timeline->getFrameEvents()[4].frame, 60);
    EXPECT_TRUE(timeline->hasFrameEvent("break"));
    // "brea" is the start of "break": names must match whole, not by prefix.
    EXPECT_FALSE(timeline->hasFrameEvent("brea"));
}

// GoogleTest takes only letters, digits and underscores in the name of a parameterized case, so
// "no root" becomes "no_root". Names must also be unique within a suite, so two labels may not
// differ in spaces or punctuation alone.
std::string caseName(std::string label) {
    for (char& c : label) {
        // isalnum is undefined for negative values other than EOF, and a byte above 127 can be
        // negative in a plain char; hence the cast.
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return label;
}

// One damaged layout. The label names the test case, and text is a std::string because one case
// builds a name of 5000 bytes at run time instead of using a literal.
struct BadInput {
    const char* label;
    std::string text;
    // Searched for as a substring, so a case may give just the start of a message, such as "z"
    // must lie within, and leave the exact bounds open.
    const char* expected;  // in the one log line
};

// GoogleTest finds this overload by argument-dependent lookup and shows the label for a failing
// case; without it the struct would be printed as raw bytes.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.label; }

// The fixture already brings GoogleTest's Test base, so only the parameter half is added here;
// TestWithParam would bring a second Test base.
class LayoutFaults : public LayoutReading, public testing::WithParamInterface<BadInput> {};

// A fault in the root itself gives an empty node, not null, and drops even a valid name: the case
// without a type calls its root "r", yet the node's name is "". A fault further down keeps more,
// see AFaultBelowTheRootKeepsWhatWasReadBeforeIt.
TEST_P(LayoutFaults, GiveOneLogLineNamingTheFileAndAnEmptyNode) {
    const BadInput& input = GetParam();
    Node* root = LayoutReader::createNodeFromString(input.text, "bad.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(root->getName(), "");
    ASSERT_EQ(logs().lines().size(), 1u);
    // The name handed to createNodeFromString comes back as the file name in the line.
    EXPECT_NE(logs().lines()[0].find("LayoutReader: bad.csb: "), std::string::npos) << logs().lines()[0];
    EXPECT_NE(logs().lines()[0].find(input.expected), std::string::npos) << logs().lines()[0];
}

// Each row holds one fault, so that exactly one line is due. "truncated" fails in the parser,
// while "not an object" is valid JSON and fails on its shape. The z of 99999999999 is beyond a
// 32-bit int (at most 2147483647), so its range has to be judged before it is narrowed. The path
// particle/../../p.plist goes down one folder and up two, ending one above the asset folder
// although it doesn't begin with "..". The long name has 5000 bytes against a limit of 4096.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFaults,
    testing::Values(
        BadInput{"empty", "", "not valid JSON"},
        BadInput{"truncated", R"({"root": {"type": "node")", "not valid JSON"},
        BadInput{"not an object", "[1, 2]", "top level: must be an object"},
        BadInput{"no root", R"({"timeline": {}})", "\"root\" is missing"},
        BadInput{"unknown top field", R"({"root": {"type": "node"}, "extra": 1})", "unknown field \"extra\""},
        BadInput{"unknown type", R"({"root": {"type": "particle-x", "name": "p"}})",
                 "node \"p\": unknown node type \"particle-x\""},
        BadInput{"no type", R"({"root": {"name": "r"}})", "\"type\" is missing"},
        BadInput{"unknown field", R"({"root": {"type": "node", "opactiy": 3}})", "unknown field \"opactiy\""},
        BadInput{"field of another type", R"({"root": {"type": "node", "picture": "a.png"}})",
                 "unknown field \"picture\""},
        BadInput{"opacity out of range", R"({"root": {"type": "node", "opacity": 300}})",
                 "\"opacity\" must lie within 0 to 255"},
        BadInput{"fractional tag", R"({"root": {"type": "node", "tag": 1.5}})", "\"tag\" must be a whole number"},
        BadInput{"huge z", R"({"root": {"type": "node", "z": 99999999999}})", "\"z\" must lie within"},
        BadInput{"position not a pair", R"({"root": {"type": "node", "position": [1]}})",
                 "\"position\" must be an array of 2 numbers"},
        BadInput{"position too far", R"({"root": {"type": "node", "position": [1e300, 0]}})",
                 "\"position\" must lie within"},
        BadInput{"negative size", R"({"root": {"type": "panel", "size": [-1, 5]}})", "\"size\" must lie within 0"},
        BadInput{"colour of strings", R"({"root": {"type": "node", "color": ["a", 0, 0]}})",
                 "\"color\" must be a whole number"},
        BadInput{"visible as text", R"({"root": {"type": "node", "visible": "yes"}})",
                 "\"visible\" must be true or false"},
        BadInput{"children not an array", R"({"root": {"type": "node", "children": {}}})",
                 "\"children\" must be an array"},
        BadInput{"atlas without cells", R"({"root": {"type": "atlas", "charMap": "a.png", "itemWidth": 10}})",
                 "\"itemHeight\" is missing"},
        BadInput{"font too big", R"({"root": {"type": "text", "fontSize": 1000}})", "\"fontSize\" must lie within 1 to 256"},
        BadInput{"sized sprite", R"({"root": {"type": "sprite", "size": [3, 3]}})", "unknown field \"size\""},
        BadInput{"particle without a file", R"({"root": {"type": "particle"}})", "\"file\" is missing"},
        BadInput{"bad direction", R"({"root": {"type": "loading-bar", "direction": "up"}})",
                 "\"direction\" must be one of \"left\", \"right\""},
        BadInput{"picture above the assets", R"({"root": {"type": "image", "picture": "../../etc/x.png"}})",
                 "\"picture\" must name a file inside the asset folder"},
        BadInput{"absolute button picture", R"({"root": {"type": "button", "pressed": "/etc/passwd"}})",
                 "\"pressed\" must name a file inside the asset folder"},
        BadInput{"particle file in a parent", R"({"root": {"type": "particle", "file": "particle/../../p.plist"}})",
                 "\"file\" must name a file inside the asset folder"},
        BadInput{"name too long", R"({"root": {"type": "node", "name": ")" + std::string(5000, 'n') + "\"}}",
                 "\"name\" is longer than 4096 bytes"}),
    [](const testing::TestParamInfo<BadInput>& info) { return caseName(info.param.label); });

// Reading stops at the first fault, but what was built by then stays in the tree. "second" is
// already a child of the root when its own child fails, so the root ends with two children of
// three: "bad" is not added and "third" is not reached.
TEST_F(LayoutReading, AFaultBelowTheRootKeepsWhatWasReadBeforeIt) {
    Node* root = LayoutReader::createNodeFromString(R"({"root": {"type": "node", "name": "r", "children": [
        {"type": "node", "name": "first", "children": [{"type": "node", "name": "kept"}]},
        {"type": "panel", "name": "second", "children": [{"type": "node", "name": "bad", "opacity": -1}]},
        {"type": "node", "name": "third"}]}})",
                                                    "partial.csb");
    ASSERT_EQ(logs().lines().size(), 1u);
    // The line locates the node by the names from the root down to it, joined with slashes.
    EXPECT_NE(logs().lines()[0].find("node \"r/second/bad\""), std::string::npos) << logs().lines()[0];
    EXPECT_EQ(root->getName(), "r");
    ASSERT_EQ(root->getChildrenCount(), 2u);
    // A subtree finished before the fault is kept whole, grandchildren included.
    EXPECT_NE(root->getChildByName("first")->getChildByName("kept"), nullptr);
    EXPECT_EQ(root->getChildByName("second")->getChildrenCount(), 0u);
    EXPECT_EQ(root->getChildByName("third"), nullptr);
}

// A text's font, size, area, alignment, colour and text are applied without
// a render each; the text is measured without rendering, renders once when
// drawn, and a copy of it renders its own once too.
TEST_F(LayoutReading, ATextRendersOnceAfterAllItsFieldsAreRead) {
    // The count covers all labels, not one, so the test looks at how far it moves from here.
    const size_t start = Label::getRenderCount();
    // "hidden" is never drawn below, so a render while its fields are read would show up as a
    // count above start.
    Node* root = LayoutReader::createNodeFromString(R"({"root": {"type": "node", "children": [
        {"type": "text", "name": "t", "font": "Arial", "fontSize": 44, "size": [300, 0], "hAlign": "right",
         "vAlign": "center", "textColor": [1, 2, 3, 255], "text": "Stage 12"},
        {"type": "text", "name": "hidden", "visible": false, "fontSize": 44, "text": "never drawn"}]}})",
                                                    "texts.csb");
    EXPECT_TRUE(logs().lines().empty());
    EXPECT_EQ(Label::getRenderCount(), start);
    auto* text = child<Text>(root, "t");
    // Cloned before anything is drawn, so there is no finished render yet that the copy could take
    // over.
    Widget* copy = text->clone();
    const Size size = text->getContentSize();
    // A plain label with the same font, size, width and alignment serves as the reference, so no
    // measured pixels, which depend on the installed fonts, are written into the test.
    EXPECT_EQ(size, Label::createWithSystemFont("Stage 12", "Arial", 44, Size(300, 0), TextHAlignment::Right)
                        ->getContentSize());
    EXPECT_EQ(copy->getContentSize(), size);
    EXPECT_EQ(Label::getRenderCount(), start) << "measured without drawing";
    testing_support::RecordingDrawContext context;
    testing_support::drawNode(text, context);
    testing_support::drawNode(copy, context);
    testing_support::drawNode(text, context);
    // Three draws, two renders: one for the text, one for the copy, and none for the text's second
    // draw.
    EXPECT_EQ(Label::getRenderCount(), start + 2);
    // Neither the colour nor the vertical alignment shows in the sizes compared above, so the
    // copy's are checked on their own.
    EXPECT_EQ(static_cast<Text*>(copy)->getTextColor(), Color4B(1, 2, 3, 255));
    EXPECT_EQ(static_cast<Text*>(copy)->getTextVerticalAlignment(), TextVAlignment::Center);
}

// The tree and the timeline of one file, built again and again as the game
// does, read the file once; the name means whatever file the search path
// finds first, and a file changed on disk is read again.
TEST_F(LayoutReading, ASecondBuildOfTheSameFileReadsNothing) {
    testing_support::ScratchFolder near, far;
    // The root's name tells which version of the file a tree was built from; the child and the
    // event are there for the checks on separate trees and on the timeline.
    auto layout = [](const std::string& name) {
        return R"({"root": {"type": "node", "name": ")" + name +
               R"(", "children": [{"type": "node", "name": "c"}]},
                  "timeline": {"duration": 10, "events": [{"frame": 10, "name": "end"}]}})";
    };
    far.write("csb/look.csb", layout("far"));
    // Puts the folder ahead of the other search paths for as long as the object lives; nearFirst
    // below relies on this to hand the name back to this folder when its block ends.
    testing_support::FrontSearchPath farFirst(far.path());
    FileUtils* files = FileUtils::getInstance();
    const size_t start = files->getReadCount();

    Node* first = LayoutReader::createNode("csb/look.csb");
    Timeline* timeline = LayoutReader::createTimeline("csb/look.csb");
    Node* second = LayoutReader::createNode("csb/look.csb");
    // Three builds, of two kinds, and one read: the tree and the timeline share what was read.
    EXPECT_EQ(files->getReadCount(), start + 1);
    EXPECT_EQ(first->getName(), "far");
    EXPECT_TRUE(timeline->hasFrameEvent("end"));
    // Each build is a tree of its own.
    ASSERT_NE(first, second);
    // Renaming a child in one tree must not reach the other; "c" would be gone from both if they
    // shared their nodes.
    first->getChildByName("c")->setName("changed");
    EXPECT_NE(second->getChildByName("c"), nullptr);

    {
        // The same relative name now finds another file, so a result kept by that name alone would
        // wrongly give "far" here.
        near.write("csb/look.csb", layout("near"));
        testing_support::FrontSearchPath nearFirst(near.path());
        EXPECT_EQ(LayoutReader::createNode("csb/look.csb")->getName(), "near");
        EXPECT_EQ(LayoutReader::createNode("csb/look.csb")->getName(), "near");
        // One more read for two builds: the near file is kept after its first use as well.
        EXPECT_EQ(files->getReadCount(), start + 2);
    }
    EXPECT_EQ(LayoutReader::createNode("csb/look.csb")->getName(), "far");
    far.write("csb/look.csb", layout("far, changed"));
    EXPECT_EQ(LayoutReader::createNode("csb/look.csb")->getName(), "far, changed");
    // The three reads are far, near and the changed far. Going back to "far" after the block cost
    // none, so its layout was still kept while the near one was in use.
    EXPECT_EQ(files->getReadCount(), start + 3);

    // A file that is no layout is read once too, and told once, whatever is
    // built from it.
    far.write("csb/bad.csb", "{ not json");
    // A node, a timeline and a node again: the fault is remembered for the file, not for the kind
    // of thing built from it, so the three calls add one read and one line.
    LayoutReader::createNode("csb/bad.csb");
    LayoutReader::createTimeline("csb/bad.csb");
    LayoutReader::createNode("csb/bad.csb");
    EXPECT_EQ(files->getReadCount(), start + 4);
    EXPECT_EQ(logs().count("csb/bad.csb: not valid JSON"), 1u);
    EXPECT_TRUE(LayoutReader::isFaulty("csb/bad.csb"));
    EXPECT_FALSE(LayoutReader::isFaulty("csb/look.csb"));
    // Mended, it is read again and builds.
    far.write("csb/bad.csb", layout("mended"));
    // The remembered fault lasts only as long as the file's content; a rewritten file gets a new
    // chance.
    EXPECT_EQ(LayoutReader::createNode("csb/bad.csb")->getName(), "mended");
    EXPECT_FALSE(LayoutReader::isFaulty("csb/bad.csb"));
}

// A file that could not be read at that moment (a descriptor limit) is no
// damaged file: told once however often it is asked for, and built whole at
// the first use after, without another line.
TEST_F(LayoutReading, AFileThatCannotBeReadNowIsToldOnceAndReadAgainLater) {
    testing_support::ScratchFolder folder;
    folder.write("csb/look.csb", R"({"root": {"type": "node", "name": "look", "children": [{"type": "node"}]},
                                     "timeline": {"duration": 10, "events": [{"frame": 10, "name": "end"}]}})");
    folder.write("csb/other.csb", "{ not json");
    testing_support::FrontSearchPath first(folder.path());
    // The same code on another file first (see NoFreeDescriptor).
    LayoutReader::createNode("csb/other.csb");
    LayoutReader::createTimeline("csb/other.csb");
    LayoutReader::isFaulty("csb/other.csb");
    // other.csb is no valid JSON and has left a line of its own; without this the counts below
    // would include it.
    logs().clear();
    {
        testing_support::NoFreeDescriptor limit;
        // Nine requests of three kinds have to share a single line.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(LayoutReader::createNode("csb/look.csb")->getChildrenCount(), 0u);
            EXPECT_FALSE(LayoutReader::createTimeline("csb/look.csb")->hasFrameEvent("end"));
            // The file counts as faulty while it can't be read, but the verdict must not stick:
            // the same question gives false further down.
            EXPECT_TRUE(LayoutReader::isFaulty("csb/look.csb"));
        }
    }
    ASSERT_EQ(logs().lines().size(), 1u);
    // The match ends at the bracket, which leaves the reason that follows it open.
    EXPECT_EQ(logs().count("LayoutReader: csb/look.csb: cannot be read ("), 1u) << logs().lines().front();

    // The file hasn't changed on disk since the failed tries, so waiting for a change before
    // reading again would leave this node empty.
    Node* root = LayoutReader::createNode("csb/look.csb");
    EXPECT_EQ(root->getName(), "look");
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_TRUE(LayoutReader::createTimeline("csb/look.csb")->hasFrameEvent("end"));
    EXPECT_FALSE(LayoutReader::isFaulty("csb/look.csb"));
    // Still the one line from before: recovering is silent.
    EXPECT_EQ(logs().lines().size(), 1u);
}

// The text holds 70 nested nodes and a leaf. In brackets that is 1 + 70 x 2 + 1 = 142 levels,
// below the 256 at which a text is refused unparsed, so it is the limit on nodes that acts here.
TEST_F(LayoutReading, TreesNestAtMost64Deep) {
    std::string text = R"({"root": )";
    for (int i = 0; i < 70; ++i) text += R"({"type": "node", "children": [)";
    text += R"({"type": "node"})";
    for (int i = 0; i < 70; ++i) text += "]}";
    Node* node = LayoutReader::createNodeFromString(text + "}", "deep.csb");
    ASSERT_EQ(logs().lines().size(), 1u);
    EXPECT_NE(logs().lines()[0].find("nodes nest deeper than 64"), std::string::npos);
    int depth = 0;
    // Follows the chain of only children. The root counts as depth 0, so 64 means that many levels
    // below it were kept and the next one was refused.
    while (node->getChildrenCount() == 1) {
        node = node->getChildren().at(0);
        ++depth;
    }
    EXPECT_EQ(depth, 64);
}

// Past the depth or size bound, a layout is not parsed at all (the parser
// would build a document as deep as the text: 506 MB for a 6 MB file): one
// line, and an empty node, on the game's own stack too.
TEST_F(LayoutReading, ALayoutPastItsBoundsIsNotParsed) {
    testing_support::ScratchFolder dir;
    testing_support::FrontSearchPath first(dir.path());
    // 800000 brackets and a few more characters stay below the limit of 1048576 bytes, so this
    // file can fail only for its depth.
    const std::string deep = std::string(400000, '[') + std::string(400000, ']');
    dir.write("csb/deep.csb", R"({"root": )" + deep + "}");
    // The string alone fills the size limit, and the text around it takes the file over.
    dir.write("csb/big.csb", R"({"root": {"type": "node"}, "x": ")" + std::string(BoundedInput::kMaxFileBytes, 'x') + "\"}");
    // In the JSON the quote is escaped and belongs to the name. A scan that took it for the end of
    // the string would count the "[[" after it as two open arrays.
    dir.write("csb/strings.csb", R"({"root": {"type": "node", "name": "[[[{{{\"[["}})");
    Node* node = nullptr;
    // A check that recursed once per bracket would need 400000 frames, far more than a limited
    // stack holds, so running it here shows a failure that a roomy test stack could hide.
    testing_support::runOnStack(testing_support::kGameStackBytes, [&] {
        node = LayoutReader::createNode("csb/deep.csb");
        LayoutReader::createNode("csb/big.csb");
        LayoutReader::createTimeline("csb/big.csb");
    });
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_EQ(logs().count("csb/deep.csb: not a layout: arrays and objects nest deeper than 256 levels"), 1u);
    EXPECT_EQ(logs().count("csb/big.csb: not a layout: larger than 1048576 bytes"), 1u);
    // Three calls, two lines: the node and the timeline of big.csb share one.
    EXPECT_EQ(logs().lines().size(), 2u) << ::testing::PrintToString(logs().lines());
    // Brackets inside strings nest nothing.
    EXPECT_EQ(LayoutReader::createNode("csb/strings.csb")->getName(), "[[[{{{\"[[");
    EXPECT_EQ(logs().lines().size(), 2u);
}

// "plain" has a known type and valid fields; it is refused only because of its parent. The list
// view stays as the root, without items.
TEST_F(LayoutReading, AListViewTakesOnlyWidgetsAsItems) {
    Node* root = LayoutReader::createNodeFromString(
        R"({"root": {"type": "list-view", "children": [{"type": "node", "name": "plain"}]}})", "list.csb");
    ASSERT_EQ(logs().lines().size(), 1u);
    EXPECT_NE(logs().lines()[0].find("the items of a list view must be widgets"), std::string::npos);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(LayoutReading, AMissingFileGivesOneLineAndEmptyResults) {
    Node* root = LayoutReader::createNode("csb/nowhere.csb");
    Timeline* timeline = LayoutReader::createTimeline("csb/nowhere.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(timeline->getTrackCount(), 0u);
    // A third request, after a node and a timeline, must add nothing to the log.
    LayoutReader::createNode("csb/nowhere.csb");
    // Told once, whoever asks again.
    ASSERT_EQ(logs().lines().size(), 1u);
    // Compared as a whole line, not as a substring, so this fixes the full wording, prefix
    // included.
    EXPECT_EQ(logs().lines()[0], "LayoutReader: csb/nowhere.csb: file not found");
}

// A picture that can't be found is no fault of the layout: the root is still an ImageView, not the
// empty node a bad field would give.
TEST_F(LayoutReading, AMissingPictureLoadsTheFallback) {
    Node* root = LayoutReader::createNodeFromString(
        R"({"root": {"type": "image", "picture": "pic/none.png"}})", "picture.csb");
    auto* image = dynamic_cast<ImageView*>(root);
    ASSERT_NE(image, nullptr);
    // The path stays the one asked for, although the texture behind it is the fallback.
    EXPECT_EQ(image->getTexturePath(), "pic/none.png");
    ASSERT_NE(image->getTexture(), nullptr);
    EXPECT_TRUE(image->getTexture()->isFallback());
    EXPECT_TRUE(logs().contains("pic/none.png"));
}

// One damaged timeline. The timeline field holds just the members that follow "root", key
// included, or nothing at all when the layout is to have no timeline.
struct BadTimeline {
    const char* label;
    const char* timeline;
    const char* expected;
};

void PrintTo(const BadTimeline& input, std::ostream* out) { *out << input.label; }

class TimelineFaults : public LayoutReading, public testing::WithParamInterface<BadTimeline> {};

TEST_P(TimelineFaults, GiveOneLogLineAndAnEmptyTimeline) {
    std::string extra = GetParam().timeline;
    // The comma is added only when something follows. With a trailing comma the "absent" case
    // would no longer be valid JSON and would fail for that instead of for its missing timeline.
    std::string text = std::string(R"({"root": {"type": "node"})") + (extra.empty() ? "" : ", " + extra) + "}";
    Timeline* timeline = LayoutReader::createTimelineFromString(text, "t.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getTrackCount(), 0u);
    EXPECT_EQ(timeline->getFrameEvents().size(), 0u);
    // Several cases state a duration of 5 and fail later, yet 0 comes back: unlike a node tree, a
    // faulty timeline keeps nothing of what was read before the fault.
    EXPECT_EQ(timeline->getDuration(), 0);
    ASSERT_EQ(logs().lines().size(), 1u);
    EXPECT_NE(logs().lines()[0].find(GetParam().expected), std::string::npos) << logs().lines()[0];
    timeline->play(0, true);  // harmless
}

// A missing timeline is a fault only when a timeline is asked for; the node tests above build from
// such texts without a line. Tracks, key frames and events are numbered from 0, so the second of
// two key frames is "key frame 1". Its frame 3 after another 3 is refused, as frames must strictly
// increase. An event at frame 6 lies past a duration of 5, while one at 5 would still be in range.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineFaults,
    testing::Values(
        BadTimeline{"absent", "", "there is no timeline"},
        BadTimeline{"unknown top field", R"("unused": 0)", "unknown field \"unused\""},
        BadTimeline{"no duration", R"("timeline": {})", "\"duration\" is missing"},
        BadTimeline{"negative duration", R"("timeline": {"duration": -1})", "\"duration\" must lie within"},
        BadTimeline{"speed too high", R"("timeline": {"duration": 5, "speed": 1000})", "\"speed\" must lie within"},
        BadTimeline{"unknown property", R"("timeline": {"duration": 5, "tracks": [
            {"node": "a", "property": "colour", "frames": [{"frame": 0, "value": 1}]}]})",
                    "timeline track 0: \"property\" must be one of"},
        BadTimeline{"no key frames", R"("timeline": {"duration": 5, "tracks": [
            {"node": "a", "property": "opacity", "frames": []}]})",
                    "\"frames\" must hold at least one key frame"},
        BadTimeline{"frames out of order", R"("timeline": {"duration": 5, "tracks": [
            {"node": "a", "property": "rotation", "frames": [{"frame": 3, "value": 1}, {"frame": 3, "value": 2}]}]})",
                    "key frame 1: \"frame\" must come after the one before"},
        BadTimeline{"frame past the end", R"("timeline": {"duration": 5, "events": [{"frame": 6, "name": "end"}]})",
                    "timeline event 0: \"frame\" must lie within 0 to 5"},
        BadTimeline{"wrong value", R"("timeline": {"duration": 5, "tracks": [
            {"node": "a", "property": "visible", "frames": [{"frame": 0, "value": 1}]}]})",
                    "\"value\" must be true or false"},
        BadTimeline{"event without a name", R"("timeline": {"duration": 5, "events": [{"frame": 1}]})",
                    "\"name\" is missing"}),
    [](const testing::TestParamInfo<BadTimeline>& info) { return caseName(info.param.label); });

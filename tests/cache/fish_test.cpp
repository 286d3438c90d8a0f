/*
 * Builds candy looks through the cache::Fish factory and checks their layouts, pictures, draw
 * order and timeline frames. Builders that pick a face or a cap at random draw from lrand48(), so
 * the tests seed it with fixed numbers, replay the same draws and work out the expected pictures.
 * The generator is shared by the whole process, which is why it is seeded again right before a
 * build whose choices matter. Looks that have to play are added to the running scene and moved on
 * by advanceSeconds(); the others are inspected as built.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cache/fish.h"
#include "engine/render/scene_visitor.h"
#include "engine/runtime/director.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/timeline.h"
#include "support/engine_harness.h"
#include "support/fresh_storage.h"
#include "support/recording_draw_context.h"
#include "support/scratch_folder.h"

namespace {

using engine::Node;

// The shipped assets on the search path, and a running scene for the looks.
class FishFactoryTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runScene(engine::Scene::create());
    }

    static cache::Fish* factory() { return cache::Fish::getInstance(); }
    static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

    static engine::ui::Timeline* timelineOf(Node* look) {
        return static_cast<engine::ui::Timeline*>(look->getActionByTag(cache::Fish::TIMELINE_TAG));
    }

    // The picture of the node at a path of names below the look.
    static std::string pictureAt(Node* look, const std::string& path) {
        Node* node = look;
        size_t from = 0;
        // Takes one name per pass. For "candy_green_cap_in/bq" the first slash is at 18, so the
        // first pass finds the child candy_green_cap_in and sets from to 19. The second finds no
        // slash, uses the length 21 as the end, finds bq and sets from to 22, which ends the loop.
        // A name that is not found makes node null and ends it early.
        while (node && from <= path.size()) {
            size_t slash = path.find('/', from);
            if (slash == std::string::npos) slash = path.size();
            node = node->getChildByName(path.substr(from, slash - from));
            from = slash + 1;
        }
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        // An unknown node, a node that is no sprite and a sprite without a texture all give
        // "(none)", so a wrong path fails the comparison with a readable text.
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "(none)";
    }

    // The pictures in the order they are drawn.
    static std::vector<std::string> drawOrder(Node* look) {
        testing_support::RecordingDrawContext context;
        engine::SceneVisitor::visit(look, context);
        std::vector<std::string> out;
        for (const auto& batch : context.batches()) {
            std::string path = batch.texture ? batch.texture->getPath() : "";
            // Neighbouring batches with the same picture become one entry, but a picture drawn
            // again later gets a second one: A, A, B, A gives A, B, A.
            if (out.empty() || out.back() != path) out.push_back(path);
        }
        return out;
    }

    static size_t indexIn(const std::vector<std::string>& order, const std::string& path) {
        // Gives the first place where the picture is drawn. If it is not drawn the failure is
        // recorded and the size is returned, an index past every entry, so the caller can go on
        // comparing.
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i] == path) return i;
        }
        ADD_FAILURE() << path << " is not drawn";
        return order.size();
    }

    testing_support::FreshStorage storage_;
};

// What a seed's draws pick.
struct Draws {
    // Seeds the process-wide generator, so making a Draws restarts the sequence for everyone, and
    // two of them share one sequence. Read the values needed before seeding again for the builder.
    explicit Draws(long seed) { srand48(seed); }
    long next() { return lrand48(); }
};

TEST_F(FishFactoryTest, EachBuilderLoadsItsLayoutSetsItsPicturesAndPlaysItsFrames) {
    const char* happy[] = {"candy_bq01.png", "candy_bq02.png", "candy_bq03.png", "candy_bq07.png"};
    const char* pressed[] = {"candy_bq04.png", "candy_bq05.png"};
    const char* angry[] = {"candy_bq02.png", "candy_bq03.png", "candy_bq04.png", "candy_bq05.png", "candy_bq07.png"};
    const char* caps[] = {"candy_eye_cap", "candy_red_cap", "candy_green_cap"};
    enum class Frames { FirstPose, Once, Loop };
    struct Case {
        std::string what;
        std::function<Node*()> build;
        std::string layout;
        std::vector<std::pair<std::string, std::string>> pictures;
        Frames frames;
        // The frame range is compared only for Frames::Once; draws is how many random numbers the
        // builder has to take, no more and no fewer.
        int from = 0, to = 0;
        int draws = 0;
    };
    for (long seed = 1; seed <= 6; ++seed) {
        Draws d(seed);
        // The pressed look uses both draws in this order, the first for its face and the second
        // for its cap. The other random looks take only the first.
        long first = d.next(), second = d.next();
        // The remainder picks the entry: a draw of 10 gives 10 % 4 = 2 and so candy_bq03.png.
        std::string face = std::string("pic/public/") + happy[first % 4];
        std::string cap = caps[second % 3];
        // The green cap layout keeps its body and face one level deeper, under candy_green_cap_in;
        // in the other two they are direct children.
        std::string capFolder = cap == "candy_green_cap" ? "candy_green_cap_in/" : "";
        const Case cases[] = {
            {"normal", [] { return factory()->getNormalFish(3); }, "candy_blue_normal",
             {{"candy_blue", "pic/candy/candy_red.png"}}, Frames::FirstPose},
            {"change", [] { return factory()->getChangeFish(3); }, "candy_blue_normal",
             {{"candy_blue", "pic/candy/candy_red.png"}, {"candy_blue_mh", "pic/candy/candy_red_mh.png"}, {"bq", face}},
             Frames::Once, 0, 35, 1},
            {"smile", [] { return factory()->getSmileFish(2); }, "candy_blue_normal",
             {{"candy_blue", "pic/candy/candy_eye.png"}, {"candy_blue_mh", "pic/candy/candy_eye_mh.png"}, {"bq", face}},
             Frames::Once, 35, 35, 1},
            {"pressed", [] { return factory()->getPressFish(4); }, cap,
             {{capFolder + "candy", "pic/candy/candy_pink_mh.png"},
              {capFolder + "bq", std::string("pic/public/") + pressed[first % 2]}},
             Frames::Loop, 0, 0, 2},
            {"frozen", [] { return factory()->getShockFish(6); }, "candy_eye_cap",
             {{"candy", "pic/candy/candy_purple_mh.png"}, {"bq", "pic/public/candy_bq06.png"}}, Frames::Loop},
            {"rage", [] { return factory()->getRageFish(); }, "rage",
             {{"bq", std::string("pic/public/") + angry[first % 5]}}, Frames::Once, 0, 0, 1},
            {"shine", [] { return factory()->getDiscoNormalFish(); }, "candy_disco_normal", {}, Frames::Loop},
            {"shine pressed", [] { return factory()->getDiscoPressFish(); }, "candy_disco_cap", {}, Frames::Loop},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what + ", seed " + std::to_string(seed));
            Draws replay(seed);
            std::vector<long> expectedNext;
            // Collects one value more than the builder may take. With draws = 2 the list holds
            // three numbers, and the last is the one the generator must give next once the look is
            // built.
            for (int i = 0; i <= c.draws; ++i) expectedNext.push_back(replay.next());
            // The replay has moved the generator on, so it goes back to the seed before the
            // builder runs.
            srand48(seed);
            Node* look = c.build();
            // This has to be the first draw after the build. A builder that takes one number too
            // many or too few shifts the sequence and gives another value here.
            EXPECT_EQ(lrand48(), expectedNext.back()) << "the draws it takes";
            ASSERT_NE(look, nullptr);
            EXPECT_EQ(look->getName(), c.layout);
            // The look comes without a parent, so the caller can add it wherever it likes; a node
            // can have only one parent.
            EXPECT_EQ(look->getParent(), nullptr);
            for (const auto& [node, picture] : c.pictures) EXPECT_EQ(pictureAt(look, node), picture) << node;

            engine::ui::Timeline* timeline = timelineOf(look);
            // Asserted before the switch because each branch reads the timeline.
            ASSERT_NE(timeline, nullptr);
            switch (c.frames) {
                case Frames::FirstPose:
                    EXPECT_FALSE(timeline->isPlaying());
                    EXPECT_EQ(timeline->getCurrentFrame(), 0);
                    break;
                case Frames::Once:
                    EXPECT_FALSE(timeline->isLooping());
                    EXPECT_EQ(timeline->getStartFrame(), c.from);
                    EXPECT_EQ(timeline->getEndFrame(), c.to);
                    EXPECT_EQ(timeline->getCurrentFrame(), c.from);
                    break;
                case Frames::Loop:
                    EXPECT_TRUE(timeline->isLooping());
                    EXPECT_EQ(timeline->getStartFrame(), 0);
                    // A loop has to run over the whole layout; the check below rules out a layout
                    // of length 0, for which start and end would agree as well.
                    EXPECT_EQ(timeline->getEndFrame(), timeline->getDuration());
                    EXPECT_GT(timeline->getDuration(), 0);
                    break;
            }
        }
    }
}

TEST_F(FishFactoryTest, RageLooksShowFiveFacesAndNeverTheFrozenOne) {
    std::set<std::string> faces;
    // The seeds are fixed, so the sixty picks are the same on every run with the same generator,
    // and enough to bring up all five faces.
    for (long seed = 1; seed <= 60; ++seed) {
        srand48(seed);
        const std::string face = pictureAt(factory()->getRageFish(), "bq");
        // The frozen look's face is read from a built look rather than written here, so the two
        // cannot drift apart. Its build takes no draw.
        EXPECT_NE(face, pictureAt(factory()->getShockFish(0), "bq")) << seed;
        faces.insert(face);
    }
    EXPECT_EQ(faces.size(), 5u);
}

TEST_F(FishFactoryTest, TheAlternativeLookEndsOnThePoseTheSmileHolds) {
    srand48(4);
    Node* change = factory()->getChangeFish(0);
    // Seeded again with the same number, so that both looks draw the same face.
    srand48(4);
    Node* smile = factory()->getSmileFish(0);
    scene()->addChild(change);
    scene()->addChild(smile);
    // Long enough for the change look to run its 35 frames and stop. The smile starts and ends on
    // frame 35, so for it nothing moves.
    advanceSeconds(1);
    EXPECT_EQ(timelineOf(change)->getCurrentFrame(), 35);
    EXPECT_FALSE(timelineOf(change)->isPlaying());
    EXPECT_EQ(timelineOf(smile)->getCurrentFrame(), 35);
    for (const char* name : {"candy_blue", "candy_blue_mh", "bq", "sparkle", "glow"}) {
        Node* a = change->getChildByName(name);
        Node* b = smile->getChildByName(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->getOpacity(), b->getOpacity()) << name;
        EXPECT_FLOAT_EQ(a->getScaleX(), b->getScaleX()) << name;
        EXPECT_FLOAT_EQ(a->getScaleY(), b->getScaleY()) << name;
        EXPECT_FLOAT_EQ(a->getRotation(), b->getRotation()) << name;
    }
    // The bright body covers the plain one at the end; in the first pose it does not show.
    EXPECT_EQ(smile->getChildByName("candy_blue_mh")->getOpacity(), 255);
    // At full opacity the bright body hides the plain one. In the first pose it is there but fully
    // transparent, which is why the normal look shows only the plain picture.
    EXPECT_EQ(factory()->getNormalFish(0)->getChildByName("candy_blue_mh")->getOpacity(), 0);
}

TEST_F(FishFactoryTest, FacesAreDrawnOverBodiesAndBrightBodiesOverPlainOnes) {
    struct Case {
        const char* what;
        Node* look;
        std::vector<std::string> bottomToTop;
    };
    srand48(2);
    Node* change = factory()->getChangeFish(7);
    // The change look's face depends on the draw, so its expected picture is read from the look
    // itself; the frozen face is always the same.
    const Case cases[] = {
        {"change", change, {"pic/candy/candy_brown.png", "pic/candy/candy_brown_mh.png", pictureAt(change, "bq")}},
        {"frozen", factory()->getShockFish(1), {"pic/candy/candy_green_mh.png", "pic/public/candy_bq06.png"}},
    };
    for (const Case& c : cases) scene()->addChild(c.look);
    // Takes the change look to its last pose, where the bright body is opaque; at its first pose
    // that body has opacity 0.
    advanceSeconds(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> order = drawOrder(c.look);
        // Compares each picture with the one below it; three pictures in order need two
        // comparisons.
        for (size_t i = 1; i < c.bottomToTop.size(); ++i) {
            EXPECT_LT(indexIn(order, c.bottomToTop[i - 1]), indexIn(order, c.bottomToTop[i]));
        }
    }
    // The rage face goes over the rage body.
    Node* rage = factory()->getRageFish();
    std::vector<std::string> order = drawOrder(rage);
    EXPECT_LT(indexIn(order, "pic/candy/candy_rage.png"), indexIn(order, pictureAt(rage, "bq")));
    // Every pressed layout puts the face over the body.
    for (long seed = 1; seed <= 6; ++seed) {
        srand48(seed);
        Node* pressed = factory()->getPressFish(5);
        // The look's name is the layout that was drawn, and it tells where the face is to be
        // found.
        std::string holder = pressed->getName() == "candy_green_cap" ? "candy_green_cap_in/" : "";
        order = drawOrder(pressed);
        EXPECT_LT(indexIn(order, "pic/candy/candy_yellow_mh.png"), indexIn(order, pictureAt(pressed, holder + "bq")))
            << pressed->getName();
    }
}

TEST_F(FishFactoryTest, SegmentsArePlainSpritesOfTheColoursSegmentPicture) {
    const char* words[] = {"blue", "green", "eye", "red", "pink", "yellow", "purple", "brown"};
    // Colour -1 stands for the shine segment, which has a picture name of its own. The others are
    // built from the word: 2 gives candy_eye1.png.
    for (int colour = -1; colour < 8; ++colour) {
        engine::Sprite* segment = factory()->getLine(colour);
        std::string expected = colour == -1 ? "pic/candy/candy_disco_cap111.png"
                                            : std::string("pic/candy/candy_") + words[colour] + "1.png";
        EXPECT_EQ(segment->getTexture()->getPath(), expected);
        // Checked beside the path, so that a fallback texture fails even when its path is the
        // expected one.
        EXPECT_FALSE(segment->getTexture()->isFallback()) << expected;
        EXPECT_EQ(segment->getParent(), nullptr);
        EXPECT_EQ(segment->getChildrenCount(), 0u);
    }
    // Two calls for one colour must give two sprites, since a shared one could not be placed in
    // two spots at once.
    EXPECT_NE(factory()->getLine(2), factory()->getLine(2));
}

TEST_F(FishFactoryTest, EveryPictureTheLooksNameIsShipped) {
    srand48(9);
    for (int colour = 0; colour < 8; ++colour) {
        for (Node* look : {factory()->getNormalFish(colour), factory()->getChangeFish(colour),
                           factory()->getSmileFish(colour), factory()->getPressFish(colour),
                           factory()->getShockFish(colour), factory()->getRageFish(), factory()->getDiscoNormalFish(),
                           factory()->getDiscoPressFish()}) {
            EXPECT_GT(look->getChildrenCount(), 0u) << look->getName();
        }
    }
    // gtest evaluates the message only when the check fails, and then there is at least one line,
    // so front() is never called on an empty list.
    EXPECT_EQ(logs().lines().size(), 0u) << logs().lines().front();
}

TEST_F(FishFactoryTest, AnUnreadableLayoutGivesOneLogLineAndAnEmptyLook) {
    testing_support::ScratchFolder folder;
    folder.write("csb/candy/candy_blue_normal.csb", "{ not json");
    // The folder is switched before the restart and the look built after both, so that the build
    // meets the broken layout and not one read earlier.
    storage_.useAssetsFrom(folder.path());
    storage_.restart();
    Node* look = factory()->getChangeFish(1);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getChildrenCount(), 0u);
    size_t lines = 0;
    // Each comparison adds 1 or 0, which counts the lines that name the layout file.
    for (const std::string& line : logs().lines()) lines += line.find("candy_blue_normal.csb") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    // The factory adds no line of its own to the one that names the file.
    EXPECT_EQ(logs().count("cache::Fish"), 0u);
}

}  // namespace

/*
 * Feeds the loader picture lists written to a scratch folder and checks the paths it derives, the
 * events it posts and the one line it logs about a bad list. The loader is a single shared object,
 * so each test has it read its list again through init rather than making a new one. Progress and
 * completion events are recorded with their numbers, which lets the tests check both order and
 * counts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/loader.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "support/asset_test.h"
#include "support/event_recorder.h"
#include "support/scratch_folder.h"

namespace {

// The body goes in as it is, so a case can pass something other than a dictionary and still have a
// valid property list.
std::string pictureList(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// No names give an empty array element, which counts as a list that is present but holds nothing.
std::string array(const std::vector<std::string>& names) {
    std::string text = "<array>";
    for (const std::string& name : names) text += "<string>" + name + "</string>";
    return text + "</array>";
}

class LoaderTest : public testing_support::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
        // Made now, so that its first reading of the list is not the test's.
        Loader::getInstance();
        // Drops whatever that first reading logged, so that the tests see only lines about their
        // own list.
        logs().clear();
        // The second argument is how many integers to record from the event: three for progress,
        // one for completion.
        events.listen(Loader::PROGRESS, 3);
        events.listen(Loader::COMPLETE, 1);
    }

    // Reads this list as the one the app ships.
    Loader* loaderWith(const std::string& list) {
        folder.write("pic.xml", list);
        Loader::getInstance()->init();
        return Loader::getInstance();
    }

    testing_support::ScratchFolder folder;
    testing_support::EventRecorder events;
};

TEST_F(LoaderTest, TheListIsReadGroupByGroupInTheGameOrderWithFullPaths) {
    // The file names its groups in the reverse of the expected order, so the result shows that the
    // order is the loader's own. A name listed twice stays twice. Map names keep their extension
    // and go under map/, while the other groups get .png and a folder under pic/.
    Loader* loader = loaderWith(pictureList(
        "<dict><key>map</key>" + array({"map1_blur.jpg", "mask2048.png"}) + "<key>ui</key>" + array({"bomb"}) +
        "<key>public</key>" + array({"write", "KI_K"}) + "<key>candy</key>" + array({"candy_red", "candy_red"}) +
        "</dict>"));
    EXPECT_EQ(loader->getPaths(),
              (std::vector<std::string>{"pic/candy/candy_red.png", "pic/candy/candy_red.png", "pic/public/write.png",
                                        "pic/public/KI_K.png", "pic/ui/bomb.png", "map/map1_blur.jpg",
                                        "map/mask2048.png"}));
    EXPECT_TRUE(logs().lines().empty());
}

TEST_F(LoaderTest, EveryQueuedPictureCompletesOnceAndTheCompletionComesOnceAndLast) {
    // Five entries of four kinds: one good picture listed twice, one already cached, one file that
    // is no picture, and one with no file.
    folder.writePicture("pic/candy/a.png", 4, 4);
    folder.writePicture("pic/public/cached.png", 4, 4);
    folder.write("pic/ui/broken.png", "no picture at all");
    Loader* loader = loaderWith(pictureList("<dict><key>candy</key>" + array({"a", "a"}) + "<key>public</key>" +
                                            array({"cached"}) + "<key>ui</key>" + array({"broken"}) +
                                            "<key>map</key>" + array({"missing.jpg"}) + "</dict>"));
    engine::TextureCache::getInstance()->addImage("pic/public/cached.png");

    loader->load(Loader::kLoadAll);
    ASSERT_EQ(events.entries().size(), 1u) << "the cached picture completes inside the call";
    // The last two numbers are pictures done and pictures queued: 1 of 5 here. The repeated name
    // counts twice in the total.
    EXPECT_EQ(events.entries()[0].ints, (std::vector<int>{2, 1, 5}));

    advance();
    // The broken and the missing picture report progress like the others; without that the count
    // would never reach 5 and the completion would not come.
    std::vector<std::string> expectedNames(5, Loader::PROGRESS);
    expectedNames.push_back(Loader::COMPLETE);
    EXPECT_EQ(events.names(), expectedNames);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(events.entries()[i].ints, (std::vector<int>{2, i + 1, 5})) << "the count only rises";
    }
    EXPECT_EQ(events.entries()[5].ints, (std::vector<int>{2}));
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey("pic/candy/a.png"), nullptr);

    advance(5);
    EXPECT_EQ(events.entries().size(), 6u) << "nothing more comes";
}

TEST_F(LoaderTest, AListWithoutPicturesCompletesAtOnceWithOneLineNamingTheProblem) {
    const std::string candy = "<key>candy</key>" + array({"a"});
    // The three other groups, present but empty, so that a case using them has only its candy list
    // to complain about.
    const std::string others = "<key>public</key>" + array({}) + "<key>ui</key>" + array({}) + "<key>map</key>" +
                               array({});
    struct Case {
        const char* what;
        std::string file;  // "" : no file
        std::string line;
        int pictures;
    };
    // A file text of "" means that no file is written, so the empty file case holds a single
    // space. In the case with names above the folder, two of the three climb out and are skipped,
    // which leaves one picture. A missing group does not stop the rest: the candy picture is still
    // loaded.
    const Case cases[] = {
        {"no file", "", "there is no pic.xml", 0},
        {"empty file", " ", "pic.xml is not a valid property list", 0},
        {"not a property list", "<plist><dict><key>candy", "pic.xml is not a valid property list", 0},
        {"an array", pictureList(array({"a"})), "pic.xml does not hold a dictionary", 0},
        {"an empty dictionary", pictureList("<dict/>"), "has no list \"candy\", \"public\", \"ui\", \"map\"", 0},
        {"empty lists", pictureList("<dict><key>candy</key>" + array({}) + others + "</dict>"),
         "pic.xml lists no picture", 0},
        {"a list that is no array", pictureList("<dict><key>candy</key><string>a</string>" + others + "</dict>"),
         "has no list \"candy\"", 0},
        {"names above the asset folder",
         pictureList("<dict><key>candy</key>" + array({"../../../etc/x", "a", "../a"}) + others + "</dict>"),
         "pic.xml names 2 pictures outside the asset folder (the first \"../../../etc/x\"); they are skipped", 1},
        {"one key missing", pictureList("<dict>" + candy + "<key>public</key>" + array({}) + "<key>map</key>" +
                                        array({}) + "</dict>"),
         "has no list \"ui\"", 1},
    };
    folder.writePicture("pic/candy/a.png", 4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the list of the case before; the result is ignored, as there may be none.
        std::remove(folder.file("pic.xml").c_str());
        logs().clear();
        events.clear();
        // Without a file init is called directly, because loaderWith would write one.
        Loader* loader = c.file.empty() ? (Loader::getInstance()->init(), Loader::getInstance()) : loaderWith(c.file);
        // One line for each reading, even when all four groups are missing.
        EXPECT_EQ(logs().count("pic.xml"), 1u);
        EXPECT_TRUE(logs().contains(c.line));

        loader->load(Loader::kLoadAll);
        advance();
        // With no pictures this leaves the completion alone, so whoever waits for the loader is
        // still told that it has ended.
        std::vector<std::string> expected(c.pictures, Loader::PROGRESS);
        expected.push_back(Loader::COMPLETE);
        EXPECT_EQ(events.names(), expected);
        EXPECT_EQ(events.entries().back().ints, (std::vector<int>{2}));
    }
}

}  // namespace

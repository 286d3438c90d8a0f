#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::UserDefault;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.empty());
        engine::FileUtils::getInstance()->setWritablePath(folder_.string());
        store()->resetForTests();
    }

    void TearDown() override { store()->resetForTests(); }

    static UserDefault* store() { return UserDefault::getInstance(); }
    fs::path file() const { return folder_ / UserDefault::kFileName; }
    // As at the next start of the app: the values come from the file alone.
    void reopen() { store()->resetForTests(); }

    testing_support::ScratchFolder temp_;
    fs::path folder_ = temp_.path();
    engine::LogCapture logs_;
};

TEST_F(UserDefaultTest, DefaultsUntilSetAndEveryValueSurvivesAReopen) {
    EXPECT_FALSE(store()->getBoolForKey("isuseBomb", false));
    EXPECT_TRUE(store()->getBoolForKey("isuseBomb", true));
    EXPECT_EQ(store()->getIntegerForKey("level", 7), 7);
    EXPECT_EQ(store()->getStringForKey("name", "none"), "none");
    EXPECT_FALSE(fs::exists(file())) << "reading writes nothing";

    store()->setBoolForKey("isuseBomb", true);
    store()->setIntegerForKey("level", -42);
    store()->setFloatForKey("volume", 0.25f);
    store()->setStringForKey("name", "Zoë & <friends>\nline two");
    reopen();
    EXPECT_TRUE(store()->getBoolForKey("isuseBomb", false));
    EXPECT_EQ(store()->getIntegerForKey("level", 0), -42);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("volume", 1.0f), 0.25f);
    EXPECT_EQ(store()->getStringForKey("name", ""), "Zoë & <friends>\nline two");

    store()->setBoolForKey("isuseBomb", false);
    reopen();
    EXPECT_FALSE(store()->getBoolForKey("isuseBomb", true)) << "a change is written at once";
    EXPECT_EQ(store()->getIntegerForKey("level", 0), -42);
    EXPECT_FALSE(fs::exists(folder_ / (std::string(UserDefault::kFileName) + ".tmp")));
    EXPECT_EQ(logs_.lines().size(), 0u);
}

TEST_F(UserDefaultTest, TheFileIsReadOnceAtFirstUse) {
    store()->setIntegerForKey("level", 3);
    {
        std::ofstream out(file(), std::ios::trunc);
        out << "edited behind the store's back";
    }
    EXPECT_EQ(store()->getIntegerForKey("level", 0), 3);
}

// A data folder given relative to the working folder, with the assets
// elsewhere on the search path.
TEST_F(UserDefaultTest, ARelativeFolderKeepsItsSettings) {
    const fs::path previous = fs::current_path();
    fs::current_path(folder_);
    fs::create_directories("rel");
    engine::FileUtils::getInstance()->setSearchPaths({temp_.file("assets") + "/"});
    engine::FileUtils::getInstance()->setWritablePath("rel");
    reopen();
    EXPECT_FALSE(store()->getBoolForKey("isuseBomb", false)) << "absent, not damaged";
    store()->setBoolForKey("isuseBomb", true);
    reopen();
    EXPECT_TRUE(store()->getBoolForKey("isuseBomb", false));
    fs::current_path(previous);
    EXPECT_TRUE(logs_.lines().empty()) << ::testing::PrintToString(logs_.lines());
    EXPECT_TRUE(fs::exists(folder_ / "rel" / UserDefault::kFileName));
    EXPECT_FALSE(fs::exists(folder_ / "rel" / (std::string(UserDefault::kFileName) + ".damaged")));
}

TEST_F(UserDefaultTest, ADamagedFileIsSetAsideNotOverwritten) {
    std::string deepArrays;
    for (int i = 0; i < 4000; ++i) deepArrays = "<array>" + deepArrays + "</array>";
    const std::string damaged[] = {"<?xml version=\"1.0\"?><plist><dict><key>isuseBomb</key>", "", "\x01\x02garbage",
                                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>",
                                   // Past the reader's bounds: nested too deep, a number that is none.
                                   "<plist><dict><key>isuseBomb</key>" + deepArrays + "</dict></plist>",
                                   "<plist><dict><key>isuseBomb</key><real>nan</real></dict></plist>"};
    for (const std::string& contents : damaged) {
        reopen();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        {
            std::ofstream out(file(), std::ios::binary);
            out << contents;
        }
        logs_.clear();
        EXPECT_FALSE(store()->getBoolForKey("isuseBomb", false));
        EXPECT_EQ(logs_.count("UserDefault: " + file().string() + " is damaged; set aside as"), 1u)
            << ::testing::PrintToString(logs_.lines());
        fs::path aside = file().string() + ".damaged";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(readFile(aside), contents);

        store()->setBoolForKey("isuseBomb", true);
        reopen();
        EXPECT_TRUE(store()->getBoolForKey("isuseBomb", false)) << "a fresh file replaces the damaged one";
        EXPECT_EQ(readFile(aside), contents);
    }
}

TEST_F(UserDefaultTest, AnEarlierSetAsideFileIsKept) {
    fs::path first = file().string() + ".damaged";
    { std::ofstream(first) << "first"; }
    { std::ofstream(file()) << "second"; }
    EXPECT_EQ(store()->getIntegerForKey("level", 5), 5);
    EXPECT_EQ(readFile(first), "first");
    EXPECT_EQ(readFile(file().string() + ".damaged-1"), "second");
}

}  // namespace

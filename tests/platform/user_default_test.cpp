/*
 * Runs the key-value settings store against real files in a scratch folder and checks what reaches
 * the disk, what comes back and what is logged. The fixture points the shared store at that
 * folder, and a reset makes it forget its values so that the next getter reads the file again.
 * Damaged files must be renamed with their bytes intact, while files that cannot be read for the
 * moment must stay as they are.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"
#include "support/descriptor_limit.h"
#include "support/scratch_folder.h"
#include "support/small_stack.h"

namespace {

namespace fs = std::filesystem;
using engine::UserDefault;

// Copies the bytes in binary mode, so contents compare exactly. A file that cannot be opened gives
// an empty string, not an error, so existence needs its own check.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test writes through an
        // empty folder path.
        ASSERT_FALSE(folder_.empty());
        engine::FileUtils::getInstance()->setWritablePath(folder_.string());
        store()->resetForTests();
    }

    void TearDown() override { store()->resetForTests(); }

    static UserDefault* store() { return UserDefault::getInstance(); }
    fs::path file() const { return folder_ / UserDefault::kFileName; }
    // As at the next start of the app: the values come from the file alone.
    void reopen() { store()->resetForTests(); }

    // temp_ must stay declared before folder_, whose initializer calls temp_.path(): members are
    // built in declaration order.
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
    // The ampersand, angle brackets and line break come back unchanged only if writing and reading
    // agree on how markup is escaped.
    store()->setStringForKey("name", "Zoë & <friends>\nline two");
    reopen();
    EXPECT_TRUE(store()->getBoolForKey("isuseBomb", false));
    EXPECT_EQ(store()->getIntegerForKey("level", 0), -42);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("volume", 1.0f), 0.25f);
    EXPECT_EQ(store()->getStringForKey("name", ""), "Zoë & <friends>\nline two");

    // This change rewrites a file that was loaded from disk, so the untouched level of -42 has to
    // be carried over.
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
    // The text now on disk is no valid settings file, so an answer of 3 shows that the getter used
    // memory.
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
    // 25,000 deep: 375 KB, well inside the size bound; the parser's recursion
    // once overflowed the game's stack on it before the file could be set aside.
    for (int i = 0; i < 25000; ++i) deepArrays += "<array>";
    for (int i = 0; i < 25000; ++i) deepArrays += "</array>";
    // The first text breaks off before the key gets its value, and the fourth is well-formed XML
    // whose root holds an array where the settings need a dict.
    const std::string damaged[] = {"<?xml version=\"1.0\"?><plist><dict><key>isuseBomb</key>", "", "\x01\x02garbage",
                                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>",
                                   // Past the reader's bounds: nested too deep, a number that is none.
                                   "<plist><dict><key>isuseBomb</key>" + deepArrays + "</dict></plist>",
                                   "<plist><dict><key>isuseBomb</key><real>nan</real></dict></plist>"};
    for (const std::string& contents : damaged) {
        reopen();
        // Emptying the folder also removes the .damaged file of the round before; with it in place
        // this round's file would go to .damaged-1 instead.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        {
            std::ofstream out(file(), std::ios::binary);
            out << contents;
        }
        logs_.clear();
        // Starts as true so that the false checked below can only come from the getter, which
        // reads and parses the file on the small stack.
        bool stored = true;
        testing_support::runOnStack(testing_support::kGameStackBytes,
                                    [&] { stored = store()->getBoolForKey("isuseBomb", false); });
        EXPECT_FALSE(stored);
        EXPECT_EQ(logs_.count("UserDefault: " + file().string() + " is damaged; set aside as"), 1u)
            << ::testing::PrintToString(logs_.lines());
        EXPECT_EQ(logs_.lines().size(), 1u) << "one damaged file, one line: " << ::testing::PrintToString(logs_.lines());
        fs::path aside = file().string() + ".damaged";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(readFile(aside), contents);

        store()->setBoolForKey("isuseBomb", true);
        reopen();
        EXPECT_TRUE(store()->getBoolForKey("isuseBomb", false)) << "a fresh file replaces the damaged one";
        EXPECT_EQ(readFile(aside), contents);
    }
}

// A file that is there but cannot be read just now is no damaged file: it
// stays where it is, nothing this run sets is written over it, and the next
// start reads it whole.
TEST_F(UserDefaultTest, AFileThatCannotBeReadNowIsKeptAsItIs) {
    store()->setBoolForKey("isuseBomb", true);
    const std::string stored = readFile(file());
    const std::string why[] = {"descriptor limit", "a folder in its place", "a pipe in its place"};
    for (const std::string& how : why) {
        SCOPED_TRACE(how);
        reopen();
        logs_.clear();
        if (how == "descriptor limit") {
            // The guard lasts to the end of this branch, so the checks further down can open files
            // again.
            testing_support::NoFreeDescriptor limit;
            EXPECT_TRUE(store()->getBoolForKey("isuseBomb", true));
        } else if (how == "a folder in its place") {
            fs::rename(file(), folder_ / "kept");
            fs::create_directory(file());
            EXPECT_TRUE(store()->getBoolForKey("isuseBomb", true));
        } else {
            // With no writer, an open that waits for one would hold the game
            // for ever; the alarm only ends such a wait, so that this fails.
            fs::rename(file(), folder_ / "kept");
            ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
            struct sigaction wake {}, saved {};
            // The handler does nothing but must exist, since the default action of SIGALRM ends
            // the process. The zeroed flags leave out SA_RESTART, so a blocked open fails with
            // EINTR instead of starting again.
            wake.sa_handler = [](int) {};
            sigaction(SIGALRM, &wake, &saved);
            alarm(5);
            EXPECT_TRUE(store()->getBoolForKey("isuseBomb", true));
            // The alarm is cancelled before the old handler returns, or a late signal could end
            // the test program.
            alarm(0);
            sigaction(SIGALRM, &saved, nullptr);
            EXPECT_EQ(logs_.count("(not a regular file); it is kept"), 1u) << ::testing::PrintToString(logs_.lines());
        }
        EXPECT_EQ(logs_.count("UserDefault: cannot read " + file().string()), 1u) << ::testing::PrintToString(logs_.lines());
        EXPECT_EQ(logs_.lines().size(), 1u);
        // This value may live in memory only: the file must still equal the stored bytes, and
        // after the reopen level falls back to 0.
        store()->setIntegerForKey("level", 3);
        // Under the descriptor limit the file never moved. Otherwise the folder or pipe goes away
        // and the original gets its name back.
        if (how != "descriptor limit") {
            fs::remove(file());
            fs::rename(folder_ / "kept", file());
        }
        EXPECT_FALSE(fs::exists(file().string() + ".damaged"));
        EXPECT_EQ(readFile(file()), stored);
        reopen();
        EXPECT_TRUE(store()->getBoolForKey("isuseBomb", false));
        EXPECT_EQ(store()->getIntegerForKey("level", 0), 0);
    }
}

TEST_F(UserDefaultTest, AnEarlierSetAsideFileIsKept) {
    fs::path first = file().string() + ".damaged";
    { std::ofstream(first) << "first"; }
    { std::ofstream(file()) << "second"; }
    // The text "second" cannot be parsed and the name .damaged is taken, so the file moves to
    // .damaged-1 and the default 5 comes back.
    EXPECT_EQ(store()->getIntegerForKey("level", 5), 5);
    EXPECT_EQ(readFile(first), "first");
    EXPECT_EQ(readFile(file().string() + ".damaged-1"), "second");
}

}  // namespace

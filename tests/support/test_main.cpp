// The tests' own main: gtest's, with a data folder of its own for every test,
// and a check that the folder the tests run from gains no stored data.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "engine/platform/user_default.h"
#include "storage/db_sqlite.h"
#include "support/fresh_data_folder.h"

namespace {

// From before a test's fixture is made until after it has gone, the test
// has a data folder of its own, and its settings start there afresh: no test
// writes into the folder the tests run from (which parallel runs share), and
// none sees what an earlier one stored. A fixture's own storage takes over
// inside it and hands this one back.
class EachTestItsDataFolder : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        folder_ = std::make_unique<testing_support::FreshDataFolder>();
        engine::UserDefault::getInstance()->resetForTests();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        engine::UserDefault::getInstance()->resetForTests();
        folder_.reset();
    }

private:
    std::unique_ptr<testing_support::FreshDataFolder> folder_;
};

// The game's stored files (the database with its journals and set-aside
// copies, the settings) in the working folder, with their last change.
std::map<std::string, std::filesystem::file_time_type> storedFilesHere() {
    namespace fs = std::filesystem;
    std::map<std::string, fs::file_time_type> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::current_path(error), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(DBSqlite::DB_NAME, 0) == 0 || name.rfind(engine::UserDefault::kFileName, 0) == 0) {
            found[name] = entry.last_write_time(error);
        }
    }
    return found;
}

// Fails the run when a test wrote a stored file into the folder it runs
// from: ctest runs the tests one by one, so the failure names the test.
class NothingStoredHere : public ::testing::Environment {
public:
    void SetUp() override { before_ = storedFilesHere(); }
    void TearDown() override {
        for (const auto& [name, changed] : storedFilesHere()) {
            const auto was = before_.find(name);
            EXPECT_TRUE(was != before_.end() && was->second == changed)
                << name << " was written into the folder the tests run from ("
                << std::filesystem::current_path().string() << "), not into a test's own data folder";
        }
    }

private:
    std::map<std::string, std::filesystem::file_time_type> before_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new NothingStoredHere());
    ::testing::UnitTest::GetInstance()->listeners().Append(new EachTestItsDataFolder());
    return RUN_ALL_TESTS();
}

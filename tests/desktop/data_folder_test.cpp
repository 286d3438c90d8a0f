/*
 * Checks how DataFolder picks its folder from the XDG_DATA_HOME and HOME variables and the home in
 * the password database. The lookups are passed in as functions, so the table needs no change to
 * the real environment.
 */
#include "data_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(DataFolder, FollowsTheXdgRulesAndFindsTheHomeInThePasswordDatabaseWithoutHome) {
    struct Case {
        const char* xdgDataHome;  // null: unset
        const char* home;
        const char* passwordHome;
        const char* folder;
        bool noted;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/home/pw", "/data/zorvi", false},
        {nullptr, "/home/p", "/home/pw", "/home/p/.local/share/zorvi", false},
        {"", "/home/p", "/home/pw", "/home/p/.local/share/zorvi", false},
        {"rel/data", "/home/p", "/home/pw", "/home/p/.local/share/zorvi", true},  // relative: ignored
        {"./data", nullptr, "/home/pw", "/home/pw/.local/share/zorvi", true},
        {nullptr, nullptr, "/home/pw", "/home/pw/.local/share/zorvi", false},
        {nullptr, "", "/home/pw", "/home/pw/.local/share/zorvi", false},
        {nullptr, nullptr, "", "", false},  // no home at all: the host says so and stops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + ", " + (c.home ? c.home : "(unset)"));
        // Null stands for an unset variable, as with getenv(). A name that is not in the map is
        // inserted with null and so reads as unset too.
        std::map<std::string, const char*> environment{{"XDG_DATA_HOME", c.xdgDataHome}, {"HOME", c.home}};
        DataFolder folder{[&](const char* name) { return environment[name]; },
                          [&]() { return std::string(c.passwordHome); }};
        std::string note;
        EXPECT_EQ(folder.resolve(note), c.folder);
        EXPECT_EQ(!note.empty(), c.noted) << note;
        if (c.noted) {
            // Only the two relative paths are noted, so the value is not null here; the note has
            // to quote it.
            EXPECT_NE(note.find(c.xdgDataHome), std::string::npos) << note;
        }
    }
}

TEST(DataFolder, ThisProcessHasAHomeInThePasswordDatabase) {
    DataFolder folder = DataFolder::ofThisProcess();
    // Asks the real system, so the account running the test needs a home in that database.
    EXPECT_FALSE(folder.passwordHome().empty());
}

}  // namespace

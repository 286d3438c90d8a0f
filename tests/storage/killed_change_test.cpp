/*
 * Runs each change once undisturbed to count its writes, then repeats it in one forked child per
 * write, the n-th child being killed at its n-th write. run() does this for one Case: it builds
 * the stored state, keeps the file's bytes and a text snapshot, and puts the same bytes back
 * before each child starts. The parent judges only by snapshots of the file, so nothing a child
 * held in memory counts. TestVfs does the counting and the killing.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "data/change.h"
#include "data/game.h"
#include "data/item.h"
#include "data/ki_rsip.h"
#include "data/records.h"
#include "data/user.h"
#include "engine/base/clock.h"
#include "support/storage_harness.h"
#include "support/test_vfs.h"

namespace {

using testing_support::RawDB;
using testing_support::StorageTest;
using testing_support::TestVfs;

// Each logical change is killed at every one of its writes, in a child
// process; the next start must find the state from just before it or just
// after it, never a mix.
class KilledChangeTest : public StorageTest {
protected:
    struct Case {
        const char* what;
        std::function<void()> before;  // builds the stored state, once
        bool openFirst;                // the records are opened before the change starts
        std::function<void()> change;
    };

    // Everything stored: the tables there are and every row of each.
    std::string snapshot() {
        // Tables are sorted by name and rows by rowid, so equal contents give equal text and two
        // states can be compared as strings.
        RawDB db(storage.path("save.db"));
        std::string out;
        for (const auto& table : db.rows("SELECT `name` FROM `sqlite_master` WHERE `type`='table' ORDER BY `name`")) {
            out += "[" + table[0] + "]\n";
            for (const auto& row : db.rows("SELECT * FROM `" + table[0] + "` ORDER BY rowid")) {
                for (const std::string& cell : row) out += cell + "|";
                out += "\n";
            }
        }
        return out;
    }

    void restore(bool existed, const std::string& bytes) {
        storage.restart();
        // A journal left by a killed child belongs to that child's file. SQLite could play it back
        // into the bytes restored here, so it has to go as well.
        std::filesystem::remove(storage.path("save.db-journal"));
        std::filesystem::remove(storage.path("save.db"));
        // No file and an empty file are kept apart: where there was none, none is created.
        if (existed) std::ofstream(storage.path("save.db"), std::ios::binary) << bytes;
    }

    void run(const Case& c) {
        SCOPED_TRACE(c.what);
        restore(false, "");
        c.before();
        storage.restart();
        // Both are read before snapshot() opens the file with its own connection, so they hold
        // just what before() left behind.
        const bool existed = std::filesystem::exists(storage.path("save.db"));
        const std::string stored = testing_support::fileBytes(storage.path("save.db"));
        const std::string before = snapshot();

        TestVfs vfs;
        if (c.openFirst) data::Records::open();
        // Set to zero after the optional open, so the writes of opening the records are not
        // counted as part of the change. Where openFirst is false, opening is part of the change
        // and is counted.
        vfs.resetCounts();
        c.change();
        const int writes = vfs.writes();
        storage.restart();
        const std::string after = snapshot();
        // With equal snapshots the comparison below could not tell a stored change from a lost
        // one.
        ASSERT_NE(before, after) << "the change changes nothing";
        ASSERT_GT(writes, 0);

        int killed = 0;
        for (int n = 1; n <= writes; ++n) {
            restore(existed, stored);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (c.openFirst) data::Records::open();
                // Set after the open, matching resetCounts() above, so that n counts from the
                // first write of the change itself. With three writes, the children die at writes
                // 1, 2 and 3.
                vfs.killAtWrite(n);
                c.change();
                // Reached only if the change ends before its n-th write. _exit keeps the child
                // from running on into the rest of the tests or the parent's clean-up.
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            // Only SIGKILL counts: a child that crashes otherwise or exits normally leaves killed
            // below writes, and the check after the loop fails.
            if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killed;
            const std::string found = snapshot();
            EXPECT_TRUE(found == before || found == after) << "killed at write " << n << " of " << writes
                                                            << ", found:\n" << found;
        }
        EXPECT_EQ(killed, writes) << "every write was reached";
    }
};

TEST_F(KilledChangeTest, EachChangeIsStoredWholeOrNotAtAll) {
    // Captured by reference, so the before steps see the pointer that records() sets. The change
    // steps fetch the instance again, because a restart lies between the two.
    data::Game* game = nullptr;
    auto records = [&] {
        data::Records::open();
        game = data::Game::getInstance();
    };
    const Case cases[] = {
        {"the first start: ten tables and their first rows", [] {}, false, [] { data::Records::open(); }},
        {"the start-up write-back of the player",
         [&] {
             records();
             data::User::getInstance()->setGold(777);
             // The later clock gives the start a new date to write; with the same date, before and
             // after would not differ.
             engine::Clock::get().advance(3600);
         },
         false, [] { data::User::getInstance(); }},
        {"a stage clear",
         [&] {
             records();
             game->setStage(3);
             game->setScore(450);
             data::Game::getInstance()->addFish(1, 2, 3, "K");
         },
         true, [] { data::Game::getInstance()->stageClear(); }},
        {"a stage won: its score, the next stage with a full clock, the first-level flag",
         [&] {
             records();
             game->setStage(1);
             game->setScore(40);
             game->setTime(12);
             game->setUseTimeItem(true);
         },
         true, [] { data::Game::getInstance()->stageWon(120); }},
        {"giving up",
         [&] {
             records();
             game->setStage(4);
             game->stageClear();
         },
         true, [] { data::Game::getInstance()->giveUp(); }},
        {"the letter that completes the word, with its gold",
         [&] {
             records();
             // Five letters are stored up front, so the second "I" is the sixth and completes the
             // word.
             for (const char* letter : {"K", "I", "R", "S", "P"}) data::KiRsip::getInstance()->addLetter(letter);
         },
         true, [] { data::KiRsip::getInstance()->collectLetter("I"); }},
        {"a letter with its gold",
         [&] { records(); }, true, [] { data::KiRsip::getInstance()->collectLetter("R"); }},
        {"Try again on stage 3 after the +20 s and magic",
         [&] {
             records();
             game->setStage(2);
             game->stageClear();
             game->storeStage(0, 800);
             game->setUseTimeItem(true);
             game->setUseRage(true);
         },
         true, [] { data::Game::getInstance()->restartStage(); }},
        {"Try again on stage 1",
         [&] {
             records();
             game->storeStage(0, 60);
             game->setUseTimeItem(true);
         },
         true, [] { data::Game::getInstance()->restartStage(); }},
        {"a replay of stage 3: the stage set back and started again",
         [&] {
             records();
             game->setStage(2);
             game->stageClear();
             game->setScore(450);
             game->stageClear();
         },
         true,
         [] {
             // Joins the two calls into one stored change, which is completed when replay goes out
             // of scope. Without it, a kill between them could leave the stage set back but not
             // started again.
             data::Change replay("replaying the stage");
             data::Game::getInstance()->setStage(3);
             data::Game::getInstance()->restartStage();
         }},
        {"leaving a stage, or going to the background", [&] { records(); }, true,
         [] { data::Game::getInstance()->storeStage(37, 450); }},
        {"a purchase",
         [&] {
             records();
             data::User::getInstance()->setGold(100);
         },
         true,
         [] {
             // Payment and goods must stand or fall together: the file holds either 100 gold and
             // no new items, or 70 gold and 5 more of item 1.
             data::Change purchase("a purchase");
             data::User::getInstance()->goldReduce(30);
             data::Item::getInstance()->add(1, 5, 1);
         }},
        {"loading a save over a stage that took the +20 s",
         [&] {
             records();
             game->addGameSave(9, 1800);
             game->setStage(2);
             game->stageClear();
             game->setUseTimeItem(true);
         },
         true, [] { data::Game::getInstance()->getUserGame(1); }},
    };
    for (const Case& c : cases) run(c);
}

}  // namespace

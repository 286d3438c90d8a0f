/*
 * Checks the letters that data::KiRsip collects for its word: one each of K, R, S and P, and two
 * of I. addLetter() raises a count up to its limit and posts LETTER_CHANGE. The letter that fills
 * the word posts LETTER_DONE first, then the counts go back to zero. held() shows the committed
 * row, while heldByTheRecord() shows what a listener would read in the middle of that change.
 */
#include <gtest/gtest.h>

#include "data/ki_rsip.h"
#include "engine/runtime/director.h"
#include "support/storage_harness.h"

namespace {

using data::KiRsip;
using testing_support::StorageTest;

using Rows = std::vector<std::vector<std::string>>;

class KiRsipTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        letters = KiRsip::getInstance();
        events.listen(KiRsip::LETTER_DONE);
        events.listen(KiRsip::LETTER_CHANGE);
    }

    // Joins the counts in the order k, i, r, s, p, so a full word reads 12111.
    std::string held() { return raw().one("SELECT `k` || `i` || `r` || `s` || `p` FROM `kirsip`"); }
    // What the game itself reads (a listener runs inside the letter's change, not yet committed).
    std::string heldByTheRecord() {
        kirsipDBRowTag row = letters->getKiRsip();
        return row["k"].asString() + row["i"].asString() + row["r"].asString() + row["s"].asString() +
               row["p"].asString();
    }

    KiRsip* letters = nullptr;
};

TEST_F(KiRsipTest, FreshRowHoldsNothing) {
    EXPECT_EQ(raw().rows("SELECT * FROM `kirsip`"), (Rows{{"1", "0", "0", "0", "0", "0"}}));
    EXPECT_EQ(letters->getKiRsip()["uid"].asInt(), 1);
}

TEST_F(KiRsipTest, ICountsToTwoAndOthersToOne) {
    const char* const steps[][2] = {{"I", "01000"}, {"I", "02000"}, {"I", "02000"}, {"K", "12000"}, {"K", "12000"}};
    for (const auto& step : steps) {
        letters->addLetter(step[0]);
        EXPECT_EQ(held(), step[1]) << "after " << step[0];
    }
    EXPECT_EQ(events.count(KiRsip::LETTER_CHANGE), 5u);
    EXPECT_EQ(events.count(KiRsip::LETTER_DONE), 0u);
    EXPECT_EQ(events.entries()[0].payload, letters);
}

TEST_F(KiRsipTest, TheSixLettersCompleteTheWordOnceInAnyOrder) {
    // Each distinct letter comes last once.
    const std::vector<std::string> orders[] = {
        {"I", "R", "S", "P", "I", "K"}, {"K", "R", "S", "P", "I", "I"}, {"K", "I", "I", "S", "P", "R"},
        {"P", "K", "I", "R", "I", "S"}, {"S", "I", "K", "R", "I", "P"},
    };
    std::string heldAtDone;
    // Added once, outside the loop, so it does not pile up. It copies the counts while LETTER_DONE
    // is being posted, which shows that the word is still full then and is emptied only
    // afterwards.
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        KiRsip::LETTER_DONE, [&](engine::EventCustom*) { heldAtDone = heldByTheRecord(); });
    for (const auto& order : orders) {
        SCOPED_TRACE(order.back());
        events.clear();
        heldAtDone.clear();
        for (const std::string& letter : order) letters->addLetter(letter);
        // The first five letters post a change each; the sixth posts the completion and then its
        // change, seven events in all.
        std::vector<std::string> expected(5, KiRsip::LETTER_CHANGE);
        expected.push_back(KiRsip::LETTER_DONE);
        expected.push_back(KiRsip::LETTER_CHANGE);
        EXPECT_EQ(events.names(), expected);
        EXPECT_EQ(heldAtDone, "12111");
        EXPECT_EQ(held(), "00000");
    }
}

TEST_F(KiRsipTest, SecondIOfAnAlmostFullWordCompletesIt) {
    ASSERT_TRUE(raw().exec("UPDATE `kirsip` SET `k`=1, `i`=1, `r`=1, `s`=1, `p`=1"));
    letters->addLetter("I");
    EXPECT_EQ(events.names(), (std::vector<std::string>{KiRsip::LETTER_DONE, KiRsip::LETTER_CHANGE}));
    EXPECT_EQ(held(), "00000");
}

TEST_F(KiRsipTest, AnythingButTheWordsLettersIsRefused) {
    letters->addLetter("K");
    events.clear();
    auto db = raw();
    const int version = db.dataVersion();
    // Case matters, a real column name is not enough, and the last text would close the quoted
    // name if it were pasted into the SQL.
    for (const char* letter : {"X", "k", "", "uid", "k`='1', `uid"}) {
        logs().clear();
        letters->addLetter(letter);
        EXPECT_EQ(logs().lines().size(), 1u) << letter;
    }
    EXPECT_TRUE(events.entries().empty());
    EXPECT_EQ(db.dataVersion(), version);
    EXPECT_EQ(held(), "10000");
}

TEST_F(KiRsipTest, LettersSurviveARestart) {
    letters->addLetter("R");
    letters->addLetter("I");
    storage.restart();
    // Read through a newly fetched instance, since `letters` dates from before the restart.
    EXPECT_EQ(KiRsip::getInstance()->getKiRsip()["r"].asInt(), 1);
    EXPECT_EQ(KiRsip::getInstance()->getKiRsip()["i"].asInt(), 1);
}

}  // namespace

/*
 * Stores the caught letters as one row and works out when they make up the whole word. addLetter()
 * and collectLetter() each open a change and hand the letter to storeLetter(), which checks it,
 * writes it, tests the row and posts the events; collectLetter() then adds the gold. Listeners
 * therefore run while the change is still open, and before that gold is paid.
 */
#include "data/ki_rsip.h"

#include <algorithm>
#include <array>

#include "data/change.h"
#include "data/records.h"
#include "data/user.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "storage/db_transaction.h"

namespace data {

const std::string KiRsip::TABLE_KIRSIP = "kirsip";
const std::string KiRsip::LETTER_DONE = "userLetterDone";
const std::string KiRsip::LETTER_CHANGE = "userLetterChange";

namespace {

// The word's distinct letters; each names its column (SQLite matches column
// names without regard to case).
const std::array<std::string, 5> kLetters = {"K", "I", "R", "S", "P"};

std::string player() { return std::to_string(User::DEFAULT_USER_DATA.id); }

void post(const std::string& event, KiRsip* record) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, record);
}

}  // namespace

KiRsip* KiRsip::getInstance() { return Records::kiRsip(); }

KiRsip::KiRsip() {
    db_ = DBConnector::getInstance()->open();
    DBTransaction change(db_, "creating the letter table");
    db_->createTable(TABLE_KIRSIP, [this] {
        db_->query("REPLACE INTO `" + TABLE_KIRSIP + "` (`uid`,`k`,`i`,`r`, `s`,`p`) VALUES (" + player() +
                   ",0,0,0,0,0)");
    });
}

kirsipDBRowTag KiRsip::getKiRsip() {
    return db_->getRow("SELECT * FROM `" + TABLE_KIRSIP + "` WHERE `uid`=" + player() + " LIMIT 1");
}

// An UPDATE needs the row written with the table; without it nothing is stored. `letter` becomes a
// column name unescaped, which is why storeLetter() checks it first.
void KiRsip::setLetter(const std::string& letter, int count) {
    db_->query("UPDATE `" + TABLE_KIRSIP + "` SET `" + letter + "`=" + std::to_string(count) +
               " WHERE `uid`=" + player());
}

// The word has two I's, so `i` must be 2 where the others must be 1.
bool KiRsip::isComplete() {
    kirsipDBRowTag row = getKiRsip();
    return row["k"].asInt() == 1 && row["i"].asInt() == 2 && row["r"].asInt() == 1 && row["s"].asInt() == 1 &&
           row["p"].asInt() == 1;
}

// True means the letter was accepted; whether it finished the word is told only through
// `completed`. The match is case-sensitive, so "k" is refused.
bool KiRsip::storeLetter(const std::string& letter, bool& completed) {
    completed = false;
    // The letter names the column it is written to, so only the word's own letters pass.
    if (std::find(kLetters.begin(), kLetters.end(), letter) == kLetters.end()) {
        engine::log("letter \"%s\" is not a letter of the word, ignored", letter.c_str());
        return false;
    }
    // `i` goes 0, 1, 2 and stays at 2; repeating another letter writes 1 again. Such a spare
    // letter still counts as accepted.
    if (letter == "I") {
        const int held = db_->getOne("SELECT `i` FROM `" + TABLE_KIRSIP + "` WHERE `uid`=" + player() + " LIMIT 1").asInt();
        if (held == 0 || held == 1) setLetter(letter, held + 1);
    } else {
        setLetter(letter, 1);
    }
    // LETTER_DONE goes out before the row is emptied, so its listeners can still read the full
    // word; LETTER_CHANGE follows the emptying.
    if (isComplete()) {
        completed = true;
        post(LETTER_DONE, this);
        db_->query("UPDATE `" + TABLE_KIRSIP + "` SET k = 0 ,i = 0 ,r = 0 , s = 0 , p = 0 " + " WHERE `uid`=" +
                   player());
    }
    post(LETTER_CHANGE, this);
    return true;
}

void KiRsip::addLetter(const std::string& letter) {
    // The letter, the completed word and its emptying are one change.
    DBTransaction change(db_, "a letter");
    bool completed = false;
    storeLetter(letter, completed);
}

int KiRsip::collectLetter(const std::string& letter) {
    // A word completed is never stored without its bonus, nor a letter without its gold.
    Change change("a letter and its gold");
    bool completed = false;
    if (!storeLetter(letter, completed)) return 0;
    // The finishing letter earns 10, not 10 + 1.
    const int gold = completed ? WORD_GOLD : LETTER_GOLD;
    User::getInstance()->goldPlus(gold);
    return change.commit() ? gold : 0;
}

}  // namespace data

#pragma once

#include <string>

#include "storage/kirsip_db_row_tag.h"

class DBSqlite;

namespace data {

// The letters held of the word "KIRSIP", one row: `k`, `r`, `s`, `p` held or
// not, `i` counted up to 2. The letter that completes the word empties it.
class KiRsip {
public:
    static const std::string TABLE_KIRSIP;
    static const std::string LETTER_DONE;
    static const std::string LETTER_CHANGE;

    // The one record, owned by data::Records.
    static KiRsip* getInstance();
    virtual ~KiRsip() = default;

    // Every caught letter pays LETTER_GOLD, the one that completes the word
    // WORD_GOLD instead.
    static constexpr int LETTER_GOLD = 1;
    static constexpr int WORD_GOLD = 10;

    kirsipDBRowTag getKiRsip();
    // Stores one upper-case letter of the word ("K", "I", "R", "S" or "P");
    // posts LETTER_DONE (then empties the row) when it completes the word,
    // and LETTER_CHANGE after every letter. Any other text is refused.
    void addLetter(const std::string& letter);
    // A caught letter: the letter and the gold it pays the player, as one
    // change. The gold paid; 0 when nothing was stored (nor paid).
    int collectLetter(const std::string& letter);

private:
    friend class Records;
    KiRsip();
    void setLetter(const std::string& letter, int count);
    // addLetter's writes, inside the change the caller holds: true when the
    // letter completed the word. False for a text that is not a letter.
    bool storeLetter(const std::string& letter, bool& completed);
    bool isComplete();

    DBSqlite* db_ = nullptr;
};

}  // namespace data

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

    kirsipDBRowTag getKiRsip();
    // Stores one upper-case letter of the word ("K", "I", "R", "S" or "P");
    // posts LETTER_DONE (then empties the row) when it completes the word,
    // and LETTER_CHANGE after every letter. Any other text is refused.
    void addLetter(const std::string& letter);

private:
    friend class Records;
    KiRsip();
    void setLetter(const std::string& letter, int count);
    bool isComplete();

    DBSqlite* db_ = nullptr;
};

}  // namespace data

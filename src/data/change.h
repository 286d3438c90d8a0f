#pragma once

#include <string>

#include "storage/db_transaction.h"

namespace data {

// A change that spans several records (a purchase: the gold and the items;
// loading a save: the current game and its checkpoints) stored as one
// transaction on the shared connection: whole, or not at all.
class Change {
public:
    explicit Change(const std::string& what);
    // True when the change is stored.
    bool commit() { return transaction_.commit(); }

    // Opens every record at once, as at a first start: the ten tables and
    // their first rows, and the write-back of the player's values, are then
    // one change.
    static void openRecords();

private:
    DBTransaction transaction_;
};

}  // namespace data

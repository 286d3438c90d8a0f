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

private:
    DBTransaction transaction_;
};

}  // namespace data

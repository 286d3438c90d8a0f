/*
 * Pairs one begin() with one end(): open_ drops before end() runs, so the destructor after
 * commit() does nothing; a null database opens nothing.
 */
#include "storage/db_transaction.h"

#include <utility>

#include "storage/db_sqlite.h"

DBTransaction::DBTransaction(DBSqlite* db, std::string what) : db_(db), what_(std::move(what)) {
    if (db_) {
        db_->begin();
        open_ = true;
    }
}

DBTransaction::~DBTransaction() { commit(); }

bool DBTransaction::commit() {
    if (!open_) return false;
    open_ = false;
    return db_->end(what_);
}

/*
 * Brackets a part with beginPart and endPart, ending it once, by end or by the destructor.
 */
#include "storage/db_savepoint.h"

#include <utility>

#include "storage/db_sqlite.h"

DBSavepoint::DBSavepoint(DBSqlite* db, std::string what) : db_(db), change_(db, std::move(what)) {
    if (db_) {
        db_->beginPart();
        open_ = true;
    }
}

// Runs before change_ is destroyed, so the part ends inside its change.
DBSavepoint::~DBSavepoint() { end(); }

bool DBSavepoint::end(bool keep) {
    if (!open_) return false;
    open_ = false;
    return db_->endPart(keep);
}

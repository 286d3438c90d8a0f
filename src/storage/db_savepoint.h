#pragma once

#include <string>

#include "storage/db_transaction.h"

class DBSqlite;

// A part of a change that may fail alone: a savepoint inside the change now
// open (or inside one of its own, when none is). When any statement in it
// failed, or end(false) says it must not stay, its statements alone are
// undone and the change around it goes on as if the part had not been tried.
// The caller says what the loss means; the part writes no line of its own
// (`what` names the change it opens when there is none).
class DBSavepoint {
public:
    DBSavepoint(DBSqlite* db, std::string what);
    ~DBSavepoint();
    DBSavepoint(const DBSavepoint&) = delete;
    DBSavepoint& operator=(const DBSavepoint&) = delete;

    // True when the part stays.
    bool end(bool keep = true);

private:
    DBSqlite* db_;
    DBTransaction change_;
    bool open_ = false;
};

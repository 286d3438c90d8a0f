#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/value.h"

// The table definitions: the CREATE TABLE text of each table, by name, from
// the schema list the app ships ("sql.xml"), read once, on the first lookup.
class Table {
public:
    static const std::string XML_NAME;

    static Table* getInstance();
    virtual ~Table() = default;

    // The CREATE text of the table; "" (with one log line, unless the whole
    // list was unusable) when the schema list has none, so no caller ever
    // drops a table it cannot re-create.
    std::string getTableByName(const std::string& name);
    // The tables the list defines, by name.
    std::vector<std::string> names();
    // Replaces the whole map with element 0 of the property-list array in `file`.
    void setXml(const std::string& file);

    // Whether the list, once read, was missing, damaged or held no dictionary.
    bool isUnusable() const { return read_ && unusable_; }

    // Forgets the list, so the next lookup reads it again (from the assets
    // then on the search path).
    void unload();

private:
    Table() : tables_(10) {}

    std::unordered_map<std::string, engine::Value> tables_;
    // Set once the list was read, even when it held nothing usable: a damaged
    // list is reported once, not at every lookup.
    bool read_ = false;
    // The list was missing, damaged or held no dictionary (told when read):
    // the tables it lacks then go without a line each.
    bool unusable_ = false;
};

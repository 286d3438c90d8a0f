#pragma once

#include <string>
#include <vector>

#include "storage/kirsip_db_col_tag.h"

// One result row: column names and their values in result order, each name
// once. Rows cross borders as value copies and never refer to SQLite memory.
class kirsipDBRowTag {
public:
    // A name already held keeps its place and takes the new value, so a join
    // whose tables both have `uid` yields one `uid`.
    void add(const std::string& name, const kirsipDBColTag& value);

    // A copy of the named value; an empty value for a name the row lacks.
    kirsipDBColTag operator[](const std::string& name) const;
    bool isEmpty() const { return values_.empty(); }

    const std::vector<std::string>& getNames() const { return names_; }
    const std::vector<kirsipDBColTag>& getValues() const { return values_; }

private:
    std::vector<std::string> names_;
    std::vector<kirsipDBColTag> values_;
};

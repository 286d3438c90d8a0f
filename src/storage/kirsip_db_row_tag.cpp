/*
 * Keeps names and values in two parallel vectors, so the index found by a linear, case-sensitive
 * name search serves both.
 */
#include "storage/kirsip_db_row_tag.h"

#include <algorithm>

void kirsipDBRowTag::add(const std::string& name, const kirsipDBColTag& value) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) {
        values_[static_cast<size_t>(it - names_.begin())] = value;
        return;
    }
    names_.push_back(name);
    values_.push_back(value);
}

kirsipDBColTag kirsipDBRowTag::operator[](const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    // This value is empty but not marked NULL, so isNull() cannot reveal a missing column.
    if (it == names_.end()) return kirsipDBColTag();
    return values_[static_cast<size_t>(it - names_.begin())];
}

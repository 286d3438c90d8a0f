#include "storage/kirsip_db_col_tag.h"

#include <cstdlib>

void kirsipDBColTag::operator()(const std::string& text) {
    text_ = text;
    null_ = false;
}

void kirsipDBColTag::setNull() {
    text_.clear();
    null_ = true;
}

int kirsipDBColTag::asInt() const { return std::atoi(text_.c_str()); }

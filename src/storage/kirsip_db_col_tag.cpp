#include "storage/kirsip_db_col_tag.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

void kirsipDBColTag::operator()(const std::string& text) {
    text_ = text;
    null_ = false;
}

void kirsipDBColTag::setNull() {
    text_.clear();
    null_ = true;
}

bool kirsipDBColTag::readInt(int& out) const {
    const char* begin = text_.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin) return false;
    // Past the range of an int (a hand-edited "99999999999") reads as its nearest bound.
    if (value > INT_MAX) {
        out = INT_MAX;
    } else if (value < INT_MIN) {
        out = INT_MIN;
    } else {
        out = static_cast<int>(value);
    }
    return true;
}

int kirsipDBColTag::asInt() const {
    int value = 0;
    return readInt(value) ? value : 0;
}

int kirsipDBColTag::asIntIn(int least, int most, int otherwise) const {
    int value = 0;
    if (!readInt(value)) return otherwise;
    return value < least ? least : value > most ? most : value;
}

/*
 * Holds a cell's text and parses it on each numeric read, skipping leading whitespace and ignoring
 * whatever follows the digits.
 */
#include "storage/kirsip_db_col_tag.h"

#include <cerrno>
#include <cstdlib>

#include "engine/base/checked_math.h"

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
    // No digits were found, as in empty or NULL text, so `out` stays untouched.
    if (end == begin) return false;
    // Past the range of an int (a hand-edited "99999999999") reads as its nearest bound.
    out = engine::clampToInt(value);
    return true;
}

int kirsipDBColTag::asInt() const {
    int value = 0;
    return readInt(value) ? value : 0;
}

bool kirsipDBColTag::isIntIn(int least, int most) const {
    // Parses again instead of calling readInt(), whose clamping would let "99999999999" pass as
    // 2147483647 when `most` is that bound.
    const char* begin = text_.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    return end != begin && errno == 0 && value >= least && value <= most;
}

int kirsipDBColTag::asIntIn(int least, int most, int otherwise) const {
    int value = 0;
    if (!readInt(value)) return otherwise;
    // With limits 1 to 5, "9" gives 5 and "-3" gives 1.
    return value < least ? least : value > most ? most : value;
}

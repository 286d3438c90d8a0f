#pragma once

#include <string>

// One result value, held as text. A NULL cell reads as empty text; the null
// mark is kept only so that a table rebuild can write NULL back as NULL.
class kirsipDBColTag {
public:
    kirsipDBColTag() = default;

    void operator()(const std::string& text);
    void setNull();
    bool isNull() const { return null_; }

    std::string asString() const { return text_; }
    // Decimal: an optional sign and the leading digits, held to the range of
    // an int; 0 when the text does not start with a number.
    int asInt() const;
    bool asBool() const { return asInt() != 0; }
    // The checked reading of a stored value: a number is held to
    // [least, most]; a text that does not start with one (and NULL) gives
    // `otherwise`.
    int asIntIn(int least, int most, int otherwise) const;
    // Whether asIntIn gives the stored number itself: a number within [least,
    // most] (one past the range of an int is not).
    bool isIntIn(int least, int most) const;

private:
    bool readInt(int& out) const;

    std::string text_;
    bool null_ = false;
};

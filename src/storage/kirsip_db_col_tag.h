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
    // Decimal, like atoi: an optional sign and the leading digits; 0 otherwise.
    int asInt() const;
    bool asBool() const { return asInt() != 0; }

private:
    std::string text_;
    bool null_ = false;
};

#include "engine/platform/bounded_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// What is wrong with the bytes; thrown inside this file only.
class InputFault : public std::runtime_error {
public:
    explicit InputFault(const std::string& what) : std::runtime_error(what) {}
};

const char* const kWiderThan64Bits = "an integer does not fit 64 bits";
const char* const kNotAnInteger = "an integer is not a whole number that fits 64 bits";

// The object graph of a binary list ("bplist00"): a table of object offsets
// and, per container, references into that table. Its objects may be shared,
// so a few hundred bytes could unfold into billions of values.
class BinaryCheck {
public:
    BinaryCheck(std::string_view bytes, int maxDepth, size_t maxValues, size_t maxItems)
        : bytes_(bytes), maxDepth_(maxDepth), maxValues_(maxValues), maxItems_(maxItems) {}

    // Faults when the list would unfold past the bounds, refers to itself or
    // holds an integer wider than 64 bits.
    void run() {
        constexpr size_t kHeader = 8, kTrailer = 32;
        if (bytes_.size() < kHeader + kTrailer) throw InputFault("binary list too short");
        size_t trailer = bytes_.size() - kTrailer;
        offsetSize_ = byteAt(trailer + 6);
        refSize_ = byteAt(trailer + 7);
        uint64_t objects = number(trailer + 8, 8);
        uint64_t top = number(trailer + 16, 8);
        uint64_t table = number(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) {
            throw InputFault("binary list with bad sizes");
        }
        if (objects == 0 || objects > trailer || top >= objects || table < kHeader || table > trailer ||
            objects > (trailer - table) / offsetSize_) {
            throw InputFault("binary list with a bad object table");
        }
        objects_ = objects;
        table_ = table;
        trailer_ = trailer;
        counts_.assign(objects, 0);
        state_.assign(objects, 0);
        count(top, 1);
    }

private:
    unsigned byteAt(size_t at) const {
        if (at >= bytes_.size()) throw InputFault("binary list cut short");
        return static_cast<unsigned char>(bytes_[at]);
    }

    uint64_t number(size_t at, size_t size) const {
        uint64_t v = 0;
        for (size_t i = 0; i < size; ++i) v = (v << 8) | byteAt(at + i);
        return v;
    }

    // The values object `index` unfolds into (itself included). Recursion
    // stops at the depth bound.
    uint64_t count(uint64_t index, int depth) {
        if (depth > maxDepth_) throw InputFault(BoundedInput::tooDeep(maxDepth_));
        if (state_[index] == 2) return counts_[index];
        if (state_[index] == 1) throw InputFault("binary list refers to itself");
        state_[index] = 1;
        uint64_t offset = number(table_ + index * offsetSize_, offsetSize_);
        if (offset >= trailer_) throw InputFault("binary list with an object out of place");
        unsigned marker = byteAt(offset);
        unsigned kind = marker >> 4;
        uint64_t total = 1;
        // An integer of 2^n bytes: 16 bytes is past 64 bits.
        if (kind == 0x1 && (marker & 0xF) > 3) throw InputFault(kWiderThan64Bits);
        // Arrays, sets and dictionaries; every other kind holds no reference.
        if (kind == 0xA || kind == 0xC || kind == 0xD) {
            size_t at = offset + 1;
            uint64_t items = marker & 0xF;
            if (items == 0xF) {
                unsigned lengthMarker = byteAt(at++);
                if ((lengthMarker >> 4) != 0x1 || (lengthMarker & 0xF) > 3) throw InputFault("binary list with a bad length");
                size_t size = size_t{1} << (lengthMarker & 0xF);
                items = number(at, size);
                at += size;
            }
            if (items > maxItems_) {
                throw InputFault("an array or dictionary holds more than " + std::to_string(maxItems_) + " items");
            }
            uint64_t refs = kind == 0xD ? 2 * items : items;
            for (uint64_t i = 0; i < refs; ++i) {
                uint64_t ref = number(at + i * refSize_, refSize_);
                if (ref >= objects_) throw InputFault("binary list with a reference out of range");
                total += count(ref, depth + 1);
                if (total > maxValues_) throw InputFault("more than " + std::to_string(maxValues_) + " values");
            }
        }
        state_[index] = 2;
        counts_[index] = total;
        return total;
    }

    std::string_view bytes_;
    const int maxDepth_;
    const size_t maxValues_, maxItems_;
    unsigned offsetSize_ = 0, refSize_ = 0;
    uint64_t objects_ = 0, table_ = 0, trailer_ = 0;
    std::vector<uint64_t> counts_;
    // 0 not seen, 1 being counted, 2 counted.
    std::vector<unsigned char> state_;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// An integer's text as the property-list parser takes it (decimal, or
// hexadecimal after "0x", with a sign and surrounding blanks) within the
// signed 64-bit range; anything else would be read as some other number.
bool fitsSignedSixtyFourBits(std::string_view text) {
    size_t at = 0, end = text.size();
    while (at < end && isSpace(text[at])) ++at;
    while (end > at && isSpace(text[end - 1])) --end;
    bool negative = false;
    if (at < end && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    unsigned base = 10;
    if (end - at > 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    if (at == end) return false;
    const uint64_t most = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    uint64_t value = 0;
    for (; at < end; ++at) {
        char c = text[at];
        unsigned digit = c >= '0' && c <= '9'               ? static_cast<unsigned>(c - '0')
                         : base == 16 && c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                         : base == 16 && c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                              : 99;
        if (digit >= base) return false;
        if (value > (most - digit) / base) return false;
        value = value * base + digit;
    }
    return true;
}

// Element nesting of an XML property list: <plist> holds the root value,
// so values `maxDepth` deep are elements maxDepth + 1 deep. Markup that
// nests nothing (declarations, comments, character data) is stepped over.
void checkXml(std::string_view xml, int maxDepth) {
    const int maxElements = maxDepth + 1;
    int depth = 0;
    auto skipPast = [&](size_t from, std::string_view end) {
        size_t at = xml.find(end, from);
        return at == std::string_view::npos ? xml.size() : at + end.size();
    };
    for (size_t at = xml.find('<'); at < xml.size(); at = xml.find('<', at)) {
        std::string_view rest = xml.substr(at);
        if (rest.starts_with("<?")) {
            at = skipPast(at, "?>");
        } else if (rest.starts_with("<!--")) {
            at = skipPast(at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = skipPast(at, "]]>");
        } else if (rest.starts_with("<!")) {
            // A document type, perhaps with an internal subset in brackets.
            int brackets = 0;
            for (++at; at < xml.size(); ++at) {
                if (xml[at] == '[') ++brackets;
                if (xml[at] == ']') --brackets;
                if (xml[at] == '>' && brackets <= 0) break;
            }
            ++at;
        } else if (rest.starts_with("</")) {
            --depth;
            at = skipPast(at, ">");
        } else {
            size_t nameEnd = at + 1;
            while (nameEnd < xml.size() && !isSpace(xml[nameEnd]) && xml[nameEnd] != '>' && xml[nameEnd] != '/') ++nameEnd;
            std::string_view name = xml.substr(at + 1, nameEnd - at - 1);
            // The tag's end, past quoted attribute values.
            char quote = 0;
            size_t close = nameEnd;
            for (; close < xml.size(); ++close) {
                char c = xml[close];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (close >= xml.size()) return;  // cut off: the parser refuses it
            if (depth + 1 > maxElements) throw InputFault(BoundedInput::tooDeep(maxDepth));
            at = close + 1;
            if (xml[close - 1] == '/') continue;  // <true/>, <array/>
            ++depth;
            if (name == "integer") {
                size_t textEnd = xml.find('<', at);
                if (textEnd == std::string_view::npos) textEnd = xml.size();
                if (!fitsSignedSixtyFourBits(xml.substr(at, textEnd - at))) throw InputFault(kNotAnInteger);
            }
        }
    }
}

}  // namespace

std::string BoundedInput::tooDeep(int maxDepth) {
    return "values nest deeper than " + std::to_string(maxDepth) + " levels";
}

std::string BoundedInput::tooLarge() { return "larger than " + std::to_string(kMaxFileBytes) + " bytes"; }

BoundedInput::FileBytes BoundedInput::readFile(const std::string& path, size_t maxBytes) {
    FileBytes file;
    // Without waiting: a pipe or a device in a file's place would hold the
    // open (and the game) until someone writes to it. It is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        file.status = errno == ENOENT || errno == ENOTDIR ? Read::Missing : Read::Unreadable;
        file.reason = std::strerror(errno);
        return file;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        file.status = Read::Unreadable;
        file.reason = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        file.status = Read::Unreadable;
        file.reason = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    } else if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
        file.status = Read::TooLarge;
    } else {
        // One byte more than the size is asked for, so that the end is seen
        // at once, and a file grown since (past the bound) is caught too.
        file.bytes.resize(static_cast<size_t>(st.st_size) + 1);
        size_t have = 0;
        for (;;) {
            ssize_t n = ::read(fd, file.bytes.data() + have, file.bytes.size() - have);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                file.status = Read::Unreadable;
                file.reason = std::strerror(errno);
                break;
            }
            have += static_cast<size_t>(n);
            if (n == 0 || have > maxBytes) {
                file.status = have > maxBytes ? Read::TooLarge : Read::Ok;
                break;
            }
            if (have == file.bytes.size()) file.bytes.resize(std::min(2 * have, maxBytes + 1));
        }
        file.bytes.resize(file.status == Read::Ok ? have : 0);
    }
    ::close(fd);
    return file;
}

std::string BoundedInput::checkPropertyList(std::string_view bytes, int maxDepth, size_t maxValues, size_t maxItems) {
    try {
        if (bytes.size() > kMaxFileBytes) throw InputFault(tooLarge());
        if (bytes.starts_with("bplist00")) {
            BinaryCheck(bytes, maxDepth, maxValues, maxItems).run();
        } else {
            checkXml(bytes, maxDepth);
        }
    } catch (const InputFault& fault) {
        return fault.what();
    }
    return "";
}

std::string BoundedInput::checkJson(std::string_view bytes, int maxDepth) {
    if (bytes.size() > kMaxFileBytes) return tooLarge();
    int depth = 0;
    for (size_t at = 0; at < bytes.size(); ++at) {
        switch (bytes[at]) {
            case '"':
                // A string: nothing in it nests; an escape takes the next byte.
                for (++at; at < bytes.size() && bytes[at] != '"'; ++at) {
                    if (bytes[at] == '\\') ++at;
                }
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return "arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels";
                break;
            case ']':
            case '}': --depth; break;
            default: break;
        }
    }
    return "";
}

}  // namespace engine

#include "engine/platform/plist_reader.h"

#include <plist/plist.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// What is wrong with the bytes; thrown inside this file only.
class PlistFault : public std::runtime_error {
public:
    explicit PlistFault(const std::string& what) : std::runtime_error(what) {}
};

const std::string kTooDeep = "values nest deeper than " + std::to_string(PlistReader::kMaxDepth) + " levels";
const std::string kTooMany = "more than " + std::to_string(PlistReader::kMaxValues) + " values";
const std::string kTooLong = "an array or dictionary holds more than " + std::to_string(PlistReader::kMaxItems) + " items";

// The object graph of a binary list ("bplist00"): a table of object offsets
// and, per container, references into that table.
class BinaryCheck {
public:
    explicit BinaryCheck(const std::string& bytes) : bytes_(bytes) {}

    // Faults when the list would unfold past the bounds (shared objects
    // counted each time they are reached) or refers to itself.
    void run() {
        constexpr size_t kHeader = 8, kTrailer = 32;
        if (bytes_.size() < kHeader + kTrailer) throw PlistFault("binary list too short");
        size_t trailer = bytes_.size() - kTrailer;
        offsetSize_ = byteAt(trailer + 6);
        refSize_ = byteAt(trailer + 7);
        uint64_t objects = number(trailer + 8, 8);
        uint64_t top = number(trailer + 16, 8);
        uint64_t table = number(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) {
            throw PlistFault("binary list with bad sizes");
        }
        if (objects == 0 || objects > trailer || top >= objects || table < kHeader || table > trailer ||
            objects > (trailer - table) / offsetSize_) {
            throw PlistFault("binary list with a bad object table");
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
        if (at >= bytes_.size()) throw PlistFault("binary list cut short");
        return static_cast<unsigned char>(bytes_[at]);
    }

    uint64_t number(size_t at, size_t size) const {
        uint64_t v = 0;
        for (size_t i = 0; i < size; ++i) v = (v << 8) | byteAt(at + i);
        return v;
    }

    // The values object `index` unfolds into (itself included).
    uint64_t count(uint64_t index, int depth) {
        if (depth > PlistReader::kMaxDepth) throw PlistFault(kTooDeep);
        if (state_[index] == 2) return counts_[index];
        if (state_[index] == 1) throw PlistFault("binary list refers to itself");
        state_[index] = 1;
        uint64_t offset = number(table_ + index * offsetSize_, offsetSize_);
        if (offset >= trailer_) throw PlistFault("binary list with an object out of place");
        unsigned marker = byteAt(offset);
        unsigned kind = marker >> 4;
        uint64_t total = 1;
        // Arrays, sets and dictionaries; every other kind holds no reference.
        if (kind == 0xA || kind == 0xC || kind == 0xD) {
            size_t at = offset + 1;
            uint64_t items = marker & 0xF;
            if (items == 0xF) {
                unsigned lengthMarker = byteAt(at++);
                if ((lengthMarker >> 4) != 0x1 || (lengthMarker & 0xF) > 3) throw PlistFault("binary list with a bad length");
                size_t size = size_t{1} << (lengthMarker & 0xF);
                items = number(at, size);
                at += size;
            }
            if (items > PlistReader::kMaxItems) throw PlistFault(kTooLong);
            uint64_t refs = kind == 0xD ? 2 * items : items;
            for (uint64_t i = 0; i < refs; ++i) {
                uint64_t ref = number(at + i * refSize_, refSize_);
                if (ref >= objects_) throw PlistFault("binary list with a reference out of range");
                total += count(ref, depth + 1);
                if (total > PlistReader::kMaxValues) throw PlistFault(kTooMany);
            }
        }
        state_[index] = 2;
        counts_[index] = total;
        return total;
    }

    const std::string& bytes_;
    unsigned offsetSize_ = 0, refSize_ = 0;
    uint64_t objects_ = 0, table_ = 0, trailer_ = 0;
    std::vector<uint64_t> counts_;
    // 0 not seen, 1 being counted, 2 counted.
    std::vector<unsigned char> state_;
};

class Converter {
public:
    Value convert(plist_t node, int depth) {
        if (depth > PlistReader::kMaxDepth) throw PlistFault(kTooDeep);
        if (++values_ > PlistReader::kMaxValues) throw PlistFault(kTooMany);
        switch (plist_get_node_type(node)) {
            case PLIST_BOOLEAN: {
                uint8_t b = 0;
                plist_get_bool_val(node, &b);
                return Value(b != 0);
            }
            case PLIST_UINT: {
                uint64_t u = 0;
                plist_get_uint_val(node, &u);
                // Negative integers are stored as their two's complement.
                auto v = static_cast<int64_t>(u);
                if (v < INT_MIN || v > INT_MAX) throw PlistFault("an integer does not fit an int");
                return Value(static_cast<int>(v));
            }
            case PLIST_REAL: {
                double d = 0;
                plist_get_real_val(node, &d);
                if (!std::isfinite(d)) throw PlistFault("a real is not a finite number");
                return Value(d);
            }
            case PLIST_STRING: {
                uint64_t length = 0;
                const char* s = plist_get_string_ptr(node, &length);
                if (length > PlistReader::kMaxString) {
                    throw PlistFault("a string is longer than " + std::to_string(PlistReader::kMaxString) + " bytes");
                }
                return Value(s ? std::string(s, length) : std::string());
            }
            case PLIST_ARRAY: {
                uint32_t n = plist_array_get_size(node);
                if (n > PlistReader::kMaxItems) throw PlistFault(kTooLong);
                ValueVector items;
                items.reserve(n);
                for (uint32_t i = 0; i < n; ++i) items.push_back(convert(plist_array_get_item(node, i), depth + 1));
                return Value(std::move(items));
            }
            case PLIST_DICT: return Value(dictionary(node, depth));
            default: return Value();
        }
    }

private:
    ValueMap dictionary(plist_t node, int depth) {
        if (plist_dict_get_size(node) > PlistReader::kMaxItems) throw PlistFault(kTooLong);
        ValueMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        std::unique_ptr<void, decltype(&std::free)> iterator(it, &std::free);
        while (it) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, it, &key, &item);
            std::unique_ptr<char, decltype(&std::free)> keyText(key, &std::free);
            if (!item) break;
            if (key && std::strlen(key) > PlistReader::kMaxString) {
                throw PlistFault("a key is longer than " + std::to_string(PlistReader::kMaxString) + " bytes");
            }
            map[key ? key : ""] = convert(item, depth + 1);
        }
        return map;
    }

    size_t values_ = 0;
};

}  // namespace

Value PlistReader::read(const std::string& bytes, std::string& fault) {
    fault.clear();
    try {
        if (bytes.empty()) throw PlistFault("the file is empty");
        if (bytes.size() > kMaxFileBytes) throw PlistFault("larger than " + std::to_string(kMaxFileBytes) + " bytes");
        if (plist_is_binary(bytes.data(), static_cast<uint32_t>(bytes.size()))) BinaryCheck(bytes).run();
        plist_t root = nullptr;
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
        if (!root) throw PlistFault("not a property list");
        std::unique_ptr<void, decltype(&plist_free)> owner(root, &plist_free);
        return Converter().convert(root, 1);
    } catch (const PlistFault& error) {
        fault = error.what();
    }
    return Value();
}

}  // namespace engine

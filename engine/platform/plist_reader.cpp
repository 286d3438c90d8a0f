/*
 * Checks the bytes, parses them with libplist and copies the resulting tree into engine values.
 * The bounds check has to come before the parser, and the converter then walks the tree
 * recursively, applying the limits again to what was really parsed. A broken limit at any level is
 * thrown as a PlistFault, which read catches and turns into the reason text beside a null value.
 */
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

#include "engine/platform/bounded_input.h"

namespace engine {

namespace {

// What is wrong with the bytes; thrown inside this file only.
class PlistFault : public std::runtime_error {
public:
    explicit PlistFault(const std::string& what) : std::runtime_error(what) {}
};

const std::string kTooDeep = BoundedInput::tooDeep(PlistReader::kMaxDepth);
const std::string kTooMany = "more than " + std::to_string(PlistReader::kMaxValues) + " values";
const std::string kTooLong = "an array or dictionary holds more than " + std::to_string(PlistReader::kMaxItems) + " items";

// One instance serves one read: the count of values runs over the whole tree and is never reset.
class Converter {
public:
    Value convert(plist_t node, int depth) {
        if (depth > PlistReader::kMaxDepth) throw PlistFault(kTooDeep);
        // Containers count as well as their contents, dictionary keys do not. The value numbered
        // kMaxValues still passes, the next one throws.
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
                // -5 is stored as 18446744073709551611 and the cast gives back -5; 3000000000
                // stays positive, exceeds INT_MAX and is refused rather than cut down.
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
                // The array keeps ownership of its items, so none is freed here.
                for (uint32_t i = 0; i < n; ++i) items.push_back(convert(plist_array_get_item(node, i), depth + 1));
                return Value(std::move(items));
            }
            case PLIST_DICT: return Value(dictionary(node, depth));
            // Kinds without a case, such as dates and raw data, become null without a fault.
            default: return Value();
        }
    }

private:
    ValueMap dictionary(plist_t node, int depth) {
        if (plist_dict_get_size(node) > PlistReader::kMaxItems) throw PlistFault(kTooLong);
        ValueMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        // The caller has to free the iterator; the holder does so even when a nested convert
        // throws.
        std::unique_ptr<void, decltype(&std::free)> iterator(it, &std::free);
        while (it) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, it, &key, &item);
            // Each key is a copy to be freed on every pass, also when its value throws.
            std::unique_ptr<char, decltype(&std::free)> keyText(key, &std::free);
            // The iterator pointer itself never changes in the loop, so a null item is what marks
            // the end.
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
    // Callers tell failure by this text, not by the value: a root of an unsupported kind gives
    // null with no fault.
    fault.clear();
    try {
        if (bytes.empty()) throw PlistFault("the file is empty");
        // Before the parser: it recurses as deep as the bytes nest.
        std::string outOfBounds = BoundedInput::checkPropertyList(bytes, kMaxDepth, kMaxValues, kMaxItems);
        if (!outOfBounds.empty()) throw PlistFault(outOfBounds);
        plist_t root = nullptr;
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
        if (!root) throw PlistFault("not a property list");
        // Frees the whole tree on return and on a throw; the converted values hold their own
        // copies of the strings.
        std::unique_ptr<void, decltype(&plist_free)> owner(root, &plist_free);
        return Converter().convert(root, 1);
    } catch (const PlistFault& error) {
        fault = error.what();
    }
    return Value();
}

}  // namespace engine

/*
 * Feeds the property-list reader with lists built in memory, as XML text or as binary lists put
 * together byte by byte, and checks that it either reads one whole or returns a null value and a
 * reason. The small builders at the top make the bytes, so that a case can sit just inside or just
 * past a bound on depth, size or count. Later tests run the reader on a small stack, go through
 * FileUtils, where a refusal becomes a log line and an empty container, and check how Value
 * narrows numbers.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist_reader.h"
#include "support/scratch_folder.h"
#include "support/small_stack.h"

namespace {

using engine::FileUtils;
using engine::PlistReader;
using engine::Value;

std::string xml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" + body + "</plist>";
}

// The inner value counts as a level: nested(63) is 64 levels deep and is read, nested(64) is 65
// and refused.
std::string nested(int depth, const std::string& inner = "<integer>1</integer>") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    s += inner;
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s;
}

std::string repeated(const std::string& item, size_t times) {
    std::string s;
    for (size_t i = 0; i < times; ++i) s += item;
    return s;
}

// A binary list of the given objects (each one object's bytes, references
// one byte wide); the first object is the root.
std::string binary(const std::vector<std::string>& objects) {
    // Layout: the 8-byte header, the objects, a table of their offsets, and a 32-byte trailer.
    std::string out = "bplist00";
    std::vector<size_t> offsets;
    for (const std::string& o : objects) {
        offsets.push_back(out.size());
        out += o;
    }
    const size_t table = out.size();
    // Two bytes an offset, high byte first: an object at 300 gives 01 2C.
    for (size_t offset : offsets) out += {static_cast<char>(offset >> 8), static_cast<char>(offset & 0xFF)};
    // The trailer opens with six zero bytes, the width of an offset (2) and the width of a
    // reference (1). The object count, the root's index 0 and the table's position follow as
    // 8-byte big-endian numbers.
    out += std::string(6, '\0') + '\x02' + '\x01';
    for (uint64_t v : {static_cast<uint64_t>(objects.size()), uint64_t{0}, static_cast<uint64_t>(table)}) {
        for (int shift = 56; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    }
    return out;
}

// Object i is a two-item array of object i + 1, both items the same: shared,
// so `levels` objects unfold into 2^levels values.
std::string sharedArrays(int levels) {
    std::vector<std::string> objects;
    // A2 marks an array of two items, followed by the two references. With 3 levels, objects 0 to
    // 2 are arrays and object 3, added below, is the integer 1.
    for (int i = 0; i < levels; ++i) objects.push_back({'\xA2', static_cast<char>(i + 1), static_cast<char>(i + 1)});
    objects.push_back({'\x10', '\x01'});
    return binary(objects);
}

TEST(PlistReader, HostileListsAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;
    };
    // The count cases keep to a single bound: 11 arrays of 9,999 stay under the item limit but
    // come to over 109,000 values. sharedArrays(3) is 59 bytes long, so a cut at 20 leaves no room
    // for a trailer, and replacing the last two bytes moves the table to 32639, past the end.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"not a list", "\x01\x02garbage", "not a property list"},
        {"4,000 arrays deep", xml(nested(4000)), "nest deeper than 64"},
        {"65 levels", xml(nested(64)), "nest deeper than 64"},
        {"a dictionary deep in arrays", xml(nested(100, "<dict><key>a</key><true/></dict>")), "nest deeper"},
        {"a huge string", xml("<string>" + std::string(PlistReader::kMaxString + 1, 'x') + "</string>"),
         "a string is longer than 16384 bytes"},
        {"a huge key", xml("<dict><key>" + std::string(PlistReader::kMaxString + 1, 'k') + "</key><true/></dict>"),
         "a key is longer"},
        {"too many items", xml("<array>" + repeated("<true/>", PlistReader::kMaxItems + 1) + "</array>"),
         "holds more than 10000 items"},
        {"too many values",
         xml("<array>" + repeated("<array>" + repeated("<true/>", 9999) + "</array>", 11) + "</array>"),
         "more than 100000 values"},
        {"not a number", xml("<array><real>nan</real></array>"), "not a finite number"},
        {"infinite", xml("<dict><key>life</key><real>inf</real></dict>"), "not a finite number"},
        {"too big for an int", xml("<integer>2000000000000</integer>"), "does not fit an int"},
        {"too small for an int", xml("<integer>-2147483649</integer>"), "does not fit an int"},
        {"2^64", xml("<integer>18446744073709551616</integer>"), "64 bits"},
        {"23 digits", xml("<dict><key>a</key><integer>99999999999999999999999</integer></dict>"), "64 bits"},
        {"2^64 - 1, read as -1", xml("<integer>18446744073709551615</integer>"), "64 bits"},
        {"below -2^63", xml("<integer>-9223372036854775809</integer>"), "64 bits"},
        {"hex past 64 bits", xml("<integer>0x1ffffffffffffffff</integer>"), "64 bits"},
        {"no number", xml("<integer>12abc</integer>"), "64 bits"},
        {"binary, a 16-byte integer", binary({"\x14" + std::string(15, '\0') + "\x01"}), "64 bits"},
        {"over the file size", xml("<string>" + std::string(PlistReader::kMaxFileBytes, 'x') + "</string>"),
         "larger than 1048576 bytes"},
        {"binary, shared 40 times over", sharedArrays(40), "more than 100000 values"},
        {"binary, refers to itself", binary({{'\xA1', '\x00'}}), "refers to itself"},
        {"binary, reference out of range", binary({{'\xA1', '\x05'}}), "reference out of range"},
        {"binary, cut short", sharedArrays(3).substr(0, 20), "binary list too short"},
        {"binary, table out of place", sharedArrays(3).substr(0, 57) + "\x7f\x7f", "bad object table"},
    };
    for (const Case& c : cases) {
        std::string fault;
        Value value = PlistReader::read(c.bytes, fault);
        EXPECT_TRUE(value.isNull()) << c.what;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
    }
}

TEST(PlistReader, ListsWithinTheBoundsReadWhole) {
    std::string fault;
    Value deep = PlistReader::read(xml(nested(63)), fault);
    EXPECT_EQ(fault, "");
    const Value* v = &deep;
    for (int i = 0; i < 63; ++i) v = &v->asValueVector().at(0);
    EXPECT_EQ(v->asInt(), 1);

    // Takes values at the edge: the largest int and an array of exactly kMaxItems. The escaped
    // ampersand is decoded and the line break in the string is kept.
    Value mixed = PlistReader::read(xml("<dict><key>neg</key><integer>-5</integer><key>max</key><integer>2147483647"
                                        "</integer><key>r</key><real>-0.25</real><key>s</key><string>a &amp; "
                                        "b\n c</string><key>many</key><array>" +
                                        repeated("<false/>", PlistReader::kMaxItems) + "</array></dict>"),
                                    fault);
    ASSERT_EQ(fault, "");
    const auto& map = mixed.asValueMap();
    EXPECT_EQ(map.at("neg").asInt(), -5);
    EXPECT_EQ(map.at("max").asInt(), 2147483647);
    EXPECT_DOUBLE_EQ(map.at("r").asDouble(), -0.25);
    EXPECT_EQ(map.at("s").asString(), "a & b\n c");
    EXPECT_EQ(map.at("many").asValueVector().size(), PlistReader::kMaxItems);

    // Shared objects within the bounds: 2^10 values.
    Value shared = PlistReader::read(sharedArrays(10), fault);
    ASSERT_EQ(fault, "");
    v = &shared;
    // Follows the second reference at each level, which has to unfold like the first even though
    // both name the same object.
    for (int i = 0; i < 10; ++i) v = &v->asValueVector().at(1);
    EXPECT_EQ(v->asInt(), 1);
}

// The game's main thread keeps about 1 MiB of stack once the Java VM is up:
// there the parser's recursion over a file nested 25,000 deep (375 KB, well
// inside the size bound) overflowed it. The depth is checked before the parse.
TEST(PlistReader, DeepListsAreRefusedBeforeTheParserOnTheGameStack) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"arrays", xml("<dict><key>isuseBomb</key>" + nested(25000) + "</dict>")},
        {"dictionaries", xml(repeated("<dict><key>k</key>", 25000) + "<true/>" + repeated("</dict>", 25000))},
        {"arrays behind comments and a document type",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"b\">]><!-- <array> --><plist>" + nested(25000) +
             "</plist>"},
    };
    for (const auto& c : cases) {
        // Neither empty nor a likely message, so a read that reports nothing cannot pass.
        std::string fault = "unset";
        testing_support::runOnStack(testing_support::kGameStackBytes, [&] { PlistReader::read(c.bytes, fault); });
        EXPECT_EQ(fault, "values nest deeper than 64 levels") << c.what;
    }
    // Markup that nests nothing does not count: 63 levels behind comments,
    // character data and self-closed elements read whole.
    std::string fault;
    // 62 arrays, one more and the values in it make 64 levels, the most allowed. Counting the tags
    // in the comment or in the character data would exceed that.
    Value v = PlistReader::read(xml("<!-- <array><array> -->" + nested(62, "<array><true/><string><![CDATA[<array>]]>"
                                                                           "</string><array/></array>")),
                                fault);
    EXPECT_EQ(fault, "");
    EXPECT_EQ(v.getType(), Value::Type::Vector);
}

TEST(PlistReader, AFileOverALimitIsOneLogLineAndAnEmptyContainer) {
    testing_support::ScratchFolder dir;
    FileUtils* files = FileUtils::getInstance();
    const std::string deep = dir.write("deep.plist", xml("<dict><key>a</key>" + nested(4000) + "</dict>"));
    // Blanks are no list either, so the reason in the log shows that the size is checked before
    // the contents.
    const std::string big = dir.write("big.plist", std::string(PlistReader::kMaxFileBytes + 1, ' '));
    // Starts after the files are written, so the two lines counted below come from the two reads.
    engine::LogCapture logs;
    EXPECT_TRUE(files->getValueMapFromFile(deep).empty());
    EXPECT_TRUE(files->getValueVectorFromFile(big).empty());
    ASSERT_EQ(logs.lines().size(), 2u) << ::testing::PrintToString(logs.lines());
    EXPECT_EQ(logs.lines()[0], "FileUtils: " + deep + " is not a valid property list (values nest deeper than 64 levels)");
    EXPECT_EQ(logs.lines()[1], "FileUtils: " + big + " is not a valid property list (larger than 1048576 bytes)");
}

TEST(PlistValues, NumbersPastIntStopAtItsLimits) {
    struct Case {
        Value value;
        int asInt;
    };
    // A plain cast of a double outside the int range is undefined in C++, so the limits have to be
    // applied first. Fractions are cut toward zero, -2.9 to -2. Text is read as far as it forms a
    // number, so 12abc gives 12 here, though an integer element with that text is refused by the
    // reader.
    const Case cases[] = {
        {Value(1e300), INT_MAX},          {Value(-1e300), INT_MIN},         {Value(std::nan("")), 0},
        {Value(-2.9), -2},                {Value("99999999999"), INT_MAX},  {Value("-99999999999"), INT_MIN},
        {Value("12abc"), 12},             {Value("abc"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.asInt(), c.asInt) << c.value.asString();
    EXPECT_FLOAT_EQ(Value(1e300).asFloat(), FLT_MAX);
    // Too large for an int, but still not zero, hence true.
    EXPECT_TRUE(Value("99999999999").asBool());
}

}  // namespace

/*
 * Checks the values a query result is made of, and the lookup from file name to database, all in
 * memory and without opening a database. A column is filled by calling it with text, and its
 * readers turn that text into a string, a number or a flag. Rows collect such columns by name, in
 * the order the names first came.
 */
#include <gtest/gtest.h>

#include <climits>

#include "storage/db_pool_tag.h"
#include "storage/kirsip_db_col_tag.h"
#include "storage/kirsip_db_row_tag.h"

namespace {

kirsipDBColTag value(const std::string& text) {
    kirsipDBColTag col;
    col(text);
    return col;
}

// The third text is too long even for a 64-bit integer, so the bound has to hold there too.
// 2147483647 is the upper bound itself and reads unchanged.
TEST(KirsipDBColTag, ReadsNumbersPastAnIntAsItsBounds) {
    EXPECT_EQ(value("99999999999").asInt(), INT_MAX);
    EXPECT_EQ(value("-99999999999").asInt(), INT_MIN);
    EXPECT_EQ(value("999999999999999999999999").asInt(), INT_MAX);
    EXPECT_EQ(value("2147483647").asInt(), INT_MAX);
}

TEST(KirsipDBColTag, CheckedReadingHoldsToARangeOrFallsBack) {
    struct Case {
        std::string text;
        int read;
    };
    // Seconds: 0 to 61, a new stage's 61 when unreadable.
    const Case cases[] = {{"30", 30}, {"-1", 0}, {"62", 61}, {"abc", 61}, {"", 61}, {"12abc", 12}, {"99999999999", 61}};
    // A number outside the range goes to the nearest bound, so "-1" reads 0 and not the fallback
    // 61. "12abc" counts as readable through its leading digits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(value(c.text).asIntIn(0, 61, 61), c.read);
    }
    kirsipDBColTag null;
    null.setNull();
    EXPECT_EQ(null.asIntIn(1, 100, 1), 1);
}

TEST(KirsipDBColTag, ReadsTextAsNumbersLikeAtoi) {
    struct Case {
        std::string text;
        int asInt;
        bool asBool;
    };
    // The flag follows the number, not the text: "2" and "-7" are true because they are not zero,
    // "abc" is false because it reads as 0.
    const Case cases[] = {
        {"42", 42, true}, {"12abc", 12, true}, {"abc", 0, false}, {"-7", -7, true},
        {"", 0, false},   {"2", 2, true},      {"0", 0, false},   {" 5", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(value(c.text).asString(), c.text);
        EXPECT_EQ(value(c.text).asInt(), c.asInt);
        EXPECT_EQ(value(c.text).asBool(), c.asBool);
    }
}

TEST(KirsipDBColTag, NullReadsAsEmptyText) {
    kirsipDBColTag col = value("9");
    col.setNull();
    EXPECT_TRUE(col.isNull());
    EXPECT_EQ(col.asString(), "");
    EXPECT_EQ(col.asInt(), 0);
    EXPECT_FALSE(col.asBool());
    // Filling a column again ends its null state.
    col("3");
    EXPECT_FALSE(col.isNull());
}

TEST(KirsipDBRowTag, RepeatedNameKeepsItsPlaceWithTheLaterValue) {
    kirsipDBRowTag row;
    row.add("uid", value("1"));
    row.add("gold", value("50"));
    row.add("uid", value("7"));
    EXPECT_EQ(row.getNames(), (std::vector<std::string>{"uid", "gold"}));
    EXPECT_EQ(row["uid"].asInt(), 7);
    EXPECT_EQ(row["gold"].asInt(), 50);
}

TEST(KirsipDBRowTag, UnknownNameAndEmptyRowGiveEmptyValues) {
    kirsipDBRowTag empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty["uid"].asString(), "");
    kirsipDBRowTag row;
    row.add("uid", value("1"));
    EXPECT_FALSE(row.isEmpty());
    EXPECT_EQ(row["missing"].asString(), "");
    EXPECT_EQ(row["UID"].asString(), "");
}

TEST(DbPoolTag, AddsReplacesAndLooksUpByExactName) {
    dbPoolTag pool;
    // Invented addresses serve here because the test only compares pointers. It relies on the pool
    // neither reading through them nor deleting them, whether an entry is replaced or the pool
    // goes away.
    auto* first = reinterpret_cast<DBSqlite*>(0x10);
    auto* second = reinterpret_cast<DBSqlite*>(0x20);
    EXPECT_FALSE(pool.existKey("save.db"));
    EXPECT_EQ(pool["save.db"], nullptr);
    pool.add("save.db", first);
    EXPECT_TRUE(pool.existKey("save.db"));
    EXPECT_FALSE(pool.existKey("SAVE.db"));
    pool.add("save.db", second);
    EXPECT_EQ(pool["save.db"], second);
}

}  // namespace

// The check of a record against its cells finds each kind of disagreement,
// through items at any depth, and passes the records that agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "record_check.h"
#include "sanitized.h"

namespace {

// A value of its own cells and extents, in vectors (no blocks made).
struct Made {
    std::vector<Cell> cells, extents;
    Value v{};
    Made(int32_t rank, std::vector<int64_t> shape, std::vector<Cell> c, uint32_t flags, uint32_t depth)
        : cells(std::move(c)) {
        for (int64_t e : shape) {
            Cell x{};
            x.cell_type = CELL_INTEGER;
            x.payload.integer = e;
            extents.push_back(x);
        }
        v.rank = rank;
        v.flags = flags;
        v.shape_pointer = extents.empty() ? nullptr : extents.data();
        v.depth = depth;
        v.elements = uint32_t(cells.size());
        v.data_pointer = cells.empty() ? nullptr : cells.data();
    }
};

Cell integer(int64_t n) {
    Cell c{};
    c.cell_type = CELL_INTEGER;
    c.payload.integer = n;
    return c;
}

Cell real(double d) {
    Cell c{};
    c.cell_type = CELL_REAL;
    c.payload.real = d;
    return c;
}

Cell nested(Value* item) {
    Cell c{};
    c.cell_type = CELL_NESTED;
    c.payload.nested = item;
    return c;
}

struct Case {
    const char* what;
    int32_t rank;
    std::vector<int64_t> shape;
    std::vector<Cell> cells;
    uint32_t flags;
    uint32_t depth;
    bool agrees;
};

TEST(RecordCheck, SimpleRecords) {
    const Case cases[] = {
        {"an integer scalar", 0, {}, {integer(1)}, ISSCALAR | HASINTEGER, 0, true},
        {"a real vector", 1, {2}, {real(1.5), real(2)}, ISVECTOR | HASREAL, 1, true},
        {"a mixed vector", 1, {2}, {integer(1), real(2.5)}, ISVECTOR | COMPLEXED | HASINTEGER | HASREAL, 1, true},
        {"a flagged vector whose cells were narrowed", 1, {2}, {integer(1), integer(2)},
         ISVECTOR | COMPLEXED | HASINTEGER | HASREAL, 1, true},
        {"the empty vector constant", 1, {0}, {}, ISVECTOR | ISEMPTY, 0, true},
        {"the empty literal", 1, {0}, {}, ISVECTOR | ISEMPTY, 1, true},
        {"a matrix", 2, {1, 2}, {integer(1), integer(2)}, ISARRAY | HASINTEGER, 1, true},
        {"a real scalar over an integer cell", 0, {}, {integer(1)}, ISSCALAR | HASREAL, 0, false},
        {"an integer vector holding a real", 1, {2}, {integer(1), real(2.5)}, ISVECTOR | HASINTEGER, 1, false},
        {"a scalar of depth 1", 0, {}, {integer(1)}, ISSCALAR | HASINTEGER, 1, false},
        {"a vector of depth 2 over simple cells", 1, {2}, {integer(1), integer(2)}, ISVECTOR | HASINTEGER, 2, false},
        {"STRUCTURED over simple cells", 1, {2}, {integer(1), integer(2)}, ISVECTOR | STRUCTURED | HASINTEGER, 1,
         false},
        {"rank 1 flagged as a scalar", 1, {1}, {integer(1)}, ISSCALAR | HASINTEGER, 1, false},
        {"rank 0 without ISSCALAR", 0, {}, {integer(1)}, HASINTEGER, 0, false},
        {"a count the extents do not make", 2, {2, 2}, {integer(1), integer(2)}, ISARRAY | HASINTEGER, 1, false},
        {"a one-element vector", 1, {1}, {integer(1)}, ISVECTOR | ISONEELEMENT | HASINTEGER, 1, true},
        {"a vector of one cell without ISONEELEMENT", 1, {1}, {integer(1)}, ISVECTOR | HASINTEGER, 1, false},
        {"a 1 by 1 matrix without ISONEELEMENT", 2, {1, 1}, {integer(1)}, ISARRAY | HASINTEGER, 1, false},
        {"a 1 by 1 matrix", 2, {1, 1}, {integer(1)}, ISARRAY | ISONEELEMENT | HASINTEGER, 1, true},
        {"a two-element vector with ISONEELEMENT", 1, {2}, {integer(1), integer(2)},
         ISVECTOR | ISONEELEMENT | HASINTEGER, 1, false},
        {"a scalar with ISONEELEMENT", 0, {}, {integer(1)}, ISSCALAR | ISONEELEMENT | HASINTEGER, 0, false},
        {"an empty vector without ISEMPTY", 1, {0}, {}, ISVECTOR, 0, false},
        {"an empty matrix of a large extent", 2, {int64_t(1) << 40, 0}, {}, ISARRAY | ISEMPTY, 1, true},
        {"extents beyond any count", 2, {int64_t(1) << 40, int64_t(1) << 40}, {}, ISARRAY | ISEMPTY, 1, false},
        {"a cell of no type", 1, {2}, {integer(1), Cell{}}, ISVECTOR | COMPLEXED | HASINTEGER, 1, false},
    };
    for (const Case& c : cases) {
        Made m(c.rank, c.shape, c.cells, c.flags, c.depth);
        std::string why;
        EXPECT_EQ(records::agrees(m.v, &why), c.agrees) << c.what << ": " << why;
        if (!c.agrees) {
            EXPECT_FALSE(why.empty()) << c.what;
        }
    }
}

// An item that disagrees is found at its depth, and told by its path; the
// depth of a nested array counts its deepest item.
TEST(RecordCheck, Items) {
    Made inner(1, {2}, {integer(1), integer(2)}, ISVECTOR | HASREAL, 1);  // integer cells called real
    Made good(1, {2}, {integer(1), integer(2)}, ISVECTOR | HASINTEGER, 1);
    Made outer(1, {2}, {nested(&good.v), nested(&inner.v)}, ISVECTOR | STRUCTURED, 2);
    std::string why;
    EXPECT_FALSE(records::agrees(outer.v, &why));
    EXPECT_EQ(why, "item 1: content bits 0x800 over cells of type 4");
    inner.v.flags = ISVECTOR | HASINTEGER;
    EXPECT_TRUE(records::agrees(outer.v, &why)) << why;
    outer.v.depth = 3;
    EXPECT_FALSE(records::agrees(outer.v, &why));
    // A scalar holding an item is one deeper than the item.
    Made enclosed(0, {}, {nested(&good.v)}, ISSCALAR | STRUCTURED, 2);
    EXPECT_TRUE(records::agrees(enclosed.v, &why)) << why;
    enclosed.v.depth = 1;
    EXPECT_FALSE(records::agrees(enclosed.v, &why));
    // Items of instruction kinds count as depth 1 and are not looked into.
    Value function{};
    function.rank = KIND_FUNCTION;
    function.flags = ISFUNCTION;
    Made holder(1, {2}, {nested(&function), integer(3)}, ISVECTOR | STRUCTURED | HASINTEGER, 2);
    EXPECT_TRUE(records::agrees(holder.v, &why)) << why;
}

// A value whose items share blocks along very many paths is checked in
// time of its blocks: forty levels, each holding the one below twice.
TEST(RecordCheck, SharedItemsAreLookedAtOnce) {
    std::vector<Made> levels;
    levels.reserve(41);
    levels.emplace_back(0, std::vector<int64_t>{}, std::vector<Cell>{integer(1)}, ISSCALAR | HASINTEGER, 0);
    for (int k = 1; k <= 40; ++k) {
        Value* below = &levels.back().v;
        levels.emplace_back(1, std::vector<int64_t>{2}, std::vector<Cell>{nested(below), nested(below)},
                            ISVECTOR | STRUCTURED, item_depth(*below) + 1);
    }
    std::string why;
    EXPECT_TRUE(records::agrees(levels.back().v, &why)) << why;
}

// A value of the given depth: 7 in a vector of one cell, that vector in a
// vector of one nested cell, and so on; made of vectors of its own.
struct Deep {
    std::vector<Made> made;
    explicit Deep(int levels) {
        made.reserve(size_t(levels));
        made.emplace_back(1, std::vector<int64_t>{1}, std::vector<Cell>{integer(7)},
                          ISVECTOR | ISONEELEMENT | HASINTEGER, 1);
        for (int k = 1; k < levels; ++k) {
            Value* below = &made.back().v;
            made.emplace_back(1, std::vector<int64_t>{1}, std::vector<Cell>{nested(below)},
                              ISVECTOR | ISONEELEMENT | STRUCTURED | ISSTRUCTURE, uint32_t(k + 1));
        }
    }
    const Value& top() const { return made.back().v; }
};

// What the check of v takes of the program's own storage at most, beyond
// what is held when it begins; *why tells how it ended.
int64_t storage_of_check(const Value& v, bool* agreed, std::string* why) {
    const int64_t before = storage_bytes();
    int64_t peak = before;
    records::check_storage_peak = &peak;
    *agreed = records::agrees(v, why);
    records::check_storage_peak = nullptr;
    return peak - before;
}

// The most storage the check may take for each level of a value it walks
// (its level on the walk's stack, the item's place among those seen).
constexpr int64_t CHECK_BYTES_PER_LEVEL = 256;
constexpr int64_t CHECK_BYTES_FIXED = 64 * 1024;

// The check of a value 30000 levels deep takes storage in proportion to
// the depth: no text of a path for each level, only the failure's, told
// as it is at any depth.
TEST(RecordCheck, StorageGrowsWithTheDepthOnly) {
    if (!STORAGE_REPLACED) GTEST_SKIP() << "under the sanitizers their own operator new takes the program's storage";
    int64_t taken[2] = {0, 0};
    const int depths[2] = {10000, 30000};
    for (int i = 0; i < 2; ++i) {
        Deep deep(depths[i]);
        bool agreed = false;
        std::string why;
        taken[i] = storage_of_check(deep.top(), &agreed, &why);
        EXPECT_TRUE(agreed) << why;
        EXPECT_GT(taken[i], 0) << "the check's storage was not seen";
        EXPECT_LE(taken[i], CHECK_BYTES_FIXED + CHECK_BYTES_PER_LEVEL * depths[i]) << depths[i] << " levels";
        RecordProperty("bytes_at_" + std::to_string(depths[i]), std::to_string(taken[i]));
    }
    // Three times the depth, not nine times the storage.
    EXPECT_LE(taken[1], 4 * taken[0]) << taken[0] << " bytes at 10000 levels, " << taken[1] << " at 30000";
    // The innermost value disagrees: its path, 29999 items long, is told.
    Deep deep(depths[1]);
    deep.made.front().v.flags = ISVECTOR | ISONEELEMENT | HASREAL;
    bool agreed = true;
    std::string why;
    storage_of_check(deep.top(), &agreed, &why);
    EXPECT_FALSE(agreed);
    std::string path;
    for (int k = 1; k < depths[1]; ++k) path += k == 1 ? "item 0" : " of item 0";
    EXPECT_EQ(why, path + ": content bits 0x800 over cells of type 4");
}

}  // namespace

// The enlist leaf routines: leaf count, gathered flags and the depth-first
// copy of the leaves.
#include <gtest/gtest.h>

#include <vector>

#include "match_cells.h"
#include "recursives.h"

namespace {

using namespace testvalues;

// The leaves and the gathered flags of v.
std::vector<Cell> leaves_of(const Value& v, uint32_t* gathered) {
    // The copy shares v's blocks and claims no reference, so it must not be freed. It gives
    // enlist1 a record to gather flags in while v keeps its own.
    Value result = v;
    // The count has to come first: enlist2 is told no capacity, so this number alone sizes the
    // buffer. For 1 (2 3) 4 it is 4, and the buffer gets 5 cells, the last being the guard.
    int64_t n = enlist1(&result, &v, v.elements);
    std::vector<Cell> out(size_t(n > 0 ? n : 0) + 1);
    out.back().cell_type = -99;  // a guard cell that must stay untouched
    Cell* end = enlist2(out.data(), v.data_pointer, v.elements);
    EXPECT_EQ(end, out.data() + n);
    EXPECT_EQ(out.back().cell_type, -99);
    out.pop_back();
    *gathered = result.flags;
    return out;
}

TEST(Enlist, OneLevel) {
    // 1, (2 3), 4 gives 1 2 3 4.
    Owned own;
    Value v = own(vec({icell(1), ncell(vec({icell(2), icell(3)})), icell(4)}));
    uint32_t flags;
    std::vector<Cell> leaves = leaves_of(v, &flags);
    ASSERT_EQ(leaves.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(leaves[size_t(i)].cell_type, CELL_INTEGER);
        EXPECT_EQ(leaves[size_t(i)].payload.integer, i + 1);
    }
    EXPECT_TRUE(flags & HASINTEGER);
}

TEST(Enlist, MixedItemsGatherEveryContentFlag) {
    // (1 'a') and (2.5): the leaves 1 'a' 2.5.
    Owned own;
    // The outer vector has only nested cells, so make_value gives it no integer, character or real
    // bit; those checked below have to come from the items.
    Value v = own(vec({ncell(vec({icell(1), acell('a')})), ncell(vec({rcell(2.5)}))}));
    uint32_t flags;
    std::vector<Cell> leaves = leaves_of(v, &flags);
    ASSERT_EQ(leaves.size(), 3u);
    EXPECT_EQ(leaves[0].cell_type, CELL_INTEGER);
    EXPECT_EQ(leaves[1].cell_type, CELL_ASCII);
    EXPECT_EQ(leaves[1].payload.ascii, 'a');
    EXPECT_EQ(leaves[2].cell_type, CELL_REAL);
    EXPECT_EQ(flags & (HASINTEGER | HASASCII | HASREAL | COMPLEXED), HASINTEGER | HASASCII | HASREAL | COMPLEXED);
}

TEST(Enlist, DeeperNestingGoesDepthFirst) {
    // (1) and ((2) 3): the leaves 1 2 3.
    Value inner = vec({ncell(vec({icell(2)})), icell(3)});
    Owned own;
    // ncell copies inner's record without a new reference, so only v goes to own; handing over
    // inner too would give its blocks back twice.
    Value v = own(vec({ncell(vec({icell(1)})), ncell(inner)}));
    uint32_t flags;
    std::vector<Cell> leaves = leaves_of(v, &flags);
    ASSERT_EQ(leaves.size(), 3u);
    // A walk level by level would give 1 3 2 here.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(leaves[size_t(i)].payload.integer, i + 1);
}

TEST(Enlist, EmptyItemsContributeNoLeaf) {
    Value empty_characters = vec({});
    // make_value finds no cells to take a type from, so the bit is set by hand, and before ncell
    // copies the record.
    empty_characters.flags |= HASASCII;
    Owned own;
    Value v = own(vec({icell(1), ncell(empty_characters), icell(2)}));
    uint32_t flags;
    std::vector<Cell> leaves = leaves_of(v, &flags);
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_EQ(leaves[0].payload.integer, 1);
    EXPECT_EQ(leaves[1].payload.integer, 2);
    EXPECT_TRUE(flags & HASASCII);  // the empty item's flags are gathered too
}

TEST(Enlist, EveryItemEmpty) {
    Owned own;
    Value v = own(vec({ncell(vec({})), ncell(vec({}))}));
    uint32_t flags;
    // With a count of 0 the buffer is the guard cell alone, so a single leaf written would
    // overwrite it.
    EXPECT_TRUE(leaves_of(v, &flags).empty());
}

TEST(Enlist, LeavesAreWholeCellsWithoutReferences) {
    Cell o = ocell({1, 2});
    Owned own;
    Value v = own(vec({ncell(vec({o}))}));
    uint32_t flags;
    std::vector<Cell> leaves = leaves_of(v, &flags);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].payload.octonion, o.payload.octonion);
    // Still only the nested cell's claim: whoever keeps the leaves beyond v's life must claim
    // their blocks.
    EXPECT_EQ(refcount(o.payload.octonion), 1);
}

TEST(Enlist, InstructionItemsContributeNoLeaf) {
    Value* code = new_records(3);
    Value f = function_record(code);
    Owned own;
    Value v = own(vec({ncell(f), icell(7)}));
    uint32_t flags;
    std::vector<Cell> leaves = leaves_of(v, &flags);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].payload.integer, 7);
    // Unlike an empty item, a function item does not pass on its kind flag.
    EXPECT_FALSE(flags & ISFUNCTION);
}

}  // namespace

// The structural instructions never leave an octonion part block or a
// nested item shared between two values without a claim of the new one:
// ENLIST, FIRST, REST, COMPRESS and CATENATE give every octonion or nested
// cell they copy a reference of its own to the block it points at, so that
// neither value can change the block in place while the other holds it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "match_cells.h"
#include "structure.h"

namespace {

using namespace testvalues;

// An octonion cell whose parts are first, first + 1 ... first + 7.
Cell octonion(double first) {
    return ocell({first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6, first + 7});
}

struct Handlers : ::testing::Test {
    Value slots[8]{};
    ::Run r{};
    Value instruction{};
    std::vector<Value> held;  // the holders elsewhere of the values pushed
    void SetUp() override {
        r.base = &slots[1];
        r.fp = &slots[1];
        r.sp = &slots[0];
        instruction.rank = KIND_OPERATOR;
        instruction.flags = ISOPERATOR;
    }
    // What the handlers leave on the stack, and the holders elsewhere, give
    // back theirs.
    void TearDown() override {
        for (; r.sp >= &slots[1]; --r.sp) freestruct(*r.sp);
        for (const Value& v : held) freestruct(v);
    }
    // Pushes v as the machine would push a copy held elsewhere too.
    void push_shared(const Value& v) {
        *++r.sp = v;
        reference_copy(r.sp);
        held.push_back(v);
    }
    Step run(Step (*handler)(::Run&, const Value*), uint16_t opcode) {
        set_opcode(instruction, opcode);
        r.current = &instruction;
        return handler(r, &instruction);
    }
};

// The octonion cell of result shares the original's part block with a
// reference of its own.
void expect_own_parts(const Cell& result, const Cell& original, int64_t original_count) {
    ASSERT_EQ(result.cell_type, CELL_OCTONION);
    EXPECT_EQ(result.payload.octonion, original.payload.octonion);
    EXPECT_EQ(refcount(original.payload.octonion), original_count + 1);
}

// The nested cell of result shares the original's item with a reference of
// its own; the item's own blocks keep their counts.
void expect_own_item(const Cell& result, const Cell& original, int64_t item_count) {
    ASSERT_EQ(result.cell_type, CELL_NESTED);
    EXPECT_EQ(result.payload.nested, original.payload.nested);
    EXPECT_EQ(refcount(original.payload.nested), item_count + 1);
}

TEST_F(Handlers, EnlistGivesOctonionLeavesTheirOwnParts) {
    Value item = vec({octonion(1), octonion(10)});
    Value v = vec({ncell(item), icell(3)});
    push_shared(v);
    int64_t count = refcount(item.data_pointer[0].payload.octonion);
    run(enlist, ENLIST);
    ASSERT_EQ(r.sp->elements, 3u);
    expect_own_parts(r.sp->data_pointer[0], item.data_pointer[0], count);
    expect_own_parts(r.sp->data_pointer[1], item.data_pointer[1], count);
    EXPECT_EQ(r.sp->flags & (HASOCTONION | HASINTEGER | COMPLEXED | STRUCTURED), HASOCTONION | HASINTEGER | COMPLEXED);
}

TEST_F(Handlers, RestCopiesOctonionCellsAndClaimsNestedItems) {
    Value inner = vec({icell(4), icell(5)});
    Value v = vec({octonion(1), octonion(10), ncell(inner)});
    push_shared(v);
    int64_t parts = refcount(v.data_pointer[1].payload.octonion);
    int64_t item = refcount(v.data_pointer[2].payload.nested);
    int64_t cells = refcount(inner.data_pointer);
    run(rest, REST);
    ASSERT_EQ(r.sp->elements, 2u);
    expect_own_parts(r.sp->data_pointer[0], v.data_pointer[1], parts);
    expect_own_item(r.sp->data_pointer[1], v.data_pointer[2], item);
    EXPECT_EQ(refcount(inner.data_pointer), cells);
    EXPECT_EQ(r.sp->depth, 2u);
}

TEST_F(Handlers, FirstOfAVectorCopiesItsFirstCell) {
    Value inner = vec({icell(4), icell(5)});
    Value v = vec({ncell(inner), icell(6)});
    push_shared(v);
    int64_t item = refcount(v.data_pointer[0].payload.nested);
    run(first, FIRST);
    EXPECT_EQ(r.sp->rank, 0);
    expect_own_item(r.sp->data_pointer[0], v.data_pointer[0], item);
    EXPECT_EQ(r.sp->depth, 2u);
}

TEST_F(Handlers, FirstOfAnArrayCopiesOctonionCellsOfASharedBlock) {
    Value v = make_value({2, 2}, {octonion(1), octonion(10), octonion(20), octonion(30)});
    push_shared(v);
    int64_t parts = refcount(v.data_pointer[0].payload.octonion);
    run(first, FIRST);
    ASSERT_EQ(r.sp->elements, 2u);
    EXPECT_EQ(r.sp->rank, 1);
    expect_own_parts(r.sp->data_pointer[0], v.data_pointer[0], parts);
    expect_own_parts(r.sp->data_pointer[1], v.data_pointer[1], parts);
}

TEST_F(Handlers, CompressCopiesTheOctonionCellsItKeeps) {
    Value v = vec({octonion(1), octonion(10), octonion(20)});
    push_shared(v);
    Value mask = vec({icell(1), icell(0), icell(1)});
    push_shared(mask);
    int64_t parts = refcount(v.data_pointer[2].payload.octonion);
    run(compress, COMPRESS);
    ASSERT_EQ(r.sp, &slots[1]);
    ASSERT_EQ(r.sp->elements, 2u);
    expect_own_parts(r.sp->data_pointer[0], v.data_pointer[0], parts);
    expect_own_parts(r.sp->data_pointer[1], v.data_pointer[2], parts);
}

TEST_F(Handlers, CatenateClaimsTheNestedItemsItCopies) {
    Value inner = vec({icell(4), icell(5)});
    Value right = vec({ncell(inner)});
    Value left = scalar(icell(3));
    push_shared(left);
    push_shared(right);
    int64_t item = refcount(right.data_pointer[0].payload.nested);
    run(catenate, CATENATE);
    ASSERT_EQ(r.sp, &slots[1]);
    ASSERT_EQ(r.sp->elements, 2u);
    expect_own_item(r.sp->data_pointer[1], right.data_pointer[0], item);
    EXPECT_EQ(r.sp->depth, 2u);
}

}  // namespace

// The block rules: counts, permanent blocks, copies and the releases of
// whole values.
#include <gtest/gtest.h>

#include <cstring>

#include "errors.h"
#include "opcodes.h"
#include "refblock.h"

namespace {

Value integer_vector(std::initializer_list<int64_t> items) {
    Cell* shape = new_shape(1);
    shape[0].cell_type = CELL_INTEGER;
    shape[0].payload.integer = int64_t(items.size());
    Cell* data = new_cells(items.size());
    uint32_t i = 0;
    for (int64_t x : items) {
        data[i].cell_type = CELL_INTEGER;
        data[i++].payload.integer = x;
    }
    return Value{1, ISVECTOR | HASINTEGER, {shape}, 1, uint32_t(items.size()), 0, int32_t(items.size()) - 1, {data}};
}

Value octonion_vector(int n) {
    Value v = integer_vector({});
    v.data_pointer = new_cells(uint64_t(n));
    v.elements = uint32_t(n);
    v.shape_pointer[0].payload.integer = n;
    v.flags = ISVECTOR | HASOCTONION;
    for (int i = 0; i < n; ++i) {
        v.data_pointer[i].cell_type = CELL_OCTONION;
        v.data_pointer[i].payload.octonion = new_octonion();
    }
    return v;
}

TEST(Blocks, CountOperations) {
    void* p = block_alloc(8);
    EXPECT_EQ(refcount(p), 1);
    retain(p);
    retain(p);
    EXPECT_EQ(refcount(p), 3);
    drop(p);
    EXPECT_EQ(refcount(p), 2);
    release(p);
    EXPECT_EQ(refcount(p), 1);
    release(p);  // frees it
    EXPECT_EQ(refcount(nullptr), -777);
}

TEST(Blocks, PermanentBlockIsNeverFreed) {
    Cell* c = new_permanent_cell();
    EXPECT_EQ(refcount(c), -1);
    release(c);
    EXPECT_EQ(refcount(c), -1);
    drop(c);
    EXPECT_EQ(refcount(c), -2);
    release(c);
    EXPECT_EQ(refcount(c), -2);
    EXPECT_FALSE(sole_holder(c));  // never reused in place
}

TEST(Blocks, Texts) {
    char* a = stringdup("abc");
    EXPECT_EQ(refcount(a), 1);
    EXPECT_EQ(header_of(a)->size, 4u);
    EXPECT_STREQ(a, "abc");
    char* b = stringcat("wxyz", "12");
    EXPECT_STREQ(b, "wxyz12");
    EXPECT_EQ(header_of(b)->size, 7u);
}

TEST(Blocks, LargeBlocksAreMappedAndFreed) {
    size_t n = (LARGE_BLOCK_BYTES / sizeof(Cell)) + 10;
    Cell* c = new_cells(n);
    c[n - 1].cell_type = CELL_INTEGER;
    EXPECT_EQ(refcount(c), 1);
    release(c);
}

TEST(Blocks, FreedatastructSharedBlockOnlyLosesAReference) {
    Value v = octonion_vector(2);
    retain(v.data_pointer);
    double* part = v.data_pointer[0].payload.octonion;
    freedatastruct(v);
    EXPECT_EQ(refcount(v.data_pointer), 1);
    EXPECT_EQ(refcount(part), 1);  // the parts behind a shared block stay
}

TEST(Blocks, FreedatastructSoleBlockReleasesOctonionParts) {
    Value v = octonion_vector(2);
    double* part = v.data_pointer[1].payload.octonion;
    retain(part);  // another holder keeps it alive
    retain(v.shape_pointer);
    freedatastruct(v);
    EXPECT_EQ(refcount(part), 1);
    EXPECT_EQ(refcount(v.shape_pointer), 2);  // the shape is never touched
}

TEST(Blocks, ReferencesubIsOneLevelDeep) {
    // ((1 2) 3): a nested cell and an integer cell.
    Value inner = integer_vector({1, 2});
    Value* item = new_value_block();
    *item = inner;
    Value outer = integer_vector({0, 3});
    outer.flags = ISVECTOR | STRUCTURED | HASINTEGER;
    outer.depth = 2;
    outer.data_pointer[0].cell_type = CELL_NESTED;
    outer.data_pointer[0].payload.nested = item;
    referencesub(&outer);
    EXPECT_EQ(refcount(outer.data_pointer), 2);
    EXPECT_EQ(refcount(outer.shape_pointer), 2);
    EXPECT_EQ(refcount(item), 2);
    EXPECT_EQ(refcount(inner.data_pointer), 1);  // not deeper
}

TEST(Blocks, ReferencestructaIsDeep) {
    Value inner = octonion_vector(1);
    Value* item = new_value_block();
    *item = inner;
    Value outer = integer_vector({0});
    outer.flags = ISVECTOR | STRUCTURED;
    outer.data_pointer[0].cell_type = CELL_NESTED;
    outer.data_pointer[0].payload.nested = item;
    referencestruct(&outer);
    EXPECT_EQ(refcount(outer.data_pointer), 1);  // the caller's own blocks are its business
    EXPECT_EQ(refcount(item), 2);
    EXPECT_EQ(refcount(inner.data_pointer), 2);
    EXPECT_EQ(refcount(inner.shape_pointer), 2);
    EXPECT_EQ(refcount(inner.data_pointer[0].payload.octonion), 2);
}

// A pair whose two cells hold the same item: the item's blocks are reached
// along two paths.
Value* shared_pair(Value* item) {
    Value* pair = new_value_block();
    *pair = integer_vector({0, 0});
    pair->flags = ISVECTOR | STRUCTURED;
    pair->depth = item->depth + 1;
    for (int i = 0; i < 2; ++i) {
        pair->data_pointer[i].cell_type = CELL_NESTED;
        pair->data_pointer[i].payload.nested = item;
    }
    return pair;
}

TEST(Blocks, ADeepReferenceCountsEveryPath) {
    // ((x x) (x x)) with x = (1 2): x lies on four paths.
    Value* x = new_value_block();
    *x = integer_vector({1, 2});
    Value* pair = shared_pair(x);
    Value outer = *shared_pair(pair);
    referencestruct(&outer);
    EXPECT_EQ(refcount(pair), 3);
    EXPECT_EQ(refcount(pair->data_pointer), 3);
    EXPECT_EQ(refcount(x), 5);
    EXPECT_EQ(refcount(x->data_pointer), 5);
}

TEST(Blocks, ADeepReferenceOverExponentiallyManyPathsPinsTheBlocks) {
    // Sixty levels of pairs of one item: 2^60 paths to the innermost
    // vector, which the walk cannot count one by one.  It ends, and leaves
    // every block it can reach shared for good.
    Value* items[61];
    items[0] = new_value_block();
    *items[0] = octonion_vector(1);
    for (int level = 1; level <= 60; ++level) items[level] = shared_pair(items[level - 1]);
    Value outer = *items[60];
    referencestruct(&outer);
    for (int level = 0; level < 60; ++level) {
        EXPECT_GT(refcount(items[level]), int64_t(1) << 39) << level;
        EXPECT_GT(refcount(items[level]->data_pointer), int64_t(1) << 39) << level;
        EXPECT_GT(refcount(items[level]->shape_pointer), int64_t(1) << 39) << level;
    }
    EXPECT_GT(refcount(items[0]->data_pointer[0].payload.octonion), int64_t(1) << 39);
    EXPECT_EQ(refcount(outer.data_pointer), 1);  // the caller's own blocks are its business
    // A release leaves a pinned block in place.
    release(items[0]->data_pointer);
    EXPECT_FALSE(sole_holder(items[0]->data_pointer));
}

TEST(Blocks, ReferencefunCopiesTheCodeBlock) {
    // Header copy, 1, 2, a comment, ADD, FUNCTIONEND, end record.
    Value* code = new_records(7);
    Value f{KIND_FUNCTION, ISFUNCTION, {nullptr}, 0, 5, 0, 0, {nullptr}};
    f.code_pointer = code;
    code[0] = f;
    Value one = integer_vector({1});
    code[1] = one;
    code[2] = integer_vector({2});
    Value comment{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    set_opcode(comment, NOOP);
    comment.name_pointer = stringdup("a remark");
    code[3] = comment;
    Value add{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    set_opcode(add, ADD);
    add.name_pointer = stringdup("ADD");
    code[4] = add;
    Value end{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    set_opcode(end, FUNCTIONEND);
    code[5] = end;
    retain(code);  // a second holder
    referencefun(&f);
    ASSERT_NE(f.code_pointer, code);
    EXPECT_EQ(refcount(f.code_pointer), 1);
    EXPECT_EQ(f.code_pointer[0].code_pointer, code);  // the header copy still names the old block
    EXPECT_EQ(refcount(code), 3);
    EXPECT_EQ(refcount(one.data_pointer), 2);
    EXPECT_NE(f.code_pointer[3].name_pointer, comment.name_pointer);
    EXPECT_STREQ(f.code_pointer[3].name_pointer, "a remark");
    EXPECT_EQ(refcount(f.code_pointer[3].name_pointer), 1);
    EXPECT_EQ(f.code_pointer[6].flags, 0u);
}

TEST(Blocks, InjectedFailureUnwindsWithMessage27) {
    allocation_hook.fail_at = 2;
    void* first = block_alloc(16);
    EXPECT_NE(first, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_THROW(block_alloc(16), Unwind);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "\n27 - out of main storage.\n");
    EXPECT_EQ(A_Problem, 1);
    A_Problem = 0;
    void* after = block_alloc(16);  // only the one allocation fails
    EXPECT_NE(after, nullptr);
}

TEST(Blocks, ElementCountsBeyondTheFieldAreRefused) {
    testing::internal::CaptureStderr();
    EXPECT_THROW(new_cells(MAX_ELEMENTS + 1), Unwind);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("\n146 - resulting array is too big for internal representation.\n", 0), 0u);
}

}  // namespace

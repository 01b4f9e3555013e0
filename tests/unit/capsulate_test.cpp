// The conversions' use of blocks: a block held once is converted in place,
// a shared one is copied and keeps its cells, nested items included; the
// element operations they count; the stack-full refusal of a nested item and
// out of storage for an octonion part block.
#include <gtest/gtest.h>

#include <string>

#include "capsulate.h"
#include "dyadic_values.h"
#include "errors.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"

using namespace testvalues;

namespace {

struct Conversions : ::testing::Test {
    Value instruction{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};
    static void SetUpTestSuite() { make_quads(); }
    void SetUp() override {
        reset_stack();
        A_Problem = 0;
        operations = 0;
    }
    // Every value a test leaves on the stack is given back.
    void TearDown() override {
        allocation_hook.fail_at = 0;
        while (sp > &stack[0]) freestruct(*sp--);
    }
    Value* push(const Value& v) {
        *++sp = v;
        return sp;
    }
    void convert(void (*f)(Value**, const Value*, SystemQuads*), uint16_t op) {
        set_opcode(instruction, op);
        f(&sp, &instruction, &quads);
    }
};

TEST_F(Conversions, ABlockHeldOnceIsConvertedInPlace) {
    Value* top = push(ivec({65, 66, 300}));
    Cell* block = top->data_pointer;
    convert(enascii, ENASCII);
    EXPECT_EQ(top->data_pointer, block);
    EXPECT_EQ(text_of(*top), "'A 'B 300");
    EXPECT_EQ(top->flags & (HASASCII | HASINTEGER | COMPLEXED), HASASCII | HASINTEGER | COMPLEXED);
    EXPECT_EQ(operations, 3);
    convert(deascii, DEASCII);
    EXPECT_EQ(top->data_pointer, block);
    EXPECT_EQ(text_of(*top), "65 66 300");
    EXPECT_EQ(top->flags & (HASASCII | HASINTEGER), uint32_t(HASINTEGER));
}

TEST_F(Conversions, ASharedBlockIsCopiedAndKeepsItsCells) {
    Value v = ivec({65, 66});
    retain(v.data_pointer);  // a second holder
    push(v);
    convert(enascii, ENASCII);
    EXPECT_NE(sp->data_pointer, v.data_pointer);
    EXPECT_EQ(text_of(*sp), "'A 'B");
    EXPECT_EQ(text_of(v), "65 66");
    EXPECT_EQ(refcount(v.data_pointer), 1);
    freedatastruct(v);
}

TEST_F(Conversions, NestedItemsAreConvertedInPlaceOnlyWhenHeldOnce) {
    // The item held by this value alone is converted where it is; the one
    // another value holds too is replaced by a converted copy.
    Value shared_item = ivec({67, 68});
    Value outer = vec({ncell(ivec({65, 66})), ncell(shared_item)});
    Value* other = outer.data_pointer[1].payload.nested;
    retain(other);
    Value* own = outer.data_pointer[0].payload.nested;
    Cell* own_cells = own->data_pointer;
    push(outer);
    convert(enascii, ENASCII);
    EXPECT_EQ(sp->data_pointer[0].payload.nested, own);
    EXPECT_EQ(own->data_pointer, own_cells);
    EXPECT_NE(sp->data_pointer[1].payload.nested, other);
    EXPECT_EQ(text_of(*sp), "('A 'B) ('C 'D)");
    EXPECT_EQ(text_of(*other), "67 68");
    EXPECT_EQ(refcount(other), 1);
    EXPECT_EQ(sp->depth, 2u);
    EXPECT_EQ(operations, 6);  // two cells in each item, two in the value
    // The record above the top served the items only.
    EXPECT_EQ(sp, &stack[1]);
    freestruct(*other);
    block_free(other);
}

TEST_F(Conversions, DecapsulateOfASharedOctonionLeavesItsPartBlock) {
    Value v = scalar(ocell({1, 0, 3}));
    retain(v.data_pointer);
    double* parts = v.data_pointer->payload.octonion;
    push(v);
    convert(decapsulate, DECAPSULATE);
    EXPECT_EQ(text_of(*sp), "1r 0r 3r");
    EXPECT_EQ(sp->rank, 1);
    EXPECT_EQ(sp->flags, ISVECTOR | HASREAL);
    EXPECT_EQ(v.data_pointer->payload.octonion, parts);
    EXPECT_EQ(parts[2], 3);
    EXPECT_EQ(refcount(parts), 1);
    EXPECT_EQ(operations, 3);
    freedatastruct(v);
}

TEST_F(Conversions, DecapsulateOfAnArrayNestsTheParts) {
    Value v = vec({ccell(1, 2), icell(3), ocell({4, 5})});
    retain(v.data_pointer);
    double* parts = v.data_pointer[2].payload.octonion;
    push(v);
    convert(decapsulate, DECAPSULATE);
    EXPECT_EQ(text_of(*sp), "(1r 2r) (3) (4r 5r)");
    EXPECT_EQ(sp->depth, 2u);
    EXPECT_TRUE(sp->flags & STRUCTURED);
    EXPECT_EQ(refcount(parts), 1);  // the shared block's claim alone
    EXPECT_EQ(operations, 2 + 1 + 2 + 3);
    freedatastruct(v);
}

TEST_F(Conversions, EncapsulateCountsWhatItMakes) {
    push(ivec({1, 2, 3, 4, 5}));
    convert(encapsulate, ENCAPSULATE);
    EXPECT_EQ(sp->rank, 0);
    EXPECT_EQ(sp->flags, ISSCALAR | HASOCTONION);
    EXPECT_EQ(operations, 1);
    push(ivec({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    convert(encapsulate, ENCAPSULATE);
    EXPECT_EQ(sp->rank, 1);
    EXPECT_EQ(operations, 10);
    push(vec({acell('a'), acell('b')}));
    convert(encapsulate, ENCAPSULATE);
    EXPECT_EQ(operations, 10);
}

TEST_F(Conversions, ANestedItemBeyondTheStackIsRefused) {
    sp = stacktop + 1;  // the highest record a push may still fill
    *sp = vec({ncell(ivec({65})), icell(66)});
    Cell* block = sp->data_pointer;
    ::testing::internal::CaptureStderr();
    set_opcode(instruction, ENASCII);
    EXPECT_THROW(enascii(&sp, &instruction, &quads), Unwind);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\n806 - stack full.\n\nInstruction:\n . OPERATOR: ENASCII\n");
    EXPECT_EQ(sp, stacktop + 1);
    EXPECT_EQ(sp->data_pointer, block);
    EXPECT_EQ(text_of(*sp->data_pointer[0].payload.nested), "65");
    freestruct(*sp);
    sp = &stack[0];
}

TEST_F(Conversions, APartBlockThatCannotBeHadLeavesTheValue) {
    push(ivec({1, 2, 3, 4, 5}));
    Cell* block = sp->data_pointer;
    allocation_hook.fail_at = 2;  // the cell, then the part block
    ::testing::internal::CaptureStderr();
    set_opcode(instruction, ENCAPSULATE);
    EXPECT_THROW(encapsulate(&sp, &instruction, &quads), Unwind);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\n27 - out of main storage.\n");
    EXPECT_EQ(sp->data_pointer, block);
    EXPECT_EQ(sp->rank, 1);
    EXPECT_EQ(text_of(*sp), "1 2 3 4 5");
}

}  // namespace

// The dyadic template through ADD and SUBTRACT on values built in code: the
// three shape cases and one-element promotion, conformability, refusals,
// every loop family, nested values, flags, block reuse and the stack.
#include <gtest/gtest.h>

#include "additive.h"
#include "dyadic_values.h"

using namespace testvalues;

namespace {

using Dyadic = StackTest;

// --- shape cases -----------------------------------------------------------

TEST_F(Dyadic, VectorPlusScalarBothWays) {
    push_value(ivec({1, 2, 3}));
    push_value(scalar(icell(10)));
    run_add();
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(text_of(*sp), "11 12 13");
    EXPECT_EQ(sp->rank, 1);
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISVECTOR");
    EXPECT_EQ(operations, 3);

    clear_stack();
    push_value(scalar(icell(10)));
    push_value(ivec({1, 2, 3}));
    run_add();
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(text_of(*sp), "11 12 13");
    EXPECT_EQ(sp->rank, 1);
    EXPECT_EQ(extent(*sp, 0), 3);
}

TEST_F(Dyadic, SubtractionKeepsLeftMinusRight) {
    push_value(ivec({1, 2, 3}));
    push_value(scalar(icell(1)));
    run_subtract();
    EXPECT_EQ(text_of(*sp), "0 1 2");
    push_value(scalar(icell(10)));
    push_value(ivec({1, 2, 3}));
    run_subtract();
    EXPECT_EQ(text_of(*sp), "9 8 7");
    push_value(ivec({5, 7}));
    push_value(ivec({1, 2}));
    run_subtract();
    EXPECT_EQ(text_of(*sp), "4 5");
    EXPECT_EQ(depth(), 3);
    // Mixed types in both orientations and in every family.
    push_value(scalar(icell(3)));
    push_value(scalar(rcell(1.5)));
    run_subtract();
    EXPECT_EQ(text_of(*sp), "1.5r");
    push_value(scalar(rcell(1.5)));
    push_value(scalar(icell(3)));
    run_subtract();
    EXPECT_EQ(text_of(*sp), "-1.5r");
}

TEST_F(Dyadic, TwoScalarsAndTwoOneElementValues) {
    // Two scalars: the left operand's record.
    push_value(scalar(icell(1)));
    push_value(scalar(icell(2)));
    run_add();
    EXPECT_EQ(text_of(*sp), "3");
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISSCALAR");
    EXPECT_EQ(sp->depth, 0u);

    // A one-element vector left of a 1 by 1 matrix keeps the vector's shape;
    // the other way round the matrix's.
    push_value(ivec({5}));
    push_value(make_value({1, 1}, {icell(2)}));
    run_add();
    EXPECT_EQ(sp->rank, 1);
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISONEELEMENT ISVECTOR");
    push_value(make_value({1, 1}, {icell(2)}));
    push_value(ivec({5}));
    run_add();
    EXPECT_EQ(sp->rank, 2);
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISONEELEMENT ISARRAY");
    EXPECT_EQ(text_of(*sp), "7");
}

TEST_F(Dyadic, ScalarTakesTheShapeOfAOneElementRightOperand) {
    Value one = ivec({5});
    Cell* shape = one.shape_pointer;
    push_value(scalar(icell(1)));
    push_value(one);
    run_add();
    EXPECT_EQ(sp->rank, 1);
    EXPECT_EQ(sp->shape_pointer, shape);
    EXPECT_EQ(refcount(shape), 1);  // the reference passed from R to the result
    EXPECT_EQ(sp->depth, 1u);
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISONEELEMENT ISVECTOR");
    EXPECT_EQ(text_of(*sp), "6");

    push_value(scalar(icell(1)));
    push_value(make_value({1, 1}, {rcell(0.5)}));
    run_add();
    EXPECT_EQ(sp->rank, 2);
    EXPECT_EQ(sp->depth, 1u);
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISONEELEMENT ISARRAY");
    EXPECT_EQ(text_of(*sp), "1.5r");
}

TEST_F(Dyadic, OneElementExtendsOverAMatrixEitherWay) {
    push_value(ivec({100}));
    push_value(make_value({2, 3}, {icell(1), icell(2), icell(3), icell(4), icell(5), icell(6)}));
    run_add();
    EXPECT_EQ(sp->rank, 2);
    EXPECT_EQ(extent(*sp, 0), 2);
    EXPECT_EQ(extent(*sp, 1), 3);
    EXPECT_EQ(text_of(*sp), "101 102 103 104 105 106");
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISARRAY");

    push_value(make_value({2, 3}, {icell(1), icell(2), icell(3), icell(4), icell(5), icell(6)}));
    push_value(ivec({100}));
    run_subtract();
    EXPECT_EQ(sp->rank, 2);
    EXPECT_EQ(text_of(*sp), "-99 -98 -97 -96 -95 -94");
}

// --- refusals ----------------------------------------------------------------

TEST_F(Dyadic, ShapesThatDoNotConform) {
    push_value(ivec({1, 2}));
    push_value(make_value({2, 2}, {icell(1), icell(2), icell(3), icell(4)}));
    EXPECT_NE(run_failing(add, ADD).find("17 - dyadic function arguments are not conformable."), std::string::npos);
    EXPECT_EQ(depth(), 2);

    clear_stack();
    Value l = make_value({2, 3}, {icell(1), icell(2), icell(3), icell(4), icell(5), icell(6)});
    Value r = make_value({3, 2}, {icell(1), icell(2), icell(3), icell(4), icell(5), icell(6)});
    push_value(l);
    push_value(r);
    EXPECT_NE(run_failing(subtract, SUBTRACT).find("17 - "), std::string::npos);
    // Both operands untouched.
    EXPECT_EQ(depth(), 2);
    EXPECT_EQ(sp[-1].flags, l.flags);
    EXPECT_EQ(sp[-1].data_pointer, l.data_pointer);
    EXPECT_EQ(refcount(l.shape_pointer), 1);
    EXPECT_EQ(refcount(r.shape_pointer), 1);
    EXPECT_EQ(text_of(sp[-1]), "1 2 3 4 5 6");
    EXPECT_EQ(operations, 0);
}

TEST_F(Dyadic, CharactersAndAddressesAreRefused) {
    for (int side = 0; side < 2; ++side) {
        clear_stack();
        Value chars = vec({acell('a'), acell('b')});
        Value numbers = ivec({1, 2});
        push_value(side ? numbers : chars);
        push_value(side ? chars : numbers);
        EXPECT_NE(run_failing(add, ADD).find("17 - "), std::string::npos);
        EXPECT_EQ(text_of(sp[-1]), side ? "1 2" : "'a 'b");
    }
    clear_stack();
    push_value(vec({ucell(0x263A)}));
    push_value(scalar(icell(1)));
    EXPECT_NE(run_failing(subtract, SUBTRACT).find("17 - "), std::string::npos);

    clear_stack();
    Value address{};
    address.rank = KIND_ADDRESS;
    address.flags = ISADDRESS;
    push_value(scalar(icell(1)));
    push_value(address);
    EXPECT_NE(run_failing(add, ADD).find("17 - "), std::string::npos);
}

TEST_F(Dyadic, AFunctionIsNotReadAsCells) {
    // A FUNCTION record has no cells: refused with 162.
    Value function{};
    function.rank = KIND_FUNCTION;
    function.flags = ISFUNCTION;
    function.elements = 4;
    function.code_pointer = new_records(6);
    push_value(scalar(icell(1)));
    push_value(copy_of(function));
    EXPECT_NE(run_failing(add, ADD).find("162 - Incompatible data types for the dyadic operator."),
              std::string::npos);
    EXPECT_EQ(depth(), 2);
    clear_stack();
    push_value(function);
    push_value(scalar(icell(1)));
    EXPECT_NE(run_failing(subtract, SUBTRACT).find("162 - "), std::string::npos);
}

TEST_F(Dyadic, CellsTheFlagsDoNotAnnounce) {
    // SH meets a nested cell in a value whose flags omit STRUCTURED: 991.
    auto make_liar = [] {
        Value liar = vec({ncell(ivec({1, 2})), ncell(ivec({3}))});
        liar.flags &= ~STRUCTURED;
        return liar;
    };
    push_value(make_liar());
    push_value(scalar(icell(1)));
    EXPECT_NE(run_failing(add, ADD).find("991 - "), std::string::npos);

    // HH meets one: 162.
    sp[-1].flags |= STRUCTURED;  // announced again, so that its items are given back
    clear_stack();
    push_value(make_liar());
    push_value(ivec({1, 2}));
    EXPECT_NE(run_failing(add, ADD).find("162 - "), std::string::npos);
    sp[-1].flags |= STRUCTURED;

    // A cell without a type: 162 in every family.
    clear_stack();
    Cell none{};
    push_value(ivec({1, 2}));
    push_value(vec({none, none}));
    EXPECT_NE(run_failing(add, ADD).find("162 - "), std::string::npos);
    clear_stack();
    push_value(vec({icell(1), rcell(2), none}));
    push_value(scalar(icell(1)));
    EXPECT_NE(run_failing(add, ADD).find("162 - "), std::string::npos);

    // A Unicode scalar side in SM (its flags lying): 994.
    clear_stack();
    Value u = scalar(ucell(65));
    u.flags = ISSCALAR;
    push_value(vec({ncell(ivec({1})), icell(2)}));
    push_value(u);
    EXPECT_NE(run_failing(subtract, SUBTRACT).find("994 - implementation restriction."), std::string::npos);
}

// --- types and families ------------------------------------------------------

// Integer 1 and complex 2+3i in either order, in every loop family.
TEST_F(Dyadic, IntegerAndComplexInEveryFamily) {
    struct Case {
        const char* family;
        Value left, right;
        const char* want;
    };
    auto mixed = [](Cell c) { return vec({c, rcell(0.5)}); };
    std::vector<Case> cases = {
        {"SH", scalar(icell(1)), vec({ccell(2, 3), ccell(2, 3)}), "3+3i 3+3i"},
        {"SH", vec({ccell(2, 3), ccell(2, 3)}), scalar(icell(1)), "3+3i 3+3i"},
        {"SM", scalar(icell(1)), mixed(ccell(2, 3)), "3+3i 1.5r"},
        {"SM", mixed(ccell(2, 3)), scalar(icell(1)), "3+3i 1.5r"},
        {"HH", ivec({1, 1}), vec({ccell(2, 3), ccell(2, 3)}), "3+3i 3+3i"},
        {"HH", vec({ccell(2, 3), ccell(2, 3)}), ivec({1, 1}), "3+3i 3+3i"},
        {"MM", mixed(icell(1)), mixed(ccell(2, 3)), "3+3i 1r"},
        {"MH", mixed(icell(1)), vec({ccell(2, 3), ccell(2, 3)}), "3+3i 2.5+3i"},
        {"HM", vec({ccell(2, 3), ccell(2, 3)}), mixed(icell(1)), "3+3i 2.5+3i"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        clear_stack();
        push_value(c.left);
        push_value(c.right);
        run_add();
        EXPECT_EQ(text_of(*sp), c.want);
    }
}

TEST_F(Dyadic, EveryNumericPairAndItsResultType) {
    const Cell samples[] = {icell(2), rcell(0.5), ccell(1, 2), qcell(1, 2, 3, 4), ocell({1, 2, 3, 4, 5, 6, 7, 8})};
    const uint32_t bits[] = {HASINTEGER, HASREAL, HASCOMPLEX, HASQUATERNION, HASOCTONION};
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            SCOPED_TRACE(::testing::Message() << i << " " << j);
            for (int shape = 0; shape < 3; ++shape) {
                clear_stack();
                // Every octonion cell gets a part block of its own.
                auto a = [&] { return samples[i].cell_type == CELL_OCTONION ? ocell({1, 2, 3}) : samples[i]; };
                auto b = [&] { return samples[j].cell_type == CELL_OCTONION ? ocell({1, 2, 3}) : samples[j]; };
                if (shape == 0) {
                    push_value(scalar(a()));
                    push_value(scalar(b()));
                } else if (shape == 1) {
                    push_value(vec({a(), a(), a()}));
                    push_value(scalar(b()));
                } else {
                    push_value(vec({a(), a()}));
                    push_value(vec({b(), b()}));
                }
                run_add();
                int wider = std::max(i, j);
                EXPECT_EQ(sp->flags & CONTENT_BITS, bits[wider]);
                EXPECT_EQ(sp->data_pointer[0].cell_type, CELL_INTEGER + wider);
            }
        }
    }
    for (const Cell& c : samples) release_cell(c);
}

TEST_F(Dyadic, IntegerOverflowWraps) {
    push_value(scalar(icell(INT64_MAX)));
    push_value(scalar(icell(1)));
    run_add();
    EXPECT_EQ(text_of(*sp), std::to_string(INT64_MIN));
    push_value(ivec({MAXINTEGER}));
    push_value(scalar(icell(1)));
    run_add();
    EXPECT_EQ(sp->data_pointer[0].cell_type, CELL_INTEGER);
    EXPECT_EQ(sp->data_pointer[0].payload.integer, int64_t(1) << 62);
    push_value(scalar(icell(INT64_MIN)));
    push_value(scalar(icell(1)));
    run_subtract();
    EXPECT_EQ(text_of(*sp), std::to_string(INT64_MAX));
}

TEST_F(Dyadic, ContentFlagsOfResults) {
    // Integers and a real scalar: all reals, not COMPLEXED.
    push_value(ivec({1, 2}));
    push_value(scalar(rcell(0.5)));
    run_add();
    EXPECT_EQ(text_of(*sp), "1.5r 2.5r");
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISVECTOR");
    // An integer and a real with an integer: COMPLEXED.
    push_value(vec({icell(1), rcell(2.5)}));
    push_value(scalar(icell(1)));
    run_add();
    EXPECT_EQ(text_of(*sp), "2 3.5r");
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASREAL ISVECTOR");
    // A nested value and an integer: STRUCTURED and HASINTEGER, not COMPLEXED.
    push_value(vec({ncell(ivec({1, 2})), icell(3)}));
    push_value(scalar(icell(10)));
    run_add();
    EXPECT_EQ(text_of(*sp), "(11 12) 13");
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED HASINTEGER ISVECTOR");
    EXPECT_EQ(sp->depth, 2u);
    // A one-element result is never COMPLEXED.
    push_value(vec({icell(1)}));
    push_value(scalar(rcell(1)));
    run_add();
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISONEELEMENT ISVECTOR");
    // A former COMPLEXED value whose result holds one type loses the bit.
    push_value(vec({icell(1), rcell(2)}));
    push_value(vec({rcell(1), icell(2)}));
    run_add();
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISVECTOR");
}

TEST_F(Dyadic, ProbableOperandsGiveProbableResults) {
    for (int shape = 0; shape < 3; ++shape) {
        for (int side = 0; side < 2; ++side) {
            clear_stack();
            Value l = shape == 1 ? scalar(icell(1)) : ivec({1, 2});
            Value r = shape == 0 ? scalar(icell(1)) : ivec({3, 4});
            (side ? r : l).flags |= ISPROBABLE;
            push_value(l);
            push_value(r);
            run_add();
            EXPECT_TRUE(sp->flags & ISPROBABLE) << shape << " " << side;
        }
    }
}

// --- blocks ------------------------------------------------------------------

TEST_F(Dyadic, InPlaceOnlyWhenTheBlockIsHeldOnce) {
    // Count 1: overwritten in place.
    Value v = ivec({1, 2, 3});
    push_value(v);
    push_value(scalar(icell(1)));
    run_add();
    EXPECT_EQ(sp->data_pointer, v.data_pointer);
    EXPECT_EQ(refcount(v.data_pointer), 1);

    // Count 2 (a variable's value pushed): a fresh block; the shared block
    // keeps its cells and loses one reference.
    clear_stack();
    Value shared = ivec({1, 2, 3});
    retain(shared.data_pointer);
    retain(shared.shape_pointer);
    push_value(shared);
    push_value(scalar(icell(1)));
    run_add();
    EXPECT_NE(sp->data_pointer, shared.data_pointer);
    EXPECT_EQ(refcount(sp->data_pointer), 1);
    EXPECT_EQ(refcount(shared.data_pointer), 1);
    EXPECT_EQ(text_of(shared), "1 2 3");
    EXPECT_EQ(text_of(*sp), "2 3 4");

    // The same on the right of a left scalar.
    clear_stack();
    retain(shared.data_pointer);
    retain(shared.shape_pointer);
    push_value(scalar(icell(10)));
    push_value(shared);
    run_subtract();
    EXPECT_EQ(text_of(shared), "1 2 3");
    EXPECT_EQ(text_of(*sp), "9 8 7");
    EXPECT_EQ(refcount(shared.data_pointer), 1);
    freestruct(shared);
}

TEST_F(Dyadic, ScalarSideGivesUpItsReference) {
    Value s = scalar(icell(5));
    retain(s.data_pointer);  // held by a variable as well
    push_value(ivec({1, 2}));
    push_value(s);
    run_add();
    EXPECT_EQ(refcount(s.data_pointer), 1);
    freestruct(s);
}

TEST_F(Dyadic, ArraysChooseTheirResultBlock) {
    // Both held once: L's block.
    Value l = ivec({1, 2}), r = ivec({3, 4});
    push_value(l);
    push_value(r);
    run_add();
    EXPECT_EQ(sp->data_pointer, l.data_pointer);
    // Both held once, R holding octonion cells: R's block.
    clear_stack();
    l = ivec({1, 2});
    Value o = vec({ocell({1}), ocell({2})});
    double* part = o.data_pointer[0].payload.octonion;
    push_value(l);
    push_value(o);
    run_add();
    EXPECT_EQ(sp->data_pointer, o.data_pointer);
    EXPECT_EQ(sp->data_pointer[0].payload.octonion, part);  // its part block reused
    EXPECT_EQ(text_of(*sp), "o(2 0 0 0 0 0 0 0) o(4 0 0 0 0 0 0 0)");
    // Only R held once: R's block.
    clear_stack();
    l = ivec({1, 2});
    retain(l.data_pointer);
    r = ivec({3, 4});
    push_value(l);
    push_value(r);
    run_subtract();
    EXPECT_EQ(sp->data_pointer, r.data_pointer);
    EXPECT_EQ(text_of(*sp), "-2 -2");
    EXPECT_EQ(text_of(l), "1 2");
    EXPECT_EQ(refcount(l.data_pointer), 1);
    freedatastruct(l);
    // One shared block on both sides: a fresh block; each operand record
    // gives up its reference, the holder outside keeps its own.
    clear_stack();
    Value v = ivec({1, 2});
    retain(v.data_pointer);
    retain(v.data_pointer);
    retain(v.shape_pointer);
    retain(v.shape_pointer);
    push_value(v);
    push_value(v);
    run_add();
    EXPECT_NE(sp->data_pointer, v.data_pointer);
    EXPECT_EQ(refcount(v.data_pointer), 1);
    EXPECT_EQ(text_of(*sp), "2 4");
    EXPECT_EQ(text_of(v), "1 2");
    freestruct(v);
}

TEST_F(Dyadic, SharedOctonionPartsAreNotChanged) {
    // A vector whose data block is held once but whose octonion part block
    // another value shares (as REST or ENLIST leave it).
    Value other = vec({ocell({1, 2, 3, 4, 5, 6, 7, 8})});
    Value v = vec({other.data_pointer[0], ocell({1})});
    double* shared = other.data_pointer[0].payload.octonion;
    retain(shared);
    push_value(v);
    push_value(scalar(icell(100)));
    run_add();
    EXPECT_EQ(sp->data_pointer, v.data_pointer);
    EXPECT_NE(sp->data_pointer[0].payload.octonion, shared);
    EXPECT_EQ(text_of(other), "o(1 2 3 4 5 6 7 8)");
    EXPECT_EQ(refcount(shared), 1);
    EXPECT_EQ(text_of(*sp), "o(101 2 3 4 5 6 7 8) o(101 0 0 0 0 0 0 0)");
    freestruct(other);
}

// --- nested values -----------------------------------------------------------

TEST_F(Dyadic, NestedValues) {
    // (1 2) 3 with 10 gives (11 12) 13.
    push_value(vec({ncell(ivec({1, 2})), icell(3)}));
    push_value(scalar(icell(10)));
    run_add();
    EXPECT_EQ(text_of(*sp), "(11 12) 13");
    EXPECT_EQ(depth(), 1);
    // Subtraction keeps left minus right at every depth.
    clear_stack();
    push_value(vec({icell(1), ncell(ivec({2, 3}))}));
    push_value(scalar(icell(1)));
    run_subtract();
    EXPECT_EQ(text_of(*sp), "0 (1 2)");
    clear_stack();
    push_value(scalar(icell(10)));
    push_value(vec({icell(1), ncell(ivec({2, 3}))}));
    run_subtract();
    EXPECT_EQ(text_of(*sp), "9 (8 7)");
    // Two nested arrays.
    clear_stack();
    push_value(vec({ncell(ivec({10, 20})), icell(1)}));
    push_value(vec({ncell(ivec({1, 2})), ncell(vec({rcell(0.5), ncell(ivec({7}))}))}));
    run_subtract();
    EXPECT_EQ(text_of(*sp), "(9 18) (0.5r (-6))");
    // A nested scalar with a nested array, and the other way round.
    clear_stack();
    push_value(enclosed(ivec({1, 2})));
    push_value(vec({ncell(ivec({10, 20})), icell(100)}));
    run_subtract();
    EXPECT_EQ(text_of(*sp), "(-9 -18) (-99 -98)");
    clear_stack();
    push_value(vec({ncell(ivec({10, 20})), icell(100)}));
    push_value(enclosed(ivec({1, 2})));
    run_subtract();
    EXPECT_EQ(text_of(*sp), "(9 18) (99 98)");
}

TEST_F(Dyadic, OperationsCountEveryLevel) {
    push_value(vec({ncell(ivec({1, 2})), icell(3)}));
    push_value(scalar(icell(10)));
    run_add();
    // 2 elements at the top, 2 in (1 2) + 10, 1 in 3 + 10 is no call.
    EXPECT_EQ(operations, 4);
}

TEST_F(Dyadic, NestedScalarStaysUnchanged) {
    for (int shared = 0; shared < 2; ++shared) {
        SCOPED_TRACE(shared ? "array shared" : "array in place");
        clear_stack();
        Value item = ivec({1, 2});
        Value s = enclosed(item);
        retain(s.data_pointer);  // a variable holds the scalar too
        retain(s.data_pointer[0].payload.nested);
        retain(item.data_pointer);
        retain(item.shape_pointer);
        Value array = vec({ncell(ivec({10, 20})), icell(5), rcell(0.5)});
        if (shared) retain(array.data_pointer);
        push_value(array);
        push_value(s);
        run_add();
        EXPECT_EQ(text_of(*sp), "(11 22) (6 7) (1.5r 2.5r)");
        EXPECT_EQ(text_of(item), "1 2");
        EXPECT_EQ(text_of(*s.data_pointer[0].payload.nested), "1 2");
        // The result items share no data block.
        EXPECT_NE(sp->data_pointer[0].payload.nested->data_pointer, sp->data_pointer[1].payload.nested->data_pointer);
        EXPECT_NE(sp->data_pointer[1].payload.nested->data_pointer, item.data_pointer);
        // The holders outside the stack give back theirs.
        release_records(s.data_pointer[0].payload.nested);
        freestruct(item);
        freestruct(s);
        if (shared) freedatastruct(array);
    }
}

TEST_F(Dyadic, SharedNestedItemIsNotChanged) {
    // A vector held once whose nested item another value shares (its value
    // block counted twice, its data block once, as REST leaves it).
    Value inner = ivec({1, 2});
    Value v = vec({ncell(inner), icell(3)});
    Value* item = v.data_pointer[0].payload.nested;
    retain(item);
    push_value(v);
    push_value(scalar(icell(10)));
    run_add();
    EXPECT_EQ(text_of(*sp), "(11 12) 13");
    EXPECT_EQ(text_of(*item), "1 2");
    EXPECT_EQ(item->data_pointer, inner.data_pointer);
    EXPECT_NE(sp->data_pointer[0].payload.nested, item);
    EXPECT_EQ(refcount(item), 1);
    release_records(item);
}

TEST_F(Dyadic, NestedInPlaceReusesItsItemBlocks) {
    Value v = vec({ncell(ivec({1, 2})), icell(3)});
    Value* item = v.data_pointer[0].payload.nested;
    Cell* item_data = item->data_pointer;
    push_value(v);
    push_value(scalar(icell(10)));
    run_add();
    EXPECT_EQ(sp->data_pointer, v.data_pointer);
    EXPECT_EQ(sp->data_pointer[0].payload.nested, item);
    EXPECT_EQ(item->data_pointer, item_data);
    EXPECT_EQ(text_of(*sp), "(11 12) 13");
}

TEST_F(Dyadic, EmptyNestedItems) {
    // An empty item meets the recursion: the result item is empty too.
    Value empty = make_value({0}, {});
    push_value(vec({ncell(empty), icell(1)}));
    push_value(scalar(icell(5)));
    run_add();
    EXPECT_EQ(text_of(*sp), "() 6");
    const Value& e = *sp->data_pointer[0].payload.nested;
    EXPECT_EQ(e.elements, 0u);
    EXPECT_TRUE(e.flags & ISEMPTY);
}

TEST_F(Dyadic, DeepNestingFillsTheStack) {
    // Every level costs stack records; a value nested deeper than the stack
    // allows reports 806.
    Value v = ivec({1});
    for (int i = 0; i < 1100; ++i) v = enclosed(v);
    push_value(v);
    push_value(ivec({1, 2}));
    std::string err = run_failing(add, ADD);
    EXPECT_NE(err.find("806 - stack full."), std::string::npos);
    EXPECT_EQ(depth(), 2);

    // A shallower one works.
    clear_stack();
    Value w = ivec({1});
    for (int i = 0; i < 200; ++i) w = enclosed(w);
    push_value(w);
    push_value(scalar(icell(1)));
    run_add();
    const Value* x = sp;
    for (int i = 0; i < 200; ++i) x = x->data_pointer[0].payload.nested;
    EXPECT_EQ(text_of(*x), "2");
}

// --- the points where instances differ ---------------------------------------

// An instance that records the two operands of every nested call, to see
// the push order and the scalar wrappers.
struct Seen {
    uint32_t left_flags, right_flags;
    std::string left, right;
};
std::vector<Seen> seen;

template <PushOrder P>
struct Recorder : Subtraction {
    static constexpr PushOrder push_order = P;
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        seen.push_back({(*spp)[-1].flags, (*spp)[0].flags, text_of((*spp)[-1]), text_of((*spp)[0])});
        dyadic<Recorder>(spp, instruction, quads);
    }
};

TEST_F(Dyadic, PushOrderAndWrappers) {
    // Left first (SUBTRACT's order): in the right-scalar case the array
    // side's item, then the scalar side's.
    seen.clear();
    Value mixed = vec({icell(1), rcell(0.5)});  // COMPLEXED, HASINTEGER, HASREAL
    push_value(mixed);
    push_value(enclosed(ivec({10, 20})));
    Recorder<PUSH_LEFT_FIRST>::serial(&sp, &instruction, &quads);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].left, "1");
    EXPECT_EQ(seen[1].right, "10 20");
    // The wrapper carries ISSCALAR and its cell's type bit only (not its
    // operand's others: its record agrees with its cell).
    EXPECT_EQ(flag_names(seen[1].left_flags), "HASINTEGER ISSCALAR");
    EXPECT_EQ(text_of(*sp), "(-9 -19) (-9.5r -19.5r)");

    // Scalar side first (the order of MINIMUM and its kin): the nested call
    // sees the operands exchanged.
    clear_stack();
    seen.clear();
    push_value(vec({icell(1), rcell(0.5)}));
    push_value(enclosed(ivec({10, 20})));
    Recorder<PUSH_SCALAR_FIRST>::serial(&sp, &instruction, &quads);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].left, "10 20");
    EXPECT_EQ(seen[1].right, "1");
    EXPECT_EQ(flag_names(seen[1].right_flags), "HASINTEGER ISSCALAR");
    EXPECT_EQ(text_of(*sp), "(9 19) (9.5r 19.5r)");

    // With two arrays both orders push the left item first.
    clear_stack();
    seen.clear();
    push_value(vec({ncell(ivec({5})), icell(1)}));
    push_value(vec({icell(2), icell(3)}));
    Recorder<PUSH_SCALAR_FIRST>::serial(&sp, &instruction, &quads);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].left, "5");
    EXPECT_EQ(seen[1].right, "2");
    EXPECT_EQ(flag_names(seen[1].right_flags), "HASINTEGER ISSCALAR");
}

// The loops over a range, as a coprocessor slice runs them.
TEST_F(Dyadic, RangesComputeOnlyTheirElements) {
    Owned own;
    Value l = own(ivec({1, 2, 3, 4, 5, 6}));
    Value s = own(scalar(icell(10)));
    Value out = own(ivec({0, 0, 0, 0, 0, 0}));
    DyadicWork w{};
    w.left_data = s.data_pointer;
    w.right_data = l.data_pointer;
    w.result_data = out.data_pointer;
    w.element_count = 6;
    w.combined_flags = l.flags | s.flags;
    w.fresh_block = true;
    w.right_side = true;
    DyadicLoop loop{};
    loop.fresh = true;
    uint32_t bits = subtract_range(w, family_of(w.combined_flags, s.flags, l.flags), 2, 4, loop);
    EXPECT_EQ(bits, HASINTEGER);
    EXPECT_EQ(text_of(out), "0 0 -7 -6 -5 0");
    w.right_side = false;  // the scalar side is the left operand
    bits = subtract_range(w, FAMILY_SH, 0, 1, loop);
    EXPECT_EQ(text_of(out), "9 8 -7 -6 -5 0");
    EXPECT_EQ(add_range(w, FAMILY_SH, 5, 4, loop), 0u);  // an empty range
    EXPECT_EQ(loop.error, 0);

    // A refusal stops the range at its element, told from the start.
    Cell none{};
    Value mixed = own(vec({icell(1), rcell(2), icell(3), rcell(4), none, icell(6)}));
    w.right_data = mixed.data_pointer;
    w.combined_flags = mixed.flags | s.flags;
    subtract_range(w, FAMILY_SM, 2, 5, loop);
    EXPECT_EQ(loop.error, E_INCOMPATIBLE_TYPES);
    EXPECT_EQ(loop.error_element, 4u);
    EXPECT_EQ(text_of_cell(out.data_pointer[3]), "6r");  // computed before it
}

TEST(DyadicFamilies, ChoiceFromTheFlags) {
    constexpr uint32_t S = ISSCALAR | HASINTEGER, V = ISVECTOR | HASINTEGER, M = V | COMPLEXED | HASREAL;
    EXPECT_EQ(family_of(S | V, V, S), FAMILY_SH);
    EXPECT_EQ(family_of(S | M, M, S), FAMILY_SM);
    EXPECT_EQ(family_of(V | SAMERANK, V, V), FAMILY_HH);
    EXPECT_EQ(family_of(M | SAMERANK, M, M), FAMILY_MM);
    EXPECT_EQ(family_of(M | SAMERANK, M, V), FAMILY_MH);
    EXPECT_EQ(family_of(M | SAMERANK, V, M), FAMILY_HM);
    // A slice reads L's flags from the order and runs the serial family.
    DyadicWork w{};
    w.combined_flags = M | SAMERANK;
    w.left_flags = V;
    fill_dyadic_order(w, &summation, summation);
    DyadicWork sent = work_of_order(to_coprocessors);
    EXPECT_EQ(family_of(sent.combined_flags, sent.left_flags, M), FAMILY_HM);
}

}  // namespace

namespace {

TEST_F(Dyadic, RunningOutOfStoragePartWayInPlaceLeavesAValueThatTellsItsCells) {
    // 1 2 3 + an octonion, in L's own block: the third part block cannot be
    // had.  The cells written so far are octonions; the record says so, and
    // gives their part blocks back when it goes.
    int64_t blocks = live_blocks();
    push_value(ivec({1, 2, 3}));
    push_value(scalar(ocell({1, 2})));
    const Cell* cells = sp[-1].data_pointer;
    allocation_hook.fail_at = 3;
    std::string err = run_failing(add, ADD);
    allocation_hook.fail_at = 0;
    A_Problem = 0;
    EXPECT_EQ(err, "\n27 - out of main storage.\n");
    ASSERT_EQ(depth(), 2);
    EXPECT_EQ(sp[-1].data_pointer, cells);
    EXPECT_EQ(cells[0].cell_type, CELL_OCTONION);
    EXPECT_EQ(cells[2].cell_type, CELL_INTEGER);
    EXPECT_EQ(sp[-1].flags & (TYPE_BITS | COMPLEXED), HASINTEGER | HASOCTONION | COMPLEXED);
    clear_stack();
    EXPECT_EQ(live_blocks(), blocks);
}

}  // namespace

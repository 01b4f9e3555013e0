// The logic functions on values built in code: the refusals that need
// 16-bit characters or records no sentence can make (a FUNCTION operand),
// the family a slice runs, and the action tables themselves.
#include <gtest/gtest.h>

#include <string>

#include "dyadic_values.h"
#include "logic.h"
#include "scalar.h"

using namespace testvalues;

namespace {

using Function = void (*)(Value**, const Value*, SystemQuads*);

const std::string NOT_CONFORMABLE = "17 - dyadic function arguments are not conformable.";
const std::string INCOMPATIBLE = "162 - Incompatible data types for the dyadic operator.";
const std::string RESTRICTION = "994 - implementation restriction.";

struct RefusalCase {
    const char* name;
    Function function;
    uint16_t opcode;
    Value (*left)();
    Value (*right)();
    const std::string* message;
};

class Logic : public StackTest {
protected:
    std::string refused(const RefusalCase& c) {
        push_value(c.left());
        push_value(c.right());
        return run_failing(c.function, c.opcode);
    }
};

Value unicode_pair() { return vec({ucell(0x263A), ucell(0x41)}); }
Value character_pair() { return vec({acell('a'), acell('b')}); }
Value character_triple() { return vec({acell('a'), acell('b'), acell('c')}); }
Value integer_pair() { return ivec({1, 2}); }
Value one() { return scalar(icell(1)); }
Value unicode_scalar() { return scalar(ucell(0x263A)); }
Value mixed_pair() { return vec({icell(1), rcell(0.5)}); }
// A mixed array with a 16-bit character at element 1.
Value mixed_with_unicode() { return vec({acell('c'), ucell(0x263A), icell(1)}); }
Value mixed_characters() { return vec({acell('a'), acell('b'), icell(1)}); }

TEST_F(Logic, RefusalsOfBothTablesWhereSixteenBitCharactersMeet) {
    const RefusalCase cases[] = {
        // Min-max: a 16-bit character leads to 994 where it is the outer cell.
        {"SH: 16-bit array side", and_, AND, unicode_pair, one, &RESTRICTION},
        {"SH: 16-bit scalar side", or_, OR, integer_pair, unicode_scalar, &INCOMPATIBLE},
        {"SM: 16-bit scalar side", nand, NAND, unicode_scalar, mixed_pair, &RESTRICTION},
        {"HH: characters with 16-bit ones on the right", nor, NOR, character_pair, unicode_pair, &RESTRICTION},
        {"HH: 16-bit ones on the left with characters", and_, AND, unicode_pair, character_pair, &RESTRICTION},
        {"HH: 16-bit ones on the left with integers", and_, AND, unicode_pair, integer_pair, &INCOMPATIBLE},
        {"HH: integers with 16-bit ones on the right", or_, OR, integer_pair, unicode_pair, &RESTRICTION},
        // HM and MM differ: a homogeneous left side of characters.
        {"HM: characters beside a 16-bit one", and_, AND, character_triple, mixed_with_unicode, &RESTRICTION},
        {"MM: characters beside a 16-bit one", and_, AND, mixed_characters, mixed_with_unicode, &INCOMPATIBLE},
        // Bounded sum: 994 only for SM's scalar cell.
        {"strong SH: 16-bit array side", strongand, STRONGAND, unicode_pair, one, &INCOMPATIBLE},
        {"strong SH: 16-bit scalar side", strongor, STRONGOR, integer_pair, unicode_scalar, &INCOMPATIBLE},
        {"strong SM: 16-bit scalar side", strongnand, STRONGNAND, unicode_scalar, mixed_pair, &RESTRICTION},
        {"strong HH: 16-bit ones", strongnor, STRONGNOR, integer_pair, unicode_pair, &INCOMPATIBLE},
        {"strong HM: characters in a mixed right side", strongand, STRONGAND,
         [] { return ivec({1, 2, 3}); }, mixed_with_unicode, &INCOMPATIBLE},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear_stack();
        std::string err = refused(c);
        EXPECT_NE(err.find(*c.message), std::string::npos) << err;
        EXPECT_EQ(depth(), 2);  // both operands stay
    }
}

TEST_F(Logic, AnOperandThatIsNotAnArrayIsNotConformable) {
    for (Function f : {and_, strongnor}) {
        clear_stack();
        Value function{};
        function.rank = KIND_FUNCTION;
        function.flags = ISFUNCTION;
        push_value(one());
        push_value(function);
        std::string err = run_failing(f, AND);
        EXPECT_NE(err.find(NOT_CONFORMABLE), std::string::npos) << err;
        EXPECT_EQ(depth(), 2);
        sp->rank = 0;  // nothing to give back
        sp->flags = ISSCALAR;
    }
}

TEST_F(Logic, TheRefusingPairStopsTheLoopAndTheOperandsStay) {
    // The third pair of an SM loop is refused; the array's block is fresh
    // (shared with a holder), so both operands keep their cells.
    Owned owned;
    Value array = owned(vec({rcell(0.25), icell(3), acell('c'), rcell(0.5)}));
    push_value(scalar(rcell(0.5)));
    push_value(copy_of(array));
    std::string err = run_failing(and_, AND);
    EXPECT_NE(err.find(INCOMPATIBLE), std::string::npos);
    EXPECT_EQ(text_of(*sp), "0.25r 3 'c 0.5r");
    EXPECT_EQ(text_of(sp[-1]), "0.5r");
}

TEST(LogicFamilies, ASliceRunsTheSerialFamily) {
    // A slice chooses by the order's L flags and its argument (R's record),
    // as the serial call does: HM, where the min-max table differs from MM.
    constexpr uint32_t V = ISVECTOR | HASASCII, M = ISVECTOR | COMPLEXED | HASASCII | HASUNICODE;
    EXPECT_EQ(family_of(M | V | SAMERANK, V, M), FAMILY_HM);
    EXPECT_EQ(family_of(M | SAMERANK, M, M), FAMILY_MM);
    EXPECT_EQ(family_of(M | V | SAMERANK, M, V), FAMILY_MH);
    EXPECT_EQ(family_of(V | SAMERANK, V, V), FAMILY_HH);
}

TEST(LogicTables, RowsReadOnceRefuseBeforeTheFirstElement) {
    // Min-max: SH's rows of a nested and a 16-bit array side, SM's of a
    // 16-bit scalar; a character row refuses pair by pair.
    EXPECT_EQ(table_refusal(min_max_refusals, FAMILY_SH, CELL_NESTED, OUTER_ONLY), E_IMPOSSIBLE_CASE);
    EXPECT_EQ(table_refusal(min_max_refusals, FAMILY_SH, CELL_UNICODE, OUTER_ONLY), E_IMPLEMENTATION_RESTRICTION);
    EXPECT_EQ(table_refusal(min_max_refusals, FAMILY_SM, CELL_UNICODE, OUTER_ONLY), E_IMPLEMENTATION_RESTRICTION);
    EXPECT_EQ(table_refusal(min_max_refusals, FAMILY_SM, CELL_ASCII, OUTER_ONLY), 0);
    EXPECT_EQ(table_refusal(min_max_refusals, FAMILY_SM, CELL_ASCII, CELL_INTEGER), E_INCOMPATIBLE_TYPES);
    EXPECT_EQ(table_refusal(min_max_refusals, FAMILY_SM, CELL_ASCII, CELL_NESTED), 0);
    EXPECT_EQ(table_refusal(min_max_refusals, FAMILY_MM, CELL_ASCII, CELL_NESTED), E_INCOMPATIBLE_TYPES);
    EXPECT_EQ(table_refusal(min_max_refusals, FAMILY_MM, CELL_NESTED, CELL_ASCII), 0);
    EXPECT_EQ(table_refusal(min_max_refusals, FAMILY_HM, CELL_NESTED, CELL_ASCII), E_INCOMPATIBLE_TYPES);
    EXPECT_EQ(table_refusal(min_max_refusals, FAMILY_HH, CELL_INTEGER, CELL_UNICODE), E_INCOMPATIBLE_TYPES);
    // A type beyond 8 counts as no type.
    EXPECT_EQ(table_refusal(min_max_refusals, FAMILY_SM, CELL_REAL, 12), E_INCOMPATIBLE_TYPES);
    // Bounded sum: characters have no rule anywhere; SM's 16-bit scalar is 994.
    EXPECT_EQ(table_refusal(bounded_sum_refusals, FAMILY_SM, CELL_ASCII, OUTER_ONLY), E_INCOMPATIBLE_TYPES);
    EXPECT_EQ(table_refusal(bounded_sum_refusals, FAMILY_SM, CELL_UNICODE, OUTER_ONLY), E_IMPLEMENTATION_RESTRICTION);
    EXPECT_EQ(table_refusal(bounded_sum_refusals, FAMILY_SH, CELL_UNICODE, OUTER_ONLY), E_INCOMPATIBLE_TYPES);
    EXPECT_EQ(table_refusal(bounded_sum_refusals, FAMILY_HH, CELL_ASCII, CELL_ASCII), E_INCOMPATIBLE_TYPES);
    EXPECT_EQ(table_refusal(bounded_sum_refusals, FAMILY_MH, CELL_NESTED, CELL_ASCII), E_INCOMPATIBLE_TYPES);
    EXPECT_EQ(table_refusal(bounded_sum_refusals, FAMILY_MH, CELL_NESTED, CELL_OCTONION), 0);
}

TEST(LogicRules, DegreesAndCrispValues) {
    EXPECT_EQ(And::degrees(0.25, 0.75), 0.25);
    EXPECT_EQ(Or::degrees(0.25, 0.75), 0.75);
    EXPECT_EQ(Nand::degrees(0.3, 0.8), 0.7);
    EXPECT_EQ(Nor::degrees(0.3, 0.8), 1.0 - 0.8);
    EXPECT_EQ(StrongAnd::degrees(0.1, 0.9), 0.0);
    EXPECT_EQ(StrongOr::degrees(0.3, 0.7), 1.0);
    EXPECT_EQ(StrongNand::degrees(0.5, 0.5), 1.0);
    EXPECT_EQ(StrongNor::degrees(0.5, 0.5), 0.0);
    EXPECT_TRUE(Nand::crisp(true, false));
    EXPECT_FALSE(StrongNor::crisp(false, true));
    EXPECT_TRUE(StrongNor::crisp(false, false));
}

}  // namespace

// POWER, LOGARITHM, BINOMIAL and CIRCULAR on values built in code: the pair
// table of the first three in every family, with cells that no flags tell
// of and cells of no type; result types the display cannot tell apart; the
// refusals of CIRCULAR for cells of no type, its wrappers of octonion codes,
// an empty nested item and the flags of nested results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dyadic_values.h"
#include "transcendental.h"

using namespace testvalues;

namespace {

constexpr int GO = 0, TY = E_INCOMPATIBLE_TYPES, RE = E_IMPLEMENTATION_RESTRICTION, IM = E_IMPOSSIBLE_CASE;
constexpr int32_t NO_TYPE = 0, BEYOND = 9;

struct TableCase {
    DyadicFamily family;
    int32_t outer, inner;
    int want;
};

TEST(TranscendentalPairs, EveryFamilyRefusesAsItsTableSays) {
    const TableCase cases[] = {
        // SM: the scalar side first.
        {FAMILY_SM, CELL_UNICODE, OUTER_ONLY, RE},
        {FAMILY_SM, CELL_ASCII, OUTER_ONLY, TY},
        {FAMILY_SM, CELL_QUATERNION, OUTER_ONLY, RE},
        {FAMILY_SM, NO_TYPE, OUTER_ONLY, TY},
        {FAMILY_SM, BEYOND, OUTER_ONLY, TY},
        {FAMILY_SM, CELL_NESTED, OUTER_ONLY, GO},
        {FAMILY_SM, CELL_INTEGER, CELL_OCTONION, RE},
        {FAMILY_SM, CELL_COMPLEX, CELL_NESTED, GO},
        {FAMILY_SM, CELL_NESTED, CELL_OCTONION, GO},
        {FAMILY_SM, CELL_NESTED, CELL_UNICODE, TY},
        {FAMILY_SM, CELL_REAL, NO_TYPE, TY},
        // SH: the array side's first cell, then the scalar side's.
        {FAMILY_SH, CELL_NESTED, OUTER_ONLY, IM},
        {FAMILY_SH, CELL_INTEGER, CELL_NESTED, IM},
        {FAMILY_SH, CELL_REAL, CELL_QUATERNION, RE},
        {FAMILY_SH, CELL_OCTONION, OUTER_ONLY, RE},
        {FAMILY_SH, CELL_UNICODE, OUTER_ONLY, TY},
        {FAMILY_SH, CELL_COMPLEX, BEYOND, TY},
        {FAMILY_SH, CELL_COMPLEX, CELL_INTEGER, GO},
        // HH: R's first cell, then L's.
        {FAMILY_HH, CELL_INTEGER, CELL_QUATERNION, RE},
        {FAMILY_HH, CELL_INTEGER, CELL_OCTONION, RE},
        {FAMILY_HH, CELL_REAL, CELL_QUATERNION, TY},
        {FAMILY_HH, CELL_COMPLEX, CELL_OCTONION, TY},
        {FAMILY_HH, CELL_QUATERNION, OUTER_ONLY, TY},
        {FAMILY_HH, CELL_NESTED, OUTER_ONLY, TY},
        {FAMILY_HH, CELL_INTEGER, CELL_NESTED, TY},
        {FAMILY_HH, CELL_REAL, CELL_COMPLEX, GO},
        // The mixed families: the first cell decides first.
        {FAMILY_MM, CELL_NESTED, CELL_QUATERNION, GO},
        {FAMILY_MM, CELL_QUATERNION, CELL_NESTED, RE},
        {FAMILY_MM, CELL_INTEGER, CELL_ASCII, TY},
        {FAMILY_MM, CELL_UNICODE, CELL_INTEGER, TY},
        {FAMILY_MH, CELL_NESTED, CELL_OCTONION, GO},
        {FAMILY_MH, CELL_OCTONION, CELL_INTEGER, RE},
        {FAMILY_HM, CELL_REAL, CELL_QUATERNION, RE},
        {FAMILY_HM, NO_TYPE, CELL_NESTED, TY},
    };
    for (const TableCase& c : cases)
        EXPECT_EQ(table_refusal(transcendental_refusals, c.family, c.outer, c.inner), c.want)
            << "family " << c.family << " outer " << c.outer << " inner " << c.inner;
}

using Function = void (*)(Value**, const Value*, SystemQuads*);

class Transcendental : public StackTest {
protected:
    // Runs f on l and r; returns the result's cell 0.
    Cell result_of(Function f, uint16_t opcode, Value l, Value r) {
        clear_stack();
        push_value(l);
        push_value(r);
        run(f, opcode);
        return sp->data_pointer[0];
    }
    std::string failure(Function f, uint16_t opcode, Value l, Value r) {
        clear_stack();
        push_value(l);
        push_value(r);
        return run_failing(f, opcode);
    }
};

const std::string REPORT_994 = "\n994 - implementation restriction.\n";
const std::string REPORT_162 = "\n162 - Incompatible data types for the dyadic operator.\n";
const std::string REPORT_991 = "\n991 - an impossible case occured -- something is not as it should be.\n";
const std::string REPORT_85 = "\n85 - right value to circular function must be integer -7 thru 7.\n";

bool has(const std::string& err, const std::string& report) { return err.find(report) != std::string::npos; }

TEST_F(Transcendental, CellsTheFlagsDoNotTellAreRefused) {
    // A Unicode scalar side in SM.
    Value u = scalar(ucell(0x41));
    u.flags = ISSCALAR;
    EXPECT_TRUE(has(failure(power, POWER, vec({icell(1), rcell(2.5)}), u), REPORT_994));
    // A cell of no type among mixed cells: the cells before it are written.
    Value mixed = vec({icell(2), rcell(0.5), Cell{}, icell(3)});
    Cell* block = mixed.data_pointer;
    EXPECT_TRUE(has(failure(logarithm, LOGARITHM, mixed, scalar(icell(2))), REPORT_162));
    EXPECT_EQ(block[0].cell_type, CELL_REAL);
    EXPECT_EQ(block[0].payload.real, 1.0);
    EXPECT_EQ(block[1].payload.real, -1.0);
    EXPECT_EQ(block[2].cell_type, NO_TYPE);
    EXPECT_EQ(block[3].cell_type, CELL_INTEGER);
    // A nested cell in an operand whose flags hide it: SH.
    Value hidden = vec({ncell(ivec({1, 2})), icell(3)});
    uint32_t told = hidden.flags;
    hidden.flags = ISVECTOR | HASINTEGER;
    clear_stack();
    push_value(hidden);
    push_value(scalar(icell(2)));
    EXPECT_TRUE(has(run_failing(binomial, BINOMIAL), REPORT_991));
    sp[-1].flags = told;  // given back as the value it is
}

TEST_F(Transcendental, ResultTypes) {
    // A fractional power of a negative base is complex, also when its
    // imaginary part is flushed to 0.
    Cell c = result_of(power, POWER, scalar(icell(-1)), scalar(rcell(1e-20)));
    EXPECT_EQ(c.cell_type, CELL_COMPLEX);
    EXPECT_EQ(c.payload.parts[0], 1.0);
    EXPECT_EQ(c.payload.parts[1], 0.0);
    // The complex rules give a real when the imaginary part is 0.
    c = result_of(power, POWER, scalar(icell(2)), scalar(ccell(3, 0)));
    EXPECT_EQ(c.cell_type, CELL_REAL);
    c = result_of(power, POWER, scalar(ccell(0, 1)), scalar(icell(2)));
    EXPECT_EQ(c.cell_type, CELL_REAL);
    EXPECT_EQ(c.payload.real, -1.0);
    c = result_of(power, POWER, scalar(icell(2)), scalar(icell(3)));
    EXPECT_EQ(c.cell_type, CELL_REAL);
    EXPECT_EQ(c.payload.real, 8.0);
    // Only the exact third takes the cube root of a negative base.
    c = result_of(power, POWER, scalar(icell(-8)), scalar(rcell(1.0 / 3.0)));
    EXPECT_EQ(c.cell_type, CELL_REAL);
    EXPECT_EQ(c.payload.real, -2.0);
    c = result_of(power, POWER, scalar(icell(-8)), scalar(rcell(std::nextafter(1.0 / 3.0, 0.0))));
    EXPECT_EQ(c.cell_type, CELL_COMPLEX);
    c = result_of(power, POWER, scalar(icell(2)), scalar(rcell(0.5)));
    EXPECT_EQ(c.payload.real, std::sqrt(2.0));
    // LOGARITHM and BINOMIAL keep complex results complex.
    c = result_of(logarithm, LOGARITHM, scalar(icell(2)), scalar(ccell(4, 0)));
    EXPECT_EQ(c.cell_type, CELL_COMPLEX);
    EXPECT_EQ(c.payload.parts[0], 2.0);
    c = result_of(binomial, BINOMIAL, scalar(icell(2)), scalar(ccell(5, 0)));
    EXPECT_EQ(c.cell_type, CELL_COMPLEX);
    EXPECT_EQ(c.payload.parts[0], 10.0);
    EXPECT_EQ(c.payload.parts[1], 0.0);
    c = result_of(binomial, BINOMIAL, scalar(icell(2)), scalar(icell(5)));
    EXPECT_EQ(c.cell_type, CELL_REAL);
    EXPECT_EQ(c.payload.real, 10.0);
}

// CIRCULAR: codes below (the left operand), arguments on top.
TEST_F(Transcendental, CircularRefusesCellsOfNoType) {
    Value codes = vec({icell(1), rcell(2.0), Cell{}});  // mixed: SM
    EXPECT_TRUE(has(failure(circular, CIRCULAR, codes, scalar(icell(1))), REPORT_85));
    codes = vec({icell(1), rcell(2.0), Cell{}});
    EXPECT_TRUE(has(failure(circular, CIRCULAR, codes, scalar(rcell(1))), REPORT_994));
    EXPECT_TRUE(has(failure(circular, CIRCULAR, scalar(icell(1)), vec({rcell(0.5), icell(1), Cell{}})), REPORT_994));
    // One type each: the first argument cell, then the first code cell.
    EXPECT_TRUE(has(failure(circular, CIRCULAR, ivec({1, 2}), vec({Cell{}, Cell{}})), REPORT_994));
    Value no_code = scalar(Cell{});
    EXPECT_TRUE(has(failure(circular, CIRCULAR, no_code, vec({rcell(0.5), rcell(1.5)})), REPORT_85));
    EXPECT_TRUE(has(failure(circular, CIRCULAR, vec({Cell{}, Cell{}}), vec({rcell(0.5), rcell(1.5)})), REPORT_994));
}

// Sides of one type by their flags (SH and HH), a later cell of no type
// among them: refused, never read as a cell of the first one's type.
TEST_F(Transcendental, CircularRefusesALaterCellOfNoTypeInASideOfOneType) {
    struct Case {
        const char* what;
        Value codes, arguments;
        const std::string& report;
    };
    const Case cases[] = {
        {"SH, scalar argument", vec({icell(1), Cell{}}), scalar(rcell(0.5)), REPORT_994},
        {"SH, scalar code", scalar(icell(1)), vec({rcell(0.5), Cell{}}), REPORT_994},
        {"HH, argument of no type", ivec({1, 2}), vec({rcell(0.5), Cell{}}), REPORT_994},
        {"HH, code of no type", vec({icell(1), Cell{}}), vec({rcell(0.5), rcell(1.5)}), REPORT_994},
    };
    for (const Case& k : cases) EXPECT_TRUE(has(failure(circular, CIRCULAR, k.codes, k.arguments), k.report)) << k.what;
    // A real code among integer codes the flags do not tell of is computed
    // by its own type; a nested one is impossible.
    Value codes = vec({icell(1), rcell(2.0)});
    codes.flags = ISVECTOR | HASINTEGER;
    clear_stack();
    push_value(codes);
    push_value(scalar(rcell(0.5)));
    run(circular, CIRCULAR);
    EXPECT_EQ(sp->data_pointer[0].payload.real, std::sin(0.5));
    EXPECT_EQ(sp->data_pointer[1].cell_type, CELL_REAL);
    EXPECT_EQ(sp->data_pointer[1].payload.real, std::cos(0.5));
    Value hidden = vec({icell(1), ncell(ivec({1, 2}))});
    uint32_t told = hidden.flags;
    hidden.flags = ISVECTOR | HASINTEGER;
    clear_stack();
    push_value(hidden);
    push_value(scalar(rcell(0.5)));
    EXPECT_TRUE(has(run_failing(circular, CIRCULAR), REPORT_991));
    sp[-1].flags = told;  // given back as the value it is
}

TEST_F(Transcendental, CircularNestedResults) {
    clear_stack();
    push_value(scalar(icell(1)));
    push_value(vec({icell(1), ncell(ivec({2, 3}))}));
    run(circular, CIRCULAR);
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED HASREAL ISVECTOR");
    EXPECT_EQ(sp->depth, 2u);
    EXPECT_EQ(sp->data_pointer[0].cell_type, CELL_REAL);
    EXPECT_EQ(sp->data_pointer[0].payload.real, std::sin(1.0));
    const Value& item = *sp->data_pointer[1].payload.nested;
    EXPECT_EQ(item.data_pointer[0].payload.real, std::sin(2.0));
    EXPECT_EQ(item.data_pointer[1].payload.real, std::sin(3.0));
}

TEST_F(Transcendental, CircularWrapsAnOctonionCodeForTheCallBelow) {
    // A nested argument under a code vector: each code cell is wrapped
    // unexamined; the octonion's wrapper holds its part block, the call
    // below refuses it.
    clear_stack();
    push_value(vec({icell(1), ocell({1, 0, 0, 0, 0, 0, 0, 1})}));
    push_value(enclosed(ivec({1, 2})));
    EXPECT_TRUE(has(run_failing(circular, CIRCULAR), REPORT_85));
}

TEST_F(Transcendental, CircularOfAnEmptyItemReadsNoCell) {
    clear_stack();
    push_value(scalar(icell(1)));
    push_value(enclosed(make_value({0}, {})));
    run(circular, CIRCULAR);
    ASSERT_EQ(sp->data_pointer[0].cell_type, CELL_NESTED);
    const Value& item = *sp->data_pointer[0].payload.nested;
    EXPECT_EQ(item.elements, 0u);
    EXPECT_EQ(item.rank, 1);
}

}  // namespace

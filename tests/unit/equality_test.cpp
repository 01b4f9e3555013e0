// EQUIVALENT, NOTEQUIVALENT, IDENTICAL and NOTIDENTICAL on values built in
// code, where the result's cell types and exact degrees are the point:
// every pair of cell types in every shape case, graded degrees at and
// around the tolerance, signed magnitudes of hypercomplex cells,
// not-a-number and infinities on either side (the first cell decides),
// integers against reals, -0.0 against 0, components only one cell has,
// nested items, the octonion refusals of NOTEQUIVALENT and the refusals of
// each loop family, and the identity of doubles that MATCH shares.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "dyadic_values.h"
#include "equality.h"
#include "recursives.h"

using namespace testvalues;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int64_t P53 = int64_t(1) << 53;

using Named = DyadicFunction;
const Named EQ{equivalent, EQUIVALENT, "EQUIVALENT"};
const Named NE{notequivalent, NOTEQUIVALENT, "NOTEQUIVALENT"};
const Named ID{identical, IDENTICAL, "IDENTICAL"};
const Named NI{notidentical, NOTIDENTICAL, "NOTIDENTICAL"};

// A cell of the same value, an octonion with a part block of its own.
Cell fresh(const Cell& c) {
    if (c.cell_type != CELL_OCTONION) return c;
    const double* p = c.payload.octonion;
    return ocell({p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]});
}

// The first cell f and the second cell s: EQUIVALENT's degree eq,
// NOTEQUIVALENT's ne (NaN: refused, an octonion) and IDENTICAL's id.  Two
// integers and two characters give integers, every other pair reals.
struct Pair {
    const char* name;
    Cell f, s;
    double eq, ne;
    int id;
};

bool exact_pair(const Pair& p) {
    return p.f.cell_type == p.s.cell_type && (p.f.cell_type == CELL_INTEGER || p.f.cell_type == CELL_ASCII);
}

void expect_cell(const Cell& c, int32_t type, double v) {
    ASSERT_EQ(c.cell_type, type);
    if (type == CELL_INTEGER) EXPECT_EQ(double(c.payload.integer), v);
    else EXPECT_NEAR(c.payload.real, v, 1e-15);
}

class Equality : public StackTest {
protected:
    void run_named(const Named& n) { run(n.function, n.opcode); }

    // The result of one function for one pair in every shape case, plain and
    // with nested items beside it.  The first cell is the scalar side's in
    // the scalar cases (the right operand's for two scalars) and the left
    // one between two arrays.
    void every_shape(const Named& n, const Pair& p, int32_t type, double v) {
        SCOPED_TRACE(std::string(n.name) + ": " + p.name);
        const Cell f = p.f, s = p.s;
        struct Placing {
            const char* where;
            std::function<Value()> left, right;
            bool nested;
        };
        auto pair_of = [](const Cell& c) { return vec({fresh(c), fresh(c)}); };
        const Placing placings[] = {
            {"two arrays", [&] { return pair_of(f); }, [&] { return pair_of(s); }, false},
            {"left scalar", [&] { return scalar(fresh(f)); }, [&] { return pair_of(s); }, false},
            {"right scalar", [&] { return pair_of(s); }, [&] { return scalar(fresh(f)); }, false},
            {"two scalars", [&] { return scalar(fresh(s)); }, [&] { return scalar(fresh(f)); }, false},
            {"two arrays, nested items", [&] { return vec({fresh(f), ncell(pair_of(f))}); },
             [&] { return vec({fresh(s), ncell(pair_of(s))}); }, true},
            {"left scalar, nested items", [&] { return scalar(fresh(f)); },
             [&] { return vec({fresh(s), ncell(pair_of(s))}); }, true},
            {"right scalar, nested items", [&] { return vec({fresh(s), ncell(pair_of(s))}); },
             [&] { return scalar(fresh(f)); }, true},
        };
        for (const Placing& at : placings) {
            SCOPED_TRACE(at.where);
            clear_stack();
            push_value(at.left());
            push_value(at.right());
            run_named(n);
            ASSERT_EQ(depth(), 1);
            expect_cell(sp->data_pointer[0], type, v);
            if (at.nested) {
                ASSERT_EQ(sp->data_pointer[1].cell_type, CELL_NESTED);
                const Value& item = *sp->data_pointer[1].payload.nested;
                ASSERT_EQ(item.elements, 2u);
                expect_cell(item.data_pointer[0], type, v);
                expect_cell(item.data_pointer[1], type, v);
            } else if (sp->elements == 2) {
                expect_cell(sp->data_pointer[1], type, v);
            }
        }
        clear_stack();
    }

    void every_function(const Pair& p) {
        int32_t graded = exact_pair(p) ? CELL_INTEGER : CELL_REAL;
        every_shape(EQ, p, graded, p.eq);
        if (!std::isnan(p.ne)) every_shape(NE, p, graded, p.ne);
        every_shape(ID, p, CELL_INTEGER, p.id);
        every_shape(NI, p, CELL_INTEGER, 1 - p.id);
    }

    // Runs the function on fresh operands expecting a refusal; returns the
    // message line.
    std::string refusal(const Named& n, const std::function<Value()>& left, const std::function<Value()>& right) {
        clear_stack();
        push_value(left());
        push_value(right());
        std::string err = run_failing(n.function, n.opcode);
        EXPECT_EQ(depth(), 2) << "both operands stay on the stack";
        clear_stack();
        size_t end = err.find('\n', 1);
        return err.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    }
};

// --- the identity of doubles -----------------------------------------------------

TEST(Isident, TheTableOfSpecialValues) {
    const double MAX = std::numeric_limits<double>::max();
    const double TINY = std::numeric_limits<double>::denorm_min();
    struct {
        double a, b;
        int64_t r;
    } cases[] = {
        {0.0, -0.0, 1},   {-0.0, 0.0, 1},   {2.5, 2.5, 1},    {2.5, 3.5, 0},      {NaN, NaN, 1},
        {NaN, -NaN, 1},   {NaN, 1.0, 0},    {1.0, NaN, 0},    {NaN, INF, 0},      {-INF, NaN, 0},
        {INF, INF, 1},    {-INF, -INF, 1},  {INF, -INF, 1},   {-INF, INF, 0},     {INF, MAX, 0},
        {MAX, INF, 0},    {-INF, -MAX, 0},  {TINY, 0.0, 0},   {TINY, TINY, 1},    {1.0, INF, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(isident(c.a, c.b), c.r) << c.a << " " << c.b;
}

TEST(Isident, MatchSharesTheRuleAndItsOrder) {
    // MATCH compares two real elements by the identity of doubles, the left
    // one first: +inf against -inf agrees, -inf against +inf does not.
    Owned own;
    Value inf_first = own(vec({rcell(INF), rcell(NaN), rcell(0.0)}));
    Value minus_first = own(vec({rcell(-INF), rcell(NaN), rcell(-0.0)}));
    EXPECT_EQ(exactmatch(&inf_first, &minus_first), 1);
    EXPECT_EQ(exactmatch(&minus_first, &inf_first), 0);
    Value c1 = own(vec({ccell(INF, NaN)})), c2 = own(vec({ccell(-INF, NaN)}));
    EXPECT_EQ(exactmatch(&c1, &c2), 1);
    EXPECT_EQ(exactmatch(&c2, &c1), 0);
}

// --- every pair in every shape case ---------------------------------------------

TEST_F(Equality, ExactPairs) {
    const Pair pairs[] = {
        {"5 5", icell(5), icell(5), 1, 0, 1},
        {"5 7", icell(5), icell(7), 0, 1, 0},
        {"2^53 2^53+1", icell(P53), icell(P53 + 1), 0, 1, 0},
        {"-1 2^32-1", icell(-1), icell(4294967295), 0, 1, 0},
        {"2^32 0", icell(int64_t(1) << 32), icell(0), 0, 1, 0},
        {"A A", acell('A'), acell('A'), 1, 0, 1},
        {"A B", acell('A'), acell('B'), 0, 1, 0},
        {"200 200", acell(char(200)), acell(char(200)), 1, 0, 1},
    };
    for (const Pair& p : pairs) every_function(p);
}

TEST_F(Equality, IntegersAndRealsAtAndAroundTheTolerance) {
    const double d1 = 5.00000005 - 5.0, d2 = 1.00000005 - 1.0;
    const Pair pairs[] = {
        {"5 5.0", icell(5), rcell(5.0), 1, 0, 1},
        {"5.0 5", rcell(5.0), icell(5), 1, 0, 1},
        {"2^53+1 against the real 2^53", icell(P53 + 1), rcell(9007199254740992.0), 1, 0, 1},
        {"5 5.00000005, within", icell(5), rcell(5.00000005), 1 - d1, d1, 0},
        {"5.00000005 5, within", rcell(5.00000005), icell(5), 1 - d1, d1, 0},
        {"5 5.0000002, beyond", icell(5), rcell(5.0000002), 0, 1, 0},
        {"1.0 1.00000005", rcell(1.0), rcell(1.00000005), 1 - d2, d2, 0},
        {"1.0 1.0000002", rcell(1.0), rcell(1.0000002), 0, 1, 0},
        {"0.0 1e-7, the distance is the tolerance", rcell(0.0), rcell(1e-7), 0, 1, 0},
        {"0.0 0.99e-7", rcell(0.0), rcell(0.99e-7), 1 - 0.99e-7, 0.99e-7, 0},
        {"0.0 -0.0", rcell(0.0), rcell(-0.0), 1, 0, 1},
        {"0 -0.0", icell(0), rcell(-0.0), 1, 0, 1},
        {"3 3.5", icell(3), rcell(3.5), 0, 1, 0},
    };
    for (const Pair& p : pairs) every_function(p);
}

TEST_F(Equality, NotANumberAndInfinitiesTheFirstCellDecides) {
    const Pair pairs[] = {
        {"nan nan", rcell(NaN), rcell(NaN), 1, 0, 1},
        {"nan 1.0", rcell(NaN), rcell(1.0), 0, 1, 0},
        {"nan 5", rcell(NaN), icell(5), 0, 1, 0},
        {"5 nan", icell(5), rcell(NaN), 0, 1, 0},
        {"+inf -inf", rcell(INF), rcell(-INF), 1, 0, 1},
        {"-inf +inf", rcell(-INF), rcell(INF), 0, 1, 0},
        {"+inf +inf", rcell(INF), rcell(INF), 1, 0, 1},
        {"-inf -inf", rcell(-INF), rcell(-INF), 1, 0, 1},
        {"+inf 1e308", rcell(INF), rcell(1e308), 0, 1, 0},
        {"5 +inf", icell(5), rcell(INF), 0, 1, 0},
        // A real against a flat hypercomplex cell: the real path, the real
        // first for the distance; for identity the complex cell leads.
        {"+inf +inf+0i", rcell(INF), ccell(INF, 0), 1, 0, 1},
        {"+inf -inf+0i", rcell(INF), ccell(-INF, 0), 1, 0, 0},
        {"-inf +inf+0i", rcell(-INF), ccell(INF, 0), 0, 1, 1},
        {"+inf+0i -inf", ccell(INF, 0), rcell(-INF), 1, 0, 1},
        {"-inf+0i +inf", ccell(-INF, 0), rcell(INF), 0, 1, 0},
        {"nan nan+0i", rcell(NaN), ccell(NaN, 0), 1, 0, 1},
        {"+inf +inf+0i+0j+0k", rcell(INF), qcell(INF, 0, 0, 0), 1, 0, 1},
        {"-inf +inf+0i+0j+0k, the quaternion leads", rcell(-INF), qcell(INF, 0, 0, 0), 0, 1, 1},
        // Two complex cells: the not-a-number rules, the first cell's parts
        // choosing; no not-a-number part: the signed magnitudes.
        {"nan+2i nan+2i", ccell(NaN, 2), ccell(NaN, 2), 1, 0, 1},
        {"nan+nani nan+7i", ccell(NaN, NaN), ccell(NaN, 7), 1, 0, 0},
        {"nan+7i nan+nani", ccell(NaN, 7), ccell(NaN, NaN), 0, 1, 0},
        {"nan+0i nan+0i", ccell(NaN, 0), ccell(NaN, 0), 1, 0, 1},
        {"3+nani 4+nani", ccell(3, NaN), ccell(4, NaN), 0, 1, 0},
        {"3+nani 3.00000005+nani", ccell(3, NaN), ccell(3.00000005, NaN), 1 - (3.00000005 - 3), 3.00000005 - 3, 0},
        {"+inf+0i +inf+0i, inf - inf", ccell(INF, 0), ccell(INF, 0), 0, 1, 1},
        {"+inf+1i -inf+1i", ccell(INF, 1), ccell(-INF, 1), 0, 1, 1},
        {"-inf+1i +inf+1i", ccell(-INF, 1), ccell(INF, 1), 0, 1, 0},
        // Quaternions have no not-a-number rule.
        {"nan+0i+0j+0k nan+0i+0j+0k", qcell(NaN, 0, 0, 0), qcell(NaN, 0, 0, 0), 0, 1, 1},
        {"all nan", qcell(NaN, NaN, NaN, NaN), qcell(NaN, NaN, NaN, NaN), 0, 1, 1},
        // A complex cell beside a quaternion with no j and k parts.
        {"nan+4i nan+4i+0j+0k", ccell(NaN, 4), qcell(NaN, 4, 0, 0), 1, 0, 1},
        {"nan+4i+0j+0k nan+4i", qcell(NaN, 4, 0, 0), ccell(NaN, 4), 1, 0, 1},
        {"nan+nani nan+5i+0j+0k", ccell(NaN, NaN), qcell(NaN, 5, 0, 0), 0, 1, 0},
        {"5+nani 5+nani+0j+0k", ccell(5, NaN), qcell(5, NaN, 0, 0), 1, 0, 1},
        {"nan+4i nan+4i+1j+0k", ccell(NaN, 4), qcell(NaN, 4, 1, 0), 0, 1, 0},
    };
    for (const Pair& p : pairs) every_function(p);
}

TEST_F(Equality, SignedMagnitudesOfHypercomplexCells) {
    const Pair pairs[] = {
        {"3+4i 4+3i", ccell(3, 4), ccell(4, 3), 1, 0, 0},
        {"3+4i 5", ccell(3, 4), icell(5), 1, 0, 0},
        {"5 3+4i", icell(5), ccell(3, 4), 1, 0, 0},
        {"3+4i -5", ccell(3, 4), icell(-5), 0, 1, 0},
        {"3-4i 5", ccell(3, -4), icell(5), 1, 0, 0},
        {"-3+4i 5", ccell(-3, 4), icell(5), 0, 1, 0},
        {"0-5i -5", ccell(0, -5), icell(-5), 1, 0, 0},
        {"0-5i -3+4i", ccell(0, -5), ccell(-3, 4), 1, 0, 0},
        {"-3+4i 3+4i", ccell(-3, 4), ccell(3, 4), 0, 1, 0},
        {"3+4i 3+4i", ccell(3, 4), ccell(3, 4), 1, 0, 1},
        {"3+4i 5.00000005", ccell(3, 4), rcell(5.00000005), 1 - (5.00000005 - 5), 5.00000005 - 5, 0},
        {"1+2i+2j+4k 5", qcell(1, 2, 2, 4), icell(5), 1, 0, 0},
        {"0+0i+0j-5k -5.0", qcell(0, 0, 0, -5), rcell(-5.0), 1, 0, 0},
        {"3+4i 4+3i+0j+0k", ccell(3, 4), qcell(4, 3, 0, 0), 1, 0, 0},
        {"5 5+0i+0j+0k", rcell(5), qcell(5, 0, 0, 0), 1, 0, 1},
        {"5 3+4i+0j+0k", rcell(5), qcell(3, 4, 0, 0), 1, 0, 0},
        {"5 0+0i+0j+5k", rcell(5), qcell(0, 0, 0, 5), 1, 0, 0},
        {"5 -5+0i+0j+0k", rcell(5), qcell(-5, 0, 0, 0), 0, 1, 0},
        {"5 5+nani", rcell(5), ccell(5, NaN), 0, 1, 0},
        {"5+0i 5+0i+0j+0k", ccell(5, 0), qcell(5, 0, 0, 0), 1, 0, 1},
        {"5+0i -5+0i+0j+0k", ccell(5, 0), qcell(-5, 0, 0, 0), 0, 1, 0},
        {"1+2i+3j+4k 1+2i+3j+4k", qcell(1, 2, 3, 4), qcell(1, 2, 3, 4), 1, 0, 1},
        {"1+2i+3j+4k 1+2i+4j+3k", qcell(1, 2, 3, 4), qcell(1, 2, 4, 3), 1, 0, 0},
        // Components only one cell has must be 0 for identity; -0.0 is 0.
        {"5 5+0i", icell(5), ccell(5, 0), 1, 0, 1},
        {"5 5-0.0i", icell(5), ccell(5, -0.0), 1, 0, 1},
        {"5 5+nani", icell(5), ccell(5, NaN), 0, 1, 0},
        {"5 5+5e-324i", icell(5), ccell(5, 5e-324), 1, 0, 0},
        {"5+5e-324i 5", ccell(5, 5e-324), icell(5), 1, 0, 0},
        {"2^53+1 2^53+0i", icell(P53 + 1), ccell(9007199254740992.0, 0), 1, 0, 1},
    };
    for (const Pair& p : pairs) every_function(p);
}

TEST_F(Equality, OctonionsCompareByKeyAndComponentsAndAreRefusedByNotequivalent) {
    Owned own;
    const Cell o1234 = own(ocell({1, 2, 3, 4})), o5 = own(ocell({5})), o5nan = own(ocell({5, 0, 0, 0, 0, 0, NaN}));
    const Cell o_tiny = own(ocell({1, 2, 3, 4, 1e-300})), o_nan = own(ocell({1, 2, 3, 4, NaN}));
    const Cell o_negzero = own(ocell({1, 2, 3, 4, -0.0})), o_minus_inf = own(ocell({1, -INF, 3, 4}));
    const Cell o_neg = own(ocell({0, 0, 0, 0, -3, 4}));
    const Pair pairs[] = {
        {"1+2i+3j+4k o(1 2 3 4)", qcell(1, 2, 3, 4), o1234, 1, NaN, 1},
        {"o(1 2 3 4) 1+2i+3j+4k", o1234, qcell(1, 2, 3, 4), 1, NaN, 1},
        {"1+2i+3j+4k o(1 2 3 4 -0.0)", qcell(1, 2, 3, 4), o_negzero, 1, NaN, 1},
        {"1+2i+3j+4k o(1 2 3 4 1e-300)", qcell(1, 2, 3, 4), o_tiny, 1, NaN, 0},
        {"1+2i+3j+4k o(1 2 3 4 nan)", qcell(1, 2, 3, 4), o_nan, 0, NaN, 0},
        {"1+inf i+3j+4k o(1 -inf 3 4)", qcell(1, INF, 3, 4), o_minus_inf, 0, NaN, 1},
        {"o(1 -inf 3 4) 1+inf i+3j+4k", o_minus_inf, qcell(1, INF, 3, 4), 0, NaN, 0},
        {"5.0 o(5)", rcell(5.0), o5, 1, NaN, 1},
        {"5 o(5)", icell(5), o5, 1, NaN, 1},
        {"5.0 o(5 ... nan)", rcell(5.0), o5nan, 0, NaN, 0},
        {"o(5) o(5)", o5, o5, 1, NaN, 1},
        {"o(0 0 0 0 -3 4) -5", o_neg, icell(-5), 1, NaN, 0},
        {"5+0i o(5)", ccell(5, 0), o5, 1, NaN, 1},
    };
    for (const Pair& p : pairs) every_function(p);
}

// --- results, flags and the frame ------------------------------------------------

TEST_F(Equality, ResultsAndTheirFlags) {
    // (1 2 3) against 2: integers, exactly.
    push_value(ivec({1, 2, 3}));
    push_value(scalar(icell(2)));
    run_named(EQ);
    EXPECT_EQ(text_of(*sp), "0 1 0");
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISVECTOR");
    // A mixed vector against an integer: an integer and a real.
    clear_stack();
    push_value(vec({icell(1), rcell(2.5)}));
    push_value(scalar(icell(1)));
    run_named(NE);
    EXPECT_EQ(text_of(*sp), "0 1r");
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASREAL ISVECTOR");
    clear_stack();
    push_value(vec({icell(1), rcell(2.5)}));
    push_value(scalar(icell(1)));
    run_named(EQ);
    EXPECT_EQ(text_of(*sp), "1 0r");
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASREAL ISVECTOR");
    // Identity gives integers only: never COMPLEXED.
    clear_stack();
    push_value(vec({icell(1), rcell(2.5), ccell(1, 0)}));
    push_value(scalar(icell(1)));
    run_named(NI);
    EXPECT_EQ(text_of(*sp), "0 1 0");
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISVECTOR");
    // A scalar against an enclosed vector: a scalar holding the nested
    // result, STRUCTURED and no content bit.
    clear_stack();
    push_value(scalar(icell(5)));
    push_value(enclosed(ivec({5, 6})));
    run_named(ID);
    EXPECT_EQ(text_of(*sp), "(1 0)");
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED ISSCALAR");
    clear_stack();
    push_value(scalar(icell(5)));
    push_value(enclosed(ivec({5, 6})));
    run_named(NI);
    EXPECT_EQ(text_of(*sp), "(0 1)");
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED ISSCALAR");
    // A nested and an integer result cell: STRUCTURED, not COMPLEXED.
    clear_stack();
    push_value(vec({ncell(ivec({4, 1})), icell(7)}));
    push_value(scalar(icell(1)));
    run_named(EQ);
    EXPECT_EQ(text_of(*sp), "(0 1) 0");
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED HASINTEGER ISVECTOR");
}

TEST_F(Equality, TheScalarSidesItemIsTheLeftOperandOfTheNestedCall) {
    // Two enclosed scalars: the right one is the scalar side, so its item
    // (+inf -inf) is the nested call's left operand.
    push_value(enclosed(vec({rcell(-INF), rcell(INF)})));
    push_value(enclosed(vec({rcell(INF), rcell(-INF)})));
    run_named(NI);
    EXPECT_EQ(text_of(*sp), "(0 1)");
    clear_stack();
    push_value(enclosed(vec({rcell(INF), rcell(-INF)})));
    push_value(enclosed(vec({rcell(-INF), rcell(INF)})));
    run_named(NI);
    EXPECT_EQ(text_of(*sp), "(1 0)");
    // The same items as the first elements of two vectors: the left item
    // first.
    clear_stack();
    push_value(vec({ncell(vec({rcell(INF), rcell(-INF)})), icell(1)}));
    push_value(vec({ncell(vec({rcell(-INF), rcell(INF)})), icell(1)}));
    run_named(NI);
    EXPECT_EQ(text_of(*sp), "(0 1) 0");
    // A nested scalar side shared by every element keeps its value across
    // the elements, also when its block is held once.
    clear_stack();
    push_value(enclosed(ivec({1, 2})));
    push_value(vec({ncell(ivec({1, 3})), ncell(ivec({1, 2})), icell(2)}));
    run_named(EQ);
    EXPECT_EQ(text_of(*sp), "(1 0) (1 1) (0 1)");
}

TEST_F(Equality, InPlaceOverOctonionsGivesBackTheirPartBlocks) {
    // Every result stands in the octonion operand's own block; a part block
    // that another cell holds too survives with one count less.
    Owned own;
    Cell shared = own(ocell({2}));
    retain_cell(shared);
    push_value(vec({ocell({1}), shared, ocell({3, 1})}));
    push_value(ivec({1, 2, 3}));
    Cell* block = (sp - 1)->data_pointer;
    run_named(ID);
    EXPECT_EQ(sp->data_pointer, block);
    EXPECT_EQ(text_of(*sp), "1 1 0");
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISVECTOR");
    EXPECT_EQ(refcount(shared.payload.octonion), 1);
    // The same with the octonions as the array side of a scalar.
    clear_stack();
    retain_cell(shared);
    push_value(vec({ocell({1}), shared}));
    push_value(scalar(rcell(2.0)));
    block = (sp - 1)->data_pointer;
    run_named(EQ);
    EXPECT_EQ(sp->data_pointer, block);
    EXPECT_EQ(text_of(*sp), "0r 1r");
    EXPECT_EQ(refcount(shared.payload.octonion), 1);
    // A saved octonion scalar side gives back its part block with its data.
    clear_stack();
    push_value(ivec({1, 2}));
    push_value(scalar(ocell({2})));
    run_named(NI);
    EXPECT_EQ(text_of(*sp), "1 0");
}

TEST_F(Equality, TheToleranceIsTheQuadsOwn) {
    double& t = quads.comparison_tolerance.data_pointer->payload.real;
    const double kept = t;
    t = 0.5;
    push_value(scalar(rcell(4.6)));
    push_value(vec({ccell(3, 4), rcell(5.5)}));
    run_named(EQ);
    EXPECT_NEAR(sp->data_pointer[0].payload.real, 0.6, 1e-15);
    EXPECT_NEAR(sp->data_pointer[1].payload.real, 0.0, 0);
    clear_stack();
    push_value(scalar(rcell(4.6)));
    push_value(vec({ccell(3, 4), rcell(5.5)}));
    run_named(NE);
    EXPECT_NEAR(sp->data_pointer[0].payload.real, 0.4, 1e-15);
    EXPECT_EQ(sp->data_pointer[1].payload.real, 1.0);
    t = kept;
    clear_stack();
    push_value(scalar(rcell(4.6)));
    push_value(vec({ccell(3, 4)}));
    run_named(EQ);
    EXPECT_EQ(sp->data_pointer[0].payload.real, 0.0);
}

// --- refusals ------------------------------------------------------------------

TEST_F(Equality, TheRefusalsOfEachLoopFamily) {
    const std::string E162 = "162 - Incompatible data types for the dyadic operator.";
    const std::string E994 = "994 - implementation restriction.";
    const std::string E17 = "17 - dyadic function arguments are not conformable.";
    struct Case {
        const char* name;
        std::function<Value()> left, right;
        std::string eq, ne, id;  // NOTIDENTICAL as IDENTICAL
    };
    auto octs = [] { return vec({ocell({1}), ocell({2})}); };
    auto reals = [] { return vec({rcell(1), rcell(2)}); };
    auto ints = [] { return ivec({1, 2}); };
    const Case cases[] = {
        {"A against 65, two scalars (SH)", [] { return scalar(acell('A')); }, [] { return scalar(icell(65)); }, E162,
         E162, E162},
        {"65 against A, two scalars (SH)", [] { return scalar(icell(65)); }, [] { return scalar(acell('A')); }, E162,
         E162, E162},
        {"two 16-bit characters", [] { return scalar(ucell(0x100)); }, [] { return scalar(ucell(0x100)); }, E994, E994,
         E994},
        {"ab against 1 2 (HH)", [] { return vec({acell('a'), acell('b')}); }, ints, E162, E162, E162},
        {"1 2.5 against a (SM)", [] { return vec({icell(1), rcell(2.5)}); }, [] { return scalar(acell('a')); },
         E162, E162, E162},
        {"a against a and a 16-bit character (SM)", [] { return scalar(acell('a')); },
         [] { return vec({acell('a'), ucell(0x100)}); }, E162, E162, E162},
        {"no type against 1 2.5 (SM)", [] { return scalar(Cell{}); }, [] { return vec({icell(1), rcell(2.5)}); },
         E162, E162, E162},
        {"1 2 against 1 2 3", ints, [] { return ivec({1, 2, 3}); }, E17, E17, E17},
        {"an octonion scalar against reals (SH)", [] { return scalar(ocell({1})); }, reals, "", E994, ""},
        {"reals against octonions (HH)", reals, octs, "", E162, ""},
        {"octonions against integers (HH)", octs, ints, "", E994, ""},
        {"integers against octonions (HH)", ints, octs, "", E162, ""},
        {"octonions against reals (HH)", octs, reals, "", E162, ""},
        {"two octonion vectors (HH)", octs, octs, "", E162, ""},
        {"octonions against 1 2.5 (MM)", [] { return vec({ocell({1}), rcell(2)}); },
         [] { return vec({icell(1), rcell(2.5)}); }, "", E994, ""},
        {"1 2.5 against an octonion and a real (MM)", [] { return vec({icell(1), rcell(2.5)}); },
         [] { return vec({ocell({1}), rcell(2)}); }, "", E994, ""},
        {"an octonion scalar against 1 2.5 (SM)", [] { return scalar(ocell({1})); },
         [] { return vec({icell(1), rcell(2.5)}); }, "", E994, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [n, expected] :
             {std::pair{EQ, c.eq}, std::pair{NE, c.ne}, std::pair{ID, c.id}, std::pair{NI, c.id}}) {
            SCOPED_TRACE(n.name);
            if (expected.empty()) {
                clear_stack();
                push_value(c.left());
                push_value(c.right());
                run_named(n);
                EXPECT_EQ(depth(), 1);
                clear_stack();
            } else {
                EXPECT_EQ(refusal(n, c.left, c.right), expected);
            }
        }
    }
}

}  // namespace

// LESS, NOTLESS, GREATER and NOTGREATER on values built in code: the rule
// of every kind of pair at its edges (integers to the 64-bit limits, the
// tolerance, not-a-number, infinities, signed zeros, signed magnitudes,
// unsigned character codes) in every shape case and loop family, each
// complement against its function and each function against its mirror,
// the refusals of each family (16-bit characters among them, which no
// program text can make), the two pair tables where they differ, the
// result's flags, and octonion cells written over in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dyadic_values.h"
#include "ordering.h"

using namespace testvalues;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int64_t P53 = int64_t(1) << 53;
constexpr int64_t P62 = int64_t(1) << 62;
constexpr double TOLERANCE = 1e-7;

using Named = DyadicFunction;
const Named& LT = LESS_FUNCTION;
const Named& GE = NOTLESS_FUNCTION;
const Named& GT = GREATER_FUNCTION;
const Named& LE = NOTGREATER_FUNCTION;
const Named* const ALL[] = {&LT, &GE, &GT, &LE};

// An octonion cell of the table below: its parts stay in storage of the
// test's own, and every value made from the table takes a part block of
// its own through fresh().
Cell octonion(std::initializer_list<double> parts) {
    static std::deque<std::array<double, 8>> store;
    std::array<double, 8>& a = store.emplace_back();
    a.fill(0);
    std::copy(parts.begin(), parts.end(), a.begin());
    Cell c{};
    c.cell_type = CELL_OCTONION;
    c.payload.octonion = a.data();
    return c;
}
Cell fresh(const Cell& c) {
    if (c.cell_type != CELL_OCTONION) return c;
    Cell o = c;
    o.payload.octonion = new_octonion();
    std::copy(c.payload.octonion, c.payload.octonion + 8, o.payload.octonion);
    return o;
}

// One pair and what LESS and GREATER give for it; NOTLESS and NOTGREATER
// give 1 minus these.
struct Pair {
    const char* name;
    Cell left, right;
    int less, greater;
};

int expected_of(const Named& f, const Pair& p) {
    if (&f == &LT) return p.less;
    if (&f == &GE) return 1 - p.less;
    if (&f == &GT) return p.greater;
    return 1 - p.greater;
}

const std::vector<Pair>& pairs() {
    static const std::vector<Pair> table = {
        {"2^62 against 2^62 + 1", icell(P62), icell(P62 + 1), 1, 0},
        {"2^62 + 1 against 2^62", icell(P62 + 1), icell(P62), 0, 1},
        {"-2^63 against 2^63 - 1", icell(INT64_MIN), icell(INT64_MAX), 1, 0},
        {"2^63 - 1 against -2^63", icell(INT64_MAX), icell(INT64_MIN), 0, 1},
        {"equal integers", icell(-7), icell(-7), 0, 0},
        {"the integer 2^53 + 1 against the real 2^53", icell(P53 + 1), rcell(double(P53)), 0, 0},
        {"the real 2^53 against the integer 2^53 + 1", rcell(double(P53)), icell(P53 + 1), 0, 0},
        {"the integer 2^53 + 3 against the real 2^53 + 2", icell(P53 + 3), rcell(double(P53 + 2)), 0, 1},
        {"1.0 against 1.00000005", rcell(1.0), rcell(1.00000005), 0, 0},
        {"1.0 against 1.0000001, just beyond", rcell(1.0), rcell(1.0000001), 1, 0},
        {"1.0000002 against 1", rcell(1.0000002), icell(1), 0, 1},
        {"the tolerance against 0", rcell(TOLERANCE), icell(0), 0, 0},
        {"the next double above the tolerance against 0", rcell(std::nextafter(TOLERANCE, 1.0)), icell(0), 0, 1},
        {"0 against minus the tolerance", icell(0), rcell(-TOLERANCE), 0, 0},
        {"the next double below minus the tolerance against 0", rcell(-std::nextafter(TOLERANCE, 1.0)), icell(0), 1, 0},
        {"absolute: 1e-8 against 5e-8", rcell(1e-8), rcell(5e-8), 0, 0},
        {"absolute: 1e6 against 1e6 + 2e-7", rcell(1e6), rcell(1000000.0000002), 1, 0},
        {"not-a-number against 1", rcell(NaN), icell(1), 1, 1},
        {"1 against not-a-number", icell(1), rcell(NaN), 1, 1},
        {"not-a-number against not-a-number", rcell(NaN), rcell(NaN), 1, 1},
        {"a complex cell with a not-a-number part against 7", ccell(1, NaN), icell(7), 1, 1},
        {"7 against a quaternion with a not-a-number part", icell(7), qcell(0, 0, NaN, 1), 1, 1},
        {"an octonion with a not-a-number part against 0", octonion({0, 0, 0, 0, 0, NaN}), icell(0), 1, 1},
        {"+inf against +inf", rcell(INF), rcell(INF), 1, 1},
        {"-inf against -inf", rcell(-INF), rcell(-INF), 1, 1},
        {"-inf against +inf", rcell(-INF), rcell(INF), 1, 0},
        {"+inf against -inf", rcell(INF), rcell(-INF), 0, 1},
        {"+inf against 1e308", rcell(INF), rcell(1e308), 0, 1},
        {"-0.0 against 0.0", rcell(-0.0), rcell(0.0), 0, 0},
        {"0.0 against -0.0", rcell(0.0), rcell(-0.0), 0, 0},
        {"-0.0 against the integer 0", rcell(-0.0), icell(0), 0, 0},
        {"a complex -0.0 against 0", ccell(-0.0, -0.0), icell(0), 0, 0},
        {"the octonion of eight zeros against -0.0", octonion({0}), rcell(-0.0), 0, 0},
        {"3+4i against 4+3i", ccell(3, 4), ccell(4, 3), 0, 0},
        {"3+4i against 5", ccell(3, 4), icell(5), 0, 0},
        {"5 against 3+4i", icell(5), ccell(3, 4), 0, 0},
        {"3+4i against the real 5", ccell(3, 4), rcell(5), 0, 0},
        {"3+4i against 4.9", ccell(3, 4), rcell(4.9), 0, 1},
        {"0-3i against 0", ccell(0, -3), icell(0), 1, 0},
        {"-3+4i against 4.9", ccell(-3, 4), rcell(4.9), 1, 0},
        {"0 against -3+4i", icell(0), ccell(-3, 4), 0, 1},
        {"the quaternion 0 0 -1 0 against 0", qcell(0, 0, -1, 0), icell(0), 1, 0},
        {"the quaternion 0 0 0 -5 against 0", qcell(0, 0, 0, -5), icell(0), 1, 0},
        {"the quaternion 1 2 2 4 against the octonion 5", qcell(1, 2, 2, 4), octonion({5}), 0, 0},
        {"3+4i against the quaternion 0 3 4 0", ccell(3, 4), qcell(0, 3, 4, 0), 0, 0},
        {"3+4i against the quaternion 0 -3 4 0", ccell(3, 4), qcell(0, -3, 4, 0), 0, 1},
        {"the quaternion 6 against 3+4i", qcell(6, 0, 0, 0), ccell(3, 4), 0, 1},
        {"an octonion of key -5 against the real -5", octonion({0, 0, 0, -3, 0, 0, 4}), rcell(-5), 0, 0},
        {"1e200+0i (key +inf) against 1e300", ccell(1e200, 0), rcell(1e300), 0, 1},
        {"-1e200+0i (key -inf) against -1e300", ccell(-1e200, 0), rcell(-1e300), 1, 0},
        {"the codes 100 and 200", acell(char(100)), acell(char(200)), 1, 0},
        {"the codes 200 and 65", acell(char(200)), acell('A'), 0, 1},
        {"the codes 128 and 127", acell(char(128)), acell(char(127)), 0, 1},
        {"equal characters", acell('A'), acell('A'), 0, 0},
    };
    return table;
}

class Comparisons : public StackTest {
protected:
    void run_named(const Named& f) { run(f.function, f.opcode); }

    // The pair in every shape case and loop family: the same result wherever
    // it is computed.  The mixed families come from a nested item beside the
    // pair, whose cells the recursion meets again.
    void every_shape(const Named& f, const Pair& p) {
        SCOPED_TRACE(std::string(f.name) + ": " + p.name);
        const std::string e = std::to_string(expected_of(f, p));
        const std::string ee = e + " " + e;
        const std::string en = e + " (" + e + ")";
        const Cell pl = p.left, pr = p.right;
        auto lc = [pl] { return fresh(pl); };
        auto rc = [pr] { return fresh(pr); };
        const bool characters = pl.cell_type == CELL_ASCII;
        struct Placing {
            const char* where;
            std::function<Value()> left, right;
            std::string expected;
        };
        std::vector<Placing> placings = {
            {"two scalars (SH)", [&] { return scalar(lc()); }, [&] { return scalar(rc()); }, e},
            {"right scalar (SH)", [&] { return vec({lc(), lc()}); }, [&] { return scalar(rc()); }, ee},
            {"left scalar (SH)", [&] { return scalar(lc()); }, [&] { return vec({rc(), rc()}); }, ee},
            {"two arrays (HH)", [&] { return vec({lc(), lc()}); }, [&] { return vec({rc(), rc()}); }, ee},
            {"right scalar (SM)", [&] { return vec({lc(), ncell(vec({lc()}))}); }, [&] { return scalar(rc()); }, en},
            {"left scalar (SM)", [&] { return scalar(lc()); }, [&] { return vec({rc(), ncell(vec({rc()}))}); }, en},
            {"two mixed arrays (MM)", [&] { return vec({lc(), ncell(vec({lc()}))}); },
             [&] { return vec({rc(), ncell(vec({rc()}))}); }, en},
        };
        // A character beside a nested cell recurses in MH and HM for LESS
        // and NOTLESS only (the refusals are tested below).
        if (!characters || f.opcode == LESS || f.opcode == NOTLESS) {
            placings.push_back({"mixed left (MH)", [&] { return vec({lc(), ncell(vec({lc()}))}); },
                                [&] { return vec({rc(), rc()}); }, en});
            placings.push_back({"mixed right (HM)", [&] { return vec({lc(), lc()}); },
                                [&] { return vec({rc(), ncell(vec({rc()}))}); }, en});
        }
        for (const Placing& at : placings) {
            SCOPED_TRACE(at.where);
            clear_stack();
            push_value(at.left());
            push_value(at.right());
            run_named(f);
            EXPECT_EQ(depth(), 1);
            EXPECT_EQ(text_of(*sp), at.expected);
        }
    }

    // The result of f on two scalars.
    int64_t on_scalars(const Named& f, const Cell& l, const Cell& r) {
        clear_stack();
        push_value(scalar(fresh(l)));
        push_value(scalar(fresh(r)));
        run_named(f);
        EXPECT_EQ(sp->data_pointer[0].cell_type, CELL_INTEGER);
        return sp->data_pointer[0].payload.integer;
    }

    // Runs f on fresh operands expecting a refusal; returns the message line.
    std::string refusal(const Named& f, const std::function<Value()>& left, const std::function<Value()>& right) {
        clear_stack();
        push_value(left());
        push_value(right());
        std::string err = run_failing(f.function, f.opcode);
        EXPECT_EQ(depth(), 2) << "both operands stay on the stack";
        size_t end = err.find('\n', 1);
        return err.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    }
};

// --- the rule of a pair --------------------------------------------------------

TEST_F(Comparisons, EveryPairInEveryShapeCaseAndFamily) {
    for (const Named* f : ALL)
        for (const Pair& p : pairs()) every_shape(*f, p);
}

TEST_F(Comparisons, ComplementsAndMirrorsAgreeOnEveryPairOfCells) {
    // Every cell of the table against every other of its kind: NOTLESS is
    // 1 minus LESS, NOTGREATER 1 minus GREATER, and LESS of (l, r) is
    // GREATER of (r, l), the not-a-number cases included.
    std::vector<Cell> cells;
    for (const Pair& p : pairs()) {
        cells.push_back(p.left);
        cells.push_back(p.right);
    }
    for (const Cell& l : cells) {
        for (const Cell& r : cells) {
            if ((l.cell_type == CELL_ASCII) != (r.cell_type == CELL_ASCII)) continue;
            SCOPED_TRACE(text_of_cell(l) + " against " + text_of_cell(r));
            int64_t lt = on_scalars(LT, l, r), ge = on_scalars(GE, l, r);
            int64_t gt = on_scalars(GT, l, r), le = on_scalars(LE, l, r);
            EXPECT_TRUE(lt == 0 || lt == 1);
            EXPECT_TRUE(gt == 0 || gt == 1);
            EXPECT_EQ(lt + ge, 1);
            EXPECT_EQ(gt + le, 1);
            EXPECT_EQ(lt, on_scalars(GT, r, l));
            EXPECT_EQ(ge, on_scalars(LE, r, l));
        }
    }
}

TEST(OrderingRule, TheToleranceIsAbsoluteAndANaNDifferenceIsBeyond) {
    EXPECT_FALSE(tolerantly_beyond<OrderSense::ABOVE>(TOLERANCE, TOLERANCE));
    EXPECT_TRUE(tolerantly_beyond<OrderSense::ABOVE>(std::nextafter(TOLERANCE, 1.0), TOLERANCE));
    EXPECT_FALSE(tolerantly_beyond<OrderSense::ABOVE>(-1.0, TOLERANCE));
    EXPECT_TRUE(tolerantly_beyond<OrderSense::BELOW>(-1.0, TOLERANCE));
    EXPECT_FALSE(tolerantly_beyond<OrderSense::BELOW>(-TOLERANCE, TOLERANCE));
    EXPECT_FALSE(tolerantly_beyond<OrderSense::BELOW>(-0.0, TOLERANCE));
    EXPECT_FALSE(tolerantly_beyond<OrderSense::ABOVE>(-0.0, TOLERANCE));
    EXPECT_TRUE(tolerantly_beyond<OrderSense::ABOVE>(NaN, TOLERANCE));
    EXPECT_TRUE(tolerantly_beyond<OrderSense::BELOW>(NaN, TOLERANCE));
    EXPECT_TRUE(exactly_beyond<OrderSense::BELOW>(uint8_t(100), uint8_t(200)));
    EXPECT_FALSE(exactly_beyond<OrderSense::ABOVE>(INT64_MIN, INT64_MAX));
}

TEST_F(Comparisons, TheToleranceIsTheQuadsOwn) {
    Cell& tolerance = quads.comparison_tolerance.data_pointer[0];
    const double kept = tolerance.payload.real;
    tolerance.payload.real = 0.5;
    EXPECT_EQ(on_scalars(LT, rcell(1.0), rcell(1.4)), 0);
    EXPECT_EQ(on_scalars(GT, rcell(1.6), rcell(1.0)), 1);
    EXPECT_EQ(on_scalars(LE, ccell(3, 4), rcell(5.5)), 1);
    EXPECT_EQ(on_scalars(LT, icell(1), icell(2)), 1) << "integers never see the tolerance";
    tolerance.payload.real = kept;
    EXPECT_EQ(on_scalars(LT, rcell(1.0), rcell(1.4)), 1);
}

// --- the result ------------------------------------------------------------------

TEST_F(Comparisons, ResultsAreIntegerTruthValues) {
    push_value(vec({rcell(1.5), rcell(2.5), rcell(-1)}));
    push_value(vec({rcell(2), rcell(2), rcell(2)}));
    run_named(LT);
    EXPECT_EQ(text_of(*sp), "1 0 1");
    EXPECT_EQ(flag_names(sp->flags), flag_names(ISVECTOR | HASINTEGER));

    // A nested item beside an integer: STRUCTURED and HASINTEGER, never
    // COMPLEXED (only the seven type bits count), and the depth of the
    // items, though the record is the simple right operand's.
    clear_stack();
    push_value(vec({ncell(ivec({5, 1})), icell(3)}));
    push_value(ivec({2, 2}));
    run_named(GT);
    EXPECT_EQ(text_of(*sp), "(1 0) 1");
    EXPECT_EQ(flag_names(sp->flags & (COMPLEXED | STRUCTURED | TYPE_BITS)), flag_names(STRUCTURED | HASINTEGER));
    EXPECT_EQ(sp->depth, 2u) << "a nested result's depth follows its items";
}

TEST_F(Comparisons, ANestedScalarSideStaysAsItWasForEveryElement) {
    // The test keeps a reference of its own to the item, so that it can look
    // at it afterwards: a shared item is never written.
    Value item = ivec({5, 1});
    push_value(enclosed(copy_of(item)));
    push_value(vec({icell(3), rcell(2.5)}));
    run_named(GT);
    EXPECT_EQ(text_of(*sp), "(1 0) (1 0)");
    EXPECT_EQ(text_of(item), "5 1");
    freestruct(item);
}

TEST_F(Comparisons, OctonionCellsWrittenOverInPlaceGiveUpTheirParts) {
    // In place (the block is held once): the part blocks are given back,
    // which the live-block listener checks.
    push_value(vec({ocell({1, 1}), ocell({0, -1}), rcell(3)}));
    push_value(scalar(icell(1)));
    run_named(GE);
    EXPECT_EQ(text_of(*sp), "1 0 1");
    EXPECT_EQ(flag_names(sp->flags & TYPE_BITS), flag_names(HASINTEGER));

    // Into a fresh block: another holder keeps the octonions and their counts.
    clear_stack();
    Value kept = vec({ocell({1, 1}), ocell({0, -1})});
    Value pushed = kept;
    reference_copy(&pushed);
    push_value(pushed);
    push_value(vec({ocell({0, 0, 2}), icell(0)}));
    run_named(LT);
    EXPECT_EQ(text_of(*sp), "1 1");
    EXPECT_EQ(refcount(kept.data_pointer[0].payload.octonion), 1);
    EXPECT_EQ(kept.data_pointer[1].cell_type, CELL_OCTONION);
    freestruct(kept);
}

// --- refusals ----------------------------------------------------------------------

const std::string M17 = "17 - dyadic function arguments are not conformable.";
const std::string M162 = "162 - Incompatible data types for the dyadic operator.";
const std::string M994 = "994 - implementation restriction.";

Value ints() { return ivec({1, 2}); }
Value chars() { return vec({acell('x'), acell('y')}); }
Value wides() { return vec({ucell(0x263A), ucell(0x263B)}); }
Value char_then_wide() { return vec({acell('b'), ucell(0x263A)}); }
Value int_then_wide() { return vec({icell(1), ucell(0x263A)}); }
Value wide_then_int() { return vec({ucell(0x263A), icell(1)}); }
Value nested_then_char() { return vec({ncell(ivec({1})), acell('a')}); }
Value char_then_nested() { return vec({acell('a'), ncell(vec({acell('b')}))}); }

struct Refused {
    const char* family;
    std::function<Value()> left, right;
    const std::string* less;     // LESS and NOTLESS
    const std::string* greater;  // GREATER and NOTGREATER
};

TEST_F(Comparisons, RefusalsOfEachFamily) {
    const std::string* const OK = nullptr;
    const Refused cases[] = {
        // The scalar side's cell once, then each array cell.
        {"SM: a 16-bit scalar side", [] { return scalar(ucell(65)); }, [] { return vec({icell(1), rcell(2)}); }, &M994, &M994},
        {"SM: an 8-bit scalar side with a 16-bit cell", [] { return scalar(acell('a')); }, char_then_wide, &M162, &M162},
        {"SM: a 16-bit cell with an 8-bit scalar side", char_then_wide, [] { return scalar(acell('a')); }, &M162, &M162},
        {"SM: a number with a 16-bit cell", [] { return scalar(icell(1)); }, int_then_wide, &M162, &M162},
        {"SM: a number with a character", [] { return scalar(icell(1)); }, [] { return vec({rcell(2.5), acell('a')}); }, &M162, &M162},
        {"SM: a character with a nested cell", [] { return scalar(acell('c')); }, nested_then_char, &M162, &M162},
        // The array side's first cell once, then the scalar side's.
        {"SH: 16-bit cells", wides, [] { return scalar(icell(1)); }, &M994, &M994},
        {"SH: 16-bit cells with a character", [] { return scalar(acell('a')); }, wides, &M994, &M994},
        {"SH: numbers with a 16-bit scalar", ints, [] { return scalar(ucell(65)); }, &M162, &M162},
        {"SH: characters with a 16-bit scalar", [] { return scalar(ucell(65)); }, chars, &M162, &M162},
        {"SH: characters with a number", chars, [] { return scalar(icell(1)); }, &M162, &M162},
        // R's first cell, then L's first cell.
        {"HH: 16-bit cells on the right", ints, wides, &M994, &M994},
        {"HH: 16-bit cells left of characters", wides, chars, &M994, &M994},
        {"HH: 16-bit cells left of numbers", wides, ints, &M162, &M162},
        {"HH: characters left of numbers", chars, ints, &M162, &M162},
        // Each L cell, then each R cell.
        {"MM: a 16-bit left cell", wide_then_int, [] { return vec({icell(1), rcell(2)}); }, &M994, &M994},
        {"MM: a character with a 16-bit cell", [] { return vec({acell('b'), icell(1)}); }, wide_then_int, &M162, &M162},
        {"MM: a number with a 16-bit cell", [] { return vec({icell(1), rcell(1)}); }, wide_then_int, &M162, &M162},
        {"MM: a character with a nested cell", char_then_nested, [] { return vec({acell('a'), ncell(vec({acell('b')}))}); }, OK, OK},
        {"MM: a character left of a nested cell", [] { return vec({acell('a'), icell(1)}); },
         [] { return vec({ncell(vec({acell('b')})), rcell(2)}); }, OK, &M162},
        // R's first cell once, then each L cell.
        {"MH: 16-bit cells on the right", [] { return vec({icell(1), rcell(2)}); }, wides, &M994, &M994},
        {"MH: a 16-bit cell against characters", wide_then_int, chars, &M162, &M162},
        {"MH: a nested cell against characters", [] { return vec({ncell(vec({acell('b')})), acell('b')}); }, chars, OK, &M162},
        // L's first cell once, then each R cell.
        {"HM: 16-bit cells on the left", wides, [] { return vec({icell(1), rcell(2)}); }, &M994, &M994},
        {"HM: characters against a 16-bit cell", chars, [] { return vec({acell('a'), ucell(0x263A)}); }, &M994, &M994},
        {"HM: numbers against a 16-bit cell", ints, int_then_wide, &M162, &M162},
        {"HM: characters against a nested cell", chars, [] { return vec({acell('a'), ncell(vec({acell('b')}))}); }, OK, &M162},
        {"HM: characters against a number", chars, [] { return vec({acell('a'), icell(1)}); }, &M162, &M162},
        // The entry test: characters pass, addresses and shapes do not.
        {"entry: a vector and a matrix", ints, [] { return make_value({2, 2}, {icell(1), icell(2), icell(3), icell(4)}); }, &M17, &M17},
        {"entry: unequal extents", ints, [] { return ivec({1, 2, 3}); }, &M17, &M17},
        {"entry: an address", ints, [] {
             Value address{};
             address.rank = KIND_ADDRESS;
             address.flags = ISADDRESS;
             return address;
         }, &M17, &M17},
    };
    for (const Refused& c : cases) {
        for (const Named* f : ALL) {
            SCOPED_TRACE(std::string(f->name) + ", " + c.family);
            const std::string* message = f->opcode == LESS || f->opcode == NOTLESS ? c.less : c.greater;
            if (message) {
                EXPECT_EQ(refusal(*f, c.left, c.right), *message);
            } else {
                clear_stack();
                push_value(c.left());
                push_value(c.right());
                run_named(*f);
                EXPECT_EQ(depth(), 1);
            }
        }
    }
}

TEST_F(Comparisons, AFamilyRefusesAtTheElementThatMeetsThePair) {
    // The first cell is written, the second refused, the third untouched.
    EXPECT_EQ(refusal(GT, [] { return vec({icell(5), acell('a'), icell(7)}); }, [] { return scalar(icell(1)); }), M162);
    EXPECT_EQ(text_of(sp[-1]), "1 'a 7");
}

}  // namespace

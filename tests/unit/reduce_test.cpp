// REDUCE and REDUCELASTAXIS called directly on values built in code: the
// rows along either axis, the result's shape, flags and depth, the folds of
// ADD, SUBTRACT, MULTIPLY and DIVIDE with the type of every cell, the fold
// through the dyadic functions over nested items, empty values, the
// refusals, and what an error in a fold leaves (the argument as it was, and
// every block given back).
#include <cmath>
#include <cstring>
#include <limits>

#include "dyadic_values.h"
#include "mixed_rows.h"
#include "record_check.h"
#include "reduce.h"
#include "scalar.h"

using namespace testvalues;

namespace {

constexpr int64_t TWO_62 = int64_t(1) << 62;
constexpr int64_t TWO_53 = int64_t(1) << 53;
constexpr int64_t TWO_60 = int64_t(1) << 60;

// Rows of one length for a fold by the operand.
struct MixedRows {
    uint16_t operand;
    std::vector<std::vector<mixedrows::Item>> rows;
};

std::vector<Cell> integers(int64_t from, int64_t to) {
    std::vector<Cell> cells;
    for (int64_t i = from; i <= to; ++i) cells.push_back(icell(i));
    return cells;
}

std::vector<int64_t> extents_of(const Value& v) {
    std::vector<int64_t> e;
    for (int i = 0; i < v.rank; ++i) e.push_back(extent(v, i));
    return e;
}

// What a record and its cells are, to tell that a refusal or an error left
// them as they were: the record, its cells, the counts of its blocks and of
// the blocks its nested and octonion cells point at.
struct Snapshot {
    Value record;
    std::vector<Cell> cells;
    std::vector<int64_t> counts;

    static std::vector<int64_t> counts_of(const Value& v) {
        std::vector<int64_t> c{refcount(v.data_pointer), refcount(v.shape_pointer)};
        for (uint32_t i = 0; v.data_pointer && i < v.elements; ++i) {
            const Cell& cell = v.data_pointer[i];
            if (cell.cell_type == CELL_NESTED) {
                c.push_back(refcount(cell.payload.nested));
                c.push_back(refcount(cell.payload.nested->data_pointer));
            } else if (cell.cell_type == CELL_OCTONION) {
                c.push_back(refcount(cell.payload.octonion));
            }
        }
        return c;
    }
    explicit Snapshot(const Value& v) : record(v), counts(counts_of(v)) {
        if (v.data_pointer) cells.assign(v.data_pointer, v.data_pointer + v.elements);
    }
    void expect_same(const Value& v) const {
        EXPECT_EQ(std::memcmp(&record, &v, sizeof v), 0) << "the record changed";
        ASSERT_EQ(v.elements, cells.size());
        for (size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(std::memcmp(&cells[i], &v.data_pointer[i], sizeof(Cell)), 0) << "cell " << i << " changed";
        EXPECT_EQ(counts_of(v), counts);
    }
};

class Reduction : public StackTest {
protected:
    // Folds the top record along the first (REDUCE) or the last axis with
    // the function of the given opcode.
    void fold(uint16_t opcode, uint16_t operand) {
        set_opcode(instruction, opcode);
        set_operand(instruction, operand);
        (opcode == REDUCE ? reduce : reducelastaxis)(&sp, &instruction, &quads);
    }
    std::string fold_failing(uint16_t opcode, uint16_t operand) {
        return failing([&] { fold(opcode, operand); });
    }
    // The integer or real payload of the top record's only cell.
    const Cell& only_cell() {
        EXPECT_EQ(sp->elements, 1u);
        return sp->data_pointer[0];
    }
    // The rows (of one length) folded by operand along the first axis or
    // the last, as they are (a COMPLEXED argument) and with reals for their
    // integers: each row's result cell (cell_bits) of both, and the flags of
    // the argument with reals.
    struct FoldedRows {
        std::vector<std::vector<uint64_t>> mixed, reals;
        uint32_t reals_flags = 0;
    };
    FoldedRows fold_rows(uint16_t operand, const std::vector<std::vector<mixedrows::Item>>& rows, bool first_axis) {
        FoldedRows f;
        for (bool as_reals : {false, true}) {
            push_value(mixedrows::rows_value(rows, first_axis, as_reals));
            if (as_reals) f.reals_flags = sp->flags;
            else EXPECT_TRUE(sp->flags & COMPLEXED);
            fold(first_axis ? REDUCE : REDUCELASTAXIS, operand);
            EXPECT_EQ(sp->elements, rows.size());
            for (uint32_t j = 0; j < sp->elements; ++j)
                (as_reals ? f.reals : f.mixed).push_back(mixedrows::cell_bits(sp->data_pointer[j]));
            clear_stack();
        }
        EXPECT_EQ(f.mixed.size(), rows.size());
        EXPECT_EQ(f.reals.size(), rows.size());
        return f;
    }
};

// ---------------------------------------------------------------------------
// Rows along both axes.

struct AxisCase {
    std::vector<int64_t> extents;
    uint16_t opcode, operand;
    std::vector<int64_t> result_extents;
    const char* cells;
    uint32_t shape_flags;
};

TEST_F(Reduction, RowsAlongBothAxesOfRankOneTwoAndThree) {
    // (2 3) holds a11 a21 a12 a22 a13 a23 = 1 .. 6: the first axis folds
    // (1 2) (3 4) (5 6), the last (1 3 5) (2 4 6).  (2 3 4) holds 1 .. 24:
    // the first axis folds the pairs (2k+1, 2k+2), the last the cells j,
    // j+6, j+12, j+18 holding j+1, j+7, j+13, j+19.
    const AxisCase cases[] = {
        {{4}, REDUCE, ADD, {}, "10", ISSCALAR},
        {{4}, REDUCELASTAXIS, ADD, {}, "10", ISSCALAR},
        {{4}, REDUCE, SUBTRACT, {}, "-2", ISSCALAR},
        {{4}, REDUCELASTAXIS, SUBTRACT, {}, "-2", ISSCALAR},
        {{2, 3}, REDUCE, ADD, {3}, "3 7 11", ISVECTOR},
        {{2, 3}, REDUCELASTAXIS, ADD, {2}, "9 12", ISVECTOR},
        {{2, 3}, REDUCE, SUBTRACT, {3}, "-1 -1 -1", ISVECTOR},
        {{2, 3}, REDUCELASTAXIS, SUBTRACT, {2}, "3 4", ISVECTOR},
        {{2, 3}, REDUCE, MULTIPLY, {3}, "2 12 30", ISVECTOR},
        {{2, 3}, REDUCELASTAXIS, MULTIPLY, {2}, "15 48", ISVECTOR},
        {{2, 3, 4}, REDUCE, ADD, {3, 4}, "3 7 11 15 19 23 27 31 35 39 43 47", ISARRAY},
        {{2, 3, 4}, REDUCELASTAXIS, ADD, {2, 3}, "40 44 48 52 56 60", ISARRAY},
        {{2, 3, 4}, REDUCE, SUBTRACT, {3, 4}, "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1", ISARRAY},
        // 1 - (7 - (13 - 19)) = -12, one for every j.
        {{2, 3, 4}, REDUCELASTAXIS, SUBTRACT, {2, 3}, "-12 -12 -12 -12 -12 -12", ISARRAY},
    };
    for (const AxisCase& c : cases) {
        int64_t n = 1;
        for (int64_t e : c.extents) n *= e;
        push_value(make_value(c.extents, integers(1, n)));
        fold(c.opcode, c.operand);
        SCOPED_TRACE(std::string(Instructions[c.opcode]) + " " + Instructions[c.operand] + " " + c.cells);
        EXPECT_EQ(extents_of(*sp), c.result_extents);
        EXPECT_EQ(text_of(*sp), c.cells);
        EXPECT_EQ(sp->flags, c.shape_flags | HASINTEGER);
        EXPECT_EQ(sp->depth, c.result_extents.empty() ? 0u : 1u);
        EXPECT_EQ(sp->last_index, int32_t(sp->elements) - 1);
        EXPECT_EQ(sp->rank == 0, sp->shape_pointer == nullptr);
        EXPECT_EQ(operations, double(n));
        clear_stack();
        operations = 0;
    }
}

TEST_F(Reduction, AnUnsharedShapeBlockLosesTheExtentInPlaceASharedOneStaysWhole) {
    for (uint16_t opcode : {REDUCE, REDUCELASTAXIS}) {
        push_value(make_value({2, 3, 4}, integers(1, 24)));
        Cell* shape = sp->shape_pointer;
        fold(opcode, ADD);
        EXPECT_EQ(sp->shape_pointer, shape);
        EXPECT_EQ(extents_of(*sp), (opcode == REDUCE ? std::vector<int64_t>{3, 4} : std::vector<int64_t>{2, 3}));
        clear_stack();

        Owned owned;
        Value held = owned(make_value({2, 3, 4}, integers(1, 24)));
        push_value(copy_of(held));
        fold(opcode, ADD);
        EXPECT_NE(sp->shape_pointer, held.shape_pointer);
        EXPECT_EQ(extents_of(*sp), (opcode == REDUCE ? std::vector<int64_t>{3, 4} : std::vector<int64_t>{2, 3}));
        EXPECT_EQ(extents_of(held), (std::vector<int64_t>{2, 3, 4}));
        std::string all;
        for (int i = 1; i <= 24; ++i) {
            if (i > 1) all += ' ';
            all += std::to_string(i);
        }
        EXPECT_EQ(text_of(held), all);
        EXPECT_EQ(refcount(held.shape_pointer), 1);
        EXPECT_EQ(refcount(held.data_pointer), 1);
        clear_stack();
    }
}

// ---------------------------------------------------------------------------
// Integer folds: exact, and real only beyond the 64-bit integers.

TEST_F(Reduction, IntegerFoldsAreExactAndTurnRealOnlyBeyondSixtyFourBits) {
    struct Case {
        std::vector<int64_t> items;
        uint16_t operand;
        bool integer;
        int64_t exact;   // when integer
        double real;     // otherwise
    };
    const Case cases[] = {
        {{TWO_62, TWO_62}, ADD, false, 0, 9223372036854775808.0},
        {{-TWO_62, -TWO_62}, ADD, true, INT64_MIN, 0},
        // Beyond 64 bits on the way, back within them at the end.
        {{TWO_62, TWO_62, -TWO_62}, ADD, true, TWO_62, 0},
        {{TWO_53 + 1}, ADD, true, TWO_53 + 1, 0},
        {{TWO_53, 1}, ADD, true, TWO_53 + 1, 0},
        {{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN, 5}, ADD, true, 3, 0},
        // 1 - (2 - (3 - 4)), and x - a beyond the integers.
        {{1, 2, 3, 4}, SUBTRACT, true, -2, 0},
        {{TWO_62, -TWO_62}, SUBTRACT, false, 0, 9223372036854775808.0},
        {{-TWO_62, TWO_62}, SUBTRACT, true, INT64_MIN, 0},
        {{TWO_53, -1}, SUBTRACT, true, TWO_53 + 1, 0},
        // 3037000499^2 lies beyond 2^62 but within 64 bits; 3037000500^2 not.
        {{3037000499, 3037000499}, MULTIPLY, true, 9223372030926249001, 0},
        {{3037000500, 3037000500}, MULTIPLY, false, 0, 9223372037000250000.0},
        {{-TWO_62, 2}, MULTIPLY, true, INT64_MIN, 0},
        // 4, 2^64, 2^126 exactly; then 2^188 only as a real.
        {{TWO_62, TWO_62, TWO_62, 4}, MULTIPLY, false, 0, std::ldexp(1.0, 188)},
        {{TWO_62, TWO_62, TWO_62, 0}, MULTIPLY, true, 0, 0},
        {{TWO_53 + 1, 1}, MULTIPLY, true, TWO_53 + 1, 0},
    };
    for (const Case& c : cases) {
        std::vector<Cell> cells;
        for (int64_t x : c.items) cells.push_back(icell(x));
        Value v = vec(cells);
        SCOPED_TRACE(std::string(Instructions[c.operand]) + " " + text_of(v));
        push_value(v);
        fold(REDUCE, c.operand);
        const Cell& r = only_cell();
        if (c.integer) {
            EXPECT_EQ(r.cell_type, CELL_INTEGER);
            EXPECT_EQ(r.payload.integer, c.exact);
            EXPECT_EQ(sp->flags, ISSCALAR | HASINTEGER);
        } else {
            EXPECT_EQ(r.cell_type, CELL_REAL);
            EXPECT_EQ(r.payload.real, c.real);
            EXPECT_EQ(sp->flags, ISSCALAR | HASREAL);
        }
        clear_stack();
    }
}

TEST_F(Reduction, TheFlagsOfIntegerRowsNameTheTypesTheirCellsHave) {
    // Both rows beyond 64 bits: two reals, nothing else.
    push_value(make_value({2, 2}, {icell(TWO_62), icell(TWO_62), icell(TWO_62), icell(TWO_62)}));
    fold(REDUCE, ADD);
    EXPECT_EQ(text_of(*sp), "9.22337e+18r 9.22337e+18r");
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISVECTOR");
    clear_stack();
    // One row beyond, one within.
    push_value(make_value({2, 2}, {icell(TWO_62), icell(TWO_62), icell(1), icell(2)}));
    fold(REDUCE, ADD);
    EXPECT_EQ(text_of(*sp), "9.22337e+18r 3");
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASREAL ISVECTOR");
    clear_stack();
    // DIVIDE: every row a real, 8 / (4 / 2) = 4 and 0 / 0.
    push_value(make_value({3, 2}, {icell(8), icell(4), icell(2), icell(0), icell(0), icell(5)}));
    fold(REDUCE, DIVIDE);
    EXPECT_EQ(text_of_cell(sp->data_pointer[0]), "4r");
    EXPECT_EQ(sp->data_pointer[1].cell_type, CELL_REAL);
    EXPECT_TRUE(std::isnan(sp->data_pointer[1].payload.real));
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISVECTOR");
    clear_stack();
    push_value(ivec({7}));
    fold(REDUCE, DIVIDE);
    EXPECT_EQ(text_of(*sp), "7r");
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISSCALAR");
}

// ---------------------------------------------------------------------------
// The folds of every numeric type.

struct TypeCase {
    const char* what;
    uint16_t operand;
    std::vector<Cell> items;
    const char* result;
};

TEST_F(Reduction, EveryFoldOfItsOwnWithEveryNumericType) {
    const TypeCase cases[] = {
        {"reals", ADD, {rcell(0.5), rcell(0.25), rcell(2.0)}, "2.75r"},
        {"reals", SUBTRACT, {rcell(1.5), rcell(0.5), rcell(0.25)}, "1.25r"},
        {"reals", MULTIPLY, {rcell(1.5), rcell(-2.0), rcell(0.5)}, "-1.5r"},
        {"reals", DIVIDE, {rcell(1.0), rcell(2.0), rcell(4.0)}, "2r"},
        {"reals", DIVIDE, {rcell(1.0), rcell(0.0)}, "infr"},
        {"complex", ADD, {ccell(1, 2), ccell(3, -1)}, "4+1i"},
        {"complex", SUBTRACT, {ccell(1, 2), ccell(3, -1), ccell(0, 1)}, "-2+4i"},
        {"complex", MULTIPLY, {ccell(1, 2), ccell(3, 4)}, "-5+10i"},
        {"complex", DIVIDE, {ccell(1, 2), ccell(3, 4)}, "0.44+0.08i"},
        // The homogeneous folds keep the type, whatever the parts.
        {"complex", ADD, {ccell(1, 2), ccell(1, -2)}, "2+0i"},
        {"quaternions", ADD, {qcell(1, 2, 3, 4), qcell(1, 1, 1, 1)}, "2+3i+4j+5k"},
        {"quaternions", SUBTRACT, {qcell(1, 2, 3, 4), qcell(1, 1, 1, 1)}, "0+1i+2j+3k"},
        {"quaternions", MULTIPLY, {qcell(0, 1, 0, 0), qcell(0, 0, 1, 0)}, "0+0i+0j+1k"},
        {"quaternions", MULTIPLY, {qcell(0, 0, 1, 0), qcell(0, 1, 0, 0)}, "0+0i+0j+-1k"},
        // i x (j x k) = i x i.
        {"quaternions", MULTIPLY, {qcell(0, 1, 0, 0), qcell(0, 0, 1, 0), qcell(0, 0, 0, 1)}, "-1+0i+0j+0k"},
        // k / j = k x conj(j) = -(k j) = i.
        {"quaternions", DIVIDE, {qcell(0, 0, 0, 1), qcell(0, 0, 1, 0)}, "0+1i+0j+0k"},
        {"octonions", ADD, {ocell({0, 0, 0, 0, 1}), ocell({0, 0, 0, 0, 0, 1}), ocell({1})}, "o(1 0 0 0 1 1 0 0)"},
        {"octonions", SUBTRACT, {ocell({5, 1}), ocell({2, 0, 0, 0, 0, 0, 0, 3})}, "o(3 1 0 0 0 0 0 -3)"},
        // e4 e5 = e1, e5 e4 = -e1; e1 / e4 = -(e1 e4) = -e5.
        {"octonions", MULTIPLY, {ocell({0, 0, 0, 0, 1}), ocell({0, 0, 0, 0, 0, 1})}, "o(0 1 0 0 0 0 0 0)"},
        {"octonions", MULTIPLY, {ocell({0, 0, 0, 0, 0, 1}), ocell({0, 0, 0, 0, 1})}, "o(0 -1 0 0 0 0 0 0)"},
        {"octonions", DIVIDE, {ocell({0, 1}), ocell({0, 0, 0, 0, 1})}, "o(0 0 0 0 0 -1 0 0)"},
    };
    for (const TypeCase& c : cases) {
        Value v = vec(c.items);
        uint32_t content = v.flags & CONTENT_BITS;
        push_value(v);
        fold(REDUCE, c.operand);
        SCOPED_TRACE(std::string(Instructions[c.operand]) + " over " + c.what);
        EXPECT_EQ(text_of(*sp), c.result);
        EXPECT_EQ(sp->flags, ISSCALAR | content);
        if (sp->data_pointer[0].cell_type == CELL_OCTONION) {
            // A part block of the result's own.
            EXPECT_EQ(refcount(sp->data_pointer[0].payload.octonion), 1);
        }
        clear_stack();
    }
    // No zero rule: 0 x inf is not-a-number here, where MULTIPLY gives 0.
    push_value(vec({rcell(2.0), rcell(0.0), rcell(std::numeric_limits<double>::infinity())}));
    fold(REDUCE, MULTIPLY);
    EXPECT_TRUE(std::isnan(only_cell().payload.real));
}

TEST_F(Reduction, TheMixedSumTakesEachCellByItsType) {
    const TypeCase cases[] = {
        {"complex and integer", ADD, {ccell(1, 2), icell(3), ccell(0, -2)}, "4"},
        {"reals that add up to a whole", ADD, {rcell(1.5), icell(2), ccell(0.5, 0)}, "4"},
        // 2^53 + 1 rounds to 2^53 (to even) in the row's order.
        {"an integer beyond a double's digits", ADD, {icell(TWO_53), icell(1), ccell(0, 1), ccell(0, -1)},
         "9007199254740992"},
        {"a quaternion part left", ADD, {qcell(1, 0, 2, 0), icell(1)}, "2+0i+2j+0k"},
        {"octonion parts that cancel", ADD, {ocell({0, 0, 0, 0, 1}), ocell({0, 0, 0, 0, -1}), icell(3)}, "3"},
        {"an octonion part left", ADD, {ocell({1, 0, 0, 0, 0, 0, 0, 2}), icell(3)}, "o(4 0 0 0 0 0 0 2)"},
        {"a fraction", ADD, {rcell(0.5), icell(1), ccell(1, 0)}, "2.5r"},
    };
    for (const TypeCase& c : cases) {
        push_value(vec(c.items));
        ASSERT_TRUE(sp->flags & COMPLEXED);
        fold(REDUCE, c.operand);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text_of(*sp), c.result);
        EXPECT_EQ(sp->flags & CONTENT_BITS, content_bit(sp->data_pointer[0].cell_type));
        clear_stack();
    }
    // Rows of different result types make a COMPLEXED result.
    push_value(make_value({2, 2}, {ccell(1, 2), ccell(1, -2), ccell(1, 2), icell(3)}));
    fold(REDUCE, ADD);
    EXPECT_EQ(text_of(*sp), "2 4+2i");
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASCOMPLEX ISVECTOR");
}

// A row of integers and reals folds in its order, each integer as the real
// of its value where it lies, as the same row of reals folds, bit for bit:
// along either axis, by the mixed sum and by SUBTRACT, MULTIPLY and DIVIDE
// through their dyadic functions.  Each row below would give another result
// were its integers met apart from the reals in exact arithmetic: the
// integers summed apart and added at the end, integers that cancel exactly
// but not in doubles, products of integers past a double's digits.
TEST_F(Reduction, ARowOfIntegersAndRealsFoldsInItsOrder) {
    using namespace mixedrows;
    const MixedRows cases[] = {
        {ADD, {{R(-6.104), I(13), R(-5.0)}, {I(TWO_53), I(1), R(0.5)}, {R(0.1), I(TWO_62), I(-TWO_62)}}},
        {ADD, {{I(TWO_62), I(TWO_62), I(-TWO_62), R(0.5)}, {I(TWO_62), R(0.5), I(TWO_62), I(-TWO_62)}}},
        {SUBTRACT, {{R(0.5), I(TWO_62), I(TWO_62), I(1)}, {R(0.25), I(3), I(TWO_60), I(TWO_60 + 256)}}},
        {SUBTRACT, {{R(0.25), I(3), I(TWO_60), I(TWO_60 + 256), I(7)}}},
        {SUBTRACT, {{R(-6.104), I(13), R(-5.0)}, {I(TWO_62), I(1), R(0.5)}}},
        {MULTIPLY, {{R(0.5), I(3), I(3), I(3), I((int64_t(1) << 50) + 1)}, {R(1.5), I(3), I(5), I(7), I(TWO_53 - 1)}}},
        {DIVIDE, {{R(0.5), I(TWO_62), I(3), I(7)}, {R(1.5), I(10), I(3), I(7)}}},
    };
    for (const MixedRows& c : cases) {
        for (bool first_axis : {true, false}) {
            SCOPED_TRACE(std::string(Instructions[c.operand]) + (first_axis ? " along the first axis" : " along the last"));
            FoldedRows f = fold_rows(c.operand, c.rows, first_axis);
            EXPECT_FALSE(f.reals_flags & COMPLEXED);
            for (size_t j = 0; j < f.mixed.size() && j < f.reals.size(); ++j) {
                // A number each: an integer or a real.
                ASSERT_EQ(f.mixed[j].size(), 2u) << "row " << j;
                ASSERT_EQ(f.reals[j].size(), 2u) << "row " << j;
                EXPECT_EQ(f.mixed[j][1], bits_of(in_order(c.operand, c.rows[j]))) << "row " << j;
                EXPECT_EQ(f.mixed[j][1], f.reals[j][1]) << "row " << j;
            }
        }
    }
}

// Integers beside complex and quaternion cells fold in the row's order as
// well, each as the real of its value where it lies: the result is that of
// the same row with reals for its integers, type and parts bit for bit,
// along either axis, by the mixed sum and by SUBTRACT, MULTIPLY and DIVIDE
// through their dyadic functions; ADD's and SUBTRACT's parts are the plain
// fold of each part in the order.  Each row would give another result were
// its integers met apart from the other cells in exact arithmetic.
TEST_F(Reduction, ARowOfIntegersBesideComplexCellsFoldsInItsOrder) {
    using namespace mixedrows;
    const MixedRows cases[] = {
        // 1e16 + 1 is 1e16 in doubles: 0, where the integers apart give 1;
        // 1 + (2^53 + 1) rounds to 2^53 + 2 apart, to 2^53 in the order.
        {ADD, {{C(1e16, 1), I(1), C(-1e16, -1)}, {C(1, 1), I(TWO_53 + 1), C(0, -1)}, {Q(1e16, 0, 1, 0), I(1), Q(-1e16, 0, -1, 0)}}},
        {ADD, {{I(TWO_62), C(0.5, 2), I(TWO_62), I(-TWO_62)}, {I(TWO_53), Q(0, 1, 0, 0), I(1), Q(0.25, -1, 0, 0)}}},
        {SUBTRACT, {{C(1, 1), I(TWO_53 + 1), I(1)}}},
        {SUBTRACT, {{C(0.5, 0), I(TWO_62), I(TWO_62), I(1)}, {C(0.25, 2), I(3), I(TWO_60), I(TWO_60 + 256)}}},
        {SUBTRACT, {{Q(0.5, 1, 0, 0), I(TWO_62), I(1), I(-TWO_62)}}},
        {MULTIPLY, {{C(0.5, 1), I(3), I(3), I(3), I((int64_t(1) << 50) + 1)}, {C(1.5, -1), I(3), I(5), I(7), I(TWO_53 - 1)}}},
        {DIVIDE, {{C(0.5, 1), I(TWO_62), I(3), I(7)}, {C(1.5, 0), I(10), I(3), I(7)}}},
    };
    for (const MixedRows& c : cases) {
        for (bool first_axis : {true, false}) {
            SCOPED_TRACE(std::string(Instructions[c.operand]) + (first_axis ? " along the first axis" : " along the last"));
            FoldedRows f = fold_rows(c.operand, c.rows, first_axis);
            EXPECT_TRUE(f.reals_flags & COMPLEXED);
            for (size_t j = 0; j < f.mixed.size() && j < f.reals.size(); ++j) {
                EXPECT_EQ(f.mixed[j], f.reals[j]) << "row " << j;
                if (c.operand != ADD && c.operand != SUBTRACT) continue;
                std::array<double, 4> parts = parts_in_order(c.operand, c.rows[j]);
                ASSERT_GE(f.mixed[j].size(), 2u);
                for (size_t p = 1; p < f.mixed[j].size(); ++p)
                    EXPECT_EQ(f.mixed[j][p], bits_of(parts[p - 1])) << "row " << j << " part " << p - 1;
            }
        }
    }
    // The rows of the report, as the transcript shows them.
    push_value(vec({ccell(1e16, 1), icell(1), ccell(-1e16, -1)}));
    fold(REDUCE, ADD);
    EXPECT_EQ(text_of(*sp), "0");
    clear_stack();
    push_value(vec({ccell(1, 1), icell(TWO_53 + 1), ccell(0, -1)}));
    fold(REDUCE, ADD);
    EXPECT_EQ(text_of(*sp), "9007199254740992");
    clear_stack();
}

// ---------------------------------------------------------------------------
// Fold order.

TEST_F(Reduction, AddFoldsLeftToRightTheOthersRightToLeftOnEveryPath) {
    // (1 + 1e16) rounds back to 1e16, so left to right gives 0 where right
    // to left would give 1.
    push_value(vec({rcell(1.0), rcell(1e16), rcell(-1e16)}));
    fold(REDUCE, ADD);
    EXPECT_EQ(text_of(*sp), "0r");
    clear_stack();
    // The same through add over nested items.
    push_value(vec({ncell(vec({rcell(1.0)})), ncell(vec({rcell(1e16)})), ncell(vec({rcell(-1e16)}))}));
    fold(REDUCE, ADD);
    EXPECT_EQ(text_of(*sp), "(0r)");
    clear_stack();
    // 1 - (2 - (3 - 4)) on the fold of its own, through subtract on
    // COMPLEXED cells, and through subtract on nested items.
    push_value(ivec({1, 2, 3, 4}));
    fold(REDUCE, SUBTRACT);
    EXPECT_EQ(text_of(*sp), "-2");
    clear_stack();
    push_value(vec({icell(1), rcell(2.0), icell(3), icell(4)}));
    fold(REDUCE, SUBTRACT);
    EXPECT_EQ(text_of(*sp), "-2r");
    clear_stack();
    push_value(vec({ncell(ivec({1})), ncell(ivec({2})), ncell(ivec({3})), ncell(ivec({4}))}));
    fold(REDUCE, SUBTRACT);
    EXPECT_EQ(text_of(*sp), "(-2)");
    clear_stack();
    // Each item multiplies the product from the left: j x (i x k) = j x -j,
    // and
    // through multiply on COMPLEXED cells the same.
    push_value(vec({qcell(0, 0, 1, 0), qcell(0, 1, 0, 0), qcell(0, 0, 0, 1)}));
    fold(REDUCE, MULTIPLY);
    EXPECT_EQ(text_of(*sp), "1+0i+0j+0k");
    clear_stack();
    push_value(vec({qcell(0, 0, 1, 0), icell(1), qcell(0, 1, 0, 0)}));
    fold(REDUCE, MULTIPLY);
    EXPECT_EQ(text_of(*sp), "0+0i+0j+-1k");
    clear_stack();
    // 8 / (4 / 2) through divide on nested items.
    push_value(vec({ncell(ivec({8})), ncell(ivec({4})), ncell(ivec({2}))}));
    fold(REDUCE, DIVIDE);
    EXPECT_EQ(text_of(*sp), "(4)");
}

// ---------------------------------------------------------------------------
// The fold through the dyadic functions.

TEST_F(Reduction, NestedItemsFoldThroughTheDyadicFunctions) {
    // A (2 3) matrix of vectors of four integers: three rows of two items.
    std::vector<Cell> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(ncell(ivec({i, i, i, i})));
    push_value(make_value({2, 3}, cells));
    fold(REDUCE, MULTIPLY);
    EXPECT_EQ(text_of(*sp), "(0 0 0 0) (6 6 6 6) (20 20 20 20)");
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED ISVECTOR");
    EXPECT_EQ(sp->flags & ISSTRUCTURE, uint32_t(ISSTRUCTURE));
    EXPECT_EQ(sp->depth, 2u);
    clear_stack();
    // A simple item meets a nested one: a scalar holding the nested sum.
    push_value(vec({icell(1), ncell(ivec({2, 3}))}));
    fold(REDUCE, ADD);
    EXPECT_EQ(text_of(*sp), "(3 4)");
    EXPECT_EQ(sp->rank, 0);
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED ISSCALAR");
    EXPECT_EQ(sp->depth, 2u);
    clear_stack();
    // Items that are scalars give simple cells: the result's flags and
    // depth follow the cells it holds.
    push_value(make_value({2, 2}, {ncell(scalar(icell(1))), ncell(scalar(icell(2))), icell(3),
                                   ncell(scalar(rcell(0.5)))}));
    fold(REDUCE, ADD);
    EXPECT_EQ(text_of(*sp), "3 3.5r");
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASREAL ISVECTOR");
    EXPECT_EQ(sp->depth, 1u);
    clear_stack();
    // Octonion cells beside others: the items' part blocks are shared, the
    // result's part blocks are their own.
    push_value(vec({ocell({0, 0, 0, 0, 1}), icell(2), ocell({0, 0, 0, 0, 0, 1})}));
    fold(REDUCE, MULTIPLY);
    EXPECT_EQ(text_of(*sp), "o(0 2 0 0 0 0 0 0)");
    EXPECT_EQ(refcount(sp->data_pointer[0].payload.octonion), 1);
}

TEST_F(Reduction, ASharedArgumentKeepsItsBlocksAndItsCounts) {
    Owned owned;
    Value held = owned(make_value({2, 2}, {ncell(ivec({1, 2})), ocell({1, 0, 0, 0, 0, 0, 0, 1}),
                                           ncell(ivec({3, 4})), icell(5)}));
    Snapshot before(held);
    for (uint16_t opcode : {REDUCE, REDUCELASTAXIS}) {
        for (uint16_t operand : {ADD, SUBTRACT, MULTIPLY, DIVIDE}) {
            push_value(copy_of(held));
            fold(opcode, operand);
            clear_stack();
            before.expect_same(held);
        }
    }
    push_value(copy_of(held));
    fold(REDUCE, ADD);
    EXPECT_EQ(text_of(*sp), "(o(2 0 0 0 0 0 0 1) o(3 0 0 0 0 0 0 1)) (8 9)");
}

TEST_F(Reduction, AnAxisOfOneItemCallsNoFunction) {
    // MINIMUM is met through its call only: one item per row makes none,
    // and the cells come back as they are, with their own flags.
    push_value(make_value({1, 4}, {icell(4), rcell(2.5), icell(1), rcell(0.5)}));
    fold(REDUCE, MINIMUM);
    EXPECT_EQ(text_of(*sp), "4 2.5r 1 0.5r");
    EXPECT_EQ(extents_of(*sp), (std::vector<int64_t>{4}));
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASREAL ISVECTOR");
    clear_stack();
    push_value(make_value({4, 1}, {ncell(ivec({1, 2})), icell(2), icell(3), icell(4)}));
    fold(REDUCELASTAXIS, MAXIMUM);
    EXPECT_EQ(text_of(*sp), "(1 2) 2 3 4");
    EXPECT_EQ(sp->depth, 2u);
    clear_stack();
    // A leading extent of 1: one cell, a vector flagged one-element.
    push_value(make_value({1, 5}, integers(1, 5)));
    fold(REDUCELASTAXIS, ADD);
    EXPECT_EQ(text_of(*sp), "15");
    EXPECT_EQ(extents_of(*sp), (std::vector<int64_t>{1}));
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISONEELEMENT ISVECTOR");
    clear_stack();
    push_value(make_value({1, 1, 3}, {ncell(ivec({1, 2})), ncell(ivec({3, 4})), ncell(ivec({5, 6}))}));
    fold(REDUCELASTAXIS, SUBTRACT);
    EXPECT_EQ(text_of(*sp), "(3 4)");
    EXPECT_EQ(extents_of(*sp), (std::vector<int64_t>{1, 1}));
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED ISONEELEMENT ISARRAY");
}

// One row, folded on every path: as a vector's reduction it leaves a
// scalar; along an axis of a matrix or of a rank-3 value that leaves one
// cell, an array of that one cell, flagged ISONEELEMENT as every array of
// one element is (so that it extends over another value as a scalar
// does), with the same cell and content flags and one rank less.
TEST_F(Reduction, EveryPathThatLeavesOneCellLeavesAOneElementArray) {
    struct Case {
        const char* what;
        uint16_t operand;
        std::vector<Cell> row;
        uint32_t marked;  // flags the row's value is given besides its own
        const char* cell;
        uint32_t content;
    };
    const Case cases[] = {
        // The folds of their own, every numeric type.
        {"a homogeneous sum", ADD, {icell(1), icell(2), icell(3)}, 0, "6", HASINTEGER},
        {"a homogeneous sum past 64 bits", ADD, {icell(TWO_62), icell(TWO_62)}, 0, "9.22337e+18r", HASREAL},
        {"a homogeneous difference", SUBTRACT, {icell(1), icell(2), icell(3), icell(4)}, 0, "-2", HASINTEGER},
        {"a homogeneous product", MULTIPLY, {icell(2), icell(3), icell(4)}, 0, "24", HASINTEGER},
        {"a quotient of integers", DIVIDE, {icell(8), icell(4), icell(2)}, 0, "4r", HASREAL},
        {"a sum of reals", ADD, {rcell(0.5), rcell(0.25)}, 0, "0.75r", HASREAL},
        {"a difference of complex cells", SUBTRACT, {ccell(1, 2), ccell(3, -1)}, 0, "-2+3i", HASCOMPLEX},
        {"a product of quaternions", MULTIPLY, {qcell(0, 1, 0, 0), qcell(0, 0, 1, 0)}, 0, "0+0i+0j+1k",
         HASQUATERNION},
        {"a quotient of octonions", DIVIDE, {ocell({0, 1}), ocell({0, 0, 0, 0, 1})}, 0, "o(0 0 0 0 0 -1 0 0)",
         HASOCTONION},
        // The mixed sum, and a COMPLEXED row whose cells were narrowed.
        {"a mixed sum", ADD, {ccell(1, 2), icell(3), ccell(0, -2)}, 0, "4", HASINTEGER},
        {"a mixed sum of narrowed cells", ADD, {icell(1), icell(2)}, COMPLEXED | HASREAL, "3", HASINTEGER},
        // Through the dyadic functions: a fold of its own refused by
        // COMPLEXED, the functions without one, characters, nested items.
        {"a mixed difference", SUBTRACT, {icell(5), rcell(0.5)}, 0, "4.5r", HASREAL},
        {"a mixed difference of narrowed cells", SUBTRACT, {icell(5), icell(2)}, COMPLEXED | HASREAL, "3",
         HASINTEGER},
        {"a minimum", MINIMUM, {icell(5), icell(2), icell(7)}, 0, "2", HASINTEGER},
        {"a maximum of reals", MAXIMUM, {rcell(0.5), rcell(2.5)}, 0, "2.5r", HASREAL},
        {"a residue", RESIDUE, {icell(3), icell(10)}, 0, "1", HASINTEGER},
        {"a comparison, left to right", GREATER, {icell(3), icell(2), icell(1)}, 0, "0", HASINTEGER},
        {"a conjunction of degrees", AND, {rcell(0.5), rcell(0.25)}, 0, "0.25r", HASREAL},
        {"a minimum of characters", MINIMUM, {acell('q'), acell('b'), acell('x')}, 0, "'b", HASASCII},
        {"a sum of nested items", ADD, {ncell(ivec({1, 2})), ncell(ivec({3, 4}))}, 0, "(4 6)", STRUCTURED},
        {"a maximum of nested items", MAXIMUM, {ncell(ivec({1, 9})), ncell(ivec({5, 2}))}, 0, "(5 9)", STRUCTURED},
        // An axis of one item: no call, no fold.
        {"one integer summed", ADD, {icell(7)}, 0, "7", HASINTEGER},
        {"one character through MINIMUM", MINIMUM, {acell('a')}, 0, "'a", HASASCII},
        {"one nested item", SUBTRACT, {ncell(ivec({1, 2}))}, 0, "(1 2)", STRUCTURED},
    };
    struct Shape {
        uint16_t opcode;
        bool row_first;  // the row's extent first (else last)
        int rank;        // of the argument
    };
    const Shape shapes[] = {{REDUCE, true, 1}, {REDUCE, true, 2}, {REDUCELASTAXIS, false, 2},
                            {REDUCE, true, 3}, {REDUCELASTAXIS, false, 3}};
    for (const Case& c : cases) {
        for (const Shape& s : shapes) {
            std::vector<int64_t> extents(size_t(s.rank), 1);
            extents[s.row_first ? 0 : extents.size() - 1] = int64_t(c.row.size());
            std::vector<Cell> cells;
            // Each argument holds copies of its own (make_value takes the
            // cells over).
            for (const Cell& x : c.row) {
                Cell copy = x;
                if (x.cell_type == CELL_NESTED) copy = ncell(copy_of(*x.payload.nested));
                else if (x.cell_type == CELL_OCTONION) copy = ocell({x.payload.octonion[0], x.payload.octonion[1],
                                                                   x.payload.octonion[2], x.payload.octonion[3],
                                                                   x.payload.octonion[4], x.payload.octonion[5],
                                                                   x.payload.octonion[6], x.payload.octonion[7]});
                cells.push_back(copy);
            }
            push_value(make_value(extents, cells));
            sp->flags |= c.marked;
            fold(s.opcode, c.operand);
            SCOPED_TRACE(std::string(c.what) + ", " + Instructions[s.opcode] + " of rank " + std::to_string(s.rank));
            const int32_t rank = s.rank - 1;
            EXPECT_EQ(sp->rank, rank);
            EXPECT_EQ(extents_of(*sp), std::vector<int64_t>(size_t(rank), 1));
            EXPECT_EQ(text_of(*sp), c.cell);
            EXPECT_EQ(sp->elements, 1u);
            EXPECT_EQ(sp->last_index, 0);
            EXPECT_EQ(flag_names(sp->flags), flag_names(c.content | shape_class(rank, 1)));
            EXPECT_EQ(sp->flags & ~uint32_t(ISSTRUCTURE), c.content | shape_class(rank, 1));
            EXPECT_EQ(sp->depth, (c.content & STRUCTURED) ? 2u : rank == 0 ? 0u : 1u);
            std::string why;
            EXPECT_TRUE(records::agrees(*sp, &why)) << why;
            clear_stack();
        }
        for (const Cell& x : c.row) release_cell(x);
    }
}

// ---------------------------------------------------------------------------
// Values without cells, scalars and refusals.

TEST_F(Reduction, ValuesWithoutCellsGiveTheEmptyValueOfTheReducedShape) {
    struct Case {
        std::vector<int64_t> extents;
        uint16_t opcode;
        std::vector<int64_t> result;
        uint32_t shape_flags;
    };
    const Case cases[] = {
        // A record of no cells has an extent of 0: the reduced shape with
        // its first extent 0, the empty vector for a vector's reduction.
        {{0}, REDUCE, {0}, ISVECTOR | ISEMPTY},
        {{0}, REDUCELASTAXIS, {0}, ISVECTOR | ISEMPTY},
        {{0, 3}, REDUCE, {0}, ISVECTOR | ISEMPTY},
        {{0, 3}, REDUCELASTAXIS, {0}, ISVECTOR | ISEMPTY},
        {{3, 0}, REDUCE, {0}, ISVECTOR | ISEMPTY},
        {{3, 0}, REDUCELASTAXIS, {0}, ISVECTOR | ISEMPTY},
        {{2, 0, 4}, REDUCE, {0, 4}, ISARRAY | ISEMPTY},
    };
    for (const Case& c : cases) {
        for (uint16_t operand : {ADD, DIVIDE, MINIMUM, GREATER}) {
            push_value(make_value(c.extents, {}));
            sp->flags |= HASINTEGER;
            fold(c.opcode, operand);
            EXPECT_EQ(extents_of(*sp), c.result);
            EXPECT_EQ(sp->elements, 0u);
            EXPECT_EQ(sp->data_pointer, nullptr);
            EXPECT_EQ(sp->flags, c.shape_flags);
            EXPECT_EQ(operations, 0);
            clear_stack();
        }
    }
    // An empty character vector stays one of characters under MINIMUM.
    push_value(make_value({0}, {}));
    sp->flags |= HASASCII;
    fold(REDUCE, MINIMUM);
    EXPECT_EQ(sp->flags, ISVECTOR | ISEMPTY | HASASCII);
}

TEST_F(Reduction, AScalarComesBackAsItIsWhateverTheOperand) {
    for (int operand : {int(ADD), int(NAND), int(NOR), 0, ADD - 1, NOTEQUIVALENT + 1, int(MINIMUM)}) {
        push_value(scalar(icell(7)));
        Snapshot before(*sp);
        fold(REDUCE, uint16_t(operand));
        fold(REDUCELASTAXIS, uint16_t(operand));
        before.expect_same(*sp);
        EXPECT_EQ(operations, 0);
        clear_stack();
    }
}

TEST_F(Reduction, EachRefusalLeavesTheStackAsItWas) {
    struct Case {
        const char* what;
        Value (*make)();
        uint16_t operand;
        const char* message;
    };
    const Case cases[] = {
        {"an address", [] { Value v = scalar(icell(1)); v.flags |= ISADDRESS; return v; }, ADD,
         "145 - ADDRESS is not a valid argument to operator reduce/scan."},
        {"NAND", [] { return ivec({1, 0, 1}); }, NAND,
         "79 - missing scalar function/operator to the left of REDUCE/SCAN operator."},
        {"NOR", [] { return ivec({1, 0, 1}); }, NOR,
         "79 - missing scalar function/operator to the left of REDUCE/SCAN operator."},
        {"no operand", [] { return ivec({1, 0, 1}); }, 0,
         "79 - missing scalar function/operator to the left of REDUCE/SCAN operator."},
        {"an operand past the functions", [] { return ivec({1, 0, 1}); }, NOTEQUIVALENT + 1,
         "79 - missing scalar function/operator to the left of REDUCE/SCAN operator."},
        {"characters under ADD", [] { return vec({acell('a'), acell('b')}); }, ADD,
         "75 - only comparison / bitwise logic can be applied to character data."},
        {"characters under MULTIPLY", [] { return vec({acell('a'), icell(1)}); }, MULTIPLY,
         "75 - only comparison / bitwise logic can be applied to character data."},
        {"characters under RESIDUE", [] { return vec({acell('a'), acell('b')}); }, RESIDUE,
         "75 - only comparison / bitwise logic can be applied to character data."},
        {"characters under AND", [] { return vec({acell('a'), acell('b')}); }, AND,
         "75 - only comparison / bitwise logic can be applied to character data."},
        {"16-bit characters under STRONGOR", [] { return vec({ucell(0x263A), ucell(0x263B)}); }, STRONGOR,
         "75 - only comparison / bitwise logic can be applied to character data."},
        {"a FUNCTION record", [] { Value v{}; v.rank = KIND_FUNCTION; v.flags = ISFUNCTION; return v; }, ADD,
         "994 - implementation restriction."},
    };
    for (const Case& c : cases) {
        for (uint16_t opcode : {REDUCE, REDUCELASTAXIS}) {
            SCOPED_TRACE(std::string(c.what) + " " + Instructions[opcode]);
            push_value(c.make());
            Snapshot before(*sp);
            std::string err = fold_failing(opcode, c.operand);
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
            EXPECT_EQ(depth(), 1);
            before.expect_same(*sp);
            EXPECT_EQ(operations, 0);
            clear_stack();
        }
    }
}

TEST_F(Reduction, TheGeneralPathNeedsTheSlotAboveTheArgument) {
    // At stacktop the item records would lie beyond it: 806, nothing changed.
    *stacktop = vec({ncell(ivec({1})), ncell(ivec({2}))});
    sp = stacktop;
    Snapshot before(*sp);
    EXPECT_NE(fold_failing(REDUCE, ADD).find("806 - stack full.\n\nInstruction:\n . OPERATOR: SUM"), std::string::npos);
    EXPECT_EQ(sp, stacktop);
    before.expect_same(*sp);
    // The folds of their own need no slot.
    freestruct(*sp);
    *sp = ivec({1, 2});
    fold(REDUCE, ADD);
    EXPECT_EQ(text_of(*sp), "3");
    freestruct(*sp);
    // One record lower both slots fit, the second one beyond stacktop.
    sp = stacktop - 1;
    *sp = vec({ncell(ivec({1})), ncell(ivec({2}))});
    fold(REDUCE, ADD);
    EXPECT_EQ(text_of(*sp), "(3)");
    freestruct(*sp);
    sp = &stack[0];
}

// ---------------------------------------------------------------------------
// Errors inside a fold.

TEST_F(Reduction, AnErrorInAFoldOverAnOwnedArgumentLeavesItWhole) {
    // Row 0 folds; row 1 holds items of unequal shapes: 17 from add, with
    // the reduction's instruction.  The argument is the only holder of its
    // blocks, and every cell still points at a live item.
    for (uint16_t opcode : {REDUCE, REDUCELASTAXIS}) {
        Value v = opcode == REDUCE ? make_value({2, 2}, {ncell(ivec({1, 2})), ncell(ivec({3, 4})),
                                                         ncell(ivec({5, 6})), ncell(ivec({7, 8, 9}))})
                                   : make_value({2, 2}, {ncell(ivec({1, 2})), ncell(ivec({5, 6})),
                                                         ncell(ivec({3, 4})), ncell(ivec({7, 8, 9}))});
        push_value(v);
        Snapshot before(*sp);
        std::string err = fold_failing(opcode, ADD);
        EXPECT_NE(err.find("17 - dyadic function arguments are not conformable."), std::string::npos);
        EXPECT_NE(err.find(opcode == REDUCE ? " . OPERATOR: SUM" : " . OPERATOR: ADD\n . OPERATOR: REDUCELASTAXIS"),
                  std::string::npos)
            << err;
        EXPECT_EQ(depth(), 1);
        before.expect_same(*sp);
        EXPECT_EQ(text_of(*sp), opcode == REDUCE ? "(1 2) (3 4) (5 6) (7 8 9)" : "(1 2) (5 6) (3 4) (7 8 9)");
        clear_stack();
    }
}

TEST_F(Reduction, RunningOutOfStorageAnywhereInAFoldLeavesTheArgumentWhole) {
    // Every allocation of a fold in turn fails: the argument stays as it
    // was and nothing made is left behind; then the fold runs through.
    struct Case {
        const char* what;
        Value (*make)();
        uint16_t opcode, operand;
        const char* result;
    };
    const Case cases[] = {
        {"nested items through add", [] { return make_value({2, 2}, {ncell(ivec({1, 2})), ncell(ivec({3, 4})),
                                                                     ncell(ivec({5, 6})), ncell(ivec({7, 8}))}); },
         REDUCE, ADD, "(4 6) (12 14)"},
        {"COMPLEXED cells through subtract", [] { return make_value({3, 2}, {icell(1), rcell(2.0), ocell({0, 1}),
                                                                             icell(4), rcell(5.5), ocell({6})}); },
         REDUCELASTAXIS, SUBTRACT, "-3 -3.5r o(-6 1 0 0 0 0 0 0)"},
        {"octonions on the fold of its own", [] { return make_value({2, 2}, {ocell({1}), ocell({0, 1}),
                                                                             ocell({0, 0, 1}), ocell({0, 0, 0, 1})}); },
         REDUCE, MULTIPLY, "o(0 1 0 0 0 0 0 0) o(0 1 0 0 0 0 0 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool done = false;
        for (int64_t n = 1; !done && n < 100; ++n) {
            push_value(c.make());
            Snapshot before(*sp);
            int64_t live = live_blocks();
            allocation_hook.fail_at = n;
            ::testing::internal::CaptureStderr();
            try {
                fold(c.opcode, c.operand);
                done = true;
            } catch (Unwind&) {
            }
            std::string err = ::testing::internal::GetCapturedStderr();
            allocation_hook.fail_at = 0;
            if (done) {
                EXPECT_EQ(text_of(*sp), c.result);
            } else {
                EXPECT_NE(err.find("27 - out of main storage."), std::string::npos) << err;
                before.expect_same(*sp);
                EXPECT_EQ(live_blocks(), live);
            }
            clear_stack();
        }
        EXPECT_TRUE(done);
    }
}

// ---------------------------------------------------------------------------
// MINIMUM and MAXIMUM through the general path.

TEST_F(Reduction, MinimumAndMaximumFoldSimpleAndCharacterCells) {
    // 5 2 7: items 7, then minimum(2, 7) = 2, then minimum(5, 2) = 2.
    push_value(ivec({5, 2, 7}));
    fold(REDUCE, MINIMUM);
    EXPECT_EQ(text_of(*sp), "2");
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISSCALAR");
    EXPECT_EQ(sp->depth, 0u);
    clear_stack();
    // (2 3) holding 4 9 1 6 8 2: rows (4 9) (1 6) (8 2) along the first
    // axis, (4 1 8) (9 6 2) along the last.
    const std::vector<Cell> six = {icell(4), icell(9), icell(1), icell(6), icell(8), icell(2)};
    push_value(make_value({2, 3}, six));
    fold(REDUCE, MAXIMUM);
    EXPECT_EQ(text_of(*sp), "9 6 8");
    clear_stack();
    push_value(make_value({2, 3}, six));
    fold(REDUCELASTAXIS, MINIMUM);
    EXPECT_EQ(text_of(*sp), "1 2");
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISVECTOR");
    clear_stack();
    // Characters are compared by their codes, not refused.
    push_value(make_value({3, 2}, {acell('c'), acell('a'), acell('b'), acell('q'), acell('z'), acell('m')}));
    fold(REDUCE, MINIMUM);
    EXPECT_EQ(text_of(*sp), "'a 'm");
    EXPECT_EQ(flag_names(sp->flags), "HASASCII ISVECTOR");
    clear_stack();
    push_value(make_value({3, 2}, {acell('c'), acell('a'), acell('b'), acell('q'), acell('z'), acell('m')}));
    fold(REDUCELASTAXIS, MAXIMUM);
    EXPECT_EQ(text_of(*sp), "'q 'z 'm");
}

TEST_F(Reduction, MinimumAndMaximumFoldNestedItems) {
    // A (2 3) matrix of vectors of four integers i i i i: three rows of two
    // items along the first axis, each row's result a vector in a nested
    // cell; two rows of three along the last.
    std::vector<Cell> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(ncell(ivec({i, 5 - i, i, 5 - i})));
    Owned owned;
    Value held = owned(make_value({2, 3}, cells));
    Snapshot before(held);
    push_value(copy_of(held));
    fold(REDUCE, MAXIMUM);
    EXPECT_EQ(text_of(*sp), "(1 5 1 5) (3 3 3 3) (5 1 5 1)");
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED ISVECTOR");
    EXPECT_EQ(sp->depth, 2u);
    clear_stack();
    before.expect_same(held);
    push_value(copy_of(held));
    fold(REDUCELASTAXIS, MINIMUM);
    EXPECT_EQ(text_of(*sp), "(0 1 0 1) (1 0 1 0)");
    clear_stack();
    before.expect_same(held);
    // A nested item against simple ones: the simple cells extend over it.
    push_value(vec({icell(3), ncell(ivec({1, 4, 6})), icell(5)}));
    fold(REDUCE, MINIMUM);
    EXPECT_EQ(text_of(*sp), "(1 3 3)");
    EXPECT_EQ(sp->rank, 0);
    clear_stack();
    // Items of unequal shapes in one row: 17 from the function, reported
    // with the reduction's instruction; the argument stays as it was.
    push_value(vec({ncell(ivec({1, 2})), ncell(ivec({3, 4, 5}))}));
    Snapshot whole(*sp);
    EXPECT_EQ(fold_failing(REDUCE, MAXIMUM),
              "\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: REDUCE\n");
    EXPECT_EQ(depth(), 1);
    whole.expect_same(*sp);
}

TEST_F(Reduction, EachOperandFoldsInItsOwnDirection) {
    // Rows whose result tells the two directions apart.  Right to left:
    // f(x0, f(x1, x2)); left to right: f(f(x0, x1), x2).
    struct Row {
        uint16_t opcode;
        std::initializer_list<int64_t> items;
        const char* result;
    };
    const Row rows[] = {
        {LESS, {1, 2, 3}, "0"},         // 1 < (2 < 3); left to right 1
        {NOTGREATER, {3, 2, 1}, "0"},   // 3 <= (2 <= 1); left to right 1
        {NOTLESS, {1, 2, 3}, "1"},      // 1 >= (2 >= 3); left to right 0
        {GREATER, {3, 2, 1}, "0"},      // (3 > 2) > 1; right to left 1
        {IDENTICAL, {1, 2, 2}, "1"},    // 1 = (2 = 2); left to right 0
        {EQUIVALENT, {1, 2, 2}, "1"},   // likewise
        {POWER, {2, 3, 2}, "512r"},     // 2 ^ (3 ^ 2); left to right 64
        {STRONGNAND, {1, 1, 0}, "1"},   // (1 # 1) # 0; right to left 0
        {STRONGNOR, {0, 0, 1}, "0"},    // (0 # 0) # 1; right to left 1
    };
    for (const Row& row : rows) {
        for (uint16_t opcode : {REDUCE, REDUCELASTAXIS}) {
            push_value(ivec(row.items));
            fold(opcode, row.opcode);
            EXPECT_EQ(text_of(*sp), row.result) << Instructions[row.opcode] << " " << Instructions[opcode];
            clear_stack();
        }
    }
}

}  // namespace

// INTERVAL split among the coprocessor slots: for every type and rank, and
// for lengths around the slot boundaries, the cells are those of the serial
// fill to the last bit, and each real cell (each grid part) is its start
// plus its index times its step.  A part block that a slot cannot have is
// reported once, after every slot has finished, and the argument stays.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../dyadic_values.h"
#include "coprocessor.h"
#include "errors.h"
#include "interpreter.h"
#include "interval.h"
#include "opcodes.h"
#include "refblock.h"
#include "test_pool.h"

using namespace testvalues;

namespace {

// Calls interval on one slot and then on several, and compares the results bit by bit. Each run
// builds its own argument on the stack, copies the result out and frees it, so outcomes can be
// compared after the stack has been reused. Agreement alone would not show that the serial fill is
// right, so the tests also check its cells against values computed here. The slot count and the
// allocation hook are globals that runs and tests change; they must be back at their normal values
// before the next test.
constexpr uint32_t POOL_SLOTS = 16;

// Comparing bytes tells -0.0 from 0.0 and lets a not-a-number equal one with the same bits,
// neither of which == would do.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The parts of a numeric cell (an integer or real as one part).
std::vector<double> parts_of(const Cell& c) {
    switch (c.cell_type) {
    case CELL_REAL: return {c.payload.real};
    case CELL_COMPLEX: return {c.payload.parts[0], c.payload.parts[1]};
    // The two pointers are taken as a range, giving four doubles here and eight for an octonion,
    // unlike the lists of values above.
    case CELL_QUATERNION: return {c.payload.parts, c.payload.parts + 4};
    case CELL_OCTONION: return {c.payload.octonion, c.payload.octonion + 8};
    // Integers land here as well and yield no parts, so same_cell has to settle them before it
    // asks for parts.
    default: return {};
    }
}

bool same_cell(const Cell& a, const Cell& b) {
    if (a.cell_type != b.cell_type) return false;
    if (a.cell_type == CELL_INTEGER) return a.payload.integer == b.payload.integer;
    std::vector<double> pa = parts_of(a), pb = parts_of(b);
    // Cells without parts, characters among them, never count as the same; character intervals
    // therefore cannot go through compare.
    if (pa.empty() || pa.size() != pb.size()) return false;
    for (size_t k = 0; k < pa.size(); ++k)
        if (!same_bits(pa[k], pb[k])) return false;
    return true;
}

// An Outcome may be moved but not usefully copied: the octonion cells of a copy would still point
// into the parts of the original and dangle once that is gone.
struct Outcome {
    int32_t rank;
    uint32_t flags;
    std::vector<int64_t> extents;
    std::vector<Cell> cells;  // octonion cells point into parts
    std::vector<std::array<double, 8>> parts;
    bool split;
};

struct IntervalSplit : ::testing::Test {
    Value instruction{KIND_OPERATOR, ISOPERATOR, {nullptr}, 0, 0, 0, 0, {nullptr}};

    static void SetUpTestSuite() { start_test_pool(POOL_SLOTS); }
    static void TearDownTestSuite() { end_test_pool(POOL_SLOTS); }
    void SetUp() override {
        ASSERT_EQ(processors, POOL_SLOTS);
        reset_stack();
        A_Problem = 0;
        set_opcode(instruction, INTERVAL);
    }
    // Also covers a test that was left early, by a failed assertion or an Unwind out of run,
    // before it could restore these globals itself.
    void TearDown() override {
        processors = POOL_SLOTS;
        allocation_hook.fail_at = 0;
    }

    // INTERVAL of the argument on `slots` slots.
    Outcome run(const std::vector<Cell>& argument, uint32_t slots) {
        reset_stack();
        // The argument's octonion cells get part blocks of their own: the
        // argument gives them back when the interval replaces it.
        std::vector<Cell> cells = argument;
        // The copied cells still point at the caller's part blocks. Without blocks of their own
        // the first run would give those back, and compare could not use the argument for its
        // other four runs.
        for (Cell& c : cells)
            if (c.cell_type == CELL_OCTONION) {
                double* parts = new_octonion();
                std::memcpy(parts, c.payload.octonion, 8 * sizeof(double));
                c.payload.octonion = parts;
            }
        *++sp = vec(cells);
        processors = slots;
        // A value no real order carries: if it is still there after the call, no order was sent.
        to_coprocessors.element_count = -1;
        interval(&sp, &instruction, &quads);
        processors = POOL_SLOTS;
        Outcome o{};
        EXPECT_EQ(sp, &stack[1]);
        o.rank = sp->rank;
        o.flags = sp->flags;
        for (int32_t a = 0; a < sp->rank; ++a) o.extents.push_back(extent(*sp, a));
        if (sp->elements) o.cells.assign(sp->data_pointer, sp->data_pointer + sp->elements);
        // The reserve is needed for correctness: cells keep pointers into this vector, and growing
        // it would move the arrays and leave the earlier pointers dangling.
        o.parts.reserve(o.cells.size());
        for (Cell& c : o.cells)
            if (c.cell_type == CELL_OCTONION) {
                o.parts.emplace_back();
                std::memcpy(o.parts.back().data(), c.payload.octonion, 8 * sizeof(double));
                // Points the cell at the copy before the result is freed below, which gives back
                // the block it pointed to until now.
                c.payload.octonion = o.parts.back().data();
            }
        // Counts as split only if the last order covered exactly the cells of the result; an empty
        // result never does.
        o.split = to_coprocessors.element_count == int64_t(sp->elements) && sp->elements > 0;
        freestruct(*sp--);
        return o;
    }

    // The serial fill and the split ones agree cell for cell; returns the
    // serial outcome.
    Outcome compare(const std::vector<Cell>& argument, const std::string& what) {
        // The run on one slot is the reference for all the others.
        Outcome serial = run(argument, 1);
        EXPECT_FALSE(serial.split) << what;
        for (uint32_t slots : {2u, 3u, 7u, 16u}) {
            Outcome parallel = run(argument, slots);
            std::string where = what + " on " + std::to_string(slots) + " slots";
            // A split needs at least one cell per slot: 7 cells are split on 2, 3 and 7 slots but
            // not on 16.
            EXPECT_EQ(parallel.split, serial.cells.size() >= slots) << where;
            EXPECT_EQ(serial.rank, parallel.rank) << where;
            EXPECT_EQ(serial.flags, parallel.flags) << where;
            EXPECT_EQ(serial.extents, parallel.extents) << where;
            EXPECT_EQ(serial.cells.size(), parallel.cells.size()) << where;
            // Bounded by both sizes, because the size check above reports a difference without
            // stopping.
            for (size_t i = 0; i < serial.cells.size() && i < parallel.cells.size(); ++i)
                if (!same_cell(serial.cells[i], parallel.cells[i])) {
                    ADD_FAILURE() << where << ": cell " << i << " serial " << text_of_cell(serial.cells[i])
                                  << " split " << text_of_cell(parallel.cells[i]);
                    // One differing cell per slot count is enough; a shifted fill would otherwise
                    // report thousands.
                    break;
                }
        }
        // Releases the blocks the caller made for the argument, now that all five runs have copied
        // them. The caller must not use the argument's octonions afterwards.
        for (const Cell& c : argument)
            if (c.cell_type == CELL_OCTONION) release(c.payload.octonion);
        return serial;
    }
};

TEST_F(IntervalSplit, IntegerIntervalsAgreeWithTheSerialFill) {
    for (int64_t n : {1, 2, 3, 6, 7, 8, 15, 16, 17, 18, 24, 40, 1000, 10007}) {
        Outcome up = compare({icell(n)}, "count " + std::to_string(n));
        ASSERT_EQ(up.cells.size(), size_t(n));
        for (int64_t i = 0; i < n; ++i) ASSERT_EQ(up.cells[size_t(i)].payload.integer, i + 1);
        compare({icell(-n)}, "count " + std::to_string(-n));
        // From 3n to -2n is a distance of 5n, so steps of -5 end exactly on the limit: n = 3 gives
        // 9, 4, -1, -6.
        Outcome down = compare({icell(n * 3), icell(-n * 2), icell(-5)}, "stepping down from " + std::to_string(3 * n));
        for (size_t i = 0; i < down.cells.size(); ++i) ASSERT_EQ(down.cells[i].payload.integer, n * 3 - 5 * int64_t(i));
    }
    // Steps of 2^60 around the ends of the integers.
    const int64_t big = int64_t(1) << 60;
    // The span is 7 * 2^60 - 7, which holds six whole steps and so gives seven cells. The odd 7
    // shows whether the fill stays in integers: doubles near 2^61 are 512 apart and would lose it.
    Outcome wide = compare({icell(-4 * big + 7), icell(3 * big), icell(big)}, "steps of 2^60");
    ASSERT_EQ(wide.cells.size(), 7u);
    EXPECT_EQ(wide.cells[6].payload.integer, 2 * big + 7);
}

TEST_F(IntervalSplit, RealCellsAreTheStartPlusTheIndexTimesTheStep) {
    struct Line {
        double from, to, step;
    };
    const Line lines[] = {{0, 1.4, 0.1},     {0, 1.5, 0.1},         {0.5, 17.1, 1},      {1, -1, -0.3},
                          {0, 100, 1.0 / 3}, {-3.7, 99.9, 0.01},    {1e-3, 1e4, 0.7},    {2.5, -40, -0.0625},
                          {0, 1, 1e-4},      {1e15, 1e15 + 200, 0.3}};
    for (const Line& l : lines) {
        std::string what = std::to_string(l.from) + " " + std::to_string(l.to) + " " + std::to_string(l.step);
        Outcome o = compare({rcell(l.from), rcell(l.to), rcell(l.step)}, what);
        // Plain truncation, with no tolerance: 1.4 / 0.1 comes out just below 14 and gives 14
        // cells, while 1.5 / 0.1 rounds to 15 and gives 16.
        double steps = std::trunc((l.to - l.from) / l.step);
        ASSERT_EQ(o.cells.size(), size_t(steps) + 1) << what;
        for (size_t i = 0; i < o.cells.size(); ++i) {
            ASSERT_EQ(o.cells[i].cell_type, CELL_REAL);
            // Adding the step repeatedly would gather rounding errors and fail here. With the
            // product, a slot can compute its first cell without knowing the one before it.
            ASSERT_TRUE(same_bits(o.cells[i].payload.real, l.from + double(i) * l.step)) << what << " cell " << i;
        }
    }
    // From and to alone: a step of -1.0.
    Outcome o = compare({rcell(100.25), rcell(-3)}, "100.25 down to -3");
    // The distance of 103.25 holds 103 whole steps, hence 104 cells, the last at -2.75.
    ASSERT_EQ(o.cells.size(), 104u);
    EXPECT_EQ(o.cells[103].payload.real, 100.25 - 103);
}

// A grid's cells: part k of the cell at position x is s_k + i_k * t_k, i_k
// the position along axis k; parts at and above the rank are 0.
void expect_grid(const Outcome& o, const std::vector<double>& s, const std::vector<double>& t, int width,
                 const std::string& what) {
    size_t rank = s.size();
    ASSERT_EQ(o.extents.size(), rank) << what;
    for (size_t x = 0; x < o.cells.size(); ++x) {
        std::vector<double> parts = parts_of(o.cells[x]);
        ASSERT_EQ(parts.size(), size_t(width)) << what;
        // Takes the position apart axis by axis, the first axis running fastest. With extents 7
        // and 6, cell 16 is at 16 % 7 = 2 on the first axis and 16 / 7 = 2 on the second.
        uint64_t rest = x;
        for (size_t k = 0; k < size_t(width); ++k) {
            double expected = 0;
            if (k < rank) {
                uint64_t e = uint64_t(o.extents[k]);
                // The last axis takes what remains without a modulo, so a cell beyond the extents
                // would not wrap round to a valid position.
                uint64_t i = k + 1 < rank ? rest % e : rest;
                rest /= e;
                expected = s[k] + double(i) * t[k];
            }
            ASSERT_TRUE(same_bits(parts[k], expected)) << what << " cell " << x << " part " << k;
        }
    }
}

Cell grid_cell(int32_t type, const std::vector<double>& parts) {
    std::vector<double> p = parts;
    // Pads with zeros, so a grid can be written with as many parts as its rank.
    p.resize(8, 0.0);
    switch (type) {
    case CELL_COMPLEX: return ccell(p[0], p[1]);
    case CELL_QUATERNION: return qcell(p[0], p[1], p[2], p[3]);
    default: return ocell({p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]});
    }
}

TEST_F(IntervalSplit, GridsAgreeWithTheSerialFillForEveryTypeAndRank) {
    struct Grid {
        int32_t type;
        int width;
        std::vector<double> from, to, step;
    };
    // Negative and fractional steps, extents that differ, zero parts.
    const Grid grids[] = {
        {CELL_COMPLEX, 2, {0, 0}, {-1.5, -1}, {-0.25, -0.2}},
        {CELL_COMPLEX, 2, {3, -2}, {-4, 9.9}, {-0.7, 0.3}},
        {CELL_QUATERNION, 4, {0, 0, 0}, {-2, 1, -0.9}, {-1, 0.5, -0.3}},
        {CELL_QUATERNION, 4, {1, 1, 1, 1}, {2, 2, 2, 0.5}, {0.5, 1, 1, -0.1}},
        {CELL_QUATERNION, 4, {0, 0, 5, 0}, {7, 3, -5, 1}, {1, 1, -2.5, 0.1}},
        {CELL_OCTONION, 8, {0, 0, 0, 0, 0}, {1, 1, 0, 0, -1.2}, {0.5, 1, 1, 1, -0.3}},
        {CELL_OCTONION, 8, {0, 0, 0, 0, 0, 1}, {2, 1, 1, 2, 1, -1}, {1, 0.5, 1, 1, 1, -0.4}},
        {CELL_OCTONION, 8, {0, 0, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 1, 1, 2}, {1, 1, 1, 1, 1, 1, 0.2}},
        {CELL_OCTONION, 8, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 1, 1, 1, 1, 1, -1}, {1, 1, 1, 1, 1, 1, 1, -0.5}},
    };
    for (const Grid& g : grids) {
        std::string what = "grid of type " + std::to_string(g.type) + " rank " + std::to_string(g.from.size());
        Outcome o = compare({grid_cell(g.type, g.from), grid_cell(g.type, g.to), grid_cell(g.type, g.step)}, what);
        EXPECT_EQ(o.flags, ISARRAY | content_bit(g.type)) << what;
        // With 16 cells or more, compare expects a split on each of its slot counts, so no grid is
        // checked by serial runs alone.
        ASSERT_GE(o.cells.size(), 16u) << what;
        expect_grid(o, g.from, g.step, g.width, what);
    }
    // Counts: positive parts from the origin upwards, negative ones from
    // minus the origin downwards.
    Outcome c = compare({ccell(7, -5)}, "count 7-5i");
    // Seven by five cells: the first is 1-1i, and cell 34 (6 and 4 steps along the axes) is 7-5i.
    expect_grid(c, {1, -1}, {1, -1}, 2, "count 7-5i");
    Outcome q = compare({qcell(-3, 2, 4, -2)}, "count -3+2i+4j-2k");
    expect_grid(q, {-1, 1, 1, -1}, {-1, 1, 1, -1}, 4, "count -3+2i+4j-2k");
    Outcome oc = compare({ocell({2, 1, 3, 1, -2, 1, 1, 2})}, "an octonion count of rank 8");
    expect_grid(oc, {1, 1, 1, 1, -1, 1, 1, 1}, {1, 1, 1, 1, -1, 1, 1, 1}, 8, "an octonion count of rank 8");
}

TEST_F(IntervalSplit, ShortIntervalsAndCharactersStaySerial) {
    // These pairs fix the limit from both sides: one cell fewer than the slots stays serial, an
    // equal number is split.
    EXPECT_FALSE(run({icell(15)}, 16).split);
    EXPECT_TRUE(run({icell(16)}, 16).split);
    EXPECT_FALSE(run({icell(6)}, 7).split);
    EXPECT_TRUE(run({icell(7)}, 7).split);
    EXPECT_FALSE(run({ccell(1, 1)}, 2).split);  // one cell
    // The 95 cells would be enough for 16 slots, so it is the character type that keeps this fill
    // serial.
    Outcome chars = run({acell(' '), acell('~')}, 16);
    EXPECT_FALSE(chars.split);
    ASSERT_EQ(chars.cells.size(), 95u);
    EXPECT_EQ(chars.cells[94].payload.ascii, '~');
}

// A part block that a slot cannot have: 27 once after the join, the result
// given back, the argument left on the stack; the next order runs.
TEST_F(IntervalSplit, AFailedPartBlockIsReportedOnceAndTheArgumentStays) {
    reset_stack();
    *++sp = scalar(ocell({4, 5, 6, 7, 8}));  // 6720 octonion cells
    Value argument = *sp;
    processors = 7;
    // Set only after the argument has been built, so that the failure falls in the interval and
    // not in the test's own preparation.
    allocation_hook.fail_at = 1000;
    ::testing::internal::CaptureStderr();
    bool unwound = false;
    try {
        interval(&sp, &instruction, &quads);
    } catch (Unwind&) {
        unwound = true;
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    allocation_hook.fail_at = 0;
    processors = POOL_SLOTS;
    EXPECT_TRUE(unwound);
    EXPECT_EQ(err, "\n27 - out of main storage.\n");
    EXPECT_EQ(A_Problem, 1);
    EXPECT_EQ(sp, &stack[1]);
    // The same block with its fifth part still 8 shows that the argument was neither replaced nor
    // given back, so the test frees it itself.
    EXPECT_EQ(sp->data_pointer, argument.data_pointer);
    EXPECT_EQ(sp->rank, 0);
    EXPECT_EQ(sp->data_pointer->payload.octonion[4], 8);
    freestruct(*sp--);

    A_Problem = 0;
    // Runs the same grid with the hook off, to show that the slots still take orders after the
    // failure.
    Outcome o = compare({ocell({4, 5, 6, 7, 8})}, "the same grid once more");
    EXPECT_EQ(o.cells.size(), 6720u);
}

TEST_F(IntervalSplit, AFirstCellWithoutAnIntervalIsRefused) {
    reset_stack();
    *++sp = scalar(ucell(0x263A));
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(interval(&sp, &instruction, &quads), Unwind);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\n142 - INTERVAL is not available for given data type.\n\nInstruction:\n . OPERATOR: INTERVAL\n");
    // A refusal leaves the argument on the stack, as a failed allocation does, and the test has to
    // pop it.
    EXPECT_EQ(sp->data_pointer->cell_type, CELL_UNICODE);
    freestruct(*sp--);
}

TEST(TolerantInteger, WithinTheToleranceOfAnIntegerUpTo2To62) {
    int64_t n = 0;
    EXPECT_TRUE(tolerant_integer(5.00000001, 1e-7, n));
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(tolerant_integer(4.99999999, 1e-7, n));
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(tolerant_integer(-2.00000001, 1e-7, n));
    EXPECT_EQ(n, -2);
    EXPECT_FALSE(tolerant_integer(5.5, 1e-7, n));
    // Off by 1e-6, ten times the tolerance, whereas the accepted values above are off by 1e-8.
    EXPECT_FALSE(tolerant_integer(5.000001, 1e-7, n));
    EXPECT_TRUE(tolerant_integer(TWO_TO_62, 1e-7, n));
    EXPECT_EQ(n, int64_t(1) << 62);
    // 2^62 itself is accepted, but 2^63 is one more than the largest int64_t and must be refused
    // before any conversion.
    EXPECT_FALSE(tolerant_integer(2 * TWO_TO_62, 1e-7, n));
    EXPECT_FALSE(tolerant_integer(NAN, 1e-7, n));
    EXPECT_FALSE(tolerant_integer(INFINITY, 1e-7, n));
}

}  // namespace

// The split of the monadic functions among the coprocessor slots: the same
// cells and flags as a run on one slot for every cell type, size and block
// choice wherever nothing is drawn, every octonion of a fresh result in a
// block of its own, a shared argument left as it was, and errors met in the
// slices reported once, as the serial loop reports them.  Where the
// functions draw, the split gives cells of the right type and range, and a
// draw in any slice marks the result.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../dyadic_values.h"
#include "pool_test.h"
#include "coprocessor.h"
#include "errors.h"
#include "interpreter.h"
#include "opcodes.h"
#include "refblock.h"
#include "scalar.h"

using namespace testvalues;
using namespace pooltest;

namespace {

using Monadic = void (*)(Value*, const Value*, SystemQuads*);
struct Function {
    Monadic function;
    uint16_t opcode;
    const char* name;
};
const Function functions[] = {
    {conjugate, CONJUGATE, "CONJUGATE"},       {negative, NEGATIVE, "NEGATIVE"},
    {signum, SIGNUM, "SIGNUM"},                {direction, DIRECTION, "DIRECTION"},
    {reciprocal, RECIPROCAL, "RECIPROCAL"},    {magnitude, MAGNITUDE, "MAGNITUDE"},
    {flooring, FLOOR, "FLOOR"},                {ceiling, CEILING, "CEILING"},
    {exponential, EXPONENTIAL, "EXPONENTIAL"}, {naturallog, NATURALLOG, "NATURALLOG"},
    {pitimes, PITIMES, "PITIMES"},             {factorial, FACTORIAL, "FACTORIAL"},
    // The truth-value functions that never draw.
    {not_, NOT, "NOT"},                        {logical, LOGICAL, "LOGICAL"},
    {isboolean, ISBOOLEAN, "ISBOOLEAN"},       {islogical, ISLOGICAL, "ISLOGICAL"},
    {contradiction, CONTRADICTION, "CONTRADICTION"},
};
const Function boolean_f{boolean, BOOLEAN, "BOOLEAN"};
const Function probably_f{probably, PROBABLY, "PROBABLY"};
const Function roll_f{roll, ROLL, "ROLL"};

// Cell i of an argument of the given kind: values around the integers and
// halves where the rules turn, zeros among them.
Cell make_cell(Kind kind, uint64_t i) {
    double a = 0.35 * double((i * 7) % 23) - 3.0;
    double b = 0.5 * double((i * 5) % 11) - 2.5;
    switch (kind) {
    case K_INTEGER: return icell(int64_t((i * 11) % 29) - 4);
    case K_REAL: return rcell(a);
    case K_COMPLEX: return ccell(a, i % 6 == 0 ? 0.0 : b);
    case K_QUATERNION: return i % 5 == 0 ? qcell(a, 0, 0, 0) : qcell(a, b, a + b, a - b);
    case K_OCTONION: return i % 4 == 0 ? ocell({a}) : ocell({a, b, 0.25, -0.75, a * 0.5, b * 2, 0.5, 0.1});
    case K_INTEGER_REAL: return i % 2 ? rcell(a) : icell(int64_t(i % 9) - 4);
    case K_MIXED: return make_cell(Kind(i % 5), i);
    default: return Cell{};
    }
}

// What a run leaves, kept after its blocks are given back: the flags and
// the cells, octonions with copies of their parts.
struct Outcome {
    uint32_t flags = 0;
    std::vector<Cell> cells;
    std::vector<std::array<double, 8>> octonions;
    bool split = false;
    bool argument_kept = true;  // a shared argument's cells and part blocks are as they were
    bool own_parts = true;      // every octonion of a fresh result has a block of its own
    std::string err;
};

struct MonadicSplitTest : PoolTest {
    // Runs f on `slots` slots over the cells; shared: another holder keeps
    // the argument's block.
    Outcome run(const Function& f, uint32_t slots, const std::vector<Cell>& cells, bool shared) {
        processors = slots;
        clear();
        Value v = vec(cells);
        std::vector<Cell> before;
        std::vector<std::vector<double>> parts;
        if (shared) {
            retain(v.data_pointer);
            before.assign(v.data_pointer, v.data_pointer + v.elements);
            for (const Cell& c : before)
                parts.push_back(c.cell_type == CELL_OCTONION
                                    ? std::vector<double>(c.payload.octonion, c.payload.octonion + 8)
                                    : std::vector<double>());
        }
        *++sp = v;
        set_opcode(instruction, f.opcode);
        to_coprocessors.element_count = -1;
        Outcome o;
        ::testing::internal::CaptureStderr();
        try {
            f.function(sp, &instruction, &quads);
        } catch (Unwind&) {
        }
        o.err = ::testing::internal::GetCapturedStderr();
        processors = POOL_SLOTS;
        o.flags = sp->flags;
        o.cells.assign(sp->data_pointer, sp->data_pointer + sp->elements);
        o.octonions.reserve(o.cells.size());
        for (Cell& c : o.cells) {
            if (c.cell_type != CELL_OCTONION) continue;
            std::array<double, 8> parts_copy;
            std::memcpy(parts_copy.data(), c.payload.octonion, sizeof parts_copy);
            o.octonions.push_back(parts_copy);
            c.payload.octonion = o.octonions.back().data();
        }
        o.split = to_coprocessors.element_count == int64_t(sp->elements);
        if (shared) {
            for (size_t i = 0; i < before.size(); ++i) {
                const Cell& c = v.data_pointer[i];
                if (c.cell_type != before[i].cell_type || std::memcmp(&c.payload, &before[i].payload, sizeof c.payload))
                    o.argument_kept = false;
                if (c.cell_type == CELL_OCTONION &&
                    (refcount(c.payload.octonion) != 1 ||
                     std::memcmp(c.payload.octonion, parts[i].data(), 8 * sizeof(double))))
                    o.argument_kept = false;
                const Cell& r = sp->data_pointer[i];
                if (o.err.empty() && r.cell_type == CELL_OCTONION &&
                    (r.payload.octonion == c.payload.octonion || refcount(r.payload.octonion) != 1))
                    o.own_parts = false;
            }
            freedatastruct(v);  // the other holder lets go
        }
        return o;
    }
    // Gives back every record on the stack and leaves it empty.
    void clear() {
        while (sp > &stack[0]) freestruct(*sp--);
        reset_stack();
    }
    void TearDown() override {
        clear();
        PoolTest::TearDown();
    }
};

const uint64_t sizes[] = {17, 18, 24, 40, 1000};

// n cells, cell i made by make(i).
std::vector<Cell> cells_of(uint64_t n, const std::function<Cell(uint64_t)>& make) {
    std::vector<Cell> made;
    for (uint64_t i = 0; i < n; ++i) made.push_back(make(i));
    return made;
}

// Runs f on one slot and on 2, 3, 7 and 16, in place and on a shared
// argument, over n cells made afresh for each run (part blocks included),
// and expects the same cells and flags from every run.
void expect_agreement(MonadicSplitTest& t, const Function& f, uint64_t n, const std::function<Cell(uint64_t)>& make,
                      const std::string& kind) {
    auto cells = [&] { return cells_of(n, make); };
    for (bool shared : {false, true}) {
        std::string what = std::string(f.name) + " of " + kind + ", " + std::to_string(n) +
                           (shared ? " cells, shared" : " cells, in place");
        Outcome serial = t.run(f, 1, cells(), shared);
        ASSERT_EQ(serial.err, "") << what;
        EXPECT_FALSE(serial.split) << what;
        for (uint32_t slots : {2u, 3u, 7u, 16u}) {
            std::string on = what + " on " + std::to_string(slots) + " slots";
            Outcome parallel = t.run(f, slots, cells(), shared);
            ASSERT_EQ(parallel.err, "") << on;
            EXPECT_EQ(parallel.split, n >= slots) << on;
            EXPECT_EQ(flag_names(serial.flags), flag_names(parallel.flags)) << on;
            EXPECT_TRUE(parallel.argument_kept) << on;
            EXPECT_TRUE(parallel.own_parts) << on;
            ASSERT_EQ(serial.cells.size(), parallel.cells.size()) << on;
            for (size_t i = 0; i < serial.cells.size(); ++i)
                ASSERT_TRUE(same_cell(serial.cells[i], parallel.cells[i]))
                    << on << ": element " << i << " serial " << text_of_cell(serial.cells[i]) << " parallel "
                    << text_of_cell(parallel.cells[i]);
        }
    }
}

TEST_F(MonadicSplitTest, EveryFunctionAgreesWithOneSlot) {
    for (const Function& f : functions) {
        for (int k = 0; k < KIND_COUNT; ++k) {
            // FACTORIAL has no quaternions or octonions (tested below).
            if (f.opcode == FACTORIAL && (k == K_QUATERNION || k == K_OCTONION || k == K_MIXED)) continue;
            for (uint64_t n : sizes) {
                expect_agreement(*this, f, n, [&](uint64_t i) {
                    Cell c = make_cell(Kind(k), i);
                    // Factorials of negative whole numbers are refused.
                    if (f.opcode == FACTORIAL && c.cell_type == CELL_INTEGER) c.payload.integer = int64_t(i % 25);
                    if (f.opcode == FACTORIAL && c.cell_type == CELL_REAL) c.payload.real = 0.3 * double(i % 40);
                    if (f.opcode == FACTORIAL && c.cell_type == CELL_COMPLEX) c.payload.parts[0] = 0.3 * double(i % 40);
                    return c;
                }, kind_names[k]);
            }
        }
    }
}

// Characters (true from code 33, 128 to 255 too) alone and among numbers;
// BOOLEAN and PROBABLY where no degree needs a draw.
TEST_F(MonadicSplitTest, DrawFreeTruthFunctionsAgreeWithOneSlot) {
    auto character = [](uint64_t i) { return acell(char((i * 37) % 256)); };
    auto among_numbers = [&](uint64_t i) { return i % 3 == 0 ? character(i) : make_cell(Kind(i % 5), i); };
    // Degrees that are crisp, or clear of one half for BOOLEAN.
    auto crisp = [&](uint64_t i) -> Cell {
        const double x[] = {0.0, 1.0, -2.5, 3.0, -0.0};
        double a = x[i % 5], b = x[(i + 2) % 5];
        switch (i % 7) {
        case 0: return character(i);
        case 1: return icell(int64_t(i % 5) - 2);
        case 2: return rcell(a);
        case 3: return ccell(a, b);
        case 4: return qcell(a, b, b, a);
        default: return ocell({a, b, a, b, b, a, b, a});
        }
    };
    auto clear_of_half = [&](uint64_t i) {
        const double near[] = {0.45, 0.4999999, 0.5000001, 0.55};
        Cell c = crisp(i);
        if (c.cell_type == CELL_REAL) c.payload.real = near[i % 4];
        return c;
    };
    for (uint64_t n : sizes) {
        for (const Function& f : functions) {
            if (f.opcode < NOT) continue;
            expect_agreement(*this, f, n, character, "characters");
            expect_agreement(*this, f, n, among_numbers, "characters and numbers");
        }
        expect_agreement(*this, boolean_f, n, clear_of_half, "degrees clear of one half");
        expect_agreement(*this, probably_f, n, crisp, "crisp degrees");
        // Neither draws: BOOLEAN marks nothing, PROBABLY marks every result.
        Outcome b = run(boolean_f, 16, cells_of(n, clear_of_half), false);
        EXPECT_FALSE(b.flags & ISPROBABLE) << n;
        Outcome p = run(probably_f, 16, cells_of(n, crisp), false);
        EXPECT_TRUE(p.flags & ISPROBABLE) << n;
    }
}

// Every cell of a split BOOLEAN or PROBABLY of ten thousand halves is a 0
// or a 1, each slot's share about half ones; the result is marked.
TEST_F(MonadicSplitTest, SplitDrawsGiveCrispValuesInEverySlot) {
    constexpr uint64_t N = 10000;
    for (const Function& f : {boolean_f, probably_f}) {
        for (uint32_t slots : {7u, 16u}) {
            Outcome o = run(f, slots, cells_of(N, [](uint64_t) { return rcell(0.5); }), false);
            ASSERT_EQ(o.err, "");
            EXPECT_TRUE(o.split);
            EXPECT_EQ(flag_names(o.flags), f.opcode == BOOLEAN ? "HASREAL ISVECTOR ISPROBABLE"
                                                                : "HASINTEGER ISVECTOR ISPROBABLE");
            for (uint32_t slot = 0; slot < slots; ++slot) {
                int64_t first, last;
                if (!slice_range(int64_t(N), slots, slot, first, last)) continue;
                int64_t ones = 0;
                for (int64_t i = first; i <= last; ++i) {
                    const Cell& c = o.cells[size_t(i)];
                    ASSERT_EQ(c.cell_type, f.opcode == BOOLEAN ? CELL_REAL : CELL_INTEGER);
                    double v = c.cell_type == CELL_REAL ? c.payload.real : double(c.payload.integer);
                    ASSERT_TRUE(v == 0.0 || v == 1.0) << v;
                    ones += v == 1.0;
                }
                int64_t count = last - first + 1;
                EXPECT_GT(ones, count * 2 / 5) << f.name << " slot " << slot;
                EXPECT_LT(ones, count * 3 / 5) << f.name << " slot " << slot;
            }
        }
    }
}

// A tie met by one slot alone marks the result through that slot's report;
// the next order's result, without a tie, is not marked.
TEST_F(MonadicSplitTest, ATieInOneSlotMarksTheResultThroughItsReport) {
    constexpr uint64_t N = 40;
    for (uint64_t tie : {uint64_t(0), uint64_t(20), N - 1}) {
        Outcome o = run(boolean_f, 16, cells_of(N, [tie](uint64_t i) { return rcell(i == tie ? 0.5 : 0.25); }), false);
        EXPECT_TRUE(o.split);
        EXPECT_EQ(flag_names(o.flags), "HASREAL ISVECTOR ISPROBABLE") << "tie at " << tie;
        Outcome none = run(boolean_f, 16, cells_of(N, [](uint64_t) { return rcell(0.75); }), false);
        EXPECT_EQ(flag_names(none.flags), "HASREAL ISVECTOR") << "after a tie at " << tie;
    }
}

// ROLL on the slots: every cell keeps its type and lies in its range; a
// fresh result gives every octonion a block of its own.
TEST_F(MonadicSplitTest, SplitRollGivesCellsOfTheRightTypeAndRange) {
    constexpr uint64_t N = 1000;
    const int32_t types[] = {CELL_INTEGER, CELL_REAL, CELL_ASCII, CELL_QUATERNION, CELL_OCTONION};
    auto mixed = [](uint64_t i) -> Cell {
        switch (i % 5) {
        case 0: return icell(6);
        case 1: return rcell(-2);
        case 2: return acell('A');
        case 3: return qcell(1, 2, 3, 4);
        default: return ocell({1, 1, 1, 1, 1, 1, 1, 1});
        }
    };
    for (bool shared : {false, true}) {
        for (uint32_t slots : {7u, 16u}) {
            Outcome o = run(roll_f, slots, cells_of(N, mixed), shared);
            ASSERT_EQ(o.err, "");
            EXPECT_TRUE(o.split);
            EXPECT_TRUE(o.argument_kept);
            EXPECT_TRUE(o.own_parts);
            EXPECT_EQ(flag_names(o.flags), "COMPLEXED HASASCII HASINTEGER HASREAL HASQUATERNION HASOCTONION ISVECTOR");
            for (uint64_t i = 0; i < N; ++i) {
                const Cell& c = o.cells[i];
                ASSERT_EQ(c.cell_type, types[i % 5]) << i;
                switch (c.cell_type) {
                case CELL_INTEGER: EXPECT_TRUE(c.payload.integer >= 1 && c.payload.integer <= 6) << i; break;
                case CELL_REAL: EXPECT_TRUE(c.payload.real >= -2 && c.payload.real <= 0) << i; break;
                case CELL_ASCII: EXPECT_TRUE(c.payload.ascii >= ' ' && c.payload.ascii <= 'A') << i; break;
                case CELL_QUATERNION:
                    for (int j = 0; j < 4; ++j)
                        EXPECT_TRUE(c.payload.parts[j] >= 0 && c.payload.parts[j] <= j + 1) << i;
                    break;
                default:
                    for (int j = 0; j < 8; ++j)
                        EXPECT_TRUE(c.payload.octonion[j] >= 0 && c.payload.octonion[j] <= 1) << i;
                }
            }
        }
    }
}

TEST_F(MonadicSplitTest, ErrorsInSlicesAreReportedOnceAsTheSerialLoopMeetsThem) {
    struct Case {
        Function f;
        std::vector<Cell> cells;
        const char* message;
    };
    std::vector<Cell> chars, with_char, factorials, hypercomplex;
    for (uint64_t i = 0; i < 40; ++i) chars.push_back(acell(char('a' + i % 26)));
    for (uint64_t i = 0; i < 40; ++i) with_char.push_back(i == 29 ? acell('x') : i == 35 ? ucell(0x263A) : rcell(0.5 * double(i)));
    // A pole at element 33 and a negative whole number at element 21: the
    // lower one is reported.
    for (uint64_t i = 0; i < 40; ++i)
        factorials.push_back(i == 21 ? icell(-3) : i == 33 ? ccell(-1, 1e-7) : ccell(0.5, double(i % 3)));
    for (uint64_t i = 0; i < 40; ++i) hypercomplex.push_back(qcell(1, 2, 3, double(i)));
    const Case cases[] = {
        {functions[0], chars, "994 - implementation restriction."},
        {functions[4], with_char, "994 - implementation restriction."},
        {functions[11], factorials, "36 - invalid argument to factorial."},
        {functions[11], hypercomplex, "991 - an impossible case occured -- something is not as it should be."},
    };
    for (const Case& c : cases) {
        for (bool shared : {false, true}) {
            Outcome serial = run(c.f, 1, c.cells, shared);
            for (uint32_t slots : {1u, 2u, 7u, 16u}) {
                Outcome o = run(c.f, slots, c.cells, shared);
                std::string what = std::string(c.f.name) + " on " + std::to_string(slots) + " slots";
                std::string expected = std::string("\n") + c.message + "\n\nInstruction:\n . OPERATOR: " + c.f.name + "\n";
                EXPECT_EQ(o.err, expected) << what;
                EXPECT_TRUE(o.argument_kept) << what << (shared ? " shared" : " in place");
                // What an in-place error leaves does not depend on the slots
                // when the refusal is one of cell type.
                if (c.message[0] == '9') {
                    ASSERT_EQ(o.cells.size(), serial.cells.size());
                    for (size_t i = 0; i < o.cells.size(); ++i)
                        EXPECT_TRUE(same_cell(o.cells[i], serial.cells[i])) << what << " element " << i;
                    EXPECT_EQ(o.flags, serial.flags) << what;
                }
            }
        }
    }
}

}  // namespace

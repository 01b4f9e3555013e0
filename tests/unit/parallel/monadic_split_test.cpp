// The split of the numeric monadic functions among the coprocessor slots:
// the same cells and flags as a run on one slot for every cell type, size
// and block choice, every octonion of a fresh result in a block of its own,
// a shared argument left as it was, and errors met in the slices reported
// once, as the serial loop reports them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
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
};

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

TEST_F(MonadicSplitTest, EveryFunctionAgreesWithOneSlot) {
    for (const Function& f : functions) {
        for (int k = 0; k < KIND_COUNT; ++k) {
            // FACTORIAL has no quaternions or octonions (tested below).
            if (f.opcode == FACTORIAL && (k == K_QUATERNION || k == K_OCTONION || k == K_MIXED)) continue;
            for (uint64_t n : sizes) {
                // Each run gets cells of its own (part blocks included).
                auto cells = [&] {
                    std::vector<Cell> made;
                    for (uint64_t i = 0; i < n; ++i) {
                        Cell c = make_cell(Kind(k), i);
                        // Factorials of negative whole numbers are refused.
                        if (f.opcode == FACTORIAL && c.cell_type == CELL_INTEGER) c.payload.integer = int64_t(i % 25);
                        if (f.opcode == FACTORIAL && c.cell_type == CELL_REAL) c.payload.real = 0.3 * double(i % 40);
                        if (f.opcode == FACTORIAL && c.cell_type == CELL_COMPLEX) c.payload.parts[0] = 0.3 * double(i % 40);
                        made.push_back(c);
                    }
                    return made;
                };
                for (bool shared : {false, true}) {
                    std::string what = std::string(f.name) + " of " + kind_names[k] + ", " + std::to_string(n) +
                                       (shared ? " cells, shared" : " cells, in place");
                    Outcome serial = run(f, 1, cells(), shared);
                    ASSERT_EQ(serial.err, "") << what;
                    EXPECT_FALSE(serial.split) << what;
                    for (uint32_t slots : {2u, 3u, 7u, 16u}) {
                        std::string on = what + " on " + std::to_string(slots) + " slots";
                        Outcome parallel = run(f, slots, cells(), shared);
                        ASSERT_EQ(parallel.err, "") << on;
                        EXPECT_EQ(parallel.split, n >= slots) << on;
                        EXPECT_EQ(flag_names(serial.flags), flag_names(parallel.flags)) << on;
                        EXPECT_TRUE(parallel.argument_kept) << on;
                        EXPECT_TRUE(parallel.own_parts) << on;
                        ASSERT_EQ(serial.cells.size(), parallel.cells.size()) << on;
                        for (size_t i = 0; i < serial.cells.size(); ++i)
                            ASSERT_TRUE(same_cell(serial.cells[i], parallel.cells[i]))
                                << on << ": element " << i << " serial " << text_of_cell(serial.cells[i])
                                << " parallel " << text_of_cell(parallel.cells[i]);
                    }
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

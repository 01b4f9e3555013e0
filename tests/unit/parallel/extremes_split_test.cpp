// The split of MINIMUM, MAXIMUM and RESIDUE among the coprocessor slots: the
// same cells and flags as a run on one slot in every shape case and loop
// family, fresh and in place, with ties within and beyond the tolerance in
// the data (the slices read the tolerance from their own quads); refusals met
// in the slices reported once, with the serial loop's message, and work
// rewritten in place that a loop refuses left serial, so that what the
// refusal leaves does not depend on the slots.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../dyadic_values.h"
#include "dyadic_split.h"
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

using Function = DyadicFunction;
const Function& MIN = MINIMUM_FUNCTION;
const Function& MAX = MAXIMUM_FUNCTION;
const Function& RES = RESIDUE_FUNCTION;

// The element kinds of these tests: the numeric ones of the pool's list
// but octonions, and characters.
enum Kind { INTEGER, REAL, COMPLEX, QUATERNION, INTEGER_REAL, MIXED, CHARACTER };
const char* const names[] = {"integer", "real", "complex", "quaternion", "int+real", "mixed", "character"};

// Cell i of an operand: values with equal keys, keys within and beyond the
// tolerance of each other, -0.0 and not-a-number among them.  MIXED holds
// integers, reals, complex numbers and, with quaternions, quaternions.
Cell make_cell(Kind kind, uint64_t i, int seed, bool quaternions) {
    double a = 0.25 * double((i * 7 + uint64_t(seed) * 3) % 41) - 3.0;
    double b = 0.5 * double((i * 5 + uint64_t(seed)) % 13) - 2.0;
    switch (kind) {
    case INTEGER:
        if (i % 7 == 2) return icell(5);
        if (i % 31 == 11) return icell(INT64_MIN);
        return icell(int64_t((i * 11 + uint64_t(seed) * 5) % 37) - 18);
    case REAL:
        if (i % 11 == 3) return rcell(4.99999995);
        if (i % 13 == 4) return rcell(-0.0);
        if (i % 17 == 9) return rcell(std::numeric_limits<double>::quiet_NaN());
        return rcell(a);
    case COMPLEX:
        if (i % 3 == 0) return ccell(3, 4);
        if (i % 5 == 1) return ccell(0, seed % 2 ? 5.00000005 : 5.0000002);
        return ccell(a, b);
    case QUATERNION: return i % 4 == 1 ? qcell(0, 0, 0, 5) : qcell(a, b, a + b, a - b);
    case INTEGER_REAL: return i % 2 ? make_cell(REAL, i, seed, false) : make_cell(INTEGER, i, seed, false);
    case MIXED: return make_cell(Kind(i % (quaternions ? 4 : 3)), i, seed, quaternions);
    case CHARACTER: return acell(i % 9 == 4 ? char(200) : char('a' + (i * 7 + uint64_t(seed)) % 26));
    }
    return Cell{};
}

// The shared run and comparison of the split tests of the dyadic functions.
struct ExtremesSplit : DyadicSplit {};

std::vector<Cell> cells_of(Kind kind, uint64_t n, int seed, bool quaternions) {
    std::vector<Cell> cells;
    for (uint64_t i = 0; i < n; ++i) cells.push_back(make_cell(kind, i, seed, quaternions));
    return cells;
}

// The kinds each function takes.
std::vector<Kind> kinds_of(const Function& f) {
    if (f.opcode == MINIMUM) return {INTEGER, REAL, COMPLEX, QUATERNION, INTEGER_REAL, MIXED, CHARACTER};
    if (f.opcode == MAXIMUM) return {INTEGER, REAL, COMPLEX, INTEGER_REAL, MIXED, CHARACTER};
    return {INTEGER, REAL, COMPLEX, INTEGER_REAL, MIXED};
}

const uint64_t sizes[] = {17, 18, 24, 40, 1000};

TEST_F(ExtremesSplit, ScalarExtensionAgreesWithOneSlot) {
    for (const Function* f : {&MIN, &MAX, &RES}) {
        bool q = f == &MIN;
        for (Kind array : kinds_of(*f)) {
            for (Kind side : kinds_of(*f)) {
                if ((array == CHARACTER) != (side == CHARACTER)) continue;
                for (uint64_t n : sizes) {
                    for (int k = 1; k <= 2; ++k) {
                        // The scalar side: cell 1 or 2 of its kind (among them
                        // 5, a complex key within the tolerance of 5, and a
                        // quaternion of key 5).
                        Cell s = make_cell(side, uint64_t(k), 1, q);
                        std::string what = std::string(f->name) + " " + names[array] + "[" + std::to_string(n) +
                                           "] with the scalar " + text_of_cell(s);
                        compare(*f, what + " right", [&] {
                            return std::pair{vec(cells_of(array, n, 2, q)), scalar(s)};
                        });
                        compare(*f, what + " left", [&] {
                            return std::pair{scalar(s), vec(cells_of(array, n, 2, q))};
                        });
                    }
                }
            }
        }
    }
}

TEST_F(ExtremesSplit, EqualShapesAgreeWithOneSlot) {
    for (const Function* f : {&MIN, &MAX, &RES}) {
        bool q = f == &MIN;
        for (Kind l : kinds_of(*f)) {
            for (Kind r : kinds_of(*f)) {
                if ((l == CHARACTER) != (r == CHARACTER)) continue;
                for (uint64_t n : sizes) {
                    std::string what = std::string(f->name) + " " + names[l] + " with " + names[r] + "[" +
                                       std::to_string(n) + "]";
                    compare(*f, what, [&] { return std::pair{vec(cells_of(l, n, 1, q)), vec(cells_of(r, n, 2, q))}; });
                }
            }
        }
    }
}

TEST_F(ExtremesSplit, RefusalsInSlicesAreReportedOnceAsTheSerialLoopMeetsThem) {
    auto message = [](const char* text, const char* name) {
        return std::string("\n") + text + "\n\nInstruction:\n . OPERATOR: " + name + "\n";
    };
    const char* const M162 = "162 - Incompatible data types for the dyadic operator.";
    const char* const M994 = "994 - implementation restriction.";
    // 40 cells: a homogeneous character vector, and mixed vectors with a
    // 16-bit character or a number far into the last slices.
    auto chars = [] { return vec(cells_of(CHARACTER, 40, 1, false)); };
    auto with = [](Cell odd, uint64_t at) {
        return [=] {
            std::vector<Cell> cells = cells_of(CHARACTER, 40, 2, false);
            cells[at] = odd;
            return vec(cells);
        };
    };
    auto numbers_with = [](Cell odd, uint64_t at) {
        return [=] {
            std::vector<Cell> cells = cells_of(INTEGER_REAL, 40, 2, false);
            cells[at] = odd;
            return vec(cells);
        };
    };
    struct Case {
        const char* what;
        const Function* f;
        std::function<Value()> left, right;
        const char* message;
    };
    const Case cases[] = {
        // L homogeneous, R mixed: the HM family, whose answer to a character
        // against a 16-bit character is not the MM family's.
        {"HM: characters against a 16-bit character", &MIN, chars, with(ucell(0x263A), 37), M994},
        {"HM: characters against a 16-bit character", &MAX, chars, with(ucell(0x263A), 37), M994},
        {"MH: a 16-bit character against characters", &MIN, with(ucell(0x263A), 37), chars, M162},
        {"MM: a character against a 16-bit character", &MAX, with(icell(1), 39), with(ucell(0x263A), 37), M162},
        {"SM: a character scalar against a 16-bit character", &MIN, [] { return scalar(acell('q')); },
         with(ucell(0x263A), 30), M162},
        {"SM: a number against a character", &MAX, numbers_with(acell('z'), 33), [] { return scalar(icell(3)); },
         M162},
        {"SM: a number against a quaternion", &RES, [] { return scalar(icell(3)); },
         numbers_with(qcell(1, 0, 0, 0), 33), M994},
        // Two refusals in different slices: the lower element's is reported.
        {"MM: the lower of two refusals", &RES, numbers_with(qcell(1, 0, 0, 0), 35),
         [] {
             std::vector<Cell> cells = cells_of(INTEGER_REAL, 40, 3, false);
             cells[22] = Cell{};
             return vec(cells);
         },
         M162},
    };
    for (const Case& c : cases) {
        for (bool shared : {false, true}) {
            auto make = [&] { return std::pair{c.left(), c.right()}; };
            Outcome serial = run(*c.f, 1, make, shared);
            std::string expected = message(c.message, c.f->name);
            for (uint32_t slots : {1u, 2u, 7u, 16u}) {
                std::string what = std::string(c.f->name) + ", " + c.what + " on " + std::to_string(slots) + " slots";
                Outcome o = run(*c.f, slots, make, shared);
                EXPECT_EQ(o.err, expected) << what;
                EXPECT_EQ(o.split, slots > 1 && shared) << what;
                EXPECT_TRUE(o.operands_kept) << what;
                // In place, the operand rewritten holds what the serial
                // loop left: the split is not taken.
                ASSERT_EQ(o.operands.size(), serial.operands.size()) << what;
                for (size_t i = 0; i < o.operands.size(); ++i)
                    EXPECT_TRUE(same_cell(o.operands[i], serial.operands[i]) ||
                                (o.operands[i].cell_type == CELL_NONE && serial.operands[i].cell_type == CELL_NONE))
                        << what << " cell " << i;
            }
            EXPECT_EQ(serial.err, expected) << c.what;
        }
    }
}

}  // namespace

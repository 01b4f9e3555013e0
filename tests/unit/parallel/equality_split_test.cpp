// The split of EQUIVALENT, NOTEQUIVALENT, IDENTICAL and NOTIDENTICAL among
// the coprocessor slots: the same cells and flags as a run on one slot in
// every shape case and loop family, fresh and in place (over octonions,
// whose part blocks the slices give back), with infinities of opposite
// signs, not-a-number and distances at the tolerance in the data; and the
// refusals of NOTEQUIVALENT met in a slice, reported once with the serial
// loop's message.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dyadic_split.h"
#include "scalar.h"

using namespace testvalues;
using namespace pooltest;

namespace {

// Builds operands cell by cell from a kind, an index and a seed, and passes them as factories to
// the fixture, because a run may write its result over an operand and the next run needs fresh
// ones. Two tests go through compare, which accepts no error text, so kinds_of keeps refused kinds
// away from them. The refusal test calls run directly and checks the complete text left on stderr.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

const DyadicFunction EQ{equivalent, EQUIVALENT, "EQUIVALENT"};
const DyadicFunction NE{notequivalent, NOTEQUIVALENT, "NOTEQUIVALENT"};
const DyadicFunction ID{identical, IDENTICAL, "IDENTICAL"};
const DyadicFunction NI{notidentical, NOTIDENTICAL, "NOTIDENTICAL"};

enum Kind { INTEGER, REAL, COMPLEX, QUATERNION, OCTONION, MIXED, CHARACTER };
const char* const names[] = {"integer", "real", "complex", "quaternion", "octonion", "mixed", "character"};

// Cell i of an operand: values that are equal, within and beyond the
// tolerance of each other, infinities of either sign, -0.0 and
// not-a-number.  MIXED holds integers, reals, complex numbers and
// quaternions.
Cell make_cell(Kind kind, uint64_t i, int seed) {
    // Every third cell takes a special value, and 24 cells in a row bring in all eight. Seed 1
    // puts them at cells 1, 4, 7 (not-a-number, 5.0, +inf), seed 2 at 2, 5, 8 (0.0, 5.0000002,
    // not-a-number).
    const double specials[] = {INF, -INF, NaN, -0.0, 0.0, 5.0, 5.00000005, 5.0000002};
    double a = i % 3 == uint64_t(seed) % 3 ? specials[(i + uint64_t(seed)) % 8] : double((i * 7 + uint64_t(seed)) % 5);
    // At i = 5 the index is 16 % 8 = 0 with seed 1 and 17 % 8 = 1 with seed 2, so +inf meets -inf
    // in the second part when both seeds are paired.
    double b = i % 4 == 1 ? specials[(i * 3 + uint64_t(seed)) % 8] : double(i % 2);
    switch (kind) {
    case INTEGER: return icell(int64_t((i * 3 + uint64_t(seed)) % 4));
    case REAL: return rcell(a);
    case COMPLEX: return i % 5 == 2 ? ccell(3, 4) : ccell(a, b);
    case QUATERNION: return i % 5 == 3 ? qcell(1, 2, 2, 4) : qcell(a, b, 0, i % 3 ? 0 : b);
    case OCTONION: return ocell({a, b, 0, 0, i % 6 ? 0 : a});
    // This relies on the order of Kind: i % 4 picks one of the first four, so the recursion ends
    // after one level and no octonion gets in.
    case MIXED: return make_cell(Kind(i % 4), i, seed);
    case CHARACTER: return acell(char('a' + (i * 7 + uint64_t(seed)) % 3));
    }
    return Cell{};
}

std::vector<Cell> cells_of(Kind kind, uint64_t n, int seed) {
    std::vector<Cell> cells;
    for (uint64_t i = 0; i < n; ++i) cells.push_back(make_cell(kind, i, seed));
    return cells;
}

using EqualitySplit = DyadicSplit;

std::vector<Kind> kinds_of(const DyadicFunction& f) {
    // Octonions are left out because NOTEQUIVALENT refuses them and compare asserts that nothing
    // was reported.
    if (f.opcode == NOTEQUIVALENT) return {INTEGER, REAL, COMPLEX, QUATERNION, MIXED};
    return {INTEGER, REAL, COMPLEX, QUATERNION, OCTONION, MIXED};
}

// Each size exceeds 16, the largest slot count compare uses, since compare expects every run on
// two or more slots to be split. None is a multiple of 7, so the shares on 7 slots cannot all be
// equal.
const uint64_t sizes[] = {17, 24, 40, 101};

TEST_F(EqualitySplit, ScalarExtensionAgreesWithOneSlot) {
    for (const DyadicFunction* f : {&EQ, &NE, &ID, &NI}) {
        for (Kind array : kinds_of(*f)) {
            for (Kind side : kinds_of(*f)) {
                for (uint64_t n : sizes) {
                    for (uint64_t k : {4u, 7u}) {
                        // The scalar side: cell k of its kind (5 or a key of
                        // 5, and +inf).
                        std::string what = std::string(f->name) + " " + names[array] + "[" + std::to_string(n) +
                                           "] with the " + names[side] + " scalar " + std::to_string(k);
                        // For k = 7 the real scalar is +inf; in a real array it meets +inf at cell
                        // 14 and, from size 24 on, -inf at cell 23. For k = 4 it is 5.0 and meets
                        // 5.0000002 at cell 5.
                        compare(*f, what + " right", [&] {
                            return std::pair{vec(cells_of(array, n, 2)), scalar(make_cell(side, k, 1))};
                        });
                        compare(*f, what + " left", [&] {
                            return std::pair{scalar(make_cell(side, k, 1)), vec(cells_of(array, n, 2))};
                        });
                    }
                }
            }
        }
    }
    for (const DyadicFunction* f : {&EQ, &NE, &ID, &NI}) {
        compare(*f, "characters with a character", [] {
            return std::pair{vec(cells_of(CHARACTER, 40, 1)), scalar(acell('b'))};
        });
    }
}

TEST_F(EqualitySplit, EqualShapesAgreeWithOneSlot) {
    for (const DyadicFunction* f : {&EQ, &NE, &ID, &NI}) {
        for (Kind l : kinds_of(*f)) {
            for (Kind r : kinds_of(*f)) {
                for (uint64_t n : sizes) {
                    std::string what =
                        std::string(f->name) + " " + names[l] + " with " + names[r] + "[" + std::to_string(n) + "]";
                    compare(*f, what, [&] { return std::pair{vec(cells_of(l, n, 1)), vec(cells_of(r, n, 2))}; });
                }
            }
        }
        compare(*f, "characters with characters", [] {
            return std::pair{vec(cells_of(CHARACTER, 40, 1)), vec(cells_of(CHARACTER, 40, 2))};
        });
    }
}

TEST_F(EqualitySplit, OctonionRefusalsInSlicesAreReportedOnceAsTheSerialLoopMeetsThem) {
    auto message = [](const char* text) {
        return std::string("\n") + text + "\n\nInstruction:\n . OPERATOR: NOTEQUIVALENT\n";
    };
    const char* const M162 = "162 - Incompatible data types for the dyadic operator.";
    const char* const M994 = "994 - implementation restriction.";
    auto octonions = [] { return vec(cells_of(OCTONION, 40, 1)); };
    auto reals = [] { return vec(cells_of(REAL, 40, 2)); };
    auto integers = [] { return vec(cells_of(INTEGER, 40, 2)); };
    auto mixed_with_octonion = [] {
        std::vector<Cell> cells = cells_of(MIXED, 40, 2);
        // Cell 37 held a real (37 % 4 is 1), so no part block is lost by overwriting it, and 37
        // acceptable cells come before the refused one.
        cells[37] = ocell({1});
        return vec(cells);
    };
    struct Case {
        const char* what;
        std::function<Value()> left, right;
        const char* message;
    };
    // The number depends on the loop and on the side: octonions against integers give 994,
    // integers against octonions 162.
    const Case cases[] = {
        {"SH: an octonion scalar against reals", [] { return scalar(ocell({1})); }, reals, M994},
        {"SH: reals against an octonion scalar", reals, [] { return scalar(ocell({1})); }, M994},
        {"HH: octonions against reals", octonions, reals, M162},
        {"HH: octonions against integers", octonions, integers, M994},
        {"HH: integers against octonions", integers, octonions, M162},
        {"SM: a real scalar against an octonion far into the last slices", [] { return scalar(rcell(2)); },
         mixed_with_octonion, M994},
        {"MM: an octonion far into the last slices", mixed_with_octonion, [] { return vec(cells_of(MIXED, 40, 3)); },
         M994},
    };
    for (const Case& c : cases) {
        auto make = [&] { return std::pair{c.left(), c.right()}; };
        for (bool shared : {false, true}) {
            // One slot is included so that the serial loop is held to the same literal text; a
            // second report from another slice would make the comparison fail.
            for (uint32_t slots : {1u, 2u, 7u, 16u}) {
                std::string what = std::string(c.what) + " on " + std::to_string(slots) + " slots";
                Outcome o = run(NE, slots, make, shared);
                EXPECT_EQ(o.err, message(c.message)) << what;
            }
        }
    }
}

}  // namespace

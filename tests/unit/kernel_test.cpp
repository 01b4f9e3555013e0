// The element kernels of ADD and SUBTRACT for every ordered pair of numeric
// cell types: result type, components, content bit, reading before writing
// when the result cell is an operand, and the octonion part-block rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "additive.h"
#include "dyadic_values.h"

using namespace testvalues;

namespace {

// One sample cell per numeric type, with components that tell apart every
// position.
Cell sample(int32_t t, bool second) {
    double k = second ? 10 : 1;
    switch (t) {
    case CELL_INTEGER: return icell(second ? 40 : 7);
    case CELL_REAL: return rcell(second ? 0.75 : 2.5);
    case CELL_COMPLEX: return ccell(1.5 * k, -2 * k);
    case CELL_QUATERNION: return qcell(0.25 * k, 3 * k, -4 * k, 5 * k);
    default: return ocell({1 * k, -2 * k, 3 * k, -4 * k, 5.5 * k, -6 * k, 7 * k, -8.25 * k});
    }
}

// The components of a numeric cell, as doubles.
std::vector<double> components(const Cell& c) {
    switch (c.cell_type) {
    case CELL_INTEGER: return {double(c.payload.integer)};
    case CELL_REAL: return {c.payload.real};
    case CELL_COMPLEX: return {c.payload.parts[0], c.payload.parts[1]};
    case CELL_QUATERNION: return {c.payload.parts[0], c.payload.parts[1], c.payload.parts[2], c.payload.parts[3]};
    case CELL_OCTONION: return std::vector<double>(c.payload.octonion, c.payload.octonion + 8);
    default: return {};
    }
}

// What the rules of the two functions give, written out independently of
// the kernels: the wider type; a component both have is the sum (the
// difference), one only the left has is copied, one only the right has is
// copied (negated).
std::vector<double> expected(const Cell& a, const Cell& b, bool difference) {
    std::vector<double> x = components(a), y = components(b), out;
    size_t w = std::max(x.size(), y.size());
    for (size_t j = 0; j < w; ++j) {
        if (j < x.size() && j < y.size()) out.push_back(difference ? x[j] - y[j] : x[j] + y[j]);
        else if (j < x.size()) out.push_back(x[j]);
        else out.push_back(difference ? -y[j] : y[j]);
    }
    return out;
}

DyadicLoop fresh_loop() {
    DyadicLoop loop{};
    loop.fresh = true;
    loop.may_unwind = true;
    return loop;
}

template <class I, int32_t A, int32_t B>
void check_pair(bool difference) {
    SCOPED_TRACE(::testing::Message() << (difference ? "SUBTRACT " : "ADD ") << A << " " << B);
    Owned own;
    const Cell a = own(sample(A, false)), b = own(sample(B, true));
    const int32_t wider = A > B ? A : B;

    // Into a fresh cell.
    DyadicLoop loop = fresh_loop();
    Cell r;
    std::memset(&r, 0xA5, sizeof r);  // a fresh block is not zero-filled
    uint32_t bit = I::template kernel<A, B>(a, b, r, loop);
    EXPECT_EQ(loop.error, 0);
    EXPECT_EQ(r.cell_type, wider);
    EXPECT_EQ(bit, content_bit(wider));
    if (A == CELL_INTEGER && B == CELL_INTEGER) {
        EXPECT_EQ(r.payload.integer, difference ? 7 - 40 : 7 + 40);
    } else {
        EXPECT_EQ(components(r), expected(a, b, difference));
    }
    if (wider == CELL_OCTONION) {
        EXPECT_NE(r.payload.octonion, a.payload.octonion);
        EXPECT_NE(r.payload.octonion, b.payload.octonion);
        EXPECT_EQ(refcount(r.payload.octonion), 1);
    }
    own(r);

    // In place over the left cell, then over the right cell: the result is
    // the same although the cell it overwrites is an operand.
    for (int over = 0; over < 2; ++over) {
        Cell left = sample(A, false), right = sample(B, true);
        Cell& target = over == 0 ? left : right;
        double* own_parts = target.cell_type == CELL_OCTONION ? target.payload.octonion : nullptr;
        std::vector<double> want = expected(left, right, difference);
        DyadicLoop in_place{};
        in_place.may_unwind = true;
        I::template kernel<A, B>(left, right, target, in_place);
        EXPECT_EQ(target.cell_type, wider);
        if (A == CELL_INTEGER && B == CELL_INTEGER) {
            EXPECT_EQ(target.payload.integer, difference ? 7 - 40 : 7 + 40);
        } else {
            EXPECT_EQ(components(target), want);
        }
        // An octonion cell held by nobody else keeps its part block.
        if (own_parts) {
            EXPECT_EQ(target.payload.octonion, own_parts);
        }
        own(left);
        own(right);
    }
}

template <class I, int32_t A>
void check_row(bool difference) {
    check_pair<I, A, CELL_INTEGER>(difference);
    check_pair<I, A, CELL_REAL>(difference);
    check_pair<I, A, CELL_COMPLEX>(difference);
    check_pair<I, A, CELL_QUATERNION>(difference);
    check_pair<I, A, CELL_OCTONION>(difference);
}

template <class I>
void check_all(bool difference) {
    check_row<I, CELL_INTEGER>(difference);
    check_row<I, CELL_REAL>(difference);
    check_row<I, CELL_COMPLEX>(difference);
    check_row<I, CELL_QUATERNION>(difference);
    check_row<I, CELL_OCTONION>(difference);
}

TEST(AddKernels, EveryNumericPair) { check_all<Addition>(false); }
TEST(SubtractKernels, EveryNumericPair) { check_all<Subtraction>(true); }

TEST(AddKernels, IntegersWrapAndStayIntegers) {
    DyadicLoop loop = fresh_loop();
    Cell r;
    Addition::kernel<CELL_INTEGER, CELL_INTEGER>(icell(INT64_MAX), icell(1), r, loop);
    EXPECT_EQ(r.cell_type, CELL_INTEGER);
    EXPECT_EQ(r.payload.integer, INT64_MIN);
    Addition::kernel<CELL_INTEGER, CELL_INTEGER>(icell(MAXINTEGER), icell(1), r, loop);
    EXPECT_EQ(r.cell_type, CELL_INTEGER);
    EXPECT_EQ(r.payload.integer, int64_t(1) << 62);
    Subtraction::kernel<CELL_INTEGER, CELL_INTEGER>(icell(INT64_MIN), icell(1), r, loop);
    EXPECT_EQ(r.cell_type, CELL_INTEGER);
    EXPECT_EQ(r.payload.integer, INT64_MAX);
}

TEST(AddKernels, ExamplesOfTheRules) {
    DyadicLoop loop = fresh_loop();
    Cell r;
    // 1 and 2+3i give 3+3i in either order.
    Addition::kernel<CELL_INTEGER, CELL_COMPLEX>(icell(1), ccell(2, 3), r, loop);
    EXPECT_EQ(text_of_cell(r), "3+3i");
    Addition::kernel<CELL_COMPLEX, CELL_INTEGER>(ccell(2, 3), icell(1), r, loop);
    EXPECT_EQ(text_of_cell(r), "3+3i");
    // 1.5 and (1, 2, 3, 4) give (2.5, 2, 3, 4).
    Addition::kernel<CELL_REAL, CELL_QUATERNION>(rcell(1.5), qcell(1, 2, 3, 4), r, loop);
    EXPECT_EQ(text_of_cell(r), "2.5+2i+3j+4k");
    // (1, 2) and (1 .. 8) give (2, 4, 3, 4, 5, 6, 7, 8).
    Owned own;
    Addition::kernel<CELL_COMPLEX, CELL_OCTONION>(ccell(1, 2), own(ocell({1, 2, 3, 4, 5, 6, 7, 8})), r, loop);
    EXPECT_EQ(text_of_cell(r), "o(2 4 3 4 5 6 7 8)");
    own(r);  // the next kernels write r afresh
    // 1 and 2.5 give the real 3.5.
    Addition::kernel<CELL_INTEGER, CELL_REAL>(icell(1), rcell(2.5), r, loop);
    EXPECT_EQ(text_of_cell(r), "3.5r");
}

TEST(SubtractKernels, ExamplesOfTheRules) {
    DyadicLoop loop = fresh_loop();
    Cell r;
    // 5 - (1+2i) = 4-2i; (1+2i) - 5 = -4+2i.
    Subtraction::kernel<CELL_INTEGER, CELL_COMPLEX>(icell(5), ccell(1, 2), r, loop);
    EXPECT_EQ(text_of_cell(r), "4+-2i");
    Subtraction::kernel<CELL_COMPLEX, CELL_INTEGER>(ccell(1, 2), icell(5), r, loop);
    EXPECT_EQ(text_of_cell(r), "-4+2i");
    // 3 - 1.5 = 1.5; 1.5 - 3 = -1.5.
    Subtraction::kernel<CELL_INTEGER, CELL_REAL>(icell(3), rcell(1.5), r, loop);
    EXPECT_EQ(text_of_cell(r), "1.5r");
    Subtraction::kernel<CELL_REAL, CELL_INTEGER>(rcell(1.5), icell(3), r, loop);
    EXPECT_EQ(text_of_cell(r), "-1.5r");
    // A quaternion minus an octonion negates the octonion's parts 4 to 7.
    Owned own;
    Subtraction::kernel<CELL_QUATERNION, CELL_OCTONION>(qcell(1, 1, 1, 1), own(ocell({1, 2, 3, 4, 5, 6, 7, 8})), r,
                                                         loop);
    EXPECT_EQ(text_of_cell(r), "o(0 -1 -2 -3 -5 -6 -7 -8)");
    own(r);
}

TEST(AddKernels, PartsOnlyOneCellHasAreCopiedNotAdded) {
    // Adding 0 would turn -0 into +0; copying keeps the sign.
    DyadicLoop loop = fresh_loop();
    Cell r;
    Addition::kernel<CELL_INTEGER, CELL_COMPLEX>(icell(1), ccell(2, -0.0), r, loop);
    EXPECT_TRUE(std::signbit(r.payload.parts[1]));
    Subtraction::kernel<CELL_COMPLEX, CELL_REAL>(ccell(2, -0.0), rcell(1), r, loop);
    EXPECT_TRUE(std::signbit(r.payload.parts[1]));
    // The right cell's own parts are negated: -(+0) is -0.
    Subtraction::kernel<CELL_REAL, CELL_COMPLEX>(rcell(1), ccell(2, 0.0), r, loop);
    EXPECT_TRUE(std::signbit(r.payload.parts[1]));
}

TEST(AddKernels, SharedOctonionPartBlockIsNotOverwritten) {
    // In a reused block, an octonion cell whose part block another value
    // shares gets a part block of its own; the shared one keeps its parts.
    Cell left = ocell({1, 2, 3, 4, 5, 6, 7, 8});
    double* shared = left.payload.octonion;
    retain(shared);
    DyadicLoop loop{};
    loop.may_unwind = true;
    Addition::kernel<CELL_OCTONION, CELL_INTEGER>(left, icell(10), left, loop);
    EXPECT_NE(left.payload.octonion, shared);
    EXPECT_EQ(refcount(shared), 1);
    EXPECT_EQ(shared[0], 1);
    EXPECT_EQ(left.payload.octonion[0], 11);
    EXPECT_EQ(refcount(left.payload.octonion), 1);
    release(shared);
    release_cell(left);
}

TEST(AddKernels, SliceOutOfStorageLeavesTheCellAndReports) {
    // A coprocessor slice may not unwind: the kernel notes 27 instead.
    DyadicLoop loop{};
    loop.fresh = true;
    loop.may_unwind = false;
    Cell r;
    Owned own;
    const Cell a = own(sample(CELL_OCTONION, false));
    allocation_hook.fail_at = 1;
    Addition::kernel<CELL_OCTONION, CELL_INTEGER>(a, icell(1), r, loop);
    allocation_hook.fail_at = 0;
    EXPECT_EQ(loop.error, E_OUT_OF_STORAGE);
    EXPECT_EQ(r.cell_type, CELL_NONE);
}

}  // namespace

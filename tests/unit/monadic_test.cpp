// The monadic scalar-function frame on values built in code (block reuse,
// fresh blocks, part and item blocks, nested recursion, flags, errors and
// what they leave), the floor rules of complex numbers, quaternions and
// octonions, and FACTORIAL against known constants.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "dyadic_values.h"
#include "numeric.h"

using namespace testvalues;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

using Monadic = void (*)(Value*, const Value*, SystemQuads*);

// Each test pushes a value, runs one function on the top record and inspects what lies there
// afterwards. The fixture gives back only what is on the stack: a test that takes an extra hold
// with retain has to give that hold back itself.
class MonadicTest : public StackTest {
protected:
    // The allocation hook is disarmed first, so a test that stopped early with a failure still
    // armed does not pass it on to the next one.
    void TearDown() override {
        allocation_hook.fail_at = 0;
        clear();
    }
    // Gives back every record on the stack and leaves it empty.
    void clear() {
        while (sp > &stack[0]) freestruct(*sp--);
        // Must follow the loop, which relies on sp still marking the highest record. Record 0 is
        // never freed, as pushed values start at stack[1].
        reset_stack();
    }
    // Runs the function on the top record.
    void apply(Monadic f, uint16_t opcode) {
        // The function gets the instruction record along with the value, so the opcode has to be
        // in place before the call.
        set_opcode(instruction, opcode);
        f(sp, &instruction, &quads);
    }
    // Runs the function expecting an error; returns what was reported.
    std::string apply_failing(Monadic f, uint16_t opcode) {
        // The call runs inside failing, which hands back the reported text. The record stays on
        // the stack, so a test can check what the error left of it.
        return failing([&] { apply(f, opcode); });
    }
};

// Compares representations, not values: 0.0 and -0.0 differ here though == calls them equal, and
// two NaNs agree only with identical bits. Tests that accept any NaN therefore ask std::isnan as
// well.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---------------------------------------------------------------------------
// The floor rules.

TEST(FloorRules, ComplexFloorRaisesThePartWithTheLargerFraction) {
    struct Case {
        double re, im, floor_re, floor_im;
    };
    // A part is raised when the two fractions add up to 1 or more. 1.2 and 3.4 give 0.6, so both
    // are just floored. 1.3 and 2.7 give 1, and the larger fraction raises the imaginary part to
    // 3. On a tie the real part goes up: 1.6 and 2.6 become 2 and 2. Where a fraction is not a
    // number, as for INF, the imaginary part is the one raised, so (INF, 0) gives (INF, 1).
    const Case cases[] = {
        {1.2, 3.4, 1, 3},   {1.6, 2.6, 2, 2},  {1.5, 2.5, 2, 2},  {1.3, 2.7, 1, 3},     {-0.5, -0.5, 0, -1},
        {NaN, 2.5, NaN, 3}, {2.5, NaN, 2, NaN}, {INF, 0, INF, 1}, {-3, 4, -3, 4},       {0.99, 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        double z[2] = {c.re, c.im};
        double out[2];
        complex_floor(z, out);
        EXPECT_TRUE(same_bits(out[0], c.floor_re) || (std::isnan(out[0]) && std::isnan(c.floor_re)))
            << c.re << "," << c.im << " -> " << out[0];
        EXPECT_TRUE(same_bits(out[1], c.floor_im) || (std::isnan(out[1]) && std::isnan(c.floor_im)))
            << c.re << "," << c.im << " -> " << out[1];
        // In place: the fractions are taken before the parts are written.
        complex_floor(z, z);
        // z now holds the result of the in-place call and must agree with out, which came from
        // separate storage.
        EXPECT_TRUE(same_bits(z[0], out[0]) || std::isnan(out[0]));
        EXPECT_TRUE(same_bits(z[1], out[1]) || std::isnan(out[1]));
    }
}

TEST(FloorRules, QuaternionFloorAndCeilingMoveTheFirstLargestPart) {
    struct Case {
        double x[4];
        bool ceiling;
        double expected[4];
    };
    // When the fractions add up to 1, the first part with the largest one moves. For the floor of
    // (0.1, 0.4, 0.4, 0.1) that is the second part, raised to 1. A ceiling uses the distances up
    // to the next whole number: (0.7, 0.7, 0.8, 0.8) lies 0.3, 0.3, 0.2 and 0.2 below, so the
    // first part drops from 1 to 0. With a tolerance of 1e-7, a sum of 0.99999995 still counts and
    // 0.9999998 does not.
    const Case cases[] = {
        {{0.3, 0.3, 0.2, 0.2}, false, {1, 0, 0, 0}},
        {{0.1, 0.4, 0.4, 0.1}, false, {0, 1, 0, 0}},
        {{0.2, 0.2, 0.2, 0.2}, false, {0, 0, 0, 0}},
        {{0.1, 0.1, 0.5, 0.3}, false, {0, 0, 1, 0}},
        {{-1.5, 2.5, 0, 7}, false, {-1, 2, 0, 7}},
        // The tolerance: fractions 1e-7 short of 1 and less still count.
        {{0.2, 0.2, 0.2, 0.39999995}, false, {0, 0, 0, 1}},
        {{0.2, 0.2, 0.2, 0.3999998}, false, {0, 0, 0, 0}},
        {{0.7, 0.7, 0.8, 0.8}, true, {0, 1, 1, 1}},
        {{0.9, 0.6, 0.6, 0.9}, true, {1, 0, 1, 1}},
        {{0.9, 0.9, 0.5, 0.7}, true, {1, 1, 0, 1}},
        // Not a number: the sum is no number, and nothing is moved.
        {{NaN, 0.9, 0.9, 0.9}, false, {NaN, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        double out[4];
        hypercomplex_round(c.x, 4, 1e-7, c.ceiling, out);
        for (int j = 0; j < 4; ++j) {
            if (std::isnan(c.expected[j])) {
                EXPECT_TRUE(std::isnan(out[j]));
            } else {
                // A lowered ceiling of 1 is +0.0, not -0.0.
                EXPECT_TRUE(same_bits(out[j], c.expected[j] == 0 && !std::signbit(c.x[j]) ? 0.0 : c.expected[j]))
                    << "part " << j << " of " << c.x[0] << " " << c.x[1] << " " << c.x[2] << " " << c.x[3] << ": "
                    << out[j];
            }
        }
        // The case table is const, so the in-place call works on a copy. It must give the same
        // bits as the separate output, which fails if a part is overwritten before its fraction
        // has been used.
        double in_place[4] = {c.x[0], c.x[1], c.x[2], c.x[3]};
        hypercomplex_round(in_place, 4, 1e-7, c.ceiling, in_place);
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(same_bits(in_place[j], out[j]));
    }
    // Octonions: eight parts, the same rule.
    const double o[8] = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.3};
    double out[8];
    // Seven fractions of 0.1 and one of 0.3 add up to 1, and the largest, the eighth, is raised.
    hypercomplex_round(o, 8, 1e-7, false, out);
    for (int j = 0; j < 7; ++j) EXPECT_EQ(out[j], 0.0);
    EXPECT_EQ(out[7], 1.0);
    // The distances to the ceiling are seven times 0.9 and once 0.7, 7 in all, yet only one part
    // is lowered: the first of the largest.
    hypercomplex_round(o, 8, 1e-7, true, out);
    EXPECT_TRUE(same_bits(out[0], 0.0));
    for (int j = 1; j < 8; ++j) EXPECT_EQ(out[j], 1.0);
}

// ---------------------------------------------------------------------------
// FACTORIAL against known constants.

TEST_F(MonadicTest, FactorialOfIntegersAndRealsMatchesKnownValues) {
    std::vector<Cell> cells;
    // Cells 0 to 21 hold the integers. The seven reals follow at 22 to 28, which is where the
    // later loop reads them.
    for (int64_t n = 0; n <= 21; ++n) cells.push_back(icell(n));
    for (double x : {170.0, 2.5, 0.5, -0.5, -1.5, 10.25, 5.0}) cells.push_back(rcell(x));
    push_value(vec(cells));
    apply(factorial, FACTORIAL);
    // A running product gives the expected integers. It stops at 20! = 2432902008176640000, the
    // last factorial that fits 64 signed bits, so 21! has to come back as a real.
    int64_t expected = 1;
    for (int64_t n = 0; n <= 20; ++n) {
        if (n > 0) expected *= n;
        // The type is asserted before the payload is read, because it tells which member of the
        // payload is valid.
        ASSERT_EQ(cell_at(*sp, uint32_t(n)).cell_type, CELL_INTEGER) << n;
        EXPECT_EQ(cell_at(*sp, uint32_t(n)).payload.integer, expected) << n;
    }
    EXPECT_EQ(cell_at(*sp, 21).cell_type, CELL_REAL);
    EXPECT_EQ(cell_at(*sp, 21).payload.real, 51090942171709440000.0);
    // x! is Gamma(x + 1), so 0.5! is half the square root of pi, -0.5! is the square root itself
    // and -1.5! is minus twice that root.
    const double known[] = {7.257415615307999e306, 3.3233509704478426, 0.886226925452758, 1.772453850905516,
                            -3.5449077018110321, 6552134.1374906621, 120.0};
    // Below 1 the rational form holds about 1e-9; elsewhere close to the last bit.
    const double tolerance[] = {1e-13, 1e-14, 1e-8, 1e-14, 1e-14, 1e-13, 0};
    for (uint32_t i = 0; i < 7; ++i) {
        const Cell& c = cell_at(*sp, 22 + i);
        ASSERT_EQ(c.cell_type, CELL_REAL);
        // The tolerance is relative to the known value. Its last entry is 0, so 5.0! must be
        // exactly 120.
        EXPECT_NEAR(c.payload.real, known[i], std::fabs(known[i]) * tolerance[i]) << i;
    }
    // The integers up to 20! and the reals after them leave two content types in one block, hence
    // COMPLEXED beside both flags.
    EXPECT_EQ(sp->flags & (COMPLEXED | TYPE_BITS), COMPLEXED | HASINTEGER | HASREAL);
}

TEST_F(MonadicTest, FactorialOfComplexNumbersMatchesTheGammaFunction) {
    push_value(vec({ccell(1, 1), ccell(0, 1), ccell(3, 0), ccell(-0.5, 0.2)}));
    apply(factorial, FACTORIAL);
    struct Known {
        double re, im;
    };
    // (1 + i)!, i! = Gamma(1 + i), 3!, (-0.5 + 0.2i)!.
    const Known known[] = {{0.65296549642016673, 0.34306583981654536},
                           {0.49801566811835604, -0.15494982830181069},
                           {6, 0},
                           {1.5047979605685265, -0.58731576760504258}};
    for (uint32_t i = 0; i < 4; ++i) {
        const Cell& c = cell_at(*sp, i);
        ASSERT_EQ(c.cell_type, CELL_COMPLEX);
        EXPECT_NEAR(c.payload.parts[0], known[i].re, 1e-12) << i;
        EXPECT_NEAR(c.payload.parts[1], known[i].im, 1e-12) << i;
    }
    EXPECT_EQ(cell_at(*sp, 2).payload.parts[0], 6.0);  // a near-real number takes the real factorial
}

TEST_F(MonadicTest, FactorialRaisesWhatTheRoutinesFind) {
    // Gamma has poles where the argument of the factorial is a negative whole number. That is
    // error 36 for an integer, a real or a complex number with no imaginary part. A complex number
    // merely close to such a point gets error 130.
    const std::pair<Cell, const char*> cases[] = {
        {icell(-1), "36 - invalid argument to factorial."},
        {rcell(-2.0), "36 - invalid argument to factorial."},
        {ccell(-2, 0), "36 - invalid argument to factorial."},
        {ccell(-1, 1e-7), "130 - argument of complex gamma function too close to a pole."},
    };
    for (const auto& [cell, message] : cases) {
        // A failed call leaves its argument on the stack, so each round starts by giving back the
        // record of the one before.
        clear();
        // The valid 3 in front makes the error arise at the second cell, after one has been
        // computed.
        push_value(vec({icell(3), cell}));
        std::string err = apply_failing(factorial, FACTORIAL);
        EXPECT_NE(err.find(message), std::string::npos) << err;
    }
    // Huge, infinite and not-a-number arguments answer at once.
    clear();
    push_value(vec({rcell(1e15), rcell(INF), rcell(NaN), icell(171), rcell(-1e300)}));
    EXPECT_NE(apply_failing(factorial, FACTORIAL).find("36 - "), std::string::npos);  // -1e300 is a whole number
    clear();
    push_value(vec({rcell(1e15), rcell(INF), rcell(NaN), icell(171)}));
    apply(factorial, FACTORIAL);
    EXPECT_EQ(cell_at(*sp, 0).payload.real, INF);
    EXPECT_EQ(cell_at(*sp, 1).payload.real, INF);
    EXPECT_TRUE(std::isnan(cell_at(*sp, 2).payload.real));
    // 171! is about 1.24e309, beyond the largest double, so the answer is infinity and not an
    // error.
    EXPECT_EQ(cell_at(*sp, 3).payload.real, INF);
}

// ---------------------------------------------------------------------------
// The frame.

TEST_F(MonadicTest, ABlockHeldOnceIsRewrittenInPlace) {
    Value v = ivec({1, -2, 3});
    push_value(v);
    apply(negative, NEGATIVE);
    // v is still a copy of the record as it was pushed, so its data pointer tells whether the
    // result lies in the same block.
    EXPECT_EQ(sp->data_pointer, v.data_pointer);
    EXPECT_EQ(refcount(v.data_pointer), 1);
    EXPECT_EQ(text_of(*sp), "-1 2 -3");
    EXPECT_EQ(operations, 3);
    EXPECT_EQ(sp->flags, v.flags);
}

TEST_F(MonadicTest, ASharedBlockGetsAFreshOneAndLosesOneHolder) {
    Value v = vec({icell(4), rcell(2.5)});
    // The second hold raises the count to 2, which forbids rewriting in place: the variable would
    // see its value change.
    retain(v.data_pointer);  // a variable holds it too
    push_value(v);
    apply(reciprocal, RECIPROCAL);
    EXPECT_NE(sp->data_pointer, v.data_pointer);
    EXPECT_EQ(refcount(v.data_pointer), 1);
    EXPECT_EQ(refcount(sp->data_pointer), 1);
    EXPECT_EQ(text_of(v), "4 2.5r");
    EXPECT_EQ(text_of(*sp), "0.25r 0.4r");
    // The integer is gone: one content flag, no longer COMPLEXED.
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISVECTOR");
    // Gives back the hold taken above. The fixture frees only the fresh block now on the stack.
    freedatastruct(v);
}

TEST_F(MonadicTest, FlagsOtherThanTheContentOnesStay) {
    Value v = ivec({1, 2});
    v.flags |= ISPROBABLE;
    push_value(v);
    apply(pitimes, PITIMES);
    // The integers became reals, so the content flag is replaced, while ISPROBABLE says nothing
    // about cell types and must survive.
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISVECTOR ISPROBABLE");
}

TEST_F(MonadicTest, AnEmptyValueIsLeftAsItIs) {
    Value v = make_value({0}, {});
    push_value(v);
    Value before = *sp;
    apply(exponential, EXPONENTIAL);
    // The whole record is compared, flags and data pointer included, so an empty value may not
    // even be given a new block.
    EXPECT_EQ(std::memcmp(&before, sp, sizeof(Value)), 0);
    EXPECT_EQ(operations, 0);
}

TEST_F(MonadicTest, OnlyArraysHaveCells) {
    Value f{};
    f.rank = KIND_FUNCTION;
    f.flags = ISFUNCTION;
    push_value(f);
    EXPECT_NE(apply_failing(negative, NEGATIVE).find("994 - "), std::string::npos);
}

TEST_F(MonadicTest, AnOctonionTurnedIntoAnotherTypeGivesUpItsPartBlockInPlace) {
    Value v = vec({ocell({1, 2, 3, 4, 5, 6, 7, 8}), ocell({0, 0, -1}), ocell({})});
    double* kept = v.data_pointer[1].payload.octonion;
    retain(kept);  // held by another value too
    push_value(v);
    apply(signum, SIGNUM);
    EXPECT_EQ(sp->data_pointer, v.data_pointer);
    // The second octonion starts with two zeros and still gives -1, so the sign is not read from
    // the first part alone.
    EXPECT_EQ(text_of(*sp), "1 -1 0");
    EXPECT_EQ(refcount(kept), 1);  // one holder fewer, not freed
    EXPECT_EQ(kept[2], -1.0);
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISVECTOR");
    release(kept);
}

TEST_F(MonadicTest, AFreshResultGivesEveryOctonionABlockOfItsOwn) {
    Value v = vec({ocell({1, 1, 1, 1, 1, 1, 1, 1}), rcell(2)});
    // The extra hold forces a fresh cell block. If the new cells merely copied the octonion
    // pointers, both values would share parts and a later change in place would reach the
    // argument.
    retain(v.data_pointer);
    double* parts = v.data_pointer[0].payload.octonion;
    push_value(v);
    apply(reciprocal, RECIPROCAL);
    const Cell& r = cell_at(*sp, 0);
    ASSERT_EQ(r.cell_type, CELL_OCTONION);
    EXPECT_NE(r.payload.octonion, parts);
    EXPECT_EQ(refcount(r.payload.octonion), 1);
    EXPECT_EQ(refcount(parts), 1);
    EXPECT_EQ(parts[0], 1.0);
    // The reciprocal is the conjugate over the sum of the squares. Eight ones give a sum of 8, so
    // the first part is 1/8 and the others are -1/8.
    EXPECT_EQ(r.payload.octonion[0], 0.125);
    for (int j = 1; j < 8; ++j) EXPECT_EQ(r.payload.octonion[j], -0.125);
    // In place, an octonion held once is overwritten where it lies; one
    // held elsewhere too gets a new block.
    clear();
    Value w = vec({ocell({3, 4}), ocell({0, 0, 0, 2})});
    double* own = w.data_pointer[0].payload.octonion;
    double* shared = w.data_pointer[1].payload.octonion;
    retain(shared);
    push_value(w);
    // Each octonion is divided by its magnitude: (3, 4) by 5 gives 0.6 and 0.8, and (0, 0, 0, 2)
    // by 2 gives 1 in the fourth part. The cell block is held once, but whether parts may be
    // overwritten is decided for each octonion by its own count.
    apply(direction, DIRECTION);
    EXPECT_EQ(cell_at(*sp, 0).payload.octonion, own);
    EXPECT_EQ(own[0], 0.6);
    EXPECT_EQ(own[1], 0.8);
    EXPECT_NE(cell_at(*sp, 1).payload.octonion, shared);
    EXPECT_EQ(refcount(shared), 1);
    EXPECT_EQ(shared[3], 2.0);
    EXPECT_EQ(cell_at(*sp, 1).payload.octonion[3], 1.0);
    release(shared);
    // This block belongs to the first half of the test. clear gave back only the result, so the
    // hold on the argument was still open.
    freedatastruct(v);
}

TEST_F(MonadicTest, ANestedItemHeldOnceIsRewrittenWhereItLies) {
    Value item = ivec({1, 2, 3});
    Value v = vec({ncell(item), icell(4)});
    Value* block = v.data_pointer[0].payload.nested;
    push_value(v);
    apply(negative, NEGATIVE);
    EXPECT_EQ(sp->data_pointer, v.data_pointer);
    EXPECT_EQ(cell_at(*sp, 0).payload.nested, block);
    EXPECT_EQ(block->data_pointer, item.data_pointer);
    EXPECT_EQ(text_of(*sp), "(-1 -2 -3) -4");
    // The outer vector counts 2, its nested cell included, and the item adds its 3 cells.
    EXPECT_EQ(operations, 5);
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED HASINTEGER ISVECTOR");
    // An item is pushed as a record of its own while it is worked on, so sp has to be back at the
    // argument afterwards.
    EXPECT_EQ(sp, &stack[1]);
}

TEST_F(MonadicTest, ANestedItemHeldElsewhereIsLeftToItsOtherHolder) {
    // The item's record is shared: the reused cell gets a record of its own.
    Value v = vec({ncell(ivec({1, 2})), icell(3)});
    Value* block = v.data_pointer[0].payload.nested;
    Cell* item_data = block->data_pointer;
    // Only the item's record gets a second holder here. The outer cell block is still held once
    // and is reused, but the record may not be altered.
    retain(block);
    push_value(v);
    apply(negative, NEGATIVE);
    EXPECT_EQ(sp->data_pointer, v.data_pointer);
    EXPECT_NE(cell_at(*sp, 0).payload.nested, block);
    EXPECT_EQ(refcount(block), 1);
    EXPECT_EQ(block->data_pointer, item_data);
    EXPECT_EQ(text_of(*block), "1 2");
    EXPECT_EQ(text_of(*sp), "(-1 -2) -3");
    freestruct(*block);  // the other holder gives the item back
    // The record goes last: freestruct reads it to find the item's cells.
    release(block);

    // The item's cells are shared: its record stays, its cells are fresh.
    clear();
    Value w = vec({ncell(ivec({5, 6})), icell(7)});
    Value* wblock = w.data_pointer[0].payload.nested;
    Cell* wdata = wblock->data_pointer;
    // This time the cells have the second holder and the record does not, so the record is kept
    // and pointed at a fresh cell block.
    retain(wdata);
    push_value(w);
    apply(negative, NEGATIVE);
    EXPECT_EQ(cell_at(*sp, 0).payload.nested, wblock);
    EXPECT_NE(wblock->data_pointer, wdata);
    EXPECT_EQ(refcount(wdata), 1);
    EXPECT_EQ(wdata[0].payload.integer, 5);
    EXPECT_EQ(text_of(*sp), "(-5 -6) -7");
    release(wdata);
}

TEST_F(MonadicTest, AFreshResultOfANestedValueLeavesTheArgumentsItems) {
    Value v = vec({ncell(vec({rcell(1.5), rcell(-2.5)})), rcell(0.5)});
    retain(v.data_pointer);
    Value* block = v.data_pointer[0].payload.nested;
    push_value(v);
    apply(flooring, FLOOR);
    EXPECT_NE(sp->data_pointer, v.data_pointer);
    EXPECT_NE(cell_at(*sp, 0).payload.nested, block);
    EXPECT_EQ(text_of(v), "(1.5r -2.5r) 0.5r");
    // Flooring turns reals into integers at both levels: 1.5 to 1, -2.5 down to -3 and 0.5 to 0.
    // The argument keeps its reals, as checked just before.
    EXPECT_EQ(text_of(*sp), "(1 -3) 0");
    EXPECT_EQ(refcount(v.data_pointer), 1);
    freedatastruct(v);
}

TEST_F(MonadicTest, NestingStopsAtTheTopOfTheStack) {
    // At stacktop itself the item is still pushed; one record higher it
    // meets 806.
    *stacktop = vec({ncell(ivec({1})), icell(2)});
    set_opcode(instruction, NEGATIVE);
    // Called directly with stacktop because apply would pass sp, which has not been moved there.
    negative(stacktop, &instruction, &quads);
    EXPECT_EQ(text_of(*stacktop), "(-1) -2");
    stacktop[1] = vec({ncell(ivec({1})), icell(2)});
    // apply_failing works on the record at sp, so sp has to point at the one placed above
    // stacktop.
    sp = stacktop + 1;
    EXPECT_NE(apply_failing(negative, NEGATIVE).find("806 - stack full."), std::string::npos);
    EXPECT_EQ(text_of(stacktop[1]), "(1) 2");
    freestruct(*stacktop);
    freestruct(stacktop[1]);
    // Both records were stored without a push and are freed by hand. With sp left up there, the
    // loop in clear would walk down the whole stack, freeing those two again and records that were
    // never pushed.
    sp = &stack[0];
    clear();
}

TEST_F(MonadicTest, AHomogeneousValueIsTakenByItsFirstCell) {
    // Flags that promise reals: the other cells' type words are not read.
    Value v = vec({rcell(2.5), rcell(0.5)});
    push_value(v);
    // The payload stays the real 0.5 and only its type word is falsified. The result -0.5r shows
    // that the first cell's type was used for both.
    sp->data_pointer[1].cell_type = CELL_INTEGER;
    apply(negative, NEGATIVE);
    EXPECT_EQ(text_of(*sp), "-2.5r -0.5r");
    // A nested first cell under such flags is impossible: 991, nothing written.
    clear();
    Value w = vec({ncell(ivec({1})), icell(2)});
    // Without these two flags the value claims to hold one simple type, which its nested first
    // cell contradicts.
    w.flags &= ~(STRUCTURED | COMPLEXED);
    push_value(w);
    EXPECT_NE(apply_failing(negative, NEGATIVE).find("991 - "), std::string::npos);
    EXPECT_EQ(text_of(*sp), "(1) 2");
    sp->flags |= STRUCTURED;  // so that giving the value back reaches its item
}

TEST_F(MonadicTest, AnErrorInPlaceLeavesTheCellsBeforeItConvertedAndTheFlagsTrue) {
    Value v = vec({icell(1), icell(2), acell('a'), icell(4)});
    push_value(v);
    std::string err = apply_failing(reciprocal, RECIPROCAL);
    EXPECT_NE(err.find("994 - implementation restriction."), std::string::npos);
    EXPECT_EQ(sp->data_pointer, v.data_pointer);
    // The cells before the character are converted, 1 to 1r and 2 to 0.5r. The 4 after it was not
    // reached and is still an integer.
    EXPECT_EQ(text_of(*sp), "1r 0.5r 'a 4");
    // HASREAL has to be added even though the call failed, since the block now really holds reals
    // beside the integer and the character.
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASASCII HASINTEGER HASREAL ISVECTOR");
    EXPECT_EQ(operations, 0);
}

TEST_F(MonadicTest, AnErrorAfterAFreshBlockLeavesTheArgumentAsItWas) {
    // The octonion comes before the failing character, so the fresh block already owns a new part
    // block when the error strikes. The argument's own parts must keep their count of 1.
    Value v = vec({icell(1), ocell({1, 2}), acell('a')});
    retain(v.data_pointer);
    double* parts = v.data_pointer[1].payload.octonion;
    push_value(v);
    Value before = *sp;
    apply_failing(negative, NEGATIVE);
    EXPECT_EQ(std::memcmp(&before, sp, sizeof(Value)), 0);
    // Two holders remain, the test and the record on the stack: the failed call may neither drop a
    // hold nor keep one.
    EXPECT_EQ(refcount(v.data_pointer), 2);
    EXPECT_EQ(refcount(parts), 1);
    EXPECT_EQ(text_of(*sp), "1 o(1 2 0 0 0 0 0 0) 'a");
    freedatastruct(v);
}

TEST_F(MonadicTest, OutOfStorageLeavesTheArgumentAsItWas) {
    // The number picks the allocation that fails. At 3, the fresh block and the first octonion's
    // parts already exist and the argument still has to come out untouched.
    for (int64_t failing : {1, 2, 3}) {
        // Allocations: the fresh block, then one part block per octonion.
        clear();
        Value v = vec({ocell({1}), ocell({2}), ocell({3})});
        retain(v.data_pointer);
        push_value(v);
        Value before = *sp;
        // Armed only after the value is built, as building its octonions allocates too.
        allocation_hook.fail_at = failing;
        std::string err = apply_failing(negative, NEGATIVE);
        allocation_hook.fail_at = 0;
        EXPECT_EQ(err, "\n27 - out of main storage.\n") << failing;
        EXPECT_EQ(std::memcmp(&before, sp, sizeof(Value)), 0);
        EXPECT_EQ(refcount(v.data_pointer), 2);
        EXPECT_EQ(text_of(*sp), "o(1 0 0 0 0 0 0 0) o(2 0 0 0 0 0 0 0) o(3 0 0 0 0 0 0 0)");
        freedatastruct(v);
    }
    // A nested item's new record that cannot be had.
    clear();
    Value w = vec({ncell(ivec({1, 2})), icell(3)});
    retain(w.data_pointer);
    push_value(w);
    allocation_hook.fail_at = 3;  // the fresh block, the item's fresh block, the item's record
    apply_failing(negative, NEGATIVE);
    allocation_hook.fail_at = 0;
    EXPECT_EQ(sp->data_pointer, w.data_pointer);
    EXPECT_EQ(refcount(w.data_pointer), 2);
    EXPECT_EQ(text_of(*sp), "(1 2) 3");
    // The failure arises while the nested item is being handled, and sp must still end at the
    // argument and not at the item's record.
    EXPECT_EQ(sp, &stack[1]);
    freedatastruct(w);
}

TEST_F(MonadicTest, MostNegativeIntegerHasNoUndefinedArithmetic) {
    push_value(ivec({INT64_MIN, -5, INT64_MAX}));
    apply(negative, NEGATIVE);
    // Plus 2^63 does not fit 64 signed bits, so negating the smallest integer gives it back
    // unchanged.
    EXPECT_EQ(text_of(*sp), "-9223372036854775808 5 -9223372036854775807");
    apply(magnitude, MAGNITUDE);
    ASSERT_EQ(cell_at(*sp, 0).cell_type, CELL_REAL);
    // This call works on the negated values. The magnitude of the smallest integer, 2^63, is given
    // as a real, while 5 and the largest integer still fit and stay integers.
    EXPECT_EQ(cell_at(*sp, 0).payload.real, 9223372036854775808.0);
    EXPECT_EQ(cell_at(*sp, 1).payload.integer, 5);
    EXPECT_EQ(cell_at(*sp, 2).payload.integer, INT64_MAX);
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASREAL ISVECTOR");
}

TEST_F(MonadicTest, ExponentialAndLogarithmNarrowQuaternionsAndOctonions) {
    // Where all parts after the first are zero, the answer narrows to a real. The second cell
    // keeps its type: exp(1) times the cosine of pi gives -e as its first part.
    push_value(vec({qcell(2, 0, 0, 0), qcell(1, 3.141592653589793, 0, 0), ocell({0.5}), ocell({0, 1})}));
    apply(exponential, EXPONENTIAL);
    EXPECT_EQ(cell_at(*sp, 0).cell_type, CELL_REAL);
    EXPECT_EQ(cell_at(*sp, 0).payload.real, std::exp(2.0));
    EXPECT_EQ(cell_at(*sp, 1).cell_type, CELL_QUATERNION);
    EXPECT_EQ(cell_at(*sp, 1).payload.parts[0], -std::exp(1.0));
    EXPECT_EQ(cell_at(*sp, 2).cell_type, CELL_REAL);
    EXPECT_EQ(cell_at(*sp, 3).cell_type, CELL_OCTONION);
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASREAL HASQUATERNION HASOCTONION ISVECTOR");
    clear();
    push_value(vec({qcell(-1, 0, 0, 0), ocell({1}), qcell(1, 1e-16, 0, 0)}));
    apply(naturallog, NATURALLOG);
    // The logarithm of -1 is 0 + pi i, which needs two parts, so the quaternion narrows to a
    // complex number. The octonion 1 has logarithm 0 and becomes a real.
    ASSERT_EQ(cell_at(*sp, 0).cell_type, CELL_COMPLEX);
    EXPECT_EQ(cell_at(*sp, 0).payload.parts[0], 0.0);
    EXPECT_EQ(cell_at(*sp, 0).payload.parts[1], 3.141592653589793);
    EXPECT_EQ(cell_at(*sp, 1).cell_type, CELL_REAL);
    EXPECT_EQ(cell_at(*sp, 1).payload.real, 0.0);
    // A second part of 1e-16 is enough to prevent narrowing: only parts that are exactly zero are
    // dropped.
    ASSERT_EQ(cell_at(*sp, 2).cell_type, CELL_QUATERNION);
    EXPECT_EQ(cell_at(*sp, 2).payload.parts[1], INF);
    EXPECT_TRUE(std::isnan(cell_at(*sp, 2).payload.parts[2]));
}

}  // namespace

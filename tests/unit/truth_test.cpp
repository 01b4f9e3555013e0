// The truth-value and random monadic functions on values built in code:
// degrees per cell type for NOT and LOGICAL, the truth-value tests,
// CONTRADICTION's trailing parts that are not numbers, BOOLEAN and
// PROBABLY with the marks their draws leave, and ROLL's ranges.  Draws are
// checked by range, type and count (the generator is seeded to count
// them), never by the value a seed happens to give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dyadic_values.h"
#include "numeric.h"
#include "truth_monadic.h"

using namespace testvalues;

namespace {

// NaN equals nothing, itself included, so EXPECT_EQ cannot check it. The tests below ask
// std::isnan instead, or compare the displayed text where the function turns NaN into a number.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();
// random() gives 0 up to and including this value, so draw / RANDOM_MAX is a factor in [0, 1] with
// both ends possible.
constexpr double RANDOM_MAX = 2147483647.0;

using Monadic = void (*)(Value*, const Value*, SystemQuads*);
using MakeCell = std::function<Cell()>;

// A test pushes a value, applies a function to it in its stack record and reads the result from
// the same record through sp. A test that pushes again calls clear_stack() first, unless it means
// to go on from the last result.
class TruthTest : public StackTest {
protected:
    // Runs the function on the top record.
    void apply(Monadic f, uint16_t opcode) {
        set_opcode(instruction, opcode);
        f(sp, &instruction, &quads);
    }
    // The text of f's result on a scalar of the cell.
    std::string on_scalar(Monadic f, uint16_t opcode, const Cell& c) {
        // The result stays on the stack after the text is returned, so a caller can still look at
        // sp->flags. It is cleared here, at the start of the next call.
        clear_stack();
        push_value(scalar(c));
        apply(f, opcode);
        return text_of(*sp);
    }
};

// The draws a call takes: the generator is seeded, the call made, and the
// draws counted until the generator's next value.
template <class Call>
int draws_of(Call&& call) {
    // Seeding twice replays the same sequence. If the call takes two draws, next is the third
    // value, and the replay meets it at n = 2; a call without draws gives 0. This needs a call
    // that does not seed the generator itself, and a next value that does not also occur earlier
    // in the sequence.
    constexpr unsigned SEED = 12345;
    srandom(SEED);
    call();
    long next = random();
    srandom(SEED);
    // Up to 4999 draws can be told; the largest count asked for below is 2000. Beyond the limit
    // the result is -1, which matches no expected count.
    for (int n = 0; n < 5000; ++n)
        if (random() == next) return n;
    return -1;
}

// The parts of a cell as doubles (a crisp cell: its value).
std::vector<double> parts_of_cell(const Cell& c) {
    // Quaternion parts lie in the cell itself, octonion parts in a block the cell points to. In
    // both cases the braces hold two pointers, so the vector is built from the range between them.
    // Cells of other types give an empty vector.
    switch (c.cell_type) {
    case CELL_INTEGER: return {double(c.payload.integer)};
    case CELL_REAL: return {c.payload.real};
    case CELL_COMPLEX: return {c.payload.parts[0], c.payload.parts[1]};
    case CELL_QUATERNION: return {c.payload.parts, c.payload.parts + 4};
    case CELL_OCTONION: return {c.payload.octonion, c.payload.octonion + 8};
    default: return {};
    }
}

// ---------------------------------------------------------------------------
// The shared rules.

TEST(TruthOfCell, DegreesPerCellType) {
    // The table holds makers instead of cells because an octonion cell refers to a counted part
    // block. Each call makes a fresh cell with a block of its own, so a test may use one case for
    // several functions, each of which uses up its argument.
    struct Case {
        MakeCell cell;
        std::vector<double> degrees;
    };
    // Numbers are clamped to [0, 1] part by part: 7 gives 1, -9 gives 0, 0.25 stays. For
    // characters the blank and the NUL give 0, others 1. char(200) is negative where char is
    // signed and must still give 1. 4294967296 is 2 to the 32nd, whose low 32 bits are all 0, so a
    // test of those bits alone would wrongly give 0.
    const Case cases[] = {
        {[] { return acell('!'); }, {1}},
        {[] { return acell(' '); }, {0}},
        {[] { return acell('\0'); }, {0}},
        {[] { return acell(char(200)); }, {1}},
        {[] { return icell(1); }, {1}},
        {[] { return icell(4294967296); }, {1}},
        {[] { return icell(0); }, {0}},
        {[] { return icell(-3); }, {0}},
        {[] { return rcell(0.25); }, {0.25}},
        {[] { return rcell(7); }, {1}},
        {[] { return rcell(-INF); }, {0}},
        {[] { return ccell(1.5, -0.5); }, {1, 0}},
        {[] { return qcell(0.5, 2, -1, 0.75); }, {0.5, 1, 0, 0.75}},
        {[] { return ocell({0.1, 9, -9, 0, 1, 0.5, INF, -INF}); }, {0.1, 1, 0, 0, 1, 0.5, 1, 0}},
    };
    for (const Case& c : cases) {
        Owned own;
        Cell cell = own(c.cell());
        double d[8];
        // The return value is the number of degrees written to d. It is asserted, not just
        // expected, since the loop after it reads that many entries.
        ASSERT_EQ(truth_of_cell(cell, d), int(c.degrees.size())) << text_of_cell(cell);
        for (size_t j = 0; j < c.degrees.size(); ++j) EXPECT_EQ(d[j], c.degrees[j]) << text_of_cell(cell) << " " << j;
    }
    // Not a number passes; cells without a truth value have no degrees.
    double d[8];
    // The count is still 2 here: NaN is handed on as a degree, while a return of 0 means that the
    // cell has no truth value at all.
    ASSERT_EQ(truth_of_cell(ccell(NaN, 0.5), d), 2);
    EXPECT_TRUE(std::isnan(d[0]));
    EXPECT_EQ(truth_of_cell(ucell(0x263A), d), 0);
    Owned own;
    EXPECT_EQ(truth_of_cell(own(ncell(ivec({1}))), d), 0);
    Cell none{};
    EXPECT_EQ(truth_of_cell(none, d), 0);
}

TEST(TruthRules, BooleanSplitsAtOneHalfAndDrawsOnlyThere) {
    struct Case {
        double x;
        int64_t result;  // -1: drawn
    };
    // The values next to 0.5 on both sides show that the split is exact and has no tolerance:
    // 0.4999999 gives 0 and 0.5000001 gives 1, both without a draw. Values outside [0, 1],
    // infinities included, fall on their side in the same way.
    const Case cases[] = {{0.2, 0}, {0.5000001, 1}, {2.5, 1}, {-1, 0}, {0.4999999, 0}, {INF, 1}, {-INF, 0}};
    for (const Case& c : cases) {
        // BOOL_R reports a tie by setting a flag in marks, which the caller supplies, so marks
        // must start at 0 for the check that nothing was set.
        uint32_t marks = 0;
        int64_t r = -1;
        EXPECT_EQ(draws_of([&] { r = BOOL_R(c.x, marks); }), 0) << c.x;
        EXPECT_EQ(r, c.result) << c.x;
        EXPECT_EQ(marks, 0u) << c.x;
    }
    // One half draws once (no draw equals it) and marks; so does not a
    // number, which gives 0.
    uint32_t marks = 0;
    int64_t r = -1;
    EXPECT_EQ(draws_of([&] { r = BOOL_R(0.5, marks); }), 1);
    EXPECT_TRUE(r == 0 || r == 1);
    EXPECT_EQ(marks, uint32_t(ISPROBABLE));
    marks = 0;
    // NaN takes a draw and is marked just like a tie, but its result does not depend on the draw,
    // so the exact 0 can be asked for.
    EXPECT_EQ(draws_of([&] { r = BOOL_R(NaN, marks); }), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(marks, uint32_t(ISPROBABLE));
    // Both sides come up.
    int ones = 0;
    // About 1000 ones are expected, with a standard deviation near 22, so the bounds of 800 and
    // 1200 lie far outside chance. The last draws_of also left the generator at a known place,
    // which makes the count repeatable with the same C library.
    for (int i = 0; i < 2000; ++i) ones += int(BOOL_R(0.5, marks));
    EXPECT_GT(ones, 800);
    EXPECT_LT(ones, 1200);
}

TEST(TruthRules, ProbablyIsOneWithTheProbabilityOfItsDegree) {
    // Degrees at or below 0 and at or above 1 are certain, so they must not use up a draw. A
    // needless draw would shift the results of the cells that follow.
    const std::pair<double, int64_t> crisp[] = {{0.0, 0}, {-0.0, 0}, {-2.5, 0}, {1.0, 1}, {3.0, 1}};
    for (const auto& [x, result] : crisp) {
        int64_t r = -1;
        EXPECT_EQ(draws_of([&] { r = PROBABLE_R(x); }), 0) << x;
        EXPECT_EQ(r, result) << x;
    }
    int64_t r = -1;
    // A draw is compared with the degree by less-than, and no number is less than NaN, so the draw
    // is spent and the result is 0.
    EXPECT_EQ(draws_of([&] { r = PROBABLE_R(NaN); }), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(draws_of([&] { r = PROBABLE_R(0.3); }), 1);
    int ones = 0;
    // 3000 ones are expected with a standard deviation near 46, so the bounds are more than six
    // deviations away.
    for (int i = 0; i < 10000; ++i) ones += int(PROBABLE_R(0.3));
    EXPECT_GT(ones, 2700);
    EXPECT_LT(ones, 3300);
}

// ---------------------------------------------------------------------------
// NOT and LOGICAL.

TEST_F(TruthTest, NotAndLogicalGiveDegreesPerCellType) {
    struct Case {
        MakeCell cell;
        const char* logical;
        const char* not_;
    };
    // LOGICAL clamps each part to [0, 1] and NOT gives 1 minus the clamped part: 0.3+1.7i becomes
    // 0.3+1i and 0.7+0i. The r in the text tells a real from an integer, so the strings check the
    // result type too. Characters and integers give integers, the other types keep theirs.
    // Negative zero passes LOGICAL with its sign, hence -0r.
    const Case cases[] = {
        {[] { return acell('!'); }, "1", "0"},
        {[] { return acell(' '); }, "0", "1"},
        {[] { return acell('\0'); }, "0", "1"},
        {[] { return acell(char(200)); }, "1", "0"},
        {[] { return icell(0); }, "0", "1"},
        {[] { return icell(-5); }, "0", "1"},
        {[] { return icell(7); }, "1", "0"},
        {[] { return rcell(1.5); }, "1r", "0r"},
        {[] { return rcell(0.25); }, "0.25r", "0.75r"},
        {[] { return rcell(-0.25); }, "0r", "1r"},
        {[] { return rcell(-0.0); }, "-0r", "1r"},
        {[] { return rcell(INF); }, "1r", "0r"},
        {[] { return rcell(-INF); }, "0r", "1r"},
        {[] { return ccell(0.3, 1.7); }, "0.3+1i", "0.7+0i"},
        {[] { return qcell(2, -1, 0.5, 0.125); }, "1+0i+0.5j+0.125k", "0+1i+0.5j+0.875k"},
        {[] { return ocell({1.5, -2, 0.25, 0, 1, 0.5, 3, -0.5}); }, "o(1 0 0.25 0 1 0.5 1 0)", "o(0 1 0.75 1 0 0.5 0 1)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(on_scalar(logical, LOGICAL, c.cell()), c.logical);
        EXPECT_EQ(on_scalar(not_, NOT, c.cell()), c.not_);
    }
    // Not a number stays not a number under both.
    for (auto [f, opcode] : {std::pair<Monadic, uint16_t>{logical, LOGICAL}, std::pair<Monadic, uint16_t>{not_, NOT}}) {
        clear_stack();
        // The part 0.5 is its own complement, so the same expectation holds for LOGICAL and for
        // NOT.
        push_value(vec({rcell(NaN), ccell(0.5, NaN)}));
        apply(f, opcode);
        EXPECT_TRUE(std::isnan(cell_at(*sp, 0).payload.real));
        EXPECT_EQ(cell_at(*sp, 1).payload.parts[0], 0.5);
        EXPECT_TRUE(std::isnan(cell_at(*sp, 1).payload.parts[1]));
    }
}

TEST_F(TruthTest, NotAndLogicalKeepOnlyTheContentFlagsOfWhatTheyMake) {
    // Characters and integers become one integer value, no longer COMPLEXED.
    push_value(vec({acell('a'), icell(0), acell(' ')}));
    // 'a' and the blank have the degrees 1 and 0, and NOT turns them into the integers 0 and 1.
    // All three results are then integers, so the flags have to be worked out from the results and
    // not carried over from the argument.
    apply(not_, NOT);
    EXPECT_EQ(text_of(*sp), "0 1 1");
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISVECTOR");
    // A character beside a real: an integer and a real, still COMPLEXED.
    clear_stack();
    push_value(vec({acell('a'), rcell(0.25)}));
    // The two results are the integer 0 and the real 0.75, two cell types still.
    apply(not_, NOT);
    EXPECT_EQ(text_of(*sp), "0 0.75r");
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASREAL ISVECTOR");
    // Other flags stay.
    clear_stack();
    Value p = vec({rcell(0.5), rcell(2)});
    // The mark is set by hand before the push to stand for one from an earlier function. LOGICAL
    // may replace the flags that tell of cell types, but it must carry this one over.
    p.flags |= ISPROBABLE;
    push_value(p);
    apply(logical, LOGICAL);
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISVECTOR ISPROBABLE");
}

TEST_F(TruthTest, NestedItemsAreConvertedByTheFunctionItself) {
    // A character vector item and a real.
    Value item = vec({acell('a'), acell(' '), acell('b')});
    push_value(vec({ncell(item), rcell(0.75)}));
    apply(logical, LOGICAL);
    EXPECT_EQ(text_of(*sp), "(1 0 1) 0.75r");
    // STRUCTURED is no type of its own: one content flag, not COMPLEXED.
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED HASREAL ISVECTOR");
    EXPECT_EQ(flag_names(cell_at(*sp, 0).payload.nested->flags), "HASINTEGER ISVECTOR");
    // Two cells of the outer vector and three of its first item are counted. The check has to come
    // before the second apply, which would add to the count.
    EXPECT_EQ(operations, 2 + 3);
    // The stack is not cleared, so NOT works on the result of LOGICAL: (1 0 1) 0.75 becomes (0 1
    // 0) 0.25.
    apply(not_, NOT);
    EXPECT_EQ(text_of(*sp), "(0 1 0) 0.25r");
}

TEST_F(TruthTest, ASixteenBitCharacterIsRefusedEverywhere) {
    // This list and the opcodes below run in parallel and must stay in the same order, since each
    // function is called with the opcode at its own index. The loop bound of 8 has to follow when
    // one is added.
    const Monadic functions[] = {not_, logical, isboolean, islogical, boolean, probably, contradiction, roll};
    const uint16_t opcodes[] = {NOT, LOGICAL, ISBOOLEAN, ISLOGICAL, BOOLEAN, PROBABLY, CONTRADICTION, ROLL};
    for (int i = 0; i < 8; ++i) {
        for (bool mixed : {false, true}) {
            clear_stack();
            // The two vectors cover two cases: one whose cells are all of the refused type, and
            // one in which the refused cell comes last, after cells that can be converted.
            push_value(mixed ? vec({icell(1), rcell(0.5), ucell(0x263A)}) : vec({ucell(0x263A), ucell(0x263B)}));
            std::string err = failing([&] { apply(functions[i], opcodes[i]); });
            EXPECT_NE(err.find("994 - implementation restriction."), std::string::npos) << Instructions[opcodes[i]];
        }
        // A nested first cell under flags that promise one type: 991.
        clear_stack();
        // Clearing STRUCTURED and COMPLEXED makes the record claim plain cells of one type while
        // its first cell is nested. The function has to look at the cell itself and report 991,
        // not read the nested pointer as a number.
        Value w = vec({ncell(ivec({1})), icell(2)});
        w.flags &= ~(STRUCTURED | COMPLEXED);
        push_value(w);
        std::string err = failing([&] { apply(functions[i], opcodes[i]); });
        EXPECT_NE(err.find("991 - "), std::string::npos) << Instructions[opcodes[i]];
        sp->flags |= STRUCTURED;  // so that giving the value back reaches its item
    }
}

// ---------------------------------------------------------------------------
// ISBOOLEAN and ISLOGICAL.

TEST_F(TruthTest, TheTruthValueTestsPerCellType) {
    struct Case {
        MakeCell cell;
        const char* isboolean;
        const char* islogical;
    };
    // ISBOOLEAN asks that every part is exactly 0 or 1, ISLOGICAL that every part lies in [0, 1].
    // One part outside decides for the whole cell: 0.5+2i fails both because of the 2. NaN and the
    // infinities fail both, negative zero passes both. Characters fail both, even '1' and the
    // blank, although LOGICAL gives them a degree.
    const Case cases[] = {
        {[] { return icell(0); }, "1", "1"},
        {[] { return icell(1); }, "1", "1"},
        {[] { return icell(2); }, "0", "0"},
        {[] { return icell(-1); }, "0", "0"},
        {[] { return rcell(0.0); }, "1", "1"},
        {[] { return rcell(1.0); }, "1", "1"},
        {[] { return rcell(0.5); }, "0", "1"},
        {[] { return rcell(-0.0); }, "1", "1"},
        {[] { return rcell(1.0000001); }, "0", "0"},
        {[] { return rcell(-0.5); }, "0", "0"},
        {[] { return rcell(NaN); }, "0", "0"},
        {[] { return rcell(INF); }, "0", "0"},
        {[] { return rcell(-INF); }, "0", "0"},
        {[] { return ccell(1, 0); }, "1", "1"},
        {[] { return ccell(0.5, 1); }, "0", "1"},
        {[] { return ccell(0.5, 2); }, "0", "0"},
        {[] { return ccell(0, NaN); }, "0", "0"},
        {[] { return qcell(1, 0, 1, 0); }, "1", "1"},
        {[] { return qcell(0, 0, 0, 0.5); }, "0", "1"},
        {[] { return qcell(0, 0, INF, 0); }, "0", "0"},
        {[] { return ocell({1, 0, 1, 0, 1, 0, 1, 1}); }, "1", "1"},
        {[] { return ocell({0, 0, 0, 0, 0, 0, 0, 0.5}); }, "0", "1"},
        {[] { return ocell({0, 0, 0, 0, 0, 0, 0, 2}); }, "0", "0"},
        {[] { return acell('a'); }, "0", "0"},
        {[] { return acell(' '); }, "0", "0"},
        {[] { return acell('1'); }, "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(on_scalar(isboolean, ISBOOLEAN, c.cell()), c.isboolean);
        EXPECT_EQ(on_scalar(islogical, ISLOGICAL, c.cell()), c.islogical);
        // The flags are those of the ISLOGICAL result, the last one on the stack. They are the
        // same for every case, so even an octonion argument must leave a plain integer.
        EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISSCALAR");
    }
}

TEST_F(TruthTest, TheTestsGiveAPlainIntegerValueOfTheSameShape) {
    // A matrix mixing integers, reals and octonions.
    Value m = make_value({2, 2}, {icell(1), rcell(0.5), ocell({1, 1}), ocell({2})});
    push_value(m);
    apply(islogical, ISLOGICAL);
    EXPECT_EQ(text_of(*sp), "1 1 1 0");
    EXPECT_EQ(sp->rank, 2);
    // The same pointer, not just the same shape: the result takes over the argument's shape block.
    EXPECT_EQ(sp->shape_pointer, m.shape_pointer);
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISARRAY");
    // A nested value keeps its structure; its leaves are 0 or 1.
    clear_stack();
    push_value(vec({ncell(vec({rcell(1), ncell(vec({ccell(1, 0.5)}))})), acell('x')}));
    // The inner complex has a part of 0.5 and gives 0, the real 1 gives 1, and the character gives
    // 0.
    apply(isboolean, ISBOOLEAN);
    EXPECT_EQ(text_of(*sp), "(1 (0)) 0");
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED HASINTEGER ISVECTOR");
}

// In place, every octonion that becomes another type gives up its part
// block once; one held elsewhere too survives with a holder fewer.  A fresh
// result leaves the argument's cells and blocks as they were.
TEST_F(TruthTest, OctonionsTurnedIntoOtherTypesGiveUpTheirPartBlocks) {
    // These three turn an octonion cell into an integer or a real, so the cell's reference to its
    // part block would be lost if it were not given up first.
    const Monadic functions[] = {isboolean, islogical, contradiction};
    const uint16_t opcodes[] = {ISBOOLEAN, ISLOGICAL, CONTRADICTION};
    for (int i = 0; i < 3; ++i) {
        clear_stack();
        Value v = vec({ocell({1, 1, 1, 1, 1, 1, 1, 1}), ocell({0.5})});
        double* kept = v.data_pointer[1].payload.octonion;
        // The extra hold keeps the block alive after the function gives up the cell's own, so that
        // its count and contents can still be read.
        retain(kept);
        push_value(v);
        apply(functions[i], opcodes[i]);
        // Nobody else holds the cell block, so it is reused for the result.
        EXPECT_EQ(sp->data_pointer, v.data_pointer);
        EXPECT_NE(cell_at(*sp, 0).cell_type, CELL_OCTONION);
        // The count was 2, one for the cell and one for the test. A count of 2 here would mean a
        // lost block, and a second release in the function would have freed the block under the
        // test.
        EXPECT_EQ(refcount(kept), 1);
        EXPECT_EQ(kept[0], 0.5);
        release(kept);
        // A shared argument: a fresh block, the argument untouched.
        clear_stack();
        Value w = vec({ocell({1, 1, 1, 1, 1, 1, 1, 1}), ocell({0.5})});
        // With this hold both the stack record and the test's copy w refer to the cells, so the
        // function may not write over them.
        retain(w.data_pointer);
        double* parts = w.data_pointer[0].payload.octonion;
        push_value(w);
        apply(functions[i], opcodes[i]);
        EXPECT_NE(sp->data_pointer, w.data_pointer);
        // The function gave up the stack's hold on the shared cells when it put its fresh block in
        // place, which leaves the test's.
        EXPECT_EQ(refcount(w.data_pointer), 1);
        EXPECT_EQ(cell_at(w, 0).cell_type, CELL_OCTONION);
        EXPECT_EQ(cell_at(w, 0).payload.octonion, parts);
        // The old cells still refer to their part blocks, so making the fresh result must neither
        // release nor retain them.
        EXPECT_EQ(refcount(parts), 1);
        freedatastruct(w);
    }
}

// ---------------------------------------------------------------------------
// CONTRADICTION.

TEST_F(TruthTest, ContradictionOfEveryCellType) {
    struct Case {
        MakeCell cell;
        const char* degree;
    };
    // The expected degrees for complex, quaternion and octonion cells are the distance of 2m - 1
    // from 0, where m is the mean of the clamped parts that count. For 0.75+0.75i m is 0.75 and
    // the degree 0.5; six ones and a zero give m = 6/7 and 0.714286. Trailing NaN parts are left
    // out of both sum and count: 1 1 0.5 NaN has m = 2.5/3 and gives 0.666667. Integers,
    // characters and reals give 0, a real NaN included.
    const Case cases[] = {
        {[] { return icell(5); }, "0"},
        {[] { return acell('a'); }, "0"},
        {[] { return rcell(0.7); }, "0r"},
        {[] { return rcell(NaN); }, "0r"},
        {[] { return ccell(1, 0); }, "0r"},
        {[] { return ccell(1, 1); }, "1r"},
        {[] { return ccell(0, 0); }, "1r"},
        {[] { return ccell(0.5, 0.5); }, "0r"},
        {[] { return ccell(0.75, 0.75); }, "0.5r"},
        {[] { return ccell(2, -1); }, "0r"},
        {[] { return ccell(3, 3); }, "1r"},
        {[] { return qcell(1, 0, 1, 0); }, "0r"},
        {[] { return qcell(1, 1, 1, 1); }, "1r"},
        {[] { return qcell(1, 0, 0, 0); }, "0.5r"},
        // The fourth part not a number: three parts count.
        {[] { return qcell(1, 1, 1, NaN); }, "1r"},
        {[] { return qcell(0.5, 0.5, 0.5, NaN); }, "0r"},
        {[] { return qcell(1, 1, 0.5, NaN); }, "0.666667r"},
        // The last one, three or five parts not numbers.
        {[] { return ocell({1, 1, 1, 1, 1, NaN, NaN, NaN}); }, "1r"},
        {[] { return ocell({1, 1, 1, 1, 1, 1, 1, NaN}); }, "1r"},
        {[] { return ocell({1, 0, 1, 0, 1, 0, NaN, NaN}); }, "0r"},
        {[] { return ocell({1, 1, 1, 1, 1, 1, 0, NaN}); }, "0.714286r"},
        {[] { return ocell({1, 0, 1, 0, 1, 0, 1, 0}); }, "0r"},
        {[] { return ocell({0, 0, 0, 0, 0, 0, 0, 0}); }, "1r"},
        {[] { return ocell({9, 9, 9, 9, -9, -9, -9, -9}); }, "0r"},
    };
    for (const Case& c : cases) EXPECT_EQ(on_scalar(contradiction, CONTRADICTION, c.cell()), c.degree);
    // A not-a-number part that counts gives not a number: in a complex cell,
    // in the first three of a quaternion, the first five of an octonion, or
    // before a last part that is a number.
    const MakeCell not_a_number[] = {
        [] { return ccell(NaN, 0); },
        [] { return ccell(0, NaN); },
        [] { return qcell(1, 1, NaN, NaN); },
        [] { return qcell(NaN, 1, 1, 1); },
        [] { return ocell({1, 1, 1, 1, 1, 1, NaN, 1}); },
        [] { return ocell({1, 1, 1, 1, NaN, NaN, NaN, NaN}); },
        [] { return ocell({NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN}); },
    };
    // These results are checked by cell type first, because payload.real means something only in a
    // real cell.
    for (const MakeCell& make : not_a_number) {
        clear_stack();
        push_value(scalar(make()));
        apply(contradiction, CONTRADICTION);
        ASSERT_EQ(cell_at(*sp, 0).cell_type, CELL_REAL);
        EXPECT_TRUE(std::isnan(cell_at(*sp, 0).payload.real));
    }
}

TEST_F(TruthTest, ContradictionGivesOnlyIntegersAndReals) {
    push_value(vec({icell(5), acell('a'), rcell(0.7)}));
    apply(contradiction, CONTRADICTION);
    EXPECT_EQ(text_of(*sp), "0 0 0r");
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASREAL ISVECTOR");
    clear_stack();
    push_value(vec({ccell(1, 1), qcell(1, 0, 1, 0), ocell({1})}));
    apply(contradiction, CONTRADICTION);
    // The octonion has one part of 1 among eight, so its mean is 0.125 and its degree 0.75. All
    // three results are reals, which is why COMPLEXED is gone.
    EXPECT_EQ(text_of(*sp), "1r 0r 0.75r");
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISVECTOR");
}

// ---------------------------------------------------------------------------
// BOOLEAN and PROBABLY.

TEST_F(TruthTest, BooleanWithoutATieDrawsNothingAndMarksNothing) {
    push_value(vec({rcell(0.2), rcell(0.5000001), rcell(2.5), rcell(-1)}));
    EXPECT_EQ(draws_of([&] { apply(boolean, BOOLEAN); }), 0);
    // Reals stay reals under BOOLEAN, as the r shows, while the characters in the next value
    // become integers.
    EXPECT_EQ(text_of(*sp), "0r 1r 1r 0r");
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISVECTOR");
    clear_stack();
    push_value(vec({icell(7), icell(0), icell(-3), acell('!'), acell(' ')}));
    EXPECT_EQ(draws_of([&] { apply(boolean, BOOLEAN); }), 0);
    EXPECT_EQ(text_of(*sp), "1 0 0 1 0");
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISVECTOR");
}

TEST_F(TruthTest, BooleanDrawsOnATieAndMarksTheValueItConverts) {
    struct Case {
        MakeCell cell;
        int drawn;             // the part decided by a draw
        const char* crisp;     // the other parts
    };
    // The parts that are not drawn show the ordinary split beside a tie: 0.9 and 7 both give 1.
    // The drawn part stands first, in the middle and last, so a tie is found at any of these
    // places.
    const Case cases[] = {
        {[] { return rcell(0.5); }, 0, ""},
        {[] { return rcell(NaN); }, 0, ""},
        {[] { return ccell(0.5, 0.9); }, 0, "1"},
        {[] { return ccell(0.9, 0.5); }, 1, "1"},
        {[] { return qcell(1, 0, 0.5, 7); }, 2, "1 0 1"},
        {[] { return ocell({0, 0, 0, 0, 0, 0, 0, 0.5}); }, 7, "0 0 0 0 0 0 0"},
    };
    for (const Case& c : cases) {
        clear_stack();
        Cell cell = c.cell();
        // The type is noted before the push, since the function converts the pushed cell and the
        // result is compared with this type.
        int32_t type = cell.cell_type;
        push_value(scalar(cell));
        EXPECT_EQ(draws_of([&] { apply(boolean, BOOLEAN); }), 1);
        const Cell& r = cell_at(*sp, 0);
        ASSERT_EQ(r.cell_type, type);
        std::vector<double> parts = parts_of_cell(r);
        std::string others;
        for (size_t j = 0; j < parts.size(); ++j) {
            // A drawn part can only be checked to be 0 or 1; the others are fixed and are gathered
            // into one text. For a real cell the drawn part is the only one, and the text stays
            // empty.
            if (int(j) == c.drawn) {
                EXPECT_TRUE(parts[j] == 0.0 || parts[j] == 1.0) << parts[j];
            } else {
                if (!others.empty()) others += ' ';
                others += std::to_string(int(parts[j]));
            }
        }
        EXPECT_EQ(others, c.crisp);
        EXPECT_TRUE(sp->flags & ISPROBABLE);
    }
    // Not a number decides for 0.
    clear_stack();
    push_value(scalar(rcell(NaN)));
    apply(boolean, BOOLEAN);
    EXPECT_EQ(text_of(*sp), "0r");
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISSCALAR ISPROBABLE");
}

TEST_F(TruthTest, ATieInsideANestedItemMarksThatItemOnly) {
    push_value(vec({ncell(vec({rcell(0.2), rcell(0.5)})), rcell(0.9), ncell(vec({rcell(0.7)}))}));
    // The one draw is for the 0.5 in the first item; 0.2, 0.9 and 0.7 are decided without one.
    EXPECT_EQ(draws_of([&] { apply(boolean, BOOLEAN); }), 1);
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED HASREAL ISVECTOR");
    EXPECT_EQ(flag_names(cell_at(*sp, 0).payload.nested->flags), "HASREAL ISVECTOR ISPROBABLE");
    EXPECT_EQ(flag_names(cell_at(*sp, 2).payload.nested->flags), "HASREAL ISONEELEMENT ISVECTOR");
    // The text is (0r ?r) 1r (1r), where the question mark is the drawn digit at index 4. The two
    // pieces, up to index 3 and from index 6, step over it and its r.
    EXPECT_EQ(text_of(*sp).substr(0, 4), "(0r ");
    EXPECT_EQ(text_of(*sp).substr(6), ") 1r (1r)");
}

TEST_F(TruthTest, ProbablyGivesCrispValuesAndMarksEveryResult) {
    // Crisp degrees draw nothing; the result is marked all the same.
    push_value(vec({rcell(0.0), rcell(-2.5), rcell(1.0), rcell(3.0)}));
    EXPECT_EQ(draws_of([&] { apply(probably, PROBABLY); }), 0);
    // Unlike BOOLEAN, PROBABLY turns reals into integers, so the text has no r.
    EXPECT_EQ(text_of(*sp), "0 0 1 1");
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISVECTOR ISPROBABLE");
    clear_stack();
    push_value(vec({acell('A'), acell(' '), icell(5), icell(-5)}));
    EXPECT_EQ(draws_of([&] { apply(probably, PROBABLY); }), 0);
    EXPECT_EQ(text_of(*sp), "1 0 1 0");
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISVECTOR ISPROBABLE");
    // Not a number draws once and gives 0.
    clear_stack();
    push_value(scalar(rcell(NaN)));
    EXPECT_EQ(draws_of([&] { apply(probably, PROBABLY); }), 1);
    EXPECT_EQ(text_of(*sp), "0");
    // A complex keeps its type: a drawn real part, an imaginary part of 1.0.
    for (int i = 0; i < 20; ++i) {
        clear_stack();
        push_value(scalar(ccell(0.3, 1.7)));
        // The 0.3 takes the draw; 1.7 is at or above 1 and is certain, so it takes none.
        EXPECT_EQ(draws_of([&] { apply(probably, PROBABLY); }), 1);
        const Cell& r = cell_at(*sp, 0);
        ASSERT_EQ(r.cell_type, CELL_COMPLEX);
        EXPECT_TRUE(r.payload.parts[0] == 0.0 || r.payload.parts[0] == 1.0);
        EXPECT_EQ(r.payload.parts[1], 1.0);
        EXPECT_EQ(flag_names(sp->flags), "HASCOMPLEX ISSCALAR ISPROBABLE");
    }
    // Quaternions and octonions too, every part 0.0 or 1.0.
    clear_stack();
    push_value(vec({qcell(0.5, 0.5, 0.5, 0.5), ocell({0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5})}));
    // Four parts of the quaternion and eight of the octonion, one draw each.
    EXPECT_EQ(draws_of([&] { apply(probably, PROBABLY); }), 12);
    for (uint32_t i = 0; i < 2; ++i)
        for (double p : parts_of_cell(cell_at(*sp, i))) EXPECT_TRUE(p == 0.0 || p == 1.0) << p;
    EXPECT_EQ(cell_at(*sp, 1).cell_type, CELL_OCTONION);
    // A nested item's result is marked by its own conversion.
    clear_stack();
    push_value(vec({ncell(ivec({1, 0})), rcell(1)}));
    apply(probably, PROBABLY);
    EXPECT_EQ(flag_names(cell_at(*sp, 0).payload.nested->flags), "HASINTEGER ISVECTOR ISPROBABLE");
}

TEST_F(TruthTest, SerialDrawsAreTakenInCellAndPartOrder) {
    // PROBABLY of the degrees 1/3 draws once per part, cell by cell: with a
    // seeded generator the n-th draw decides the n-th part.
    constexpr double third = 1.0 / 3.0;
    std::vector<long> draws;
    srandom(99);
    // Seven draws for 1 + 2 + 4 parts. They are recorded first, then the generator is seeded again
    // so that PROBABLY gets the same ones.
    for (int i = 0; i < 7; ++i) draws.push_back(random());
    srandom(99);
    push_value(vec({rcell(third), ccell(third, third), qcell(third, third, third, third)}));
    apply(probably, PROBABLY);
    std::vector<double> got;
    for (uint32_t i = 0; i < 3; ++i)
        for (double p : parts_of_cell(cell_at(*sp, i))) got.push_back(p);
    ASSERT_EQ(got.size(), draws.size());
    // A draw below the degree gives 1. The real cell has become an integer by now, and
    // parts_of_cell gives it back as a double, so one comparison serves all parts.
    for (size_t j = 0; j < got.size(); ++j) EXPECT_EQ(got[j], double(draws[j]) / RANDOM_MAX < third ? 1.0 : 0.0) << j;
}

// ---------------------------------------------------------------------------
// ROLL.

TEST_F(TruthTest, RollOfIntegersCountsFromTheIndexOrigin) {
    struct Case {
        int64_t x, lowest, highest;
    };
    // A positive x gives 1 to x. A negative x gives as many values as its size, counted down from
    // 1: -6 gives -4 to 1, six values. Both 0 and 1 leave the single result 1, and they still take
    // their draw.
    const Case cases[] = {{6, 1, 6}, {1, 1, 1}, {0, 1, 1}, {-6, -4, 1}, {2, 1, 2}};
    // With at most six possible values each one is expected 100 times or more, so asking that
    // every value turns up is no gamble.
    constexpr int N = 600;
    for (const Case& c : cases) {
        clear_stack();
        std::vector<Cell> cells(N, icell(c.x));
        push_value(vec(cells));
        EXPECT_EQ(draws_of([&] { apply(roll, ROLL); }), N);
        std::vector<int> seen(size_t(c.highest - c.lowest + 1), 0);
        for (uint32_t i = 0; i < N; ++i) {
            const Cell& r = cell_at(*sp, i);
            ASSERT_EQ(r.cell_type, CELL_INTEGER);
            // The bounds are asserted because the result is used as an index into seen just after;
            // for x = -6 the result -4 goes to index 0 and 1 to index 5.
            ASSERT_GE(r.payload.integer, c.lowest) << c.x;
            ASSERT_LE(r.payload.integer, c.highest) << c.x;
            ++seen[size_t(r.payload.integer - c.lowest)];
        }
        for (int count : seen) EXPECT_GT(count, 0) << c.x;
        // ROLL draws for every cell and yet sets no ISPROBABLE, unlike PROBABLY.
        EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISVECTOR");
    }
    // The extremes stay integers within their bounds.
    clear_stack();
    // These are the ends of the integer range, where the width of the range cannot be found by
    // simple negation: INT64_MIN has no positive counterpart.
    push_value(ivec({INT64_MAX, INT64_MIN}));
    apply(roll, ROLL);
    EXPECT_GE(cell_at(*sp, 0).payload.integer, 1);
    EXPECT_LE(cell_at(*sp, 1).payload.integer, 1);
}

TEST_F(TruthTest, RollScalesEveryPartByADrawOfItsOwn) {
    // Reals: a factor in [0, 1]; 0.0 always stays 0.0.
    clear_stack();
    push_value(vec(std::vector<Cell>(200, rcell(1.0))));
    apply(roll, ROLL);
    for (uint32_t i = 0; i < 200; ++i) {
        ASSERT_EQ(cell_at(*sp, i).cell_type, CELL_REAL);
        EXPECT_GE(cell_at(*sp, i).payload.real, 0.0);
        EXPECT_LE(cell_at(*sp, i).payload.real, 1.0);
    }
    EXPECT_EQ(on_scalar(roll, ROLL, rcell(0.0)), "0r");
    // Hypercomplex cells: part j times the j-th draw of the cell, the real
    // part first, cell after cell.
    std::vector<long> draws;
    srandom(5);
    for (int i = 0; i < 2 + 4 + 8; ++i) draws.push_back(random());
    // Seeding again makes ROLL take the fourteen draws just recorded, one for each of the 2 + 4 +
    // 8 parts.
    srandom(5);
    clear_stack();
    push_value(vec({ccell(2, 3), qcell(1, -1, 2, -2), ocell({1, 2, 3, 4, 5, 6, 7, 8})}));
    apply(roll, ROLL);
    const std::vector<double> scale = {2, 3, 1, -1, 2, -2, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<double> got;
    for (uint32_t i = 0; i < 3; ++i)
        for (double p : parts_of_cell(cell_at(*sp, i))) got.push_back(p);
    ASSERT_EQ(got.size(), scale.size());
    // The comparison is exact, so the draw has to be divided first and then multiplied by the
    // part, as here. Multiplying first could round differently in the last bit.
    for (size_t j = 0; j < got.size(); ++j) EXPECT_EQ(got[j], scale[j] * (double(draws[j]) / RANDOM_MAX)) << j;
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASCOMPLEX HASQUATERNION HASOCTONION ISVECTOR");
}

TEST_F(TruthTest, RollOfACharacterGivesOneFromTheBlankUpToIt) {
    struct Case {
        char c;
        int lowest, highest;
    };
    // The bounds follow the integer rule with x = code - 31, moved up by 31. 'A' is 65, so x is 34
    // and the results run from 32 to 65. The newline is 10, so x is -21 and the results run from
    // 12 to 32.
    const Case cases[] = {{'A', ' ', 'A'}, {' ', ' ', ' '}, {'!', ' ', '!'}, {'\n', 10 + 2, 32}, {char(255), ' ', 255}};
    constexpr int N = 2000;
    for (const Case& c : cases) {
        clear_stack();
        push_value(vec(std::vector<Cell>(N, acell(c.c))));
        EXPECT_EQ(draws_of([&] { apply(roll, ROLL); }), N);
        // Both start outside the character codes, so the first cell replaces them. The expected
        // ends must actually turn up, which is why N is large against the 224 codes from the blank
        // to 255.
        int low = 256, high = -1;
        for (uint32_t i = 0; i < N; ++i) {
            const Cell& r = cell_at(*sp, i);
            ASSERT_EQ(r.cell_type, CELL_ASCII);
            low = std::min(low, int(r.payload.ascii));
            high = std::max(high, int(r.payload.ascii));
        }
        EXPECT_EQ(low, c.lowest) << int(c.c);
        EXPECT_EQ(high, c.highest) << int(c.c);
        EXPECT_EQ(flag_names(sp->flags), "HASASCII ISVECTOR");
    }
}

TEST_F(TruthTest, RollKeepsTheMarkTheMachineSetAndTheCellTypes) {
    // One cell of each of several types and a nested item, so that a type changed by ROLL would
    // show in the flags. The mark is added to the outer record alone.
    Value v = vec({icell(3), rcell(2), ccell(1, 1), acell('z'), ncell(ivec({4}))});
    v.flags |= ISPROBABLE;
    push_value(v);
    apply(roll, ROLL);
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED STRUCTURED HASASCII HASINTEGER HASREAL HASCOMPLEX ISVECTOR ISPROBABLE");
    // The nested item is rolled without the mark.
    EXPECT_EQ(flag_names(cell_at(*sp, 4).payload.nested->flags), "HASINTEGER ISONEELEMENT ISVECTOR");
}

}  // namespace

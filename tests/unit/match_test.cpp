// The match tally and the exact match over simple and nested values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "match_cells.h"
#include "recursives.h"

namespace {

using namespace testvalues;

// Both counts start at -1, a score no comparison gives, so a count that match leaves unwritten
// shows up in the caller's checks. The first expectation also holds match to returning the very
// tally pointer it was handed.
MatchTally tally_of(const Value& a, const Value& b) {
    MatchTally t{-1, -1};
    EXPECT_EQ(match(&t, &a, &b), &t);
    return t;
}

TEST(Match, EqualVectorsScoreEveryPoint) {
    Owned own;
    Value a = own(vec({icell(1), icell(2), icell(3)}));
    Value b = own(vec({icell(1), icell(2), icell(3)}));
    MatchTally t = tally_of(a, b);
    // Each position offers two points, one for the type and one for the value: 3 * 2 = 6.
    EXPECT_EQ(t.possible, 6);
    EXPECT_EQ(t.matched, 6);
    EXPECT_EQ(exactmatch(&a, &b), 1);
}

TEST(Match, OneDifferingValueKeepsTheTypePoint) {
    Owned own;
    Value a = own(vec({icell(1), icell(2), icell(3)}));
    Value b = own(vec({icell(1), icell(2), icell(4)}));
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.possible, 6);
    EXPECT_EQ(t.matched, 5);  // three type points, two value points
    EXPECT_EQ(exactmatch(&a, &b), 0);
}

TEST(Match, DifferentTypesScoreNothing) {
    Owned own;
    Value a = own(vec({icell(1)}));
    Value b = own(vec({rcell(1.0)}));
    MatchTally t = tally_of(a, b);
    // Integer 1 and real 1.0 are equal as numbers, but a type mismatch costs the value point as
    // well as the type point.
    EXPECT_EQ(t.possible, 2);
    EXPECT_EQ(t.matched, 0);
    EXPECT_EQ(exactmatch(&a, &b), 0);
}

TEST(Match, PositionsBeyondTheShorterValueCountTwoPointsEach) {
    Owned own;
    Value a = own(vec({icell(1), icell(2), icell(3), icell(4)}));
    Value b = own(vec({icell(1)}));
    MatchTally t = tally_of(a, b);
    // The longer value sets the total: 4 positions * 2 = 8. Only the first pair has cells on both
    // sides, and it earns its 2.
    EXPECT_EQ(t.possible, 8);
    EXPECT_EQ(t.matched, 2);
    EXPECT_EQ(exactmatch(&a, &b), 0);
}

TEST(Match, NotANumberAndInfinities) {
    double inf = std::numeric_limits<double>::infinity();
    double nan = std::numeric_limits<double>::quiet_NaN();
    Owned own;
    Value nans = own(vec({rcell(nan)}));
    // NaN == NaN is false in C++, so a plain equality test would give 1 here. The value point must
    // come from a test that NaN passes.
    EXPECT_EQ(tally_of(nans, nans).matched, 2);
    EXPECT_EQ(exactmatch(&nans, &nans), 1);
    Value plus = own(vec({rcell(inf)}));
    Value minus = own(vec({rcell(-inf)}));
    EXPECT_EQ(tally_of(plus, minus).matched, 2);   // the left one is not less
    EXPECT_EQ(tally_of(minus, plus).matched, 1);   // the left one is less
    // exactmatch shares the one-sided test of the tally, so swapping its arguments can change the
    // answer for infinities.
    EXPECT_EQ(exactmatch(&plus, &minus), 1);
    EXPECT_EQ(exactmatch(&minus, &plus), 0);
}

TEST(Match, SixteenBitCharactersScoreTheTypeOnly) {
    Owned own;
    Value a = own(vec({ucell(0x263A), ucell(0x41)}));
    Value b = own(vec({ucell(0x263A), ucell(0x41)}));
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.possible, 4);
    // Two type points out of four. Even identical characters earn no value point, so exactmatch
    // answers 0 for equal texts.
    EXPECT_EQ(t.matched, 2);
    EXPECT_EQ(exactmatch(&a, &b), 0);
}

TEST(Match, OctonionPartsAreComparedInOrder) {
    Owned own;
    Value a = own(vec({ocell({1, 2, 3, 4, 5, 6, 7, 8})}));
    Value b = own(vec({ocell({1, 2, 3, 4, 5, 6, 7, 8})}));
    Value c = own(vec({ocell({1, 2, 3, 4, 5, 6, 7, 9})}));
    EXPECT_EQ(tally_of(a, b).matched, 2);
    // An octonion is worth two points in all, not two per part. Here 8 against 9 in the last part
    // loses the single value point.
    EXPECT_EQ(tally_of(a, c).matched, 1);
    EXPECT_EQ(exactmatch(&a, &b), 1);
    EXPECT_EQ(exactmatch(&a, &c), 0);
}

TEST(Match, NestedItemsReplaceTheirPairsShare) {
    // (1 (2 3)) against (1 (2 4)): the nested pair's 2 points become the
    // items' own 4.
    Owned own;
    Value a = own(vec({icell(1), ncell(vec({icell(2), icell(3)}))}));
    Value b = own(vec({icell(1), ncell(vec({icell(2), icell(4)}))}));
    MatchTally t = tally_of(a, b);
    // The outer pairs offer 4, the nested pair's 2 are taken out, and its two items bring 2 each:
    // 6 in all.
    EXPECT_EQ(t.possible, 4 - 2 + 4);
    // The leading 1s give 2. Inside the item, 2 against 2 gives 2 and 3 against 4 gives only its
    // type point.
    EXPECT_EQ(t.matched, 2 + 3);
    EXPECT_EQ(exactmatch(&a, &b), 0);
    Value c = own(vec({icell(1), ncell(vec({icell(2), icell(3)}))}));
    EXPECT_EQ(exactmatch(&a, &c), 1);
}

TEST(Match, NestedAgainstSimpleAddsTheItemsPoints) {
    Owned own;
    Value a = own(vec({ncell(vec({icell(2), icell(3), icell(4)}))}));
    Value b = own(vec({icell(2)}));
    MatchTally t = tally_of(a, b);
    // Only one side is nested, so the outer pair keeps its 2 points, and the three items add 2
    // each without a partner to score against.
    EXPECT_EQ(t.possible, 2 + 6);
    EXPECT_EQ(t.matched, 0);
    EXPECT_EQ(exactmatch(&a, &b), 0);
}

TEST(Match, NestedShapesAreNotCompared) {
    // A matrix and a vector of the same cells, each the item of a
    // one-item vector.
    Owned own;
    Value matrix = make_value({2, 3}, {icell(1), icell(2), icell(3), icell(4), icell(5), icell(6)});
    Value flat = vec({icell(1), icell(2), icell(3), icell(4), icell(5), icell(6)});
    Value a = own(vec({ncell(matrix)}));
    Value b = own(vec({ncell(flat)}));
    // The outer shapes agree. Only the nested ones differ, {2, 3} against {6}, and the six cells
    // agree in order.
    EXPECT_EQ(exactmatch(&a, &b), 1);
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.matched, t.possible);
}

TEST(Match, EmptyValuesAreExactlyEqual) {
    Owned own;
    Value a = own(vec({}));
    Value b = own(vec({}));
    // No position can differ, so the answer is 1 although the tally below is 0 of 0.
    EXPECT_EQ(exactmatch(&a, &b), 1);
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.possible, 0);
    EXPECT_EQ(t.matched, 0);
}

TEST(Match, InstructionRecordsAreNotReadAsCells) {
    // A FUNCTION's data pointer is its code block: never walked as cells.
    Value code[3]{};
    Value f = function_record(code);
    // The copy carries the same code pointer, which is what makes the two records equal.
    Value g = f;
    EXPECT_EQ(exactmatch(&f, &g), 1);
    EXPECT_EQ(tally_of(f, g).matched, 2);
    Value other_code[3]{};
    g.code_pointer = other_code;
    // Both code blocks hold the same zeroed values, so it is the address of the block that
    // decides, not its contents.
    EXPECT_EQ(exactmatch(&f, &g), 0);
    EXPECT_EQ(tally_of(f, g).matched, 0);
    Owned own;
    Value numbers = own(vec({icell(1)}));
    EXPECT_EQ(tally_of(f, numbers).matched, 0);
    EXPECT_EQ(exactmatch(&f, &numbers), 0);
}

}  // namespace

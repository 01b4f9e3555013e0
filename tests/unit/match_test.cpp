// The match tally and the exact match over simple and nested values.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "match_cells.h"
#include "recursives.h"
#include "refblock.h"

namespace {

using namespace testcells;

Cell unicode(uint16_t u) {
    Cell c{};
    c.cell_type = CELL_UNICODE;
    c.payload.unicode = u;
    return c;
}

Cell octonion(std::initializer_list<double> parts) {
    Cell c{};
    c.cell_type = CELL_OCTONION;
    c.payload.octonion = new_octonion();
    int k = 0;
    for (double p : parts) c.payload.octonion[k++] = p;
    while (k < 8) c.payload.octonion[k++] = 0;
    return c;
}

// A vector of the given cells (rank and shape do not matter to the routines).
Value vector(std::initializer_list<Cell> cells) { return testcells::vector(0, cells); }

MatchTally tally_of(const Value& a, const Value& b) {
    MatchTally t{-1, -1};
    EXPECT_EQ(match(&t, &a, &b), &t);
    return t;
}

TEST(Match, EqualVectorsScoreEveryPoint) {
    Value a = vector({integer(1), integer(2), integer(3)});
    Value b = vector({integer(1), integer(2), integer(3)});
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.possible, 6);
    EXPECT_EQ(t.matched, 6);
    EXPECT_EQ(exactmatch(&a, &b), 1);
}

TEST(Match, OneDifferingValueKeepsTheTypePoint) {
    Value a = vector({integer(1), integer(2), integer(3)});
    Value b = vector({integer(1), integer(2), integer(4)});
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.possible, 6);
    EXPECT_EQ(t.matched, 5);  // three type points, two value points
    EXPECT_EQ(exactmatch(&a, &b), 0);
}

TEST(Match, DifferentTypesScoreNothing) {
    Value a = vector({integer(1)});
    Value b = vector({real(1.0)});
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.possible, 2);
    EXPECT_EQ(t.matched, 0);
    EXPECT_EQ(exactmatch(&a, &b), 0);
}

TEST(Match, PositionsBeyondTheShorterValueCountTwoPointsEach) {
    Value a = vector({integer(1), integer(2), integer(3), integer(4)});
    Value b = vector({integer(1)});
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.possible, 8);
    EXPECT_EQ(t.matched, 2);
    EXPECT_EQ(exactmatch(&a, &b), 0);
}

TEST(Match, NotANumberAndInfinities) {
    double inf = std::numeric_limits<double>::infinity();
    double nan = std::numeric_limits<double>::quiet_NaN();
    Value nans = vector({real(nan)});
    EXPECT_EQ(tally_of(nans, nans).matched, 2);
    EXPECT_EQ(exactmatch(&nans, &nans), 1);
    Value plus = vector({real(inf)});
    Value minus = vector({real(-inf)});
    EXPECT_EQ(tally_of(plus, minus).matched, 2);   // the left one is not less
    EXPECT_EQ(tally_of(minus, plus).matched, 1);   // the left one is less
    EXPECT_EQ(exactmatch(&plus, &minus), 1);
    EXPECT_EQ(exactmatch(&minus, &plus), 0);
}

TEST(Match, SixteenBitCharactersScoreTheTypeOnly) {
    Value a = vector({unicode(0x263A), unicode(0x41)});
    Value b = vector({unicode(0x263A), unicode(0x41)});
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.possible, 4);
    EXPECT_EQ(t.matched, 2);
    EXPECT_EQ(exactmatch(&a, &b), 0);
}

TEST(Match, OctonionPartsAreComparedInOrder) {
    Value a = vector({octonion({1, 2, 3, 4, 5, 6, 7, 8})});
    Value b = vector({octonion({1, 2, 3, 4, 5, 6, 7, 8})});
    Value c = vector({octonion({1, 2, 3, 4, 5, 6, 7, 9})});
    EXPECT_EQ(tally_of(a, b).matched, 2);
    EXPECT_EQ(tally_of(a, c).matched, 1);
    EXPECT_EQ(exactmatch(&a, &b), 1);
    EXPECT_EQ(exactmatch(&a, &c), 0);
}

TEST(Match, NestedItemsReplaceTheirPairsShare) {
    // (1 (2 3)) against (1 (2 4)): the nested pair's 2 points become the
    // items' own 4.
    Value a = vector({integer(1), nested(vector({integer(2), integer(3)}))});
    Value b = vector({integer(1), nested(vector({integer(2), integer(4)}))});
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.possible, 4 - 2 + 4);
    EXPECT_EQ(t.matched, 2 + 3);
    EXPECT_EQ(exactmatch(&a, &b), 0);
    Value c = vector({integer(1), nested(vector({integer(2), integer(3)}))});
    EXPECT_EQ(exactmatch(&a, &c), 1);
}

TEST(Match, NestedAgainstSimpleAddsTheItemsPoints) {
    Value a = vector({nested(vector({integer(2), integer(3), integer(4)}))});
    Value b = vector({integer(2)});
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.possible, 2 + 6);
    EXPECT_EQ(t.matched, 0);
    EXPECT_EQ(exactmatch(&a, &b), 0);
}

TEST(Match, NestedShapesAreNotCompared) {
    // A matrix and a vector of the same cells, each the item of a
    // one-item vector.
    Value matrix = vector({integer(1), integer(2), integer(3), integer(4), integer(5), integer(6)});
    matrix.rank = 2;
    matrix.shape_pointer = new_shape(2);
    matrix.shape_pointer[0] = integer(2);
    matrix.shape_pointer[1] = integer(3);
    Value flat = vector({integer(1), integer(2), integer(3), integer(4), integer(5), integer(6)});
    Value a = vector({nested(matrix)});
    Value b = vector({nested(flat)});
    EXPECT_EQ(exactmatch(&a, &b), 1);
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.matched, t.possible);
}

TEST(Match, EmptyValuesAreExactlyEqual) {
    Value a = vector({});
    Value b = vector({});
    EXPECT_EQ(exactmatch(&a, &b), 1);
    MatchTally t = tally_of(a, b);
    EXPECT_EQ(t.possible, 0);
    EXPECT_EQ(t.matched, 0);
}

TEST(Match, InstructionRecordsAreNotReadAsCells) {
    // A FUNCTION's data pointer is its code block: never walked as cells.
    Value code[3]{};
    Value f = function_record(code);
    Value g = f;
    EXPECT_EQ(exactmatch(&f, &g), 1);
    EXPECT_EQ(tally_of(f, g).matched, 2);
    Value other_code[3]{};
    g.code_pointer = other_code;
    EXPECT_EQ(exactmatch(&f, &g), 0);
    EXPECT_EQ(tally_of(f, g).matched, 0);
    Value numbers = vector({integer(1)});
    EXPECT_EQ(tally_of(f, numbers).matched, 0);
    EXPECT_EQ(exactmatch(&f, &numbers), 0);
}

}  // namespace

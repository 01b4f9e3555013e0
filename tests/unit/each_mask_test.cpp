// What EACH and MASK leave beyond what the printer shows: the flags and the
// depth of the result and of the neighbourhoods, the argument's block taking
// the results when nobody else holds it, and cells of no product refused.
#include <gtest/gtest.h>

#include <string>

#include "dyadic_values.h"
#include "oom_session.h"

namespace {

using session::Output;
using testvalues::flag_names;

struct Shape {
    std::string flags;  // content and shape-class bits, by name
    bool structure;     // ISSTRUCTURE
    uint32_t depth;
};

Shape shape_of(const Value& v) { return Shape{flag_names(v.flags), (v.flags & ISSTRUCTURE) != 0, v.depth}; }

void expect_shape(const Value& v, const Shape& want, const std::string& what) {
    Shape got = shape_of(v);
    EXPECT_EQ(got.flags, want.flags) << what;
    EXPECT_EQ(got.structure, want.structure) << what;
    EXPECT_EQ(got.depth, want.depth) << what;
}

class EachAndMask : public session::Session {
public:
    // Runs text, which must report nothing, and returns the value on top.
    static const Value& top_after(const std::string& text) {
        Output o = run(text);
        EXPECT_EQ(o.err, "") << text;
        EXPECT_GT(sp, &stack[0]) << text;
        return *sp;
    }
    // The same on a fresh session.
    static const Value& fresh_top_after(const std::string& text) {
        fresh();
        return top_after(text);
    }
    void TearDown() override { fresh(); }
};

struct Case {
    const char* sentence;
    Shape result;
};

// Runs each case's sentence on a fresh session and checks the value on top.
template <size_t N>
void expect_each(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        expect_shape(EachAndMask::fresh_top_after(c.sentence), c.result, c.sentence);
    }
}

TEST_F(EachAndMask, TheFlagsAndDepthOfEachsResult) {
    const Case cases[] = {
        // Scalar results make simple cells of their type.
        {"(1 2 3) MONADIC 2 MULTIPLY ; EACH .\n", {"HASINTEGER ISVECTOR", false, 1}},
        // Every item is a scalar of its own cell's type: the results hold
        // two types in two cells.
        {"(1 2.5) MONADIC ; EACH .\n", {"COMPLEXED HASINTEGER HASREAL ISVECTOR", false, 1}},
        // Array results make nested cells; the result stays a matrix.
        {"(1 2 3 4 5 6)[2 3] MONADIC DUPLICATE CATENATE ; EACH .\n", {"STRUCTURED HASINTEGER ISARRAY", true, 2}},
        // Runs that leave nothing give empty vectors, yet the result is not
        // empty.
        {"(1 2) MONADIC DISCARD ; EACH .\n", {"STRUCTURED ISVECTOR", true, 1}},
        // Nested items giving scalars: the result is as simple as its
        // cells, as the literal of those cells is (the argument's structure
        // bits and depth do not stay).
        {"((1 2) (3 4 5)) MONADIC FIRST ; EACH .\n", {"HASINTEGER ISVECTOR", false, 1}},
        {"(3 4 5) ENCLOSE MONADIC FIRST ; EACH .\n", {"HASINTEGER ISONEELEMENT ISVECTOR", false, 1}},
        {"((1 (2 (3))) 4) MONADIC DEPTH ; EACH .\n", {"HASINTEGER ISVECTOR", false, 1}},
        // Items deeper than their results: one more than the deepest
        // result, not the argument's depth.
        {"((1 (2 (3))) (4 5)) MONADIC SHAPE ; EACH .\n", {"STRUCTURED HASINTEGER ISVECTOR", true, 2}},
        // A scalar argument with an array result: one nested cell.
        {"5 MONADIC DUPLICATE CATENATE ; EACH .\n", {"STRUCTURED HASINTEGER ISSCALAR", true, 2}},
        // An argument without cells: its shape, no content.
        {"(1 2) 0 COMPRESS MONADIC 99 ; EACH .\n", {"ISVECTOR ISEMPTY", false, 0}},
    };
    expect_each(cases);
}

TEST_F(EachAndMask, TheFlagsAndDepthOfMasksResult) {
    const Case cases[] = {
        {"(1 2 3 4 5) (1 1 1) MONADIC DUPLICATE FIRST SWAP REST FIRST ADD ; MASK .\n", {"HASINTEGER ISVECTOR", false, 1}},
        // The neighbourhoods themselves: nested cells.
        {"(1 2 3) (1 1 1) MONADIC ; MASK .\n", {"STRUCTURED HASINTEGER ISVECTOR", true, 2}},
        // A neighbourhood holding a product item is two deep.
        {"((1 2) 3 4) (1 10 100) MONADIC ; MASK .\n", {"STRUCTURED HASINTEGER ISVECTOR", true, 3}},
    };
    expect_each(cases);
}

TEST_F(EachAndMask, TheFlagsOfTheNeighbourhoods) {
    struct Neighbourhoods {
        const char* sentence;
        Shape first, second;  // those of the first two positions
    };
    const Neighbourhoods cases[] = {
        // An integer 0 outside beside a blank and a kept character.
        {"'abcde' '* *' MONADIC ; MASK .\n",
         {"COMPLEXED HASASCII HASINTEGER ISVECTOR", false, 1},
         {"HASASCII ISVECTOR", false, 1}},
        // A product item of MULTIPLY beside integers.
        {"((1 2) 3 4) (1 10 100) MONADIC ; MASK .\n",
         {"STRUCTURED HASINTEGER ISVECTOR", true, 2},
         {"STRUCTURED HASINTEGER ISVECTOR", true, 2}},
        // A complex mask cell: complex products beside integer ones.
        {"(1i2 2 3) (0i1 1 2i1) MONADIC ; MASK .\n",
         {"COMPLEXED HASINTEGER HASCOMPLEX ISVECTOR", false, 1},
         {"COMPLEXED HASINTEGER HASCOMPLEX ISVECTOR", false, 1}},
        // Under a 3 by 3 mask the neighbourhood is a matrix.
        {"(1 2 3 4 5 6)[3 2] (1 1 1 1 1 1 1 1 1)[3 3] MONADIC ; MASK .\n",
         {"HASINTEGER ISARRAY", false, 1},
         {"HASINTEGER ISARRAY", false, 1}},
    };
    for (const Neighbourhoods& c : cases) {
        fresh();
        const Value& result = top_after(c.sentence);
        ASSERT_GE(result.elements, 2u) << c.sentence;
        ASSERT_EQ(result.data_pointer[0].cell_type, CELL_NESTED) << c.sentence;
        ASSERT_EQ(result.data_pointer[1].cell_type, CELL_NESTED) << c.sentence;
        expect_shape(*result.data_pointer[0].payload.nested, c.first, c.sentence);
        expect_shape(*result.data_pointer[1].payload.nested, c.second, c.sentence);
    }
}

TEST_F(EachAndMask, AnArgumentHeldByNobodyElseTakesTheResults) {
    const Cell* cells = top_after("(1 2 3) 1 ADD .\n").data_pointer;
    const Value& result = top_after("MONADIC 2 MULTIPLY ; EACH .\n");
    EXPECT_EQ(result.data_pointer, cells);
    EXPECT_EQ(testvalues::text_of(result), "4 6 8");
}

TEST_F(EachAndMask, AnArgumentHeldElsewhereStaysAsItWas) {
    const Value& result = top_after("(1 2 3) 1 ADD @_v SET _v MONADIC 2 MULTIPLY ; EACH .\n");
    EXPECT_EQ(testvalues::text_of(result), "4 6 8");
    EXPECT_EQ(testvalues::text_of(top_after("_v .\n")), "2 3 4");
}

TEST_F(EachAndMask, CellsOfNoProductAreRefused) {
    // A UNICODE cell in the mask, and one in the data.
    for (int side = 0; side < 2; ++side) {
        fresh();
        Value& mask_value = const_cast<Value&>(top_after("(1 2 3) 1 ADD (1 1 1) 0 ADD .\n"));
        Value& target = side == 0 ? mask_value : sp[-1];
        ASSERT_EQ(target.data_pointer[1].cell_type, CELL_INTEGER);
        target.data_pointer[1] = testvalues::ucell(0x263A);
        target.flags |= HASUNICODE | COMPLEXED;
        Output o = run("MONADIC ; MASK .\n");
        EXPECT_NE(o.err.find("\n994 - implementation restriction.\n"), std::string::npos) << side << o.err;
    }
}

}  // namespace

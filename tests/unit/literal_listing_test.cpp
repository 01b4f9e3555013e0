// The listing form of every kind of literal, and the compiler reading it
// back: listing a value, compiling the listing and listing the result
// again gives the same text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bounds.h"
#include "compile_area.h"
#include "frontend.h"
#include "printer.h"
#include "refblock.h"
#include "streams.h"
#include "symtab.h"

namespace {

struct Listing : CompileAreaTest {
    std::vector<char> buffer;
    // The first record of the sentence text, compiled in place of the one
    // compiled before.
    const Value& compile(const std::string& text) {
        cleanup(area);
        buffer.assign(text.begin(), text.end());
        buffer.push_back('\0');
        TextCursor p{buffer.data(), buffer.data() + buffer.size()};
        EXPECT_GE(fill(area, table, &no_quads, nullptr, &p, 0), 2) << text;
        return area[0];
    }
    static std::string print(const Value& v, int listing) {
        return streams::written([&](FILE* f) { disass(f, "", v, 0, listing); });
    }
};

struct Form {
    const char* source;
    const char* listing;
    const char* display;
};

const Form forms[] = {
    {"5", " 5", " 5"},
    {"-7", " -7", " -7"},
    {"(1 2 3)", " ( 1 2 3 )", " 1 2 3"},
    {"(5)", " ( 5 )", " 5"},
    {"0.1", " 0.1", " 0.1"},
    {"2.5", " 2.5", " 2.5"},
    {"1e-300", " 1e-300", " 1e-300"},
    {"(0.5 2.25)", " ( 0.5 2.25 )", " 0.5 2.25"},
    {"#PI", " 3.141592653589793", " 3.141592654"},
    {"#PI_2", " 1.5707963267948966", " 1.570796327"},
    {"#E", " 2.718281828459045", " 2.718281828"},
    {"4611686018427389000", " 4.611686018427389e+18", " 4.611686018e+18"},
    {"Inf", " inf", " inf"},
    {"-Inf", " -inf", " -inf"},
    {"NaN", " nan", " nan"},
    {"1i2", " 1i2", " 1i2"},
    {"1.5i-0.25", " 1.5i-0.25", " 1.5i-0.25"},
    {"1j2", " 1i0j2", " 1i0j2"},
    {"1i2j3k4", " 1i2j3k4", " 1i2j3k4"},
    {"1l5", " 1i0j0k0l5", " 1i0j0k0l5"},
    {"1i2j3k4l5m6n7o8", " 1i2j3k4l5m6n7o8", " 1i2j3k4l5m6n7o8"},
    // A hypercomplex cell that printing narrows to an integer is listed as
    // that integer, with all its digits (also from 10^16 on, where a part
    // would be written with an exponent and read back otherwise), in a
    // scalar, a mixed vector, a nested value, an item and an array.  One
    // that keeps its type keeps its zero parts, as a simple real vector
    // keeps its reals.
    {"1e17j0", " 100000000000000000", " 1e+17"},
    {"4611686018427387904l0", " 4611686018427387904", " 4.611686018e+18"},
    {"(1 1e16i0)", " ( 1 10000000000000000 )", " 1 1e+16"},
    {"(100000000000000016i0 2.5)", " ( 100000000000000016 2.5 )", " 1e+17 2.5"},
    {"((1 2) 1e17l0)", " ( ( 1 2 ) 100000000000000000 )", "  ( 1 2 )  1e+17"},
    {"((1 -1e17k0) 2)", " ( ( 1 -100000000000000000 ) 2 )", "  ( 1 -1e+17 )  2"},
    {"(1 4611686018427387904i0j0 2 3)[2 2]", " ( 1 4611686018427387904 2 3 ) [ 2 2 ]", " 1 4.611686018e+18\n 2 3"},
    {"1e17j2l0", " 1e17i0j2", " 1e+17i0j2"},
    {"1e17i0", " 1e17i0", " 1e+17"},
    {"1e19j0", " 1e19i0j0", " 1e+19"},
    {"(1e17j0 2j0)", " ( 1e17i0j0 2i0j0 )", " 1e+17 2"},
    {"(1.0e17 5.0e17)", " ( 1.0e+17 5.0e+17 )", " 1e+17 5e+17"},
    {"'abc'", " 'abc'", "abc"},
    {"'a'", " 'a'", "a"},
    {"'it''s'", " 'it''s'", "it's"},
    {"('a' 'b')", " 'ab'", "ab"},
    {"(1 'a')", " ( 1 'a' )", " 1 a"},
    {"(1 '''')", " ( 1 '''' )", " 1 '"},
    {"(1 2.5)", " ( 1 2.5 )", " 1 2.5"},
    {"(1 2i3 1j1)", " ( 1 2i3 1i0j1 )", " 1 2i3 1i0j1"},
    {"((1 2)(3 4))", " ( ( 1 2 ) ( 3 4 ) )", "  ( 1 2 )   ( 3 4 ) "},
    {"(1 'ab')", " ( 1  'ab' )", " 1  ab "},
    {"('ab' ('c' 'd'))", " (  'ab'  'cd' )", "  ab   cd "},
    {"(1 2 3 4 5 6)[2 3]", " ( 1 2 3 4 5 6 ) [ 2 3 ]", " 1 2\n 3 4\n 5 6"},
    {"'abc'[2 2]", " 'abca' [ 2 2 ]", "ab\nca"},
    {"((1 2 3 4)[2 2] 5)", " ( ( 1 2 3 4 ) [ 2 2 ] 5 )", "  ( 1 2\n 3 4 ) [ 2 2 ]  5"},
    {"(1 2) ?Y", " ( 1 2 ) IF_YES", " 1 2"},
    {"'ab' ?N", " 'ab' IF_NO", "ab"},
    {"5 ?Y", " 5 IF_YES", " 5"},
    {"(1 2)[2 1] ?N", " ( 1 2 ) [ 2 1 ] IF_NO", " 1 2"},
};

TEST_F(Listing, EveryLiteralKind) {
    for (const Form& f : forms) {
        EXPECT_EQ(print(compile(std::string(f.source) + " ."), ListingMode), f.listing) << f.source;
        EXPECT_EQ(print(compile(std::string(f.source) + " ."), DisplayMode), f.display) << f.source;
    }
}

// Listing text compiles back to a value with the same listing.
TEST_F(Listing, ReadsBack) {
    for (const Form& f : forms) {
        std::string first = print(compile(std::string(f.source) + " ."), ListingMode);
        std::string again = print(compile(first + " ."), ListingMode);
        EXPECT_EQ(again, first) << f.source;
    }
}

// Reals that sixteen digits would not give back are listed with seventeen.
TEST_F(Listing, RealsReadBackExactly) {
    const double values[] = {0.1, 1.0 / 3.0, M_PI / 2, 2.0 / 3.0, 1e-7, 123456.789e-10, 5e-324, 1.7976931348623157e308};
    for (double d : values) {
        char buffer[64];
        format_listing_real(buffer, sizeof buffer, d);
        const Value& v = compile(std::string(buffer) + " .");
        ASSERT_EQ(v.data_pointer->cell_type, CELL_REAL) << buffer;
        EXPECT_EQ(v.data_pointer->payload.real, d) << buffer;
    }
}

// A quaternion scalar whose other parts are 0 is listed as the number it
// narrows to when printed; a zero real part is the integer 0, -0 too (a
// listed "-0" would read back as 0 and list otherwise).  The listing leaves
// the cell as it is (other records may hold its block under their flags);
// the holder narrows its record, flags with cell.
TEST_F(Listing, NarrowedZeroIsListedAsZero) {
    for (double zero : {0.0, -0.0}) {
        Cell* c = new_cells(1);
        c->cell_type = CELL_QUATERNION;
        c->payload.parts[0] = zero;
        c->payload.parts[1] = c->payload.parts[2] = c->payload.parts[3] = 0;
        Value v{};
        v.flags = ISSCALAR | HASQUATERNION;
        v.elements = 1;
        v.data_pointer = c;
        EXPECT_EQ(print(v, ListingMode), " 0") << zero;
        EXPECT_EQ(c->cell_type, CELL_QUATERNION);
        narrow_scalar(v);
        EXPECT_EQ(v.data_pointer, c) << "a block held once is narrowed where it is";
        EXPECT_EQ(c->cell_type, CELL_INTEGER);
        EXPECT_EQ(v.flags, ISSCALAR | HASINTEGER);
        EXPECT_EQ(print(v, ListingMode), " 0") << zero;
        release_data(v.data_pointer, v.flags, 1);
    }
}

// The named constants are the doubles nearest to what they name.
TEST_F(Listing, NamedConstants) {
    struct Named {
        const char* name;
        double value;
    } constants[] = {
        {"#PI", M_PI},         {"#2PI", 2 * M_PI},         {"#PI_2", M_PI_2},     {"#PI_4", M_PI_4},
        {"#1_PI", M_1_PI},     {"#2_PI", M_2_PI},          {"#2_SQRTPI", M_2_SQRTPI},
        {"#SQRT2", M_SQRT2},   {"#SQRT3", std::sqrt(3.0)}, {"#SQRT1_2", M_SQRT1_2}, {"#E", M_E},
        {"#LOG2E", M_LOG2E},   {"#LOG10E", M_LOG10E},      {"#LN2", M_LN2},       {"#LN10", M_LN10},
        {"CBRT", 1.0 / 3.0},
    };
    for (const Named& n : constants) {
        const Value& v = compile(std::string(n.name) + " .");
        EXPECT_EQ(v.data_pointer->payload.real, n.value) << n.name;
    }
}

// A nested character item lists after a blank, so that the listing splits
// back into the same items.
TEST_F(Listing, NestedItemsKeepTheirShape) {
    const Value& v = compile("((1 2 3 4)[2 2] 'ab' ('c' 'd') 5) .");
    std::string text = print(v, ListingMode);
    EXPECT_EQ(text, " ( ( 1 2 3 4 ) [ 2 2 ]  'ab'  'cd' 5 )");
    const Value& back = compile(text + " .");
    EXPECT_EQ(back.elements, 4u);
    EXPECT_EQ(back.depth, 2u);
    EXPECT_EQ(back.data_pointer[0].payload.nested->rank, 2);
}

}  // namespace

// The makers whose records told something else than their cells: printing
// narrowing a simple scalar, ENCAPSULATE of a scalar holding an item, the
// neighbourhoods of MASK with nested weights, and the scalar wrapper of a
// simple cell beside a nested one.  Each case runs a sentence on a fresh
// session and looks at the records it leaves, which must also pass the
// record check.
#include <gtest/gtest.h>

#include <string>

#include "dyadic_values.h"
#include "oom_session.h"
#include "record_check.h"

namespace {

using testvalues::flag_names;

// The record a case looks at: a stack value counted from the top, a
// symbol's value, or an item of the top value.
struct Place {
    int below_top;             // 0: the top value
    const char* symbol;        // when given, that symbol's value instead
    int item = -1;             // when 0 or more, that item of the value
};

struct Expected {
    const char* flags;         // content and shape-class bits, by name
    uint32_t depth;
    int32_t cell_type;         // of its first cell
};

struct Case {
    const char* sentence;
    Place place;
    Expected record;
};

class RecordMakers : public session::Session {
protected:
    void SetUp() override {
        session::Session::SetUp();
        directory.enter("makers");
    }
    void TearDown() override {
        fresh();
        directory.leave();
    }

    static const Value* placed(const Place& p) {
        const Value* v = p.symbol ? checksym(symbols, p.symbol)->value : sp - p.below_top;
        if (p.item >= 0) {
            if (v->rank < 0 || uint32_t(p.item) >= v->elements || v->data_pointer[p.item].cell_type != CELL_NESTED)
                return nullptr;
            v = v->data_pointer[p.item].payload.nested;
        }
        return v;
    }

    template <size_t N>
    void expect_records(const Case (&cases)[N]) {
        for (const Case& c : cases) {
            fresh();
            run(c.sentence);
            std::string why;
            EXPECT_TRUE(records::session_agrees(&stack[1], sp, symbols, &why)) << c.sentence << ": " << why;
            const Value* v = placed(c.place);
            ASSERT_NE(v, nullptr) << c.sentence;
            EXPECT_EQ(flag_names(v->flags), c.record.flags) << c.sentence;
            EXPECT_EQ(v->depth, c.record.depth) << c.sentence;
            ASSERT_NE(v->data_pointer, nullptr) << c.sentence;
            EXPECT_EQ(v->data_pointer[0].cell_type, c.record.cell_type) << c.sentence;
        }
    }

    session::OwnDirectory directory;
};

// The record printed is narrowed, flags with cell; a record that shares its
// block (a copy below it, a variable) keeps its cell with its flags.  (The
// value on top is shown once more at the end of the input.)
TEST_F(RecordMakers, PrintingNarrowsTheRecordItPrints) {
    const Case cases[] = {
        {"2.0 .\n", {0, nullptr}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        {"2.0 DUP .\n", {0, nullptr}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        {"2.0 DUP .\n", {1, nullptr}, {"HASREAL ISSCALAR", 0, CELL_REAL}},
        {"2.0 @_x SET _x .\n", {0, nullptr}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        {"2.0 @_x SET _x .\n", {0, "_x"}, {"HASREAL ISSCALAR", 0, CELL_REAL}},
        {"4611686018427387904.0 .\n", {0, nullptr}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        {"9223372036854775808.0 .\n", {0, nullptr}, {"HASREAL ISSCALAR", 0, CELL_REAL}},
        {"2.5 .\n", {0, nullptr}, {"HASREAL ISSCALAR", 0, CELL_REAL}},
        {"1e17j0 .\n", {0, nullptr}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        {"2.5j0 .\n", {0, nullptr}, {"HASREAL ISSCALAR", 0, CELL_REAL}},
        {"2i3j0 .\n", {0, nullptr}, {"HASCOMPLEX ISSCALAR", 0, CELL_COMPLEX}},
        {"2l0 .\n", {0, nullptr}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        {"1i2j3l0 .\n", {0, nullptr}, {"HASQUATERNION ISSCALAR", 0, CELL_QUATERNION}},
        {"1i2j3k4l5 .\n", {0, nullptr}, {"HASOCTONION ISSCALAR", 0, CELL_OCTONION}},
        // A complex scalar stays complex; so do the cells of a simple vector.
        {"3i0 .\n", {0, nullptr}, {"HASCOMPLEX ISSCALAR", 0, CELL_COMPLEX}},
        {"(2.0 3.0) .\n", {0, nullptr}, {"HASREAL ISVECTOR", 1, CELL_REAL}},
        // A mixed vector's cells are narrowed under the flags it had.
        {"(2.0 1) .\n", {0, nullptr}, {"COMPLEXED HASINTEGER HASREAL ISVECTOR", 1, CELL_INTEGER}},
        // OUTPUT and WRITE print the top value, SAVE the stack and the symbols.
        {"2.0 DUP OUTPUT DISCARD 5 .\n", {1, nullptr}, {"HASREAL ISSCALAR", 0, CELL_REAL}},
        {"2.0 DUP OUTPUT 5 .\n", {1, nullptr}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        {"2j0 '' WRITE 5 .\n", {1, nullptr}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        {"2.0 @_x SET 3l0 'f' SAVE 5 .\n", {0, "_x"}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        {"2.0 @_x SET 3l0 'f' SAVE 5 .\n", {1, nullptr}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        {"3l0 DUP 'f' DUMPSTACK 5 .\n", {1, nullptr}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        // An item's record is every holder's: it is narrowed with its cell.
        {"(() (1 2)) (2.0 3) AND .\n", {0, nullptr, 0}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        {"(() (1 2)) (2j0 3) AND @_x SET _x ENCLOSE .\n", {0, "_x", 0}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
    };
    expect_records(cases);
}

// A FUNCTION's constants are its code block's records, which every holder
// of the FUNCTION shares: printed, they are narrowed with their cells.
TEST_F(RecordMakers, PrintingAFunctionNarrowsItsConstants) {
    run("MONADIC 2.0 ADD 3j0 ; .\n");
    ASSERT_EQ(sp->rank, KIND_FUNCTION);
    const Value* body = sp->code_pointer + 1;
    EXPECT_EQ(flag_names(body[0].flags), "HASINTEGER ISSCALAR");
    EXPECT_EQ(body[0].data_pointer->cell_type, CELL_INTEGER);
    EXPECT_EQ(flag_names(body[2].flags), "HASINTEGER ISSCALAR");
    EXPECT_EQ(body[2].data_pointer->cell_type, CELL_INTEGER);
    session::Output o = run("1 SWAP EXECUTE .\n");
    EXPECT_EQ(o.out, "\n\n 3\n\n 3");
    std::string why;
    EXPECT_TRUE(records::session_agrees(&stack[1], sp, symbols, &why)) << why;
}

// ENCAPSULATE of nested items: the content bits and the depth follow the
// cells it leaves, a scalar whose item becomes a scalar is a simple
// scalar of depth 0, and the bits an item-holding value gathered from its
// items are not kept.
TEST_F(RecordMakers, EncapsulateOfItems) {
    const Case cases[] = {
        {"((1 2)) FIRST ENCAPSULATE .\n", {0, nullptr}, {"HASCOMPLEX ISSCALAR", 0, CELL_COMPLEX}},
        {"((1 2 3)) FIRST ENCAPSULATE .\n", {0, nullptr}, {"HASQUATERNION ISSCALAR", 0, CELL_QUATERNION}},
        {"((1 2) (3 4)) ENCAPSULATE .\n", {0, nullptr}, {"HASCOMPLEX ISVECTOR", 1, CELL_COMPLEX}},
        {"(1 2) MONADIC DUP CATENATE ; EACH ENCAPSULATE .\n", {0, nullptr}, {"HASCOMPLEX ISVECTOR", 1, CELL_COMPLEX}},
        {"((1 2) 'abc') ENCAPSULATE .\n", {0, nullptr}, {"COMPLEXED STRUCTURED HASCOMPLEX ISVECTOR", 2, CELL_COMPLEX}},
        {"((1 2 3 4 5 6 7 8 9)) FIRST ENCAPSULATE .\n", {0, nullptr}, {"STRUCTURED ISSCALAR", 2, CELL_NESTED}},
    };
    expect_records(cases);
}

// The neighbourhoods of MASK take their content and depth from the
// products: a nested weight that meets no data cell leaves an integer 0.
TEST_F(RecordMakers, MaskNeighbourhoodsOfNestedWeights) {
    const Case cases[] = {
        {"(1 2 3) ((1 2) 1 1) MONADIC ; MASK .\n", {0, nullptr, 0}, {"HASINTEGER ISVECTOR", 1, CELL_INTEGER}},
        {"(1 2 3) ((1 2) 1 1) MONADIC ; MASK .\n", {0, nullptr, 1}, {"STRUCTURED HASINTEGER ISVECTOR", 2, CELL_NESTED}},
        {"(1 2 3) (((1 2)) 1 1) MONADIC ; MASK .\n", {0, nullptr, 0}, {"HASINTEGER ISVECTOR", 1, CELL_INTEGER}},
        {"(1 2 3) (((1 2)) 1 1) MONADIC ; MASK .\n", {0, nullptr, 1}, {"STRUCTURED HASINTEGER ISVECTOR", 3, CELL_NESTED}},
        {"(1 2 3) (1 1 (1 2)) MONADIC ; MASK .\n", {0, nullptr, 2}, {"HASINTEGER ISVECTOR", 1, CELL_INTEGER}},
    };
    expect_records(cases);
}

// A simple cell beside a nested one is handed on as a scalar of its own
// type, which stays the item where the other side is an empty item.
TEST_F(RecordMakers, WrappersOfSimpleCells) {
    const Case cases[] = {
        {"(() (1 2) ()) (1 2.5 3i4) AND .\n", {0, nullptr, 0}, {"HASINTEGER ISSCALAR", 0, CELL_INTEGER}},
        {"(() (1 2) ()) (1 2.5 3i4) AND .\n", {0, nullptr, 2}, {"HASCOMPLEX ISSCALAR", 0, CELL_COMPLEX}},
        {"(1 2.5 3i4) (() (1 2) ()) OR .\n", {0, nullptr, 2}, {"HASCOMPLEX ISSCALAR", 0, CELL_COMPLEX}},
        {"(1 2.5 3i4) ((1 2) 3 4) ADD .\n", {0, nullptr, 0}, {"HASINTEGER ISVECTOR", 1, CELL_INTEGER}},
    };
    expect_records(cases);
}

}  // namespace

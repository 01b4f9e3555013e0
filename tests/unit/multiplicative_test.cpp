// MULTIPLY and DIVIDE on values built in code, where the result's cell
// types are the point: integer products and quotients at the bounds, the
// zero rule, characters, octonion part blocks in place and fresh, the
// refusals of every family, empty operands and the flags of the result.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "dyadic_values.h"
#include "multiplicative.h"

using namespace testvalues;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The largest magnitude an integer product may have and still be an integer cell. The cases step
// one past it on both sides, where the product turns real.
constexpr int64_t P62 = int64_t(1) << 62;

using Make = std::function<Value()>;
// Returns a recipe rather than a value: the operand is built only when the case runs, so the table
// holds no counted data and each run pushes an operand of its own. The cell is captured by copy,
// since the argument is gone by then.
Make S(Cell c) {
    return [c] { return scalar(c); };
}
// The array counterpart of S. The closure keeps its own copy of the cells, and vec makes a new
// data block from them at each call.
Make V(std::vector<Cell> cells) {
    return [cells] { return vec(cells); };
}

// One row of the table. The result is compared as text, so a row fixes the value and the cell type
// together: "2" is an integer cell and "2r" a real one.
struct TypedCase {
    const char* name;
    Make left, right;
    bool divide;
    const char* text;   // text_of the result: integers bare, reals with "r"
    const char* flags;  // flag_names of the result, or nullptr
};

// Each helper pairs a function with its instruction code, because the same function can run under
// another code: the last test runs multiply as MASK.
class Multiplicative : public StackTest {
protected:
    void run_multiply() { run(multiply, MULTIPLY); }
    void run_divide() { run(divide, DIVIDE); }
    // Pushes the left operand first and the right one on top of it, the order both functions
    // expect, and returns the error text for the caller to search. It is for runs that must fail;
    // the other tests use run_multiply and run_divide.
    std::string failing(bool divide_, Value l, Value r) {
        push_value(l);
        push_value(r);
        return divide_ ? run_failing(divide, DIVIDE) : run_failing(multiply, MULTIPLY);
    }
};

// The product rows sit on either side of the bound: 2^31 x 2^31 is exactly 2^62 and stays an
// integer, while (2^31+1) x 2^31 is 2^62 + 2^31 and becomes real. The rows called exact have odd
// results above 2^53, such as 1152922604121620483, which a double cannot hold, so a product taken
// through doubles would fail them.
TEST_F(Multiplicative, ResultTypesAtTheBounds) {
    const TypedCase cases[] = {
        // Integer products: exact, integers up to 2^62 in magnitude.
        {"2^31 x 2^31", S(icell(1LL << 31)), S(icell(1LL << 31)), false, "4611686018427387904", nullptr},
        {"(2^31+1) x 2^31", S(icell((1LL << 31) + 1)), S(icell(1LL << 31)), false, "4.61169e+18r", nullptr},
        {"-2^31 x 2^31", S(icell(-(1LL << 31))), S(icell(1LL << 31)), false, "-4611686018427387904", nullptr},
        {"2^62 x 1", S(icell(P62)), S(icell(1)), false, "4611686018427387904", nullptr},
        {"(2^62+1) x 1", S(icell(P62 + 1)), S(icell(1)), false, "4.61169e+18r", nullptr},
        {"(-2^62-1) x 1", S(icell(-P62 - 1)), S(icell(1)), false, "-4.61169e+18r", nullptr},
        {"(2^53+1) x 1 is exact", S(icell((1LL << 53) + 1)), S(icell(1)), false, "9007199254740993", nullptr},
        {"(2^40+3) x (2^20+1) is exact", S(icell((1LL << 40) + 3)), S(icell((1LL << 20) + 1)), false,
         "1152922604121620483", nullptr},
        {"max x 1", S(icell(INT64_MAX)), S(icell(1)), false, "9.22337e+18r", nullptr},
        {"min x -1", S(icell(INT64_MIN)), S(icell(-1)), false, "9.22337e+18r", nullptr},
        {"0 x min", S(icell(0)), S(icell(INT64_MIN)), false, "0", nullptr},
        {"a real and an integer product side by side", V({icell(2147483649), icell(2)}),
         V({icell(2147483648), icell(3)}), false, "4.61169e+18r 6", "COMPLEXED HASINTEGER HASREAL ISVECTOR"},
        // The zero rule of integers and reals; none for hypercomplex factors.
        {"-0.0 x 5.0", S(rcell(-0.0)), S(rcell(5)), false, "0r", nullptr},
        {"5.0 x -0.0", S(rcell(5)), S(rcell(-0.0)), false, "0r", nullptr},
        {"-2 x -0.0", S(icell(-2)), S(rcell(-0.0)), false, "0r", nullptr},
        {"0 x inf", S(icell(0)), S(rcell(INF)), false, "0r", nullptr},
        {"inf x 0", S(rcell(INF)), S(icell(0)), false, "0r", nullptr},
        {"nan x 0.0", S(rcell(NaN)), S(rcell(0.0)), false, "0r", nullptr},
        {"2 x inf", S(icell(2)), S(rcell(INF)), false, "infr", nullptr},
        {"-0.0 x (1+2i)", S(rcell(-0.0)), S(ccell(1, 2)), false, "-0+-0i", nullptr},
        // Characters masked by 0 and 1.
        {"abc x 1 0 1", V({acell('a'), acell('b'), acell('c')}), V({icell(1), icell(0), icell(1)}), false,
         "'a '  'c", "HASASCII ISVECTOR"},
        {"1 0 1 x abc", V({icell(1), icell(0), icell(1)}), V({acell('a'), acell('b'), acell('c')}), false,
         "'a '  'c", "HASASCII ISVECTOR"},
        {"a 5 b x 1", V({acell('a'), icell(5), acell('b')}), S(icell(1)), false, "'a 5 'b",
         "COMPLEXED HASASCII HASINTEGER ISVECTOR"},
        {"1 x b b 5", S(icell(1)), V({acell('b'), acell('b'), icell(5)}), false, "'b 'b 5",
         "COMPLEXED HASASCII HASINTEGER ISVECTOR"},
        // Integer quotients.
        {"7 / 2", S(icell(7)), S(icell(2)), true, "3.5r", nullptr},
        {"6 / 3", S(icell(6)), S(icell(3)), true, "2", nullptr},
        {"-6 / 3", S(icell(-6)), S(icell(3)), true, "-2r", nullptr},
        {"9 / -3", S(icell(9)), S(icell(-3)), true, "-3r", nullptr},
        {"-7 / 7", S(icell(-7)), S(icell(7)), true, "-1r", nullptr},
        {"0 / -5", S(icell(0)), S(icell(-5)), true, "0", nullptr},
        {"5 / 0", S(icell(5)), S(icell(0)), true, "infr", nullptr},
        {"-5 / 0", S(icell(-5)), S(icell(0)), true, "-infr", nullptr},
        {"7 6 -6 / 2", V({icell(7), icell(6), icell(-6)}), S(icell(2)), true, "3.5r 3 -3r",
         "COMPLEXED HASINTEGER HASREAL ISVECTOR"},
        {"(2^62+1) / 1 is exact", S(icell(P62 + 1)), S(icell(1)), true, "4611686018427387905", nullptr},
        {"max / 1 is exact", S(icell(INT64_MAX)), S(icell(1)), true, "9223372036854775807", nullptr},
        {"min / -1", S(icell(INT64_MIN)), S(icell(-1)), true, "9.22337e+18r", nullptr},
        {"min / 1", S(icell(INT64_MIN)), S(icell(1)), true, "-9.22337e+18r", nullptr},
        {"(2^53+1) / 2 is not whole", S(icell((1LL << 53) + 1)), S(icell(2)), true, "4.5036e+15r", nullptr},
        // Reals.
        {"-0.0 / 5", S(rcell(-0.0)), S(icell(5)), true, "-0r", nullptr},
        {"1.0 / -0.0", S(rcell(1)), S(rcell(-0.0)), true, "-infr", nullptr},
        {"0.0 / inf", S(rcell(0)), S(rcell(INF)), true, "0r", nullptr},
        {"nan / nan", S(rcell(NaN)), S(rcell(NaN)), true, "1r", nullptr},
        {"nan nan / nan", V({rcell(NaN), rcell(NaN)}), S(rcell(NaN)), true, "1r 1r", nullptr},
        {"nan / nan nan", S(rcell(NaN)), V({rcell(NaN), rcell(NaN)}), true, "1r 1r", nullptr},
        {"nan nan / nan nan", V({rcell(NaN), rcell(NaN)}), V({rcell(NaN), rcell(NaN)}), true, "1r 1r", nullptr},
        {"nan 1 / nan nan", V({rcell(NaN), icell(1)}), V({rcell(NaN), rcell(NaN)}), true, "1r nanr", nullptr},
        // Hypercomplex quotients.
        {"(1.5-2i) / (0.5+1.5i)", S(ccell(1.5, -2)), S(ccell(0.5, 1.5)), true, "-0.9+-1.3i", nullptr},
        {"(1.5-2i) / 0", S(ccell(1.5, -2)), S(icell(0)), true, "inf+-infi", nullptr},
        {"quaternion / quaternion", S(qcell(1, 2, -0.5, 3)), S(qcell(2, -1, 0.5, 1)), true, "0.44+1.12i+0.56j+0.72k",
         nullptr},
        {"quaternion / 0", S(qcell(1, -2, 0.5, 4)), S(icell(0)), true, "inf+-infi+infj+infk", nullptr},
    };
    // Quotients follow other rules than products. A whole quotient that is not negative stays an
    // integer, even above 2^62, but -6 / 3 gives the real -2. (2^53+1) / 2 is 2^52 + 0.5, which a
    // double rounds to a whole number, so wholeness has to be judged on the integers. The
    // quaternion row also fixes the order of the factors: the dividend stands left of the
    // divisor's conjugate, whose squared length is 6.25, and the i part is (1 + 4 + 0.5 + 1.5) /
    // 6.25 = 1.12. The other order would give 3 / 6.25 = 0.48.
    for (const TypedCase& c : cases) {
        // Puts the row's name into any failure below, since all rows share the same expectations.
        SCOPED_TRACE(c.name);
        // Drops the result of the row before, without which the depth of 1 expected below would
        // hold for the first row only.
        clear_stack();
        push_value(c.left());
        push_value(c.right());
        if (c.divide) run_divide();
        else run_multiply();
        // Both operands are gone and exactly one result stands in their place.
        EXPECT_EQ(depth(), 1);
        // Signs of zero show in the text as well: -0.0 x 5.0 must read "0r" under the zero rule,
        // while -0.0 / 5 keeps its sign and reads "-0r".
        EXPECT_EQ(text_of(*sp), c.text);
        // A row with nullptr leaves the flags unchecked. Where they are given, they must describe
        // the result and not the operands: 7 6 -6 / 2 starts from integers alone and ends with
        // HASREAL and COMPLEXED set.
        if (c.flags) {
            EXPECT_EQ(flag_names(sp->flags), c.flags);
        }
    }
}

// The three results pile up on the stack, and sp is read after each run, so it is the newest one
// that is checked. A not-a-number is unequal to itself, hence isnan in place of a comparison.
TEST_F(Multiplicative, NotANumberQuotients) {
    // 0 / 0 and 0 / 0.0 are real not-a-numbers; a complex dividend over a
    // zero complex divisor gives them in both parts.
    push_value(scalar(icell(0)));
    push_value(scalar(icell(0)));
    run_divide();
    // The type is checked as well as the payload, since two integer operands must still give a
    // real cell here.
    EXPECT_EQ(sp->data_pointer->cell_type, CELL_REAL);
    EXPECT_TRUE(std::isnan(sp->data_pointer->payload.real));
    push_value(scalar(icell(3)));
    // The divisor's type matters, not only its value: over the complex zero both parts are
    // not-a-number, while the table's (1.5-2i) / 0, with an integer zero, gives a signed infinity
    // in each part.
    push_value(scalar(ccell(0, 0)));
    run_divide();
    EXPECT_EQ(sp->data_pointer->cell_type, CELL_COMPLEX);
    EXPECT_TRUE(std::isnan(sp->data_pointer->payload.parts[0]));
    EXPECT_TRUE(std::isnan(sp->data_pointer->payload.parts[1]));
    // 0 times (inf + i) is (NaN, 0): no zero rule for hypercomplex factors.
    push_value(scalar(icell(0)));
    push_value(scalar(ccell(INF, 1)));
    run_multiply();
    EXPECT_TRUE(std::isnan(sp->data_pointer->payload.parts[0]));
    // This shows that the integer scales the parts one by one. Were 0 widened to 0+0i and
    // multiplied in full, the second part would be 0 x 1 + 0 x inf, also a not-a-number.
    EXPECT_EQ(sp->data_pointer->payload.parts[1], 0.0);
}

// An octonion result overwrites the part block of the cell it replaces only
// in place over an octonion cell; every other result cell gets its own.
TEST_F(Multiplicative, OctonionPartBlocks) {
    // Both operators go through the same three stages: in place over octonions, a shared operand,
    // and quaternions that turn into octonions.
    for (bool divide_ : {false, true}) {
        SCOPED_TRACE(divide_ ? "DIVIDE" : "MULTIPLY");
        clear_stack();
        Value octs = vec({ocell({2, 4, 6, 8, 10, 12, 14, 16}), ocell({1, 1, 1, 1, 1, 1, 1, 1})});
        // The addresses of the part blocks are noted before the run, because afterwards the cells
        // can only tell which blocks they hold by then.
        double* first = octs.data_pointer[0].payload.octonion;
        double* second = octs.data_pointer[1].payload.octonion;
        push_value(octs);
        push_value(scalar(icell(2)));
        divide_ ? run_divide() : run_multiply();
        // The array had no other holder, so its data block is reused, and octs.data_pointer may
        // still be compared after the run.
        EXPECT_EQ(sp->data_pointer, octs.data_pointer);
        EXPECT_EQ(sp->data_pointer[0].payload.octonion, first);
        EXPECT_EQ(sp->data_pointer[1].payload.octonion, second);
        EXPECT_EQ(text_of(*sp), divide_ ? "o(1 2 3 4 5 6 7 8) o(0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5)"
                                        : "o(4 8 12 16 20 24 28 32) o(2 2 2 2 2 2 2 2)");

        // Shared: a fresh block, new part blocks, the operand unchanged.
        clear_stack();
        Value two_cells = vec({ocell({2, 4, 6, 8, 10, 12, 14, 16}), ocell({1, 1, 1, 1, 1, 1, 1, 1})});
        // A second reference makes the operand shared. The operator must then leave it alone, and
        // the test may go on reading it once the stack has given up its own reference.
        retain(two_cells.data_pointer);
        push_value(two_cells);
        push_value(scalar(icell(2)));
        divide_ ? run_divide() : run_multiply();
        EXPECT_NE(sp->data_pointer, two_cells.data_pointer);
        EXPECT_NE(sp->data_pointer[0].payload.octonion, two_cells.data_pointer[0].payload.octonion);
        // A count of 1 means the new part block belongs to this cell alone and is shared with
        // neither the operand nor another result cell.
        EXPECT_EQ(refcount(sp->data_pointer[0].payload.octonion), 1);
        EXPECT_EQ(text_of(two_cells), "o(2 4 6 8 10 12 14 16) o(1 1 1 1 1 1 1 1)");
        release_data(two_cells.data_pointer, two_cells.flags, two_cells.elements);  // the test's own reference

        // A quaternion array in place with an octonion scalar: new blocks,
        // the values of a fresh block.
        clear_stack();
        // These cells hold no part blocks, so the array is reused while each cell changes its type
        // and needs a new block for its eight parts.
        Value quats = vec({qcell(1, 0, 0, 0), qcell(0, 1, 0, 0)});
        Cell e4 = ocell({0, 0, 0, 0, 1, 0, 0, 0});
        push_value(quats);
        push_value(scalar(e4));
        divide_ ? run_divide() : run_multiply();
        EXPECT_EQ(sp->data_pointer, quats.data_pointer);
        // An assertion that ends the test, because the lines below follow the octonion pointer,
        // which only a cell of this type has.
        ASSERT_EQ(sp->data_pointer[0].cell_type, CELL_OCTONION);
        // With one block for both cells, the second result would overwrite the first and both
        // would read as e5.
        EXPECT_NE(sp->data_pointer[0].payload.octonion, sp->data_pointer[1].payload.octonion);
        // 1 e4 = e4, i e4 = e5; 1 / e4 = -e4, i / e4 = i (-e4) = -e5.
        const double* r0 = sp->data_pointer[0].payload.octonion;
        const double* r1 = sp->data_pointer[1].payload.octonion;
        // Each result has a single part that is not zero, at index 4 for the first cell and 5 for
        // the second. EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign that a negation gives the
        // other parts does not matter.
        for (int j = 0; j < 8; ++j) {
            EXPECT_EQ(r0[j], j == 4 ? (divide_ ? -1.0 : 1.0) : 0.0) << j;
            EXPECT_EQ(r1[j], j == 5 ? (divide_ ? -1.0 : 1.0) : 0.0) << j;
        }
    }
}

// Three messages are told apart, and each is searched for inside the error text, so whatever is
// printed around it does not count. Which one comes depends on the operand types first and on the
// values only after that.
TEST_F(Multiplicative, Refusals) {
    const std::string not_conformable = "17 - dyadic function arguments are not conformable.";
    const std::string incompatible = "162 - Incompatible data types for the dyadic operator.";
    const std::string boolean = "149 - characters may be multiplied only by boolean values.";
    EXPECT_NE(failing(false, vec({ucell(0x263A)}), scalar(icell(1))).find(not_conformable), std::string::npos);
    EXPECT_NE(failing(true, vec({acell('a')}), scalar(icell(1))).find(not_conformable), std::string::npos);
    EXPECT_NE(failing(true, scalar(icell(1)), vec({acell('a')})).find(not_conformable), std::string::npos);
    // The mask must be an integer cell: a real 1 is refused for its type, although its value would
    // be allowed. The integer 2 further down has the right type and is refused for its value.
    EXPECT_NE(failing(false, vec({acell('a'), acell('b')}), scalar(rcell(1))).find(incompatible), std::string::npos);
    EXPECT_NE(failing(false, vec({acell('a'), acell('b')}), scalar(acell('c'))).find(incompatible), std::string::npos);
    EXPECT_NE(failing(false, scalar(ccell(1, 1)), vec({acell('a'), acell('b')})).find(incompatible), std::string::npos);
    EXPECT_NE(failing(false, vec({acell('a'), acell('b')}), scalar(icell(2))).find(boolean), std::string::npos);
    // The mask rule holds for a character inside a mixed array too, here with the scalar on the
    // left. The 3 beside it could be multiplied by -1, but the 'a' makes the whole operation fail.
    EXPECT_NE(failing(false, scalar(icell(-1)), vec({acell('a'), icell(3)})).find(boolean), std::string::npos);
    // A nested cell of a mixed array against a homogeneous character array.
    Value mixed = vec({ncell(ivec({1, 2})), icell(1)});
    EXPECT_NE(failing(false, mixed, vec({acell('a'), acell('b')})).find(incompatible), std::string::npos);
    // Built again because the push before handed the only reference to the stack. The same pair
    // then meets with its sides exchanged.
    mixed = vec({ncell(ivec({1, 2})), icell(1)});
    EXPECT_NE(failing(false, vec({acell('a'), acell('b')}), mixed).find(incompatible), std::string::npos);
    // A scalar side of no type, with a mixed and with a homogeneous array.
    for (bool divide_ : {false, true}) {
        // Value-initialised, so no constructor of a typed cell has set its type. It must be
        // refused by both operators, on the left against either kind of array and on the right
        // against a mixed one.
        Cell none{};
        EXPECT_NE(failing(divide_, scalar(none), vec({icell(1), rcell(2)})).find(incompatible), std::string::npos);
        EXPECT_NE(failing(divide_, scalar(none), ivec({1, 2})).find(incompatible), std::string::npos);
        EXPECT_NE(failing(divide_, vec({icell(1), rcell(2)}), scalar(none)).find(incompatible), std::string::npos);
    }
}

// Traced by element: the nested 'a 'b meets 1 and both characters stay, while 'c meets 0 and
// becomes a blank, giving ('a 'b) ' '.
TEST_F(Multiplicative, MaskedCharactersInAMixedArrayAgainstAHomogeneousOne) {
    // A nested cell against a homogeneous integer array recurses; a
    // character in the mixed array meets the mask rule.
    push_value(vec({ncell(vec({acell('a'), acell('b')})), acell('c')}));
    push_value(ivec({1, 0}));
    run_multiply();
    EXPECT_EQ(text_of(*sp), "('a 'b) ' ");
}

// The pairs are made inside the loop, since pushing gives their references away and the second
// operator needs new ones. The shape 2 0 also has no elements, and the octonion scalar beside it
// must not lead to any work.
TEST_F(Multiplicative, EmptyOperandsGiveEmptyResults) {
    for (bool divide_ : {false, true}) {
        SCOPED_TRACE(divide_ ? "DIVIDE" : "MULTIPLY");
        const std::pair<Value, Value> pairs[] = {
            {make_value({0}, {}), scalar(icell(3))},
            {scalar(icell(3)), make_value({0}, {})},
            {make_value({0}, {}), make_value({0}, {})},
            {make_value({2, 0}, {}), scalar(ocell({1, 2}))},
        };
        for (const auto& [l, r] : pairs) {
            clear_stack();
            // The counter runs on from one operation to the next, so it is cleared here; still 0
            // after the run, it shows that no element was computed.
            operations = 0;
            push_value(l);
            push_value(r);
            divide_ ? run_divide() : run_multiply();
            EXPECT_EQ(depth(), 1);
            EXPECT_EQ(sp->elements, 0u);
            EXPECT_TRUE(sp->flags & ISEMPTY);
            EXPECT_EQ(operations, 0);
        }
    }
}

// The flag has to reach the result from either side, and array with scalar, scalar with array and
// array with array are each tried with it on the left and on the right.
TEST_F(Multiplicative, ProbableOperandsInEveryShapeCase) {
    // Takes the value by copy and marks the copy, which still points to the same data block.
    auto probable = [](Value v) {
        v.flags |= ISPROBABLE;
        return v;
    };
    const std::pair<Value, Value> pairs[] = {
        {probable(ivec({1, 2})), scalar(icell(2))},
        {ivec({1, 2}), probable(scalar(icell(2)))},
        {probable(scalar(icell(2))), ivec({1, 2})},
        {scalar(icell(2)), probable(ivec({1, 2}))},
        {probable(ivec({1, 2})), ivec({3, 4})},
        {ivec({1, 2}), probable(ivec({3, 4}))},
    };
    for (const auto& [l, r] : pairs) {
        clear_stack();
        push_value(l);
        push_value(r);
        run_multiply();
        EXPECT_TRUE(sp->flags & ISPROBABLE);
    }
}

// i times j is k, while j times i would be -k, so the expected text also shows that the operands
// keep their order under this instruction code.
TEST_F(Multiplicative, MaskInstructionMultiplies) {
    push_value(vec({qcell(0, 1, 0, 0)}));
    push_value(scalar(qcell(0, 0, 1, 0)));
    run(multiply, MASK);
    EXPECT_EQ(text_of(*sp), "0+0i+0j+1k");
}

}  // namespace

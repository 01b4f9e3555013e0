// MINIMUM, MAXIMUM and RESIDUE on values built in code, where the result's
// cell types are the point: every pair of cell types in every shape case
// (ties within and just beyond the tolerance, -0.0 against 0, not-a-number,
// characters by unsigned code), RESIDUE's signs, zero moduli and integer
// limits, the ordering key, the refusals of each loop family, and nested
// operands on either side.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "dyadic_values.h"
#include "extremes.h"
#include "modular.h"

using namespace testvalues;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int64_t P53 = int64_t(1) << 53;
constexpr int64_t P62 = int64_t(1) << 62;

using Named = DyadicFunction;
const Named& MIN = MINIMUM_FUNCTION;
const Named& MAX = MAXIMUM_FUNCTION;
const Named& RES = RESIDUE_FUNCTION;

// text_of, with the sign of a not-a-number left out.
std::string text(const Value& v) {
    std::string s = text_of(v);
    for (size_t at; (at = s.find("-nan")) != std::string::npos;) s.erase(at, 1);
    return s;
}

// One rule: the first cell f and the second cell s give e (text_of form).
// For RESIDUE f is the modulus (always the left operand) and s the value.
struct Pair {
    const char* name;
    Cell f, s;
    std::string e;
};

class Extremes : public StackTest {
protected:
    void run_named(const Named& n) { run(n.function, n.opcode); }

    // The pair in every shape case, plain and with nested items beside it:
    // the same cell wherever it is computed.
    void every_shape(const Named& n, const Pair& p) {
        SCOPED_TRACE(std::string(n.name) + ": " + p.name);
        const bool residue_ = n.opcode == RESIDUE;
        const std::string ee = p.e + " " + p.e;
        struct Placing {
            const char* where;
            std::function<Value()> left, right;
            std::string expected;
        };
        const Cell f = p.f, s = p.s;
        // The first cell is the scalar side's in the scalar cases; RESIDUE's
        // modulus is always the left operand.
        std::vector<Placing> placings = {
            {"two arrays", [=] { return vec({f, f}); }, [=] { return vec({s, s}); }, ee},
            {"left scalar", [=] { return scalar(f); }, [=] { return vec({s, s}); }, ee},
            {"two arrays, nested items", [=] { return vec({f, ncell(vec({f, f}))}); },
             [=] { return vec({s, ncell(vec({s, s}))}); }, p.e + " (" + ee + ")"},
            {"left scalar, nested items", [=] { return scalar(f); }, [=] { return vec({s, ncell(vec({s, s}))}); },
             p.e + " (" + ee + ")"},
        };
        if (residue_) {
            placings.push_back({"right scalar", [=] { return vec({f, f}); }, [=] { return scalar(s); }, ee});
            placings.push_back({"two scalars", [=] { return scalar(f); }, [=] { return scalar(s); }, p.e});
            placings.push_back({"right scalar, nested items", [=] { return vec({f, ncell(vec({f, f}))}); },
                                [=] { return scalar(s); }, p.e + " (" + ee + ")"});
        } else {
            placings.push_back({"right scalar", [=] { return vec({s, s}); }, [=] { return scalar(f); }, ee});
            placings.push_back({"two scalars", [=] { return scalar(s); }, [=] { return scalar(f); }, p.e});
            placings.push_back({"right scalar, nested items", [=] { return vec({s, ncell(vec({s, s}))}); },
                                [=] { return scalar(f); }, p.e + " (" + ee + ")"});
        }
        for (const Placing& at : placings) {
            SCOPED_TRACE(at.where);
            clear_stack();
            push_value(at.left());
            push_value(at.right());
            run_named(n);
            EXPECT_EQ(depth(), 1);
            EXPECT_EQ(text(*sp), at.expected);
        }
    }

    // Runs the function on fresh operands expecting a refusal; returns the
    // message line.
    std::string refusal(const Named& n, const std::function<Value()>& left, const std::function<Value()>& right) {
        clear_stack();
        push_value(left());
        push_value(right());
        std::string err = run_failing(n.function, n.opcode);
        EXPECT_EQ(depth(), 2) << "both operands stay on the stack";
        size_t end = err.find('\n', 1);
        return err.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    }
};

// --- the ordering key --------------------------------------------------------

TEST(SignedMagnitude, KeysOfEveryNumericType) {
    EXPECT_EQ(signed_magnitude<CELL_INTEGER>(icell(-7)), -7.0);
    EXPECT_EQ(signed_magnitude<CELL_INTEGER>(icell(P53 + 1)), 9007199254740992.0);  // the nearest double
    EXPECT_EQ(signed_magnitude<CELL_REAL>(rcell(-2.5)), -2.5);
    EXPECT_EQ(signed_magnitude<CELL_COMPLEX>(ccell(3, 4)), 5.0);
    EXPECT_EQ(signed_magnitude<CELL_COMPLEX>(ccell(-3, 4)), -5.0);
    EXPECT_EQ(signed_magnitude<CELL_COMPLEX>(ccell(0, -2)), -2.0);
    EXPECT_EQ(signed_magnitude<CELL_COMPLEX>(ccell(-0.0, 2)), 2.0);
    EXPECT_EQ(signed_magnitude<CELL_QUATERNION>(qcell(0, 0, 0, 2)), 2.0);
    EXPECT_EQ(signed_magnitude<CELL_QUATERNION>(qcell(0, -0.0, -1, 2)), -std::sqrt(5.0));
    EXPECT_EQ(signed_magnitude<CELL_QUATERNION>(qcell(1, 1, 1, 1)), 2.0);
    Owned own;
    EXPECT_EQ(signed_magnitude<CELL_OCTONION>(own(ocell({0, 0, 0, 0, -3, 4}))), -5.0);
    EXPECT_EQ(signed_magnitude<CELL_OCTONION>(own(ocell({}))), 0.0);
    // Infinite parts give infinite keys of the sign of the first part that
    // is not 0.
    EXPECT_EQ(signed_magnitude<CELL_COMPLEX>(ccell(-INF, 1)), -INF);
    EXPECT_EQ(signed_magnitude<CELL_QUATERNION>(qcell(0, INF, -1, 0)), INF);
}

TEST(SignedMagnitude, TheThreeSignRulesDifferOnlyWhereTheKeyIsNotANumber) {
    const double parts[] = {-2, -0.0, 0, 1.5, INF, -INF};
    for (double re : parts) {
        for (double im : parts) {
            Cell c = ccell(re, im);
            double a = signed_magnitude<CELL_COMPLEX, KeySign::PLUS_ONLY_ABOVE_ZERO>(c);
            double b = signed_magnitude<CELL_COMPLEX, KeySign::MINUS_ONLY_BELOW_ZERO>(c);
            double q = signed_magnitude<CELL_COMPLEX, KeySign::FIRST_NONZERO_PART>(c);
            EXPECT_EQ(a, b) << re << " " << im;
            EXPECT_EQ(a, q) << re << " " << im;
        }
    }
    // Their signs differ on a part that is not a number ...
    EXPECT_EQ((complex_key_sign<KeySign::PLUS_ONLY_ABOVE_ZERO>(NaN, 1)), -1.0);
    EXPECT_EQ((complex_key_sign<KeySign::MINUS_ONLY_BELOW_ZERO>(NaN, 1)), 1.0);
    EXPECT_EQ((complex_key_sign<KeySign::FIRST_NONZERO_PART>(NaN, 1)), 1.0);
    EXPECT_EQ((complex_key_sign<KeySign::PLUS_ONLY_ABOVE_ZERO>(0, NaN)), -1.0);
    EXPECT_EQ((complex_key_sign<KeySign::MINUS_ONLY_BELOW_ZERO>(0, NaN)), -1.0);
    EXPECT_EQ((complex_key_sign<KeySign::FIRST_NONZERO_PART>(0, NaN)), 1.0);
    // ... where every key is not a number.
    for (Cell c : {ccell(NaN, 1), ccell(0, NaN), ccell(NaN, NaN), ccell(INF, NaN)}) {
        EXPECT_TRUE(std::isnan(signed_magnitude<CELL_COMPLEX, KeySign::PLUS_ONLY_ABOVE_ZERO>(c)));
        EXPECT_TRUE(std::isnan(signed_magnitude<CELL_COMPLEX, KeySign::MINUS_ONLY_BELOW_ZERO>(c)));
        EXPECT_TRUE(std::isnan(signed_magnitude<CELL_COMPLEX, KeySign::FIRST_NONZERO_PART>(c)));
    }
    EXPECT_TRUE(std::isnan(signed_magnitude<CELL_QUATERNION>(qcell(NaN, -1, 0, 0))));
}

// --- MINIMUM -------------------------------------------------------------------

TEST_F(Extremes, MinimumOfEveryPair) {
    const Pair pairs[] = {
        // Integers, exactly.
        {"2 -3", icell(2), icell(-3), "-3"},
        {"-3 2", icell(-3), icell(2), "-3"},
        {"7 7", icell(7), icell(7), "7"},
        {"2^53 against 2^53+1", icell(P53), icell(P53 + 1), "9007199254740992"},
        // An integer first, a real second: a real.
        {"2 2.0", icell(2), rcell(2.0), "2r"},
        {"3 2.5", icell(3), rcell(2.5), "2.5r"},
        {"-1 2.5", icell(-1), rcell(2.5), "-1r"},
        {"0 -0.0", icell(0), rcell(-0.0), "0r"},
        {"2 nan", icell(2), rcell(NaN), "nanr"},
        // A real first, an integer second.
        {"2.0 2", rcell(2.0), icell(2), "2r"},
        {"2.5 3", rcell(2.5), icell(3), "2.5r"},
        {"2.5 -1", rcell(2.5), icell(-1), "-1r"},
        {"-0.0 0", rcell(-0.0), icell(0), "-0r"},
        {"nan 2", rcell(NaN), icell(2), "2r"},
        // Two reals.
        {"2.5 2.5", rcell(2.5), rcell(2.5), "2.5r"},
        {"1.5 -2.5", rcell(1.5), rcell(-2.5), "-2.5r"},
        {"-0.0 0.0", rcell(-0.0), rcell(0.0), "-0r"},
        {"0.0 -0.0", rcell(0.0), rcell(-0.0), "0r"},
        {"nan 1.5", rcell(NaN), rcell(1.5), "nanr"},
        {"1.5 nan", rcell(1.5), rcell(NaN), "1.5r"},
        // Keys: the first cell wins only when smaller by more than 1e-7.
        {"3+4i 5, equal keys", ccell(3, 4), icell(5), "5"},
        {"5 3+4i, equal keys", icell(5), ccell(3, 4), "3+4i"},
        {"4.99999995 3+4i, within", rcell(4.99999995), ccell(3, 4), "3+4i"},
        {"4.9999998 3+4i, beyond", rcell(4.9999998), ccell(3, 4), "5r"},
        {"3+4i 4.9999998", ccell(3, 4), rcell(4.9999998), "5r"},
        {"3+4i 4+3i, equal keys", ccell(3, 4), ccell(4, 3), "4+3i"},
        {"3+4i 5.00000009i, within", ccell(3, 4), ccell(0, 5.00000009), "0+5i"},
        {"3+4i 5.00000015i, beyond", ccell(3, 4), ccell(0, 5.00000015), "3+4i"},
        {"5.00000015i 3+4i", ccell(0, 5.00000015), ccell(3, 4), "3+4i"},
        {"-3 4i", icell(-3), ccell(0, 4), "-3"},
        {"4i -3", ccell(0, 4), icell(-3), "-3"},
        {"2.0 -1+0i", rcell(2.0), ccell(-1, 0), "-1+0i"},
        {"-1+0i 2.0", ccell(-1, 0), rcell(2.0), "-1+0i"},
        {"0+0i 0, a tie", ccell(0, 0), icell(0), "0"},
        {"0 0+0i, a tie", icell(0), ccell(0, 0), "0+0i"},
        {"-0.0 0+0i, a tie", rcell(-0.0), ccell(0, 0), "0+0i"},
        {"0+0i -0.0, a tie", ccell(0, 0), rcell(-0.0), "-0r"},
        {"nan 1+1i", rcell(NaN), ccell(1, 1), "nanr"},
        {"1+1i nan", ccell(1, 1), rcell(NaN), "1+1i"},
        {"nan+1i 2", ccell(NaN, 1), icell(2), "nan+1i"},
        // Quaternions by their keys, the winner in its own four parts.
        {"2k 1", qcell(0, 0, 0, 2), icell(1), "1"},
        {"1 2k", icell(1), qcell(0, 0, 0, 2), "1"},
        {"-2k 1", qcell(0, 0, 0, -2), icell(1), "0+0i+0j+-2k"},
        {"1 -2k", icell(1), qcell(0, 0, 0, -2), "0+0i+0j+-2k"},
        {"-1+2i+0j+0k 0.5", qcell(-1, 2, 0, 0), rcell(0.5), "-1+2i+0j+0k"},
        {"2k 1+1i", qcell(0, 0, 0, 2), ccell(1, 1), "1+1i"},
        {"1+1i 1+1j", ccell(1, 1), qcell(1, 0, 1, 0), "1+0i+1j+0k"},
        // Characters by unsigned code.
        {"a b", acell('a'), acell('b'), "'a"},
        {"b a", acell('b'), acell('a'), "'a"},
        {"200 100", acell(char(200)), acell(char(100)), "'d"},
        {"100 200", acell(char(100)), acell(char(200)), "'d"},
    };
    for (const Pair& p : pairs) every_shape(MIN, p);
}

TEST_F(Extremes, MinimumExamples) {
    // 3 8 against 5 2; the scalar 2 against 3 1.5 gives an integer and a real.
    push_value(ivec({3, 8}));
    push_value(ivec({5, 2}));
    run_named(MIN);
    EXPECT_EQ(text(*sp), "3 2");
    EXPECT_EQ(flag_names(sp->flags), "HASINTEGER ISVECTOR");
    clear_stack();
    push_value(scalar(icell(2)));
    push_value(vec({icell(3), rcell(1.5)}));
    run_named(MIN);
    EXPECT_EQ(text(*sp), "2 1.5r");
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASREAL ISVECTOR");
    // A one-element result never is COMPLEXED; a nested and an integer cell
    // are STRUCTURED but not COMPLEXED.
    clear_stack();
    push_value(scalar(icell(2)));
    push_value(vec({rcell(1.5)}));
    run_named(MIN);
    EXPECT_EQ(flag_names(sp->flags), "HASREAL ISONEELEMENT ISVECTOR");
    clear_stack();
    push_value(vec({ncell(ivec({4, 1})), icell(7)}));
    push_value(scalar(icell(3)));
    run_named(MIN);
    EXPECT_EQ(text(*sp), "(3 1) 3");
    EXPECT_EQ(flag_names(sp->flags), "STRUCTURED HASINTEGER ISVECTOR");
}

TEST_F(Extremes, TheToleranceIsTheQuadsOwn) {
    double& t = quads.comparison_tolerance.data_pointer->payload.real;
    const double kept = t;
    t = 0.5;
    push_value(scalar(rcell(4.6)));
    push_value(vec({ccell(3, 4), ccell(3, 4)}));
    run_named(MIN);
    EXPECT_EQ(text(*sp), "3+4i 3+4i");  // 0.4 below the key: within 0.5
    push_value(scalar(rcell(5.4)));
    push_value(vec({ccell(3, 4), ccell(3, 4)}));
    run_named(MAX);
    EXPECT_EQ(text(*sp), "3+4i 3+4i");
    t = kept;
    push_value(scalar(rcell(4.6)));
    push_value(vec({ccell(3, 4), ccell(3, 4)}));
    run_named(MIN);
    EXPECT_EQ(text(*sp), "4.6r 4.6r");
}

// --- MAXIMUM -------------------------------------------------------------------

TEST_F(Extremes, MaximumOfEveryPair) {
    const Pair pairs[] = {
        // Integers, exactly; a tie gives the second cell (the same value).
        {"5 2", icell(5), icell(2), "5"},
        {"2 5", icell(2), icell(5), "5"},
        {"2^53+1 against 2^53", icell(P53 + 1), icell(P53), "9007199254740993"},
        // Integers and reals: always a real, the first value unless below.
        {"3 5.0", icell(3), rcell(5.0), "5r"},
        {"5 2.5", icell(5), rcell(2.5), "5r"},
        {"5.0 2", rcell(5.0), icell(2), "5r"},
        {"2.5 2.5", rcell(2.5), rcell(2.5), "2.5r"},
        {"0 -0.0", icell(0), rcell(-0.0), "0r"},
        {"-0.0 0", rcell(-0.0), icell(0), "-0r"},
        {"-0.0 0.0", rcell(-0.0), rcell(0.0), "-0r"},
        {"0.0 -0.0", rcell(0.0), rcell(-0.0), "0r"},
        {"nan 7", rcell(NaN), icell(7), "nanr"},
        {"7 nan", icell(7), rcell(NaN), "7r"},
        // Keys: the first cell wins only when larger by more than 1e-7.
        {"3i 3, equal keys", ccell(0, 3), icell(3), "3"},
        {"3 3i, equal keys", icell(3), ccell(0, 3), "0+3i"},
        {"-2i -3", ccell(0, -2), icell(-3), "0+-2i"},
        {"-3 -2i", icell(-3), ccell(0, -2), "0+-2i"},
        {"0i 0, a tie", ccell(0, 0), icell(0), "0"},
        {"0 0i, a tie", icell(0), ccell(0, 0), "0+0i"},
        {"5.00000005i 5, within", ccell(0, 5.00000005), icell(5), "5"},
        {"5.00000015i 5, beyond", ccell(0, 5.00000015), icell(5), "0+5i"},
        {"5 5.00000015i", icell(5), ccell(0, 5.00000015), "0+5i"},
        {"3+4i 4+3i, equal keys", ccell(3, 4), ccell(4, 3), "4+3i"},
        {"5.00000005i 3+4i, within", ccell(0, 5.00000005), ccell(3, 4), "3+4i"},
        {"5.00000015i 3+4i, beyond", ccell(0, 5.00000015), ccell(3, 4), "0+5i"},
        {"-1+0i 2.5", ccell(-1, 0), rcell(2.5), "2.5r"},
        {"2.5 -1+0i", rcell(2.5), ccell(-1, 0), "2.5r"},
        {"-0.0 0i, a tie", rcell(-0.0), ccell(0, 0), "0+0i"},
        {"nan 1+1i", rcell(NaN), ccell(1, 1), "nanr"},
        {"1+1i nan", ccell(1, 1), rcell(NaN), "1+1i"},
        {"nan+1i 2", ccell(NaN, 1), icell(2), "nan+1i"},
        {"inf inf+1i, keys of one infinity", rcell(INF), ccell(INF, 1), "infr"},
        // Characters by unsigned code.
        {"a b", acell('a'), acell('b'), "'b"},
        {"b a", acell('b'), acell('a'), "'b"},
        {"200 100", acell(char(200)), acell(char(100)), std::string("'") + char(200)},
        {"100 200", acell(char(100)), acell(char(200)), std::string("'") + char(200)},
    };
    for (const Pair& p : pairs) every_shape(MAX, p);
}

TEST_F(Extremes, MaximumExamples) {
    // A mixed left operand against an integer scalar: integers where both
    // cells are integers, reals elsewhere.
    push_value(vec({icell(1), rcell(7.5), icell(9), rcell(-1)}));
    push_value(scalar(icell(4)));
    run_named(MAX);
    EXPECT_EQ(text(*sp), "4 7.5r 9 4r");
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASREAL ISVECTOR");
    // An integer vector against a complex scalar whose key is above two
    // elements, by less and by more than the tolerance.
    clear_stack();
    push_value(ivec({5, 4, 6}));
    push_value(scalar(ccell(0, 5.00000005)));
    run_named(MAX);
    EXPECT_EQ(text(*sp), "5 0+5i 6");
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASCOMPLEX ISVECTOR");
}

// --- RESIDUE -------------------------------------------------------------------

TEST_F(Extremes, ResidueOfEveryPair) {
    const Pair pairs[] = {
        // Integers: truncating for a positive modulus, in (M, 0] for a
        // negative one, exact at the limits.
        {"3 7", icell(3), icell(7), "1"},
        {"3 -7", icell(3), icell(-7), "-1"},
        {"-3 7", icell(-3), icell(7), "-2"},
        {"-3 -7", icell(-3), icell(-7), "-1"},
        {"5 0", icell(5), icell(0), "0"},
        {"-5 0", icell(-5), icell(0), "0"},
        {"-3 6", icell(-3), icell(6), "0"},
        {"0 7", icell(0), icell(7), "7"},
        {"0 -7", icell(0), icell(-7), "-7"},
        {"-1 -2^63", icell(-1), icell(INT64_MIN), "0"},
        {"1 -2^63", icell(1), icell(INT64_MIN), "0"},
        {"-1 2^63-1", icell(-1), icell(INT64_MAX), "0"},
        {"-2 -2^63", icell(-2), icell(INT64_MIN), "0"},
        {"-7 -2^63", icell(-7), icell(INT64_MIN), "-1"},
        {"-3 2^62+1", icell(-3), icell(P62 + 1), "-1"},
        {"3 2^62+1", icell(3), icell(P62 + 1), "2"},
        {"-2^63 2^63-1", icell(INT64_MIN), icell(INT64_MAX), "-1"},
        {"2^63-1 -2^63", icell(INT64_MAX), icell(INT64_MIN), "-1"},
        {"-2^63 -2^63", icell(INT64_MIN), icell(INT64_MIN), "0"},
        {"-2^63 5", icell(INT64_MIN), icell(5), "-9223372036854775803"},
        // Reals: floored.
        {"3.0 -7", rcell(3), icell(-7), "2r"},
        {"3 -7.0", icell(3), rcell(-7), "2r"},
        {"-3.0 7", rcell(-3), icell(7), "-2r"},
        {"3 7.5", icell(3), rcell(7.5), "1.5r"},
        {"2.5 7.25", rcell(2.5), rcell(7.25), "2.25r"},
        {"-2.5 7.25", rcell(-2.5), rcell(7.25), "-0.25r"},
        {"2.5 -7.25", rcell(2.5), rcell(-7.25), "0.25r"},
        {"-2.5 -7.25", rcell(-2.5), rcell(-7.25), "-2.25r"},
        {"nan 5", rcell(NaN), icell(5), "nanr"},
        {"3 inf", icell(3), rcell(INF), "nanr"},
        // A zero modulus leaves the value in its own type.
        {"0.0 5", rcell(0), icell(5), "5"},
        {"-0.0 5", rcell(-0.0), icell(5), "5"},
        {"0 2.5", icell(0), rcell(2.5), "2.5r"},
        {"0.0 2.5", rcell(0), rcell(2.5), "2.5r"},
        {"-0.0 -2.5", rcell(-0.0), rcell(-2.5), "-2.5r"},
        {"0.0 -0.0", rcell(0), rcell(-0.0), "-0r"},
        // Complex pairs: no zero test.
        {"3 7+5i", icell(3), ccell(7, 5), "1+-1i"},
        {"3.0 7+5i", rcell(3), ccell(7, 5), "1+-1i"},
        {"1+1i 3", ccell(1, 1), icell(3), "-1+-0i"},
        {"2 1.5+1.5i", icell(2), ccell(1.5, 1.5), "-0.5+1.5i"},
        {"2+1i 5+3i", ccell(2, 1), ccell(5, 3), "1+1i"},
        {"1+1i 1+1i", ccell(1, 1), ccell(1, 1), "0+0i"},
        {"3 7+0i", icell(3), ccell(7, 0), "1+0i"},
        {"3+0i 7", ccell(3, 0), icell(7), "1+-0i"},
        {"0 1+1i", icell(0), ccell(1, 1), "nan+nani"},
        {"0.0 1+1i", rcell(0), ccell(1, 1), "nan+nani"},
        {"-0.0 1+1i", rcell(-0.0), ccell(1, 1), "nan+nani"},
        {"0+0i 3", ccell(0, 0), icell(3), "nan+nani"},
        {"0+0i 1+1i", ccell(0, 0), ccell(1, 1), "nan+nani"},
    };
    for (const Pair& p : pairs) every_shape(RES, p);
}

TEST_F(Extremes, ResidueOrientationAndMixedResults) {
    // The moduli 3 -3 with the value 7; the modulus 3 with the values 7 -7.
    push_value(ivec({3, -3}));
    push_value(scalar(icell(7)));
    run_named(RES);
    EXPECT_EQ(text(*sp), "1 -2");
    clear_stack();
    push_value(scalar(icell(3)));
    push_value(ivec({7, -7}));
    run_named(RES);
    EXPECT_EQ(text(*sp), "1 -1");
    // A complex value 7+0i beside the moduli 3 3.0.
    clear_stack();
    push_value(vec({icell(3), rcell(3)}));
    push_value(scalar(ccell(7, 0)));
    run_named(RES);
    EXPECT_EQ(text(*sp), "1+0i 1+0i");
    EXPECT_EQ(flag_names(sp->flags), "HASCOMPLEX ISVECTOR");
    // The real moduli 0.0 2.0 with the integer value 5.
    clear_stack();
    push_value(vec({rcell(0), rcell(2)}));
    push_value(scalar(icell(5)));
    run_named(RES);
    EXPECT_EQ(text(*sp), "5 1r");
    EXPECT_EQ(flag_names(sp->flags), "COMPLEXED HASINTEGER HASREAL ISVECTOR");
}

// --- refusals ------------------------------------------------------------------

const std::string M17 = "17 - dyadic function arguments are not conformable.";
const std::string M162 = "162 - Incompatible data types for the dyadic operator.";
const std::string M991 = "991 - an impossible case occured -- something is not as it should be.";
const std::string M994 = "994 - implementation restriction.";

struct Refused {
    const char* family;
    const Named* function;
    std::function<Value()> left, right;
    const std::string* message;
};

Value ints() { return ivec({1, 2}); }
Value reals() { return vec({rcell(1.5), rcell(2.5)}); }
Value chars() { return vec({acell('x'), acell('y')}); }
Value wides() { return vec({ucell(0x263A), ucell(0x263B)}); }
Value quats() { return vec({qcell(1, 2, 3, 4), qcell(0, 0, 0, 1)}); }
Value octs() { return vec({ocell({1, 2}), ocell({0, 0, 0, 0, 1})}); }
Value mixed() { return vec({icell(1), rcell(2)}); }

TEST_F(Extremes, RefusalsOfEachFamily) {
    const Refused cases[] = {
        // The scalar side's cell once, then each array cell.
        {"SM: a 16-bit scalar side", &MIN, [] { return scalar(ucell(65)); }, mixed, &M994},
        {"SM: an octonion scalar side", &MIN, [] { return scalar(ocell({1})); }, mixed, &M994},
        {"SM: a number with a character", &MIN, [] { return scalar(icell(1)); },
         [] { return vec({rcell(2.5), acell('a')}); }, &M162},
        {"SM: a number with an octonion", &MIN, [] { return scalar(icell(1)); },
         [] { return vec({rcell(2.5), ocell({1})}); }, &M994},
        {"SM: a character with a number", &MAX, [] { return vec({acell('b'), icell(1)}); },
         [] { return scalar(acell('a')); }, &M162},
        {"SM: an 8-bit scalar side with a 16-bit cell", &MIN, [] { return scalar(acell('a')); },
         [] { return vec({acell('b'), ucell(0x263A)}); }, &M162},
        {"SM: an 8-bit scalar side with a 16-bit cell", &MAX, [] { return vec({acell('b'), ucell(0x263A)}); },
         [] { return scalar(acell('a')); }, &M162},
        {"SM: a quaternion scalar side beside nested cells", &MAX, [] { return scalar(qcell(1, 1, 0, 0)); },
         [] { return vec({ncell(ivec({1})), icell(2)}); }, &M994},
        {"SM: a quaternion scalar side", &RES, [] { return scalar(qcell(1, 1, 0, 0)); },
         [] { return vec({icell(1), rcell(2)}); }, &M994},
        // The array side's first cell once, then the scalar side's.
        {"SH: 16-bit array cells", &MIN, wides, [] { return scalar(icell(1)); }, &M994},
        {"SH: character cells with a number", &MIN, chars, [] { return scalar(icell(1)); }, &M162},
        {"SH: number cells with a character", &MAX, ints, [] { return scalar(acell('a')); }, &M162},
        {"SH: number cells with an octonion", &MIN, ints, [] { return scalar(ocell({1})); }, &M994},
        {"SH: octonion cells", &MIN, [] { return scalar(icell(1)); }, octs, &M994},
        {"SH: number cells with a quaternion", &MAX, [] { return scalar(qcell(0, 1, 0, 0)); }, reals, &M994},
        {"SH: a quaternion scalar with real cells", &RES, [] { return scalar(qcell(0, 1, 0, 0)); }, reals, &M994},
        {"SH: quaternion cells", &RES, quats, [] { return scalar(icell(3)); }, &M994},
        // R's first cell, then L's first cell.
        {"HH: octonions left of integers", &MIN, octs, ints, &M994},
        {"HH: octonions right of integers", &MIN, ints, octs, &M162},
        {"HH: octonions left of reals", &MIN, octs, reals, &M162},
        {"HH: 16-bit cells right of integers", &MIN, ints, wides, &M994},
        {"HH: 16-bit cells left of characters", &MAX, wides, chars, &M994},
        {"HH: integers left of characters", &MIN, ints, chars, &M162},
        {"HH: characters left of integers", &MAX, chars, ints, &M162},
        {"HH: quaternions left of integers", &MAX, quats, ints, &M994},
        {"HH: quaternions left of reals", &MAX, quats, reals, &M162},
        {"HH: quaternions right of integers", &MAX, ints, quats, &M162},
        {"HH: quaternion moduli beside integer values", &RES, quats, ints, &M994},
        {"HH: quaternion moduli beside real values", &RES, quats, reals, &M162},
        {"HH: integer moduli beside quaternion values", &RES, ints, quats, &M162},
        // Each L cell, then each R cell.
        {"MM: a character with a 16-bit cell", &MIN, [] { return vec({acell('a'), icell(1)}); },
         [] { return vec({ucell(0x263A), rcell(2)}); }, &M162},
        {"MM: a character with a nested cell", &MAX, [] { return vec({acell('a'), icell(1)}); },
         [] { return vec({ncell(ivec({1})), rcell(2)}); }, &M162},
        {"MM: an integer with a quaternion", &MAX, [] { return vec({icell(1), rcell(1)}); },
         [] { return vec({qcell(1, 0, 0, 1), ccell(2, 1)}); }, &M994},
        {"MM: a quaternion modulus", &RES, [] { return vec({qcell(1, 0, 0, 1), icell(1)}); },
         [] { return vec({icell(1), rcell(2)}); }, &M994},
        // R's first cell once, then each L cell.
        {"MH: a 16-bit cell against characters", &MIN, [] { return vec({ucell(0x263A), icell(1)}); }, chars, &M162},
        {"MH: a nested cell against characters", &MAX, [] { return vec({ncell(ivec({1})), icell(1)}); }, chars, &M162},
        {"MH: an octonion against integers", &MIN, [] { return vec({rcell(1), ocell({1})}); }, ints, &M994},
        // L's first cell once, then each R cell.
        {"HM: characters against a 16-bit cell", &MIN, chars, [] { return vec({ucell(0x263A), icell(1)}); }, &M994},
        {"HM: characters against a 16-bit cell", &MAX, chars, [] { return vec({ucell(0x263A), icell(1)}); }, &M994},
        {"HM: characters against a number", &MIN, chars, [] { return vec({acell('a'), icell(1)}); }, &M162},
        {"HM: characters against a nested cell", &MIN, chars, [] { return vec({ncell(ivec({1})), icell(1)}); }, &M162},
        {"HM: integers against a quaternion", &MAX, ints, [] { return vec({rcell(1), qcell(0, 0, 1, 0)}); }, &M994},
        // The entry test.
        {"entry: characters", &RES, chars, [] { return scalar(icell(3)); }, &M17},
        {"entry: characters on the right", &RES, [] { return scalar(icell(3)); }, chars, &M17},
        {"entry: 16-bit characters", &RES, ints, wides, &M17},
        {"entry: a vector and a matrix", &MIN, ints,
         [] { return make_value({2, 2}, {icell(1), icell(2), icell(3), icell(4)}); }, &M17},
        {"entry: unequal extents", &MAX, ints, [] { return ivec({1, 2, 3}); }, &M17},
        {"entry: an address", &MIN, ints, [] {
             Value address{};
             address.rank = KIND_ADDRESS;
             address.flags = ISADDRESS;
             return address;
         }, &M17},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(std::string(c.function->name) + ", " + c.family);
        EXPECT_EQ(refusal(*c.function, c.left, c.right), *c.message);
    }
}

TEST_F(Extremes, RefusalsInsideNestedItems) {
    // Characters inside an item reach RESIDUE's nested call, whose entry
    // test refuses them; a quaternion beside a nested cell is refused there.
    EXPECT_EQ(refusal(RES, [] { return scalar(icell(3)); },
                      [] { return vec({icell(7), ncell(vec({acell('a'), acell('b')}))}); }),
              M17);
    EXPECT_EQ(refusal(RES, [] { return vec({ncell(ivec({1, 2})), icell(1)}); },
                      [] { return vec({qcell(1, 0, 0, 0), rcell(2)}); }),
              M994);
    EXPECT_EQ(refusal(MIN, [] { return vec({ncell(vec({acell('a'), acell('b')})), icell(1)}); },
                      [] { return scalar(icell(3)); }),
              M162);
    // SH meets a nested cell its flags do not announce: 991; HH: 162.
    for (const Named* n : {&MIN, &MAX, &RES}) {
        SCOPED_TRACE(n->name);
        auto liar = [] {
            Value v = vec({ncell(ivec({1, 2})), ncell(ivec({3}))});
            v.flags &= ~STRUCTURED;
            return v;
        };
        EXPECT_EQ(refusal(*n, liar, [] { return scalar(icell(1)); }), M991);
        sp[-1].flags |= STRUCTURED;  // announced again, so that its items are given back
        EXPECT_EQ(refusal(*n, ints, liar), M162);
        sp[0].flags |= STRUCTURED;
    }
    // A cell without a type: 162.
    Cell none{};
    EXPECT_EQ(refusal(MIN, [=] { return vec({icell(1), rcell(2), none}); }, [] { return scalar(icell(1)); }), M162);
    EXPECT_EQ(refusal(RES, [=] { return vec({none, none}); }, ints), M162);
}

TEST_F(Extremes, AFamilyRefusesAtTheElementThatMeetsThePair) {
    // In place: the cells before the refused one hold their results, and
    // the record's flags tell them.
    push_value(vec({icell(5), rcell(0.5), acell('a'), icell(9)}));
    push_value(scalar(icell(2)));
    std::string err = run_failing(minimum, MINIMUM);
    EXPECT_NE(err.find(M162), std::string::npos);
    EXPECT_EQ(text(sp[-1]), "2 0.5r 'a 9");
    EXPECT_EQ(flag_names(sp[-1].flags), "COMPLEXED HASASCII HASINTEGER HASREAL ISVECTOR");
}

// --- nested operands -------------------------------------------------------------

TEST_F(Extremes, NestedOperandsOnEitherSide) {
    struct Case {
        const char* name;
        const Named* function;
        std::function<Value()> left, right;
        const char* expected;
    };
    const Case cases[] = {
        {"a nested scalar left", &MIN, [] { return enclosed(ivec({3, 8})); }, [] { return ivec({5, 2}); },
         "(3 5) (2 2)"},
        {"a nested scalar right", &MIN, [] { return ivec({5, 2}); }, [] { return enclosed(ivec({3, 8})); },
         "(3 5) (2 2)"},
        {"nested items against a number", &MAX, [] { return vec({ncell(ivec({1, 9})), icell(4)}); },
         [] { return scalar(icell(5)); }, "(5 9) 5"},
        {"two nested arrays", &MAX,
         [] { return vec({ncell(ivec({1, 9})), ncell(vec({rcell(0.5), ncell(ivec({7}))}))}); },
         [] { return vec({ncell(ivec({4, 4})), icell(1)}); }, "(4 9) (1r (7))"},
        {"a character scalar against nested characters", &MIN, [] { return scalar(acell('b')); },
         [] { return vec({ncell(vec({acell('a'), acell('c')})), acell('z')}); }, "('a 'b) 'b"},
        // The modulus is the left operand at every depth.
        {"a modulus against a nested value", &RES, [] { return scalar(icell(3)); },
         [] { return vec({icell(7), ncell(ivec({-7, 8}))}); }, "1 (-1 2)"},
        {"nested moduli against a value", &RES, [] { return vec({ncell(ivec({3, -3})), icell(4)}); },
         [] { return scalar(icell(7)); }, "(1 -2) 3"},
        // The scalar side's item is the nested call's left operand, so the
        // ties of that call follow its own shape case: a scalar against a
        // one-element item is its right-scalar case.
        {"the first cell's item is pushed first", &MIN, [] { return vec({ncell(ivec({5})), icell(9)}); },
         [] { return scalar(ccell(3, 4)); }, "(3+4i) 3+4i"},
        {"the first cell's item is pushed first", &MAX, [] { return vec({ncell(ivec({3})), icell(1)}); },
         [] { return scalar(ccell(0, 3)); }, "(0+3i) 0+3i"},
        {"the left item is pushed first", &RES, [] { return vec({ncell(ivec({4})), icell(1)}); },
         [] { return scalar(icell(7)); }, "(3) 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function->name) + ": " + c.name);
        clear_stack();
        push_value(c.left());
        push_value(c.right());
        run_named(*c.function);
        EXPECT_EQ(depth(), 1);
        EXPECT_EQ(text(*sp), c.expected);
        EXPECT_TRUE(sp->flags & STRUCTURED);
    }
}

TEST_F(Extremes, ANestedScalarSideStaysAsItWasForEveryElement) {
    // The scalar side's item is held once; the array is rewritten in place.
    // Every element pairs with the item as it was.
    for (const Named* n : {&MIN, &MAX, &RES}) {
        SCOPED_TRACE(n->name);
        clear_stack();
        push_value(enclosed(ivec({5, 5})));
        push_value(vec({ncell(ivec({1, 9})), ncell(ivec({9, 1})), icell(3)}));
        run_named(*n);
        const char* expected = n == &MIN ? "(1 5) (5 1) (3 3)" : n == &MAX ? "(5 9) (9 5) (5 5)" : "(1 4) (4 1) (3 3)";
        EXPECT_EQ(text(*sp), expected);
    }
    // Right-scalar: the same with the nested scalar on the right.
    clear_stack();
    push_value(vec({ncell(ivec({1, 9})), ncell(ivec({9, 1}))}));
    push_value(enclosed(ivec({5, 5})));
    run_named(RES);
    EXPECT_EQ(text(*sp), "(0 5) (5 0)");
}

}  // namespace

// The numeric special functions against known values: factorials, the
// complex gamma function, binomial coefficients, the hypercomplex signs and
// the degrees of contradiction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "errors.h"
#include "numeric.h"
#include "dyadic_values.h"
#include "refblock.h"

namespace {

using namespace testvalues;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// Passed to gammax and binomC as the distance within which an argument counts as real or as lying
// on a pole.
constexpr double TOLERANCE = 1e-7;

// The allowed error grows with the size of the expected value: 9.48e+307 at 1e-12 may be off by
// about 9.5e+295. An expected 0 would allow no error at all.
void expect_relative(double got, double want, double relative) {
    EXPECT_NEAR(got, want, std::fabs(want) * relative) << "want " << want;
}

struct GammaCase {
    double re, im;          // z
    double want_re, want_im;  // z!, that is gamma(z + 1)
};

// Values of gamma(z + 1) to 17 digits.
const GammaCase gamma_cases[] = {
    {1, 1, 0.65296549642016673, 0.34306583981654536},
    {-3.3, 0.7, -0.06227507201368824, -0.27486982038139689},  // reflection branch
    {0.5, 0.5, 0.79073891412786501, 0.027425085413882389},
    {2.5, -3, -0.76140171792433234, 0.47427000472543111},
    {-0.5, 0.2, 1.5047979605685265, -0.58731576760504258},
    {10, 20, -3.8106392837096253, -1.4375298038569881},
    {-7.2, -0.3, -0.0005019552235056221, 0.0023821276690863545},
    {0, 1e-3, 0.9999990109449864, -0.00057721475742343879},
    {30, 1, -2.5103979424964338e+32, -7.1198687695130687e+31},
    {3, 0.5, 4.6806870294484329, 3.4107269500090465},
    {-1, 0.5, -0.39927947632919271, -1.6033881941394344},
};

// Compared without tolerance, which is fair up to 20 at least: 20! is 2^18 times an odd number
// below 2^53, so a double holds it exactly.
TEST(Factorial, SmallIntegersAreExactProducts) {
    EXPECT_EQ(factor(0), 1.0);
    EXPECT_EQ(factor(1), 1.0);
    EXPECT_EQ(factor(2), 2.0);
    EXPECT_EQ(factor(5), 120.0);
    EXPECT_EQ(factor(20), 2432902008176640000.0);
    EXPECT_EQ(aplerr, 0);
}

// The tolerances differ with the way each argument is reduced, so they are not interchangeable.
// Arguments between 0 and 1 are much less accurate than their neighbours, although 1.5! is
// mathematically 1.5 times 0.5!.
TEST(Factorial, RealArguments) {
    expect_relative(factor(2.5), 3.3233509704478426, 1e-14);
    // 0.5! is 0.5 (-0.5)!: the rational form below 0 holds about 1e-9.
    expect_relative(factor(0.5), 0.886226925452758, 1e-8);
    expect_relative(factor(1.5), 1.329340388179137, 1e-14);
    expect_relative(factor(-0.5), 1.772453850905516, 1e-14);
    expect_relative(factor(-1.5), -3.5449077018110321, 1e-14);
    expect_relative(factor(-3.3), -1.4471073942559181, 1e-12);
    expect_relative(factor(10.25), 6552134.1374906621, 1e-13);
    // Close to the top of the range of a double, about 1.8e+308, so an intermediate product larger
    // than the result would overflow.
    expect_relative(factor(170.5), 9.4833675668247993e+307, 1e-12);
    // Between 0 and 1 the rational form is used below 0: less accurate.
    expect_relative(factor(0.3), 0.89747069630627718, 1e-6);
    EXPECT_EQ(aplerr, 0);
}

// A pole reports its error and returns -0.0. EXPECT_EQ cannot tell the two zeros apart, hence
// signbit. Minus infinity and -1e300, which is a whole number as a double, count as negative
// integers too.
TEST(Factorial, NegativeIntegersArePoles) {
    for (double x : {-1.0, -3.0, -1e300, -Inf}) {
        double f = factor(x);
        EXPECT_EQ(aplerr, E_FACTORIAL_ARGUMENT) << x;
        EXPECT_EQ(f, 0.0) << x;
        EXPECT_TRUE(std::signbit(f)) << x;
    }
    factor(4);
    EXPECT_EQ(aplerr, 0) << "each call clears the cell";
}

// Besides the values, this checks that the calls return at all: a product taken factor by factor
// over 1e300 steps would never finish.
TEST(Factorial, ExtremeArgumentsEnd) {
    EXPECT_EQ(factor(172), Inf);
    EXPECT_EQ(factor(1e300), Inf);
    EXPECT_EQ(factor(Inf), Inf);
    EXPECT_TRUE(std::isnan(factor(NaN)));
    double far = factor(-1e15 - 0.5);  // not an integer: the product overflows
    EXPECT_EQ(far, 0.0);
    // A factorial that underflows to 0 is no error, unlike the poles above, which also compare
    // equal to 0.
    EXPECT_EQ(aplerr, 0);
}

// The lower number comes first: binom(2, 5) is 5 over 2. For a negative upper number the falling
// product is used, so binom(3, -2) is (-2)(-3)(-4) / 6 = -4. With both negative, binom(-5, -2) is
// 4 over 1 with the sign of (-1)^3, again -4.
TEST(Binomial, IntegerCases) {
    EXPECT_EQ(binom(2, 5), 10.0);
    EXPECT_EQ(binom(0, -4), 1.0);
    EXPECT_EQ(binom(3, -2), -4.0);
    EXPECT_EQ(binom(-5, -2), -4.0);  // b - a odd
    EXPECT_EQ(binom(-4, -2), 3.0);   // b - a even
    EXPECT_EQ(binom(5, 2), 0.0);
    EXPECT_EQ(binom(-1, 3), 0.0);
    EXPECT_EQ(binom(7, 7), 1.0);
    EXPECT_EQ(binom(3, 10), 120.0);
    EXPECT_EQ(binom(1, 4), 4.0);
    EXPECT_EQ(aplerr, 0);
}

TEST(Binomial, RealCases) {
    // A negative integer above and a fraction below is refused with a result of 0, so only the
    // error cell tells it from a true 0 such as binom(5, 2).
    EXPECT_EQ(binom(0.5, -3), 0.0);
    EXPECT_EQ(aplerr, E_UNSUPPORTED_VALUES_BINOM_FUNCTION);
    // 2.5! / (0.5! 2!) through factor (0.5! is good to about 1e-9).
    expect_relative(binom(0.5, 2.5), 1.875, 1e-8);
    EXPECT_EQ(aplerr, 0);
}

// All coefficients here but the last lie below 2^53, so a double holds them exactly and EXPECT_EQ
// is the right test.
TEST(Binomial, WholeCoefficientsAreExact) {
    // The products in doubles would give 253.00000000000003 and a
    // coefficient off in its last digit.
    EXPECT_EQ(binom(21, 23), 253.0);
    EXPECT_EQ(binom(20, 24), 10626.0);
    EXPECT_EQ(binom(20, 60), 4191844505805495.0);
    EXPECT_EQ(binom(40, 60), 4191844505805495.0);
    // Negative upper arguments: the sign is (-1)^a.
    EXPECT_EQ(binom(20, -41), 4191844505805495.0);  // 60 over 20
    EXPECT_EQ(binom(21, -40), -7984465725343800.0);  // -(60 over 21)
    // Beyond what a double holds, the exact coefficient rounded once.
    EXPECT_EQ(binom(5, 1e6 + 5), 8.333458334041669e+27);
    EXPECT_EQ(aplerr, 0);
}

TEST(Binomial, OverflowedProductsKeepTheirSign) {
    // 249 over 99 lies beyond 2^128: the products in doubles overflow, and
    // the 150 (151) negative factors give the sign.
    EXPECT_EQ(binom(150, -100), Inf);
    EXPECT_EQ(binom(151, -100), -Inf);
}

TEST(Binomial, ExtremeArgumentsEnd) {
    EXPECT_TRUE(std::isnan(binom(1e6, 2e6)));  // both products overflow
    // Only a lower limit is asked for, which an infinite result would meet and a not-a-number
    // would not.
    EXPECT_GT(binom(2, 1e300), 1e299);  // beyond 2^53 the factors round
    EXPECT_TRUE(std::isnan(binom(Inf, -3)));
    EXPECT_EQ(binom(3, Inf), Inf);
    EXPECT_EQ(binom(Inf, Inf), 1.0);
    EXPECT_TRUE(std::isnan(binom(NaN, 3)));
}

// An imaginary part below the tolerance is dropped and the real factorial answers: 3 gives exactly
// 6 with a zero imaginary part, and -3 + 5e-8i is treated as -3 and reports the real factorial's
// pole.
TEST(Gamma, NearRealArgumentsUseTheRealFactorial) {
    double z[2] = {3, 0}, out[2];
    gammax(TOLERANCE, z, out);
    EXPECT_EQ(out[0], 6.0);
    EXPECT_EQ(out[1], 0.0);
    double pole[2] = {-3, 5e-8};
    gammax(TOLERANCE, pole, out);
    EXPECT_EQ(aplerr, E_FACTORIAL_ARGUMENT);
}

TEST(Gamma, KnownValues) {
    for (const GammaCase& c : gamma_cases) {
        double z[2] = {c.re, c.im}, out[2];
        gammax(TOLERANCE, z, out);
        EXPECT_EQ(aplerr, 0);
        // Both parts are measured against the modulus of the result. A part that is small beside
        // the other, such as -0.00058 beside 1.0, carries the rounding error of the larger one and
        // could not meet a bound of its own size.
        double scale = std::hypot(c.want_re, c.want_im);
        EXPECT_NEAR(out[0], c.want_re, scale * 1e-10) << c.re << " " << c.im;
        EXPECT_NEAR(out[1], c.want_im, scale * 1e-10) << c.re << " " << c.im;
        // The conjugate argument gives the conjugate result.
        double zc[2] = {c.re, -c.im}, outc[2];
        gammax(TOLERANCE, zc, outc);
        // Exact equality, not nearness: both signs of the imaginary part must go through the same
        // arithmetic, the reflection branch included.
        EXPECT_EQ(outc[0], out[0]);
        EXPECT_EQ(outc[1], -out[1]);
    }
}

TEST(Gamma, OutputMayBeTheArgument) {
    double z[2] = {1, 1};
    // Fails if the real part of the result is written before both parts of the argument have been
    // read.
    gammax(TOLERANCE, z, z);
    EXPECT_NEAR(z[0], 0.65296549642016673, 1e-12);
    EXPECT_NEAR(z[1], 0.34306583981654536, 1e-12);
}

TEST(Gamma, PoleAtZero) {
    // The imaginary part equals the tolerance and is not below it, so the call passes the real
    // factorial and reaches the complex pole check, with an error code of its own. The 7s show
    // that zeros are really written.
    double z[2] = {-1, TOLERANCE}, out[2] = {7, 7};
    gammax(TOLERANCE, z, out);
    EXPECT_EQ(aplerr, E_GAMMA_POLE);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 0.0);
}

TEST(ComplexBinomial, KnownValues) {
    double a[2] = {1, 0}, b[2] = {3, 0}, out[2];
    binomC(TOLERANCE, a, b, out);
    EXPECT_EQ(out[0], 3.0);
    EXPECT_EQ(out[1], 0.0);
    double a2[2] = {0.5, 0.5}, b2[2] = {2, 1};
    binomC(TOLERANCE, a2, b2, out);
    EXPECT_NEAR(out[0], 1.4150188849188854, 1e-10);
    EXPECT_NEAR(out[1], 0.87990209303810506, 1e-10);
    double a3[2] = {-0.5, 0.3}, b3[2] = {-2.2, 1};
    // The result goes over the lower argument, which is needed both for a! and for (b - a)!.
    binomC(TOLERANCE, a3, b3, a3);  // written last: out may be a
    EXPECT_NEAR(a3[0], 0.19330080232561092, 1e-10);
    EXPECT_NEAR(a3[1], -0.14481761774628072, 1e-10);
}

TEST(ComplexBinomial, ZeroOnlyWhenTheLowerProductIsZero) {
    // (-1)! is a pole: factor gives -0.0, so the lower product is 0.
    double a[2] = {-1, 0}, b[2] = {3, 0}, out[2] = {9, 9};
    // The lower product is a! (b - a)!, here -0.0 times 4!. The result is then set to 0 and not
    // divided out to an infinity; the 9s show that it is written.
    binomC(TOLERANCE, a, b, out);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 0.0);
}

// The sign is that of the first part that is not zero, so (0, 0, -1, 5) gives -1 whatever follows.
// A negative zero is passed over like a zero, and a not-a-number in front gives 1 even before a
// negative part.
TEST(HypercomplexSign, Quaternions) {
    EXPECT_EQ(csgnquat(0, -0.0, 0, 2), 1.0);
    EXPECT_EQ(csgnquat(0, 0, -1, 5), -1.0);
    EXPECT_EQ(csgnquat(-0.0, 0, 0, 0), 0.0);
    EXPECT_EQ(csgnquat(NaN, -1, 0, 0), 1.0);
    EXPECT_EQ(csgnquat(3, -1, 0, 0), 1.0);
}

TEST(HypercomplexSign, Octonions) {
    EXPECT_EQ(csgnocto(0, 0, 0, 0, 0, 0, 0, 0), 0.0);
    EXPECT_EQ(csgnocto(0, 0, 0, 0, 0, -2, 1, 0), -1.0);
    EXPECT_EQ(csgnocto(0, 0, 0, -0.0, 0, 0, 0, 4), 1.0);
    EXPECT_EQ(csgnocto(NaN, 0, 0, 0, 0, 0, 0, -1), 1.0);
    // The form that takes a pointer to eight parts must agree with the one that takes eight
    // arguments.
    const double parts[8] = {0, 0, -1, 0, 0, 0, 0, 0};
    EXPECT_EQ(csgnocto(parts), -1.0);
}

// The parts are clamped first, then their sum less 1 is printed, and the result is its magnitude:
// (-3, 7) becomes 0 + 1 - 1 = 0, and (NaN, 0) prints -1 but returns 1. Standard output is captured
// because the printed text is part of what is checked.
TEST(Contradiction, Complex) {
    testing::internal::CaptureStdout();
    double d = contradict_c(ccell(0.3, 0.9));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "cx = 0.200000 ");
    EXPECT_NEAR(d, 0.2, 1e-15);
    testing::internal::CaptureStdout();
    EXPECT_EQ(contradict_c(ccell(0.5, 0.5)), 0.0);
    EXPECT_EQ(contradict_c(ccell(1, 1)), 1.0);
    EXPECT_EQ(contradict_c(ccell(-3, 7)), 0.0);  // clamped to 0 and 1
    EXPECT_EQ(contradict_c(ccell(0.5, NaN)), 0.5);  // a NaN imaginary part counts 1
    EXPECT_EQ(contradict_c(ccell(NaN, 0)), 1.0);    // a NaN real part counts 0
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "cx = 0.000000 cx = 1.000000 cx = 0.000000 cx = 0.500000 cx = -1.000000 ");
}

// The cases fit the distance of the clamped sum from half the number of parts, divided by that
// half: (1, 0, 0, 0) gives |1 - 2| / 2 = 0.5, and (2, 2, 0, 0) is clamped to a sum of 2 and gives
// 0.
TEST(Contradiction, Quaternion) {
    EXPECT_EQ(contradict_q(qcell(1, 1, 1, 1)), 1.0);
    EXPECT_EQ(contradict_q(qcell(0.5, 0.5, 0.5, 0.5)), 0.0);
    EXPECT_EQ(contradict_q(qcell(2, 2, 0, 0)), 0.0);
    EXPECT_EQ(contradict_q(qcell(1, 0, 0, 0)), 0.5);
    // A fourth part that is not a number: a three-part value.
    EXPECT_EQ(contradict_q(qcell(1, 1, 1, NaN)), 1.0);
    EXPECT_EQ(contradict_q(qcell(0.5, 0.5, 0.5, NaN)), 0.0);
}

// Not-a-numbers at the end shorten the value, and the half is taken from the parts that remain:
// three ones among six parts give |3 - 3| / 3 = 0, and five ones give |5 - 2.5| / 2.5 = 1.
TEST(Contradiction, Octonion) {
    Owned own;
    EXPECT_EQ(contradict_o(own(ocell({1, 1, 1, 1, 1, 1, 1, 1}))), 1.0);
    EXPECT_EQ(contradict_o(own(ocell({1, 0, 1, 0, 1, 0, 1, 0}))), 0.0);
    EXPECT_EQ(contradict_o(own(ocell({1, 1, 1, 1, 1, 1, 1, NaN}))), 1.0);
    EXPECT_EQ(contradict_o(own(ocell({1, 0, 1, 0, 1, 0, NaN, NaN}))), 0.0);
    EXPECT_EQ(contradict_o(own(ocell({1, 1, 1, 1, 1, NaN, NaN, NaN}))), 1.0);
    EXPECT_EQ(contradict_o(own(ocell({0, 0, 0, 0, 0, 0, 0, 0}))), 1.0);
}

TEST(ErrorCell, EachThreadHasItsOwn) {
    factor(4);
    ASSERT_EQ(aplerr, 0);
    // A value that the factorial does not set, so a worker that never ran would be noticed.
    int seen = -1;
    std::thread worker([&seen] {
        factor(-2);
        seen = aplerr;
    });
    // The join comes before seen is read, so the two threads do not touch it at the same time.
    worker.join();
    EXPECT_EQ(seen, E_FACTORIAL_ARGUMENT);
    EXPECT_EQ(aplerr, 0);
}

// Both ends are allowed, so a caller may meet exactly 0 and exactly 1.
TEST(Draw, StaysInTheUnitInterval) {
    for (int i = 0; i < 1000; ++i) {
        double r = unit_draw();
        EXPECT_GE(r, 0.0);
        EXPECT_LE(r, 1.0);
    }
}

// The two functions differ only on a not-a-number: clamp_unit lets it through for the caller to
// handle, clamp_condition turns it into 0. The signbit check shows that -0.0 is not replaced by
// 0.0.
TEST(Clamp, DegreesComeIntoTheUnitIntervalAndNotANumberPasses) {
    EXPECT_EQ(clamp_unit(1.5), 1.0);
    EXPECT_EQ(clamp_unit(INFINITY), 1.0);
    EXPECT_EQ(clamp_unit(-0.5), 0.0);
    EXPECT_EQ(clamp_unit(-INFINITY), 0.0);
    EXPECT_EQ(clamp_unit(0.25), 0.25);
    EXPECT_EQ(clamp_unit(1.0), 1.0);
    EXPECT_TRUE(std::isnan(clamp_unit(NaN)));
    EXPECT_TRUE(std::signbit(clamp_unit(-0.0)));
    // A condition's degree counts not a number as 0.
    EXPECT_EQ(clamp_condition(1.5), 1.0);
    EXPECT_EQ(clamp_condition(-0.5), 0.0);
    EXPECT_EQ(clamp_condition(NaN), 0.0);
    EXPECT_EQ(clamp_condition(0.25), 0.25);
}

// Draws are counted through the generator itself: the same seed gives the same sequence, so the
// number that comes next tells how many were taken before it.
TEST(Draw, ADegreeOf0Or1DecidesWithoutADraw) {
    srandom(7);
    long next = random();
    srandom(7);
    EXPECT_FALSE(decide_at_random(0.0));
    EXPECT_FALSE(decide_at_random(-0.0));
    EXPECT_TRUE(decide_at_random(1.0));
    // Still the first number after seeding, so none of the three decisions above took one.
    EXPECT_EQ(random(), next);
    // Not a number takes one draw and is false.
    srandom(7);
    random();
    long second = random();
    srandom(7);
    EXPECT_FALSE(decide_at_random(NaN));
    // The second number of the sequence, so exactly one was used up by the decision.
    EXPECT_EQ(random(), second);
}

}  // namespace

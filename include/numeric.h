// Numeric special functions shared by the scalar functions and CHECK:
// factorials and the complex gamma function, binomial coefficients, the
// signs of quaternions and octonions, the ordering key of numeric cells and
// the degrees of contradiction.
//
// None of them reports an error: factor, binom and gammax leave a message
// number in aplerr (0 when all went well) for their caller to raise.
#pragma once

#include <cmath>
#include <cstdint>

#include "value.h"

// The error cell of the last factor, binom or gammax on this thread: 0,
// E_FACTORIAL_ARGUMENT (36), E_UNSUPPORTED_VALUES_BINOM_FUNCTION (40) or
// E_GAMMA_POLE (130).  Each thread has its own, so coprocessor slices and
// the main thread never see each other's codes.
extern thread_local constinit int32_t aplerr;

// A degree brought into the unit interval: above 1 gives 1, below 0 gives
// 0, anything else passes (-0.0 and not a number included).
inline double clamp_unit(double x) { return x > 1 ? 1.0 : x < 0 ? 0.0 : x; }

// The degree of a condition (IF, CHECK): as clamp_unit, except that not a
// number counts 0.
inline double clamp_condition(double x) { return x > 1 ? 1.0 : x >= 0 ? x : 0.0; }

// A uniform draw in [0, 1]: the platform's random() divided by 2147483647.
// random() is the one generator of every draw; it serves several threads
// at once.
double unit_draw();

// A degree decided at random: 0 is false and 1 true without a draw; any
// other degree (not a number included) draws until a draw differs from it
// and is true when the draw lies below it.
bool decide_at_random(double degree);

// How many leading parts of a truth value of width parts (2, 4 or 8) count
// for its degree of contradiction: the trailing parts that are not numbers
// drop, at most one of a quaternion and three of an octonion.
inline int contradiction_parts(const double* parts, int width) {
    int least = width == 8 ? 5 : width == 4 ? 3 : width;
    int n = width;
    while (n > least && std::isnan(parts[n - 1])) --n;
    return n;
}

// The degree of contradiction |S - n/2| / (n/2) of the first n parts, S
// their sum, each brought into the unit interval by clamp, added in order.
inline double contradiction_degree(const double* parts, int n, double (*clamp)(double)) {
    double s = 0;
    for (int i = 0; i < n; ++i) s += clamp(parts[i]);
    double half = n / 2.0;
    return std::fabs(s - half) / half;
}

// -1.0, 0.0 or 1.0: the sign of the first part that is not 0 (a part that is
// not a number counts as positive); 0.0 when every part is 0.
double csgnquat(double p1, double pi, double pj, double pk);
double csgnocto(double p1, double pi, double pj, double pk, double pl, double pm, double pn, double po);
// The same for the eight parts of an octonion block.
inline double csgnocto(const double* parts) {
    return csgnocto(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6], parts[7]);
}

// The ordering key of a numeric cell (its signed magnitude), by which
// MINIMUM, MAXIMUM, the ordering comparisons and equivalence compare cells
// that are not both integers or reals: an integer converted to the nearest
// double, a real itself, a complex, quaternion or octonion cell the square
// root of the sum of the squares of its parts (added in storage order, not
// scaled) signed by its sign rule.
//
// The sign of a complex cell is taken in line, by one of three rules.  They
// agree wherever the key is a number; they differ only for a part that is
// not a number, and then the norm, and so the key, is not a number whatever
// its sign, so no comparison can tell them apart.
enum class KeySign {
    // + when the real part is above 0, or is 0 with the imaginary part above
    // 0; 0 when both parts are 0; - otherwise, so a real part that is not a
    // number, or 0 with an imaginary part that is not a number, gives -.
    PLUS_ONLY_ABOVE_ZERO,
    // - when the real part is below 0, or is 0 with the imaginary part not
    // above 0; + otherwise, so a real part that is not a number gives +.
    MINUS_ONLY_BELOW_ZERO,
    // The rule of csgnquat: the first part that is not 0 decides, one that
    // is not a number counting as positive.
    FIRST_NONZERO_PART,
};

// The sign of a complex number (re, im) by the rule S.
template <KeySign S>
constexpr double complex_key_sign(double re, double im) {
    if constexpr (S == KeySign::PLUS_ONLY_ABOVE_ZERO) {
        if (re > 0 || (re == 0 && im > 0)) return 1.0;
        return re == 0 && im == 0 ? 0.0 : -1.0;
    } else if constexpr (S == KeySign::MINUS_ONLY_BELOW_ZERO) {
        if (re < 0 || (re == 0 && !(im > 0))) return re == 0 && im == 0 ? 0.0 : -1.0;
        return 1.0;
    } else {
        if (re != 0) return re < 0 ? -1.0 : 1.0;
        if (im != 0) return im < 0 ? -1.0 : 1.0;
        return 0.0;
    }
}

// The key of a cell of numeric type T (its complex sign by the rule S;
// quaternions and octonions always take the rule of csgnquat and csgnocto).
template <int32_t T, KeySign S = KeySign::FIRST_NONZERO_PART>
inline double signed_magnitude(const Cell& c) {
    if constexpr (T == CELL_INTEGER) {
        return double(c.payload.integer);
    } else if constexpr (T == CELL_REAL) {
        return c.payload.real;
    } else if constexpr (T == CELL_COMPLEX) {
        double re = c.payload.parts[0], im = c.payload.parts[1];
        return complex_key_sign<S>(re, im) * std::sqrt(re * re + im * im);
    } else if constexpr (T == CELL_QUATERNION) {
        const double* q = c.payload.parts;
        return csgnquat(q[0], q[1], q[2], q[3]) * std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    } else {
        static_assert(T == CELL_OCTONION, "a numeric cell type");
        const double* o = c.payload.octonion;
        double sum = 0;
        for (int j = 0; j < 8; ++j) sum = sum + o[j] * o[j];
        return csgnocto(o) * std::sqrt(sum);
    }
}

// The double nearest to pi.
inline constexpr double PI = 3.141592653589793;

// A sine or cosine below 1e-15 in magnitude becomes 0 (not a number passes).
inline double flush_tiny(double x) { return x < 1e-15 && x > -1e-15 ? 0.0 : x; }

// The floor of a complex number z (z[0] real, z[1] imaginary part) into out
// (which may be z): both parts floored, and when their fractions add up to
// 1 or more (or to no number) the part with the larger fraction raised by 1,
// the real part on a tie.
void complex_floor(const double* z, double* out);

// The floor (ceiling) of a quaternion or octonion (n = 4 or 8 parts) into
// out (which may be x): every part floored (ceiled), and when the fractions
// (excesses) add up to at least 1 - tolerance the first part with the
// largest one raised (lowered) by 1.
void hypercomplex_round(const double* x, int n, double tolerance, bool ceiling, double* out);

// x! of a real x.  A negative integer sets aplerr to 36 and gives -0.0.
double factor(double x);

// The binomial coefficient b! / (a! (b - a)!) of the lower argument a and
// the upper argument b.  A negative integral b with a non-integral a sets
// aplerr to 40 and gives 0.
double binom(double a, double b);

// z! of the complex z (z[0] real, z[1] imaginary part), written to out
// (which may be z itself).  A z too close to a pole sets aplerr to 130 and
// gives 0; a near-real negative integer sets it to 36.  tolerance is the
// comparison tolerance of the system quads.
void gammax(double tolerance, const double* z, double* out);

// The complex binomial coefficient of a and b (pairs of doubles), written
// to out last, so out may be a or b.
void binomC(double tolerance, const double* a, const double* b, double* out);

// Degrees of contradiction in [0, 1] of a complex, quaternion or octonion
// truth value.  contradict_c also prints "cx = %lf " on standard output.
double contradict_c(const Cell& cell);
double contradict_q(const Cell& cell);
double contradict_o(const Cell& cell);

// The identity of two doubles, by which IDENTICAL, NOTIDENTICAL and MATCH
// compare real components and the tolerant comparisons take the distance of
// two reals: 1 when a equals b, when both are not a number, or when both are
// infinite and a is not less than b (so +inf against -inf is identical, -inf
// against +inf is not); else 0.  Not symmetric: each caller fixes which
// number goes first.
inline int64_t isident(double a, double b) {
    if (a == b) return 1;
    if (std::isnan(a) && std::isnan(b)) return 1;
    if (!std::isinf(a) || !std::isinf(b)) return 0;
    return a < b ? 0 : 1;
}

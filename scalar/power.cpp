// POWER: the left value (the base) raised to the right value (the
// exponent), element by element.  Every result is a real or a complex
// number, also for two integers; the exponents 0.5 and the double nearest
// 1/3 take square and cube roots, a negative base with a fractional real
// exponent gives a complex number, and a complex result whose imaginary
// part comes out 0 is a real.
#include <bit>
#include <cmath>

#include "numeric.h"
#include "transcendental.h"

namespace {

// The exponent of the cube root: the double nearest 1/3, as CBRT gives it.
constexpr double ONE_THIRD = std::bit_cast<double>(uint64_t(0x3FD5555555555555));
static_assert(ONE_THIRD == 1.0 / 3.0);
// The exponent of the square root.
constexpr double ONE_HALF = 0.5;

// The number of modulus m and angle t, its sine and cosine flushed when
// tiny: (cos t * m, sin t * m) into re and im.
inline void polar(double m, double t, double& re, double& im) {
    double s = flush_tiny(std::sin(t)), c = flush_tiny(std::cos(t));
    re = c * m;
    im = s * m;
}

// A result of the complex rules: a real when its imaginary part is 0.
inline uint32_t put_polar(Cell& r, double m, double t) {
    double re, im;
    polar(m, t, re, im);
    if (im == 0.0) return put_real_cell(r, re);
    return put_complex_cell(r, re, im);
}

// An integer or real base b of type TB with a real exponent e.
template <int32_t TB>
inline uint32_t real_exponent(const Cell& base, double e, Cell& r) {
    double b = real_of<TB>(base);
    if (e == ONE_THIRD) return put_real_cell(r, std::cbrt(b));
    bool negative;
    if constexpr (TB == CELL_INTEGER) negative = base.payload.integer < 0;
    else negative = b < 0.0;  // -0.0 and not-a-number are not negative
    if (!negative) return put_real_cell(r, e == ONE_HALF ? std::sqrt(b) : std::pow(b, e));
    if (std::floor(e) == e) return put_real_cell(r, std::pow(b, e));
    // A fractional power of a negative number: always complex.
    double re, im;
    polar(std::exp(std::log(std::fabs(b)) * e), e * PI, re, im);
    return put_complex_cell(r, re, im);
}

struct Power : TranscendentalInstance<Power> {
    // a is the base, b the exponent; both are read before r is written.
    template <int32_t A, int32_t B>
    static uint32_t kernel(const Cell& a, const Cell& b, Cell& r, DyadicLoop&) {
        if constexpr (A != CELL_COMPLEX && B == CELL_INTEGER) {
            return put_real_cell(r, std::pow(real_of<A>(a), double(b.payload.integer)));
        } else if constexpr (A != CELL_COMPLEX && B == CELL_REAL) {
            return real_exponent<A>(a, b.payload.real, r);
        } else if constexpr (A != CELL_COMPLEX) {
            double lambda = std::log(real_of<A>(a));
            double c = b.payload.parts[0], d = b.payload.parts[1];
            return put_polar(r, std::exp(lambda * c), lambda * d);
        } else if constexpr (B != CELL_COMPLEX) {
            double x = a.payload.parts[0], y = a.payload.parts[1], e = real_of<B>(b);
            double modulus = std::sqrt(x * x + y * y);
            return put_polar(r, std::exp(std::log(modulus) * e), std::atan2(y, x) * e);
        } else {
            double x = a.payload.parts[0], y = a.payload.parts[1];
            double c = b.payload.parts[0], d = b.payload.parts[1];
            double lambda = std::log(std::sqrt(x * x + y * y)), phi = std::atan2(y, x);
            return put_polar(r, std::exp(lambda * c - phi * d), phi * c + lambda * d);
        }
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) { power(spp, instruction, quads); }
};

static_assert(table_agrees<Power>(Power::refusals));

}  // namespace

// Consumes the two top values; leaves L to the power R in L's slot, one record lower.
DYADIC_SCALAR(power) { dyadic<Power>(spp, instruction, quads); }

// Runs POWER's loops over [first, last] of w; returns the content bits written.
uint32_t power_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Power>(w, family, first, last, loop);
}

// Numeric special functions: factorials and the complex gamma function,
// binomial coefficients, signs of quaternions and octonions, degrees of
// contradiction.
#include "numeric.h"

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>

#include "errors.h"

thread_local constinit int32_t aplerr = 0;

namespace {

using Complex = std::complex<double>;

// The rational approximation of u! on -1 < u < 1 (exact to double
// precision on 0 .. 1).
constexpr double gamaaa = -0.7567002385928;
constexpr double gambbb[6] = {11.2029121505218, 5.2381653641874, -62.7275543027149,
                              1089.094443338165, 3132.869061049572, 232.6453044878145};
constexpr double gamccc = -10.3125739380508;
constexpr double gamddd[6] = {14.3853048828456, 201.4965441739693, -629.3447351061687,
                              -1421.6453534644902, 4597.142440656356, 7194.088849193596};
constexpr double gameee = 0.886226925452758;  // 0.5!

// The Stirling series coefficients B(2k) / (2k (2k - 1)), k = 7 down to 1.
constexpr double coef[7] = {1.0 / 156.0,  -691.0 / 360360.0, 1.0 / 1188.0, -1.0 / 1680.0,
                            1.0 / 1260.0, -1.0 / 360.0,      1.0 / 12.0};
static_assert(sizeof(coef) / sizeof(coef[0]) == 7);
constexpr double f0 = 840.0738529605262;
constexpr double f1 = 20.0012308218942;
constexpr double g0 = 1680.1477059210524;
constexpr double g1 = 180.01477047052043;
constexpr double pi = PI;
constexpr double dpi = 6.283185307179586;
constexpr double hl2p = 0.9189385332046728;  // ln(2 pi) / 2
constexpr double al2p = 1.8378770664093456;  // ln(2 pi)

// Beyond this every factorial overflows a double: 171! already does.
constexpr double FACTORIAL_OVERFLOW = 172.0;

double R(double u) {
    double t = u - 0.5;
    double numerator = gamaaa * t;
    for (double b : gambbb) numerator = (numerator + b) * t;
    double denominator = gamccc + t;
    for (double d : gamddd) denominator = denominator * t + d;
    return numerator / denominator + gameee;
}

bool is_integral(double x) { return x == std::floor(x); }

// Arguments of binomial coefficients computed in integers.
constexpr double EXACT_BINOMIAL_LIMIT = 4611686018427387904.0;  // 2^62

// b (b - 1) ... (b - a + 1) / a! for whole numbers a >= 0 and b >= a or
// b < 0, computed exactly in integers and rounded once: the coefficient n
// over k with n = b, or n = a - b - 1 and the sign (-1)^a for b < 0.  False
// when an argument lies beyond 2^62 or the coefficient beyond 2^128.
bool exact_binomial(double a, double b, double& result) {
    if (!(a <= EXACT_BINOMIAL_LIMIT && std::fabs(b) <= EXACT_BINOMIAL_LIMIT)) return false;
    uint64_t k = uint64_t(a);
    uint64_t n = b >= 0 ? uint64_t(b) : uint64_t(-b) + k - 1;
    if (n - k < k) k = n - k;
    unsigned __int128 c = 1;
    constexpr unsigned __int128 most = ~static_cast<unsigned __int128>(0);
    for (uint64_t i = 1; i <= k; ++i) {
        // c is n - k + i - 1 over i - 1, so c (n - k + i) is divisible by i.
        uint64_t factor = n - k + i;
        if (c > most / factor) return false;
        c = c * factor / i;
    }
    double magnitude = static_cast<double>(c);
    result = b < 0 && std::fmod(a, 2.0) != 0 ? -magnitude : magnitude;
    return true;
}

}  // namespace

double unit_draw() { return double(random()) / 2147483647.0; }

bool decide_at_random(double degree) {
    if (degree == 0) return false;
    if (degree == 1) return true;
    double r;
    do {
        r = unit_draw();
    } while (r == degree);
    return r < degree;
}

double csgnquat(double p1, double pi_, double pj, double pk) {
    const double parts[4] = {p1, pi_, pj, pk};
    for (double p : parts) {
        if (p < 0) return -1.0;
        if (p != 0) return 1.0;  // positive, or not a number
    }
    return 0.0;
}

double csgnocto(double p1, double pi_, double pj, double pk, double pl, double pm, double pn, double po) {
    double first = csgnquat(p1, pi_, pj, pk);
    return first != 0.0 ? first : csgnquat(pl, pm, pn, po);
}

double factor(double x) {
    aplerr = 0;
    if (x == 0 || x == 1) return 1;
    if (x < 0) {
        // Negative integers (every double beyond 2^53 in magnitude, and
        // minus infinity, among them) are poles.
        if (is_integral(x)) {
            aplerr = E_FACTORIAL_ARGUMENT;
            return -0.0;
        }
        double u = x, p = 1;
        do {
            u = u + 1;
            p = p * u;
        } while (u < 0 && std::isfinite(p));
        if (!std::isfinite(p)) {
            // Far out on the negative axis the result is below every double;
            // its sign follows the number of negative factors.
            return std::fmod(std::floor(-x), 2.0) == 1.0 ? -0.0 : 0.0;
        }
        return R(u) / p;
    }
    if (x >= FACTORIAL_OVERFLOW) return HUGE_VAL;
    // x > 0, or not a number (which ends the loop at once).
    double p = x, u = x;
    for (;;) {
        u = u - 1;
        if (!(u > 1)) break;
        p = p * u;
    }
    if (u == 1) return p;
    return R(u) * p;
}

void complex_floor(const double* z, double* out) {
    double a = std::floor(z[0]), fa = z[0] - a;
    double b = std::floor(z[1]), fb = z[1] - b;
    // A fraction that is not a number fails both tests: the sum is not
    // below 1, and the imaginary part is raised.
    if (!(fa + fb < 1)) {
        if (fa >= fb) a = a + 1;
        else b = b + 1;
    }
    out[0] = a;
    out[1] = b;
}

void hypercomplex_round(const double* x, int n, double tolerance, bool ceiling, double* out) {
    double moves[8];  // the fractions (floor) or the excesses (ceiling)
    double s = 0;
    int m = 0;        // the first part with the largest one
    for (int i = 0; i < n; ++i) {
        double r = ceiling ? std::ceil(x[i]) : std::floor(x[i]);
        moves[i] = ceiling ? r - x[i] : x[i] - r;  // read before out[i], which may be x[i], is written
        out[i] = r;
        s = s + moves[i];
        if (moves[i] > moves[m]) m = i;
    }
    if (s >= 1 - tolerance) out[m] = ceiling ? out[m] - 1 : out[m] + 1;
}

double binom(double a, double b) {
    aplerr = 0;
    if (!(is_integral(a) && is_integral(b))) {
        if (is_integral(b) && b < 0) {
            aplerr = E_UNSUPPORTED_VALUES_BINOM_FUNCTION;
            return 0.0;
        }
        double fb = factor(b);
        double fa = factor(a);
        double fba = factor(b - a);
        return fb / (fa * fba);
    }
    if (a == b || a == 0) return 1;
    if (b < 0 && a < b) {
        double s = std::fmod(b - a, 2.0) == 0 ? 1.0 : -1.0;
        return s * binom(-(b + 1), -(a + 1));
    }
    if ((0 <= a && a <= b) || (b < 0 && a >= 0)) {
        double exact;
        if (exact_binomial(a, b, exact)) return exact;
        // Every factor is at least 2 in magnitude, so once a product has
        // overflowed it stays infinite: the loops stop there, and a product
        // of a negative factors keeps the sign (-1)^a.
        double p = b;
        for (double v = b - 1; v > b - a && std::isfinite(p); v = v - 1) p = p * v;
        if (!std::isfinite(p) && b < 0) p = std::fmod(a, 2.0) == 0 ? HUGE_VAL : -HUGE_VAL;
        double q = a;
        for (double v = a - 1; v > 1 && std::isfinite(q); v = v - 1) q = q * v;
        return p / q;
    }
    return 0;
}

void gammax(double tolerance, const double* z, double* out) {
    const double zr = z[0], zi = z[1];
    out[0] = 0;
    out[1] = 0;
    aplerr = 0;
    if (std::fabs(zi) < tolerance) {
        double f = factor(zr);
        out[0] = f;
        out[1] = 0;
        return;
    }
    double x = zr + 1;
    double y = zi;
    bool conjugate = false;
    if (y < 0) {
        y = -y;
        conjugate = true;
    }

    // Reflection of the left half plane.
    bool reflected = false;
    double A = 0, B = 0, Dr = 0, Di = 0;
    if (x < 0) {
        reflected = true;
        conjugate = !conjugate;
        A = pi * (0.5 - x);
        B = al2p - pi * y;
        double t = -dpi * y;
        double E, M;
        if (t >= -0.1054) {
            double s = t * t;
            double u = -t * (f1 * s + f0);
            double d = (s + g1) * s + g0;
            M = 2 * u / (d + u);
            E = 1 - M;
        } else {
            E = t > -39.15 ? std::exp(t) : 0;
            M = 1 - E;
        }
        double k = std::trunc(x - 0.5);
        double f = x - k;
        double sf = std::sin(pi * f);
        Dr = 2 * sf * sf * E + M;
        Di = E * std::sin(dpi * f);
        if (Dr + std::fabs(Di) - dpi * E * tolerance <= 0) {
            aplerr = E_GAMMA_POLE;
            return;
        }
        x = 1 - x;
    }

    // Shift to the right far enough for the Stirling series.
    double bound = 14.142 - y;
    if (bound < 0.1) bound = 0.1;
    if (bound > 10) bound = 10;
    double xs = x;
    Complex P = 1;
    bool shifted = false;
    if (x < bound) {
        shifted = true;
        double n = std::trunc(bound - x) + 1;
        xs = x + n;
        const Complex ws(xs, y), w(x, y);
        P = (ws - 1.0) / ws;
        double m = std::trunc(6 - 0.6 * y - x);
        double rest = n;
        if (m > 0) {
            for (double j = 0; j < m; ++j) P *= w / ws + j / ws;
            rest = n - m;
        }
        for (double k = 2; k <= rest; ++k) P *= (ws - k) / ws;
        if (std::norm(P) == 0 || (m > 0 && x + y - tolerance <= 0)) {
            aplerr = E_GAMMA_POLE;
            return;
        }
    }

    // The logarithm of the gamma function of x + iy by the Stirling series.
    double r = xs * xs + y * y;
    double L = std::log(r) / 2;
    double theta = std::atan2(y, xs);
    double re = (x - 0.5) * L - y * theta + hl2p - xs;
    double im = (x - 0.5) * theta + y * L - y;
    if (r <= 1e18) {
        const Complex ws(xs, y);
        const Complex v = 1.0 / (ws * ws);
        Complex s = coef[0];
        for (int k = 1; k < 7; ++k) s = s * v + coef[k];
        s *= 1.0 / ws;
        re += s.real();
        im += s.imag();
    }

    Complex g;
    if (!reflected) {
        g = std::exp(re) * Complex(std::cos(im), std::sin(im));
        if (shifted) g /= P;
    } else {
        const Complex D(Dr, Di);
        if (std::norm(D) == 0) {
            aplerr = E_GAMMA_POLE;
            return;
        }
        Complex W = std::exp(B - re) * Complex(std::cos(A - im), std::sin(A - im));
        g = W / D;
        if (shifted) g *= P;
    }
    if (conjugate) g = std::conj(g);
    out[0] = g.real();
    out[1] = g.imag();
}

void binomC(double tolerance, const double* a, const double* b, double* out) {
    const double ar = a[0], ai = a[1], br = b[0], bi = b[1];
    const double difference[2] = {br - ar, bi - ai};
    const double lower[2] = {ar, ai};
    const double upper[2] = {br, bi};
    double g1[2], g2[2], g3[2];
    gammax(tolerance, difference, g1);
    gammax(tolerance, lower, g2);
    const double qr = g2[0] * g1[0] - g2[1] * g1[1], qi = g2[0] * g1[1] + g2[1] * g1[0];
    gammax(tolerance, upper, g3);
    if (qr == 0 && qi == 0) {
        out[0] = 0;
        out[1] = 0;
        return;
    }
    // The quotient by the denominator's squared magnitude.
    const double d = qr * qr + qi * qi;
    out[0] = (g3[0] * qr + g3[1] * qi) / d;
    out[1] = (g3[1] * qr - g3[0] * qi) / d;
}

double contradict_c(const Cell& cell) {
    const double* p = cell.payload.parts;
    double s = clamp_condition(p[0]) + (std::isnan(p[1]) ? 1.0 : clamp_condition(p[1]));
    std::printf("cx = %lf ", s - 1);
    return std::fabs(s - 1);
}

double contradict_q(const Cell& cell) {
    const double* p = cell.payload.parts;
    return contradiction_degree(p, contradiction_parts(p, 4), clamp_condition);
}

double contradict_o(const Cell& cell) {
    const double* p = cell.payload.octonion;
    if (!p) return 1.0;  // a cell without its parts holds no truth
    return contradiction_degree(p, contradiction_parts(p, 8), clamp_condition);
}

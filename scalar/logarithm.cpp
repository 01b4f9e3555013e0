// LOGARITHM: the logarithm of the right value to the base of the left
// value, element by element: log(r) / log(l).  Two integers or reals give a
// real, a complex cell on either side a complex number, whatever its
// imaginary part; no part is rounded or flushed.
#include <cmath>

#include "transcendental.h"

namespace {

// The principal logarithm (log |z|, arg z) of the complex cell c.
inline void principal_log(const Cell& c, double& rho, double& phi) {
    double x = c.payload.parts[0], y = c.payload.parts[1];
    rho = std::log(std::sqrt(x * x + y * y));
    phi = std::atan2(y, x);
}

struct Logarithm : TranscendentalInstance<Logarithm> {
    // a is the base, b the argument; both are read before r is written.
    template <int32_t A, int32_t B>
    static uint32_t kernel(const Cell& a, const Cell& b, Cell& r, DyadicLoop&) {
        if constexpr (A != CELL_COMPLEX && B != CELL_COMPLEX) {
            return put_real_cell(r, std::log(real_of<B>(b)) / std::log(real_of<A>(a)));
        } else if constexpr (A != CELL_COMPLEX) {
            // Divided by the complex number log(l) + 0i: a base of 0 or 1
            // gives not-a-number in both parts.
            double lambda = std::log(real_of<A>(a)), rho, phi;
            principal_log(b, rho, phi);
            double d = lambda * lambda;
            return put_complex_cell(r, (rho * lambda) / d, (phi * lambda) / d);
        } else if constexpr (B != CELL_COMPLEX) {
            double v = std::log(real_of<B>(b)), rho, phi;
            principal_log(a, rho, phi);
            double d = rho * rho + phi * phi;
            return put_complex_cell(r, (v * rho) / d, -(v * phi) / d);
        } else {
            double rho_l, phi_l, rho_r, phi_r;
            principal_log(a, rho_l, phi_l);
            principal_log(b, rho_r, phi_r);
            double d = rho_l * rho_l + phi_l * phi_l;
            return put_complex_cell(r, (rho_r * rho_l + phi_r * phi_l) / d, (phi_r * rho_l - rho_r * phi_l) / d);
        }
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        logarithm(spp, instruction, quads);
    }
};

static_assert(table_agrees<Logarithm>(Logarithm::refusals));

}  // namespace

// Consumes the two top values; leaves the logarithms of R to the bases L in L's slot, one record lower.
DYADIC_SCALAR(logarithm) { dyadic<Logarithm>(spp, instruction, quads); }

// Runs LOGARITHM's loops over [first, last] of w; returns the content bits written.
uint32_t logarithm_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Logarithm>(w, family, first, last, loop);
}

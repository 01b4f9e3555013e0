// BINOMIAL: the binomial coefficient R! / (L! (R - L)!) of the left value L
// and the right value R, element by element (2 5 BINOMIAL is 10).  Integers
// and reals give reals through the real coefficient, a complex cell on
// either side a complex number through the complex one; nothing is demoted.
// The error numbers the coefficients leave are not raised.
#include "numeric.h"
#include "transcendental.h"

namespace {

struct Binomial : TranscendentalInstance<Binomial> {
    static constexpr bool reads_tolerance = true;

    // a is the lower argument (the left cell), b the upper one; both are
    // read, a real widened into a pair of its own, before r is written.
    template <int32_t A, int32_t B>
    static uint32_t kernel(const Cell& a, const Cell& b, Cell& r, DyadicLoop& loop) {
        if constexpr (A != CELL_COMPLEX && B != CELL_COMPLEX) {
            return put_real_cell(r, binom(real_of<A>(a), real_of<B>(b)));
        } else {
            double lower[2], upper[2];
            complex_of<A>(a, lower);
            complex_of<B>(b, upper);
            binomC(loop.tolerance, lower, upper, r.payload.parts);
            r.cell_type = CELL_COMPLEX;
            return HASCOMPLEX;
        }
    }
    static void serial(Value** spp, const Value* instruction, SystemQuads* quads) {
        binomial(spp, instruction, quads);
    }
};

static_assert(table_agrees<Binomial>(Binomial::refusals));

}  // namespace

// Consumes the two top values; leaves R over L in L's slot, one record lower.
DYADIC_SCALAR(binomial) { dyadic<Binomial>(spp, instruction, quads); }

// Runs BINOMIAL's loops over [first, last] of w; returns the content bits written.
uint32_t binomial_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Binomial>(w, family, first, last, loop);
}

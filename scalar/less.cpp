// LESS: whether L is less than R, element by element.
#include "ordering.h"

// Consumes the two top values; leaves in L's slot, one record lower, 1 where
// L lies below R beyond the tolerance, else 0.
DYADIC_SCALAR(less) { dyadic<Less>(spp, instruction, quads); }

// Runs LESS's loops over [first, last] of w; returns the content bits written.
uint32_t less_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Less>(w, family, first, last, loop);
}

// NOTLESS: whether L is not less than R, element by element.
#include "ordering.h"

// Consumes the two top values; leaves in L's slot, one record lower, 1 where
// L does not lie below R beyond the tolerance, else 0.
DYADIC_SCALAR(notless) { dyadic<NotLess>(spp, instruction, quads); }

// Runs NOTLESS's loops over [first, last] of w; returns the content bits written.
uint32_t notless_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<NotLess>(w, family, first, last, loop);
}

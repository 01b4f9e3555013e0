// MINIMUM: the smaller of two values, element by element.
#include "extremes.h"

// Consumes the two top values; leaves their minimum in L's slot, one record lower.
DYADIC_SCALAR(minimum) { dyadic<Minimum>(spp, instruction, quads); }

// Runs MINIMUM's loops over [first, last] of w; returns the content bits written.
uint32_t minimum_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Minimum>(w, family, first, last, loop);
}

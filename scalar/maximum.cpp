// MAXIMUM: the larger of two values, element by element.
#include "extremes.h"

// Consumes the two top values; leaves their maximum in L's slot, one record lower.
DYADIC_SCALAR(maximum) { dyadic<Maximum>(spp, instruction, quads); }

// Runs MAXIMUM's loops over [first, last] of w; returns the content bits written.
uint32_t maximum_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Maximum>(w, family, first, last, loop);
}

// NOTEQUIVALENT: the degree to which two values differ, element by element.
#include "equality.h"

// Consumes the two top values; leaves their degrees of difference in L's slot, one record lower.
DYADIC_SCALAR(notequivalent) { dyadic<Nonequivalence>(spp, instruction, quads); }

// Runs NOTEQUIVALENT's loops over [first, last] of w; returns the content bits written.
uint32_t notequivalent_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Nonequivalence>(w, family, first, last, loop);
}

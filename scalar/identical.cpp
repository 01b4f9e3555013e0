// IDENTICAL: 1 where two values hold the same number or character, else 0.
#include "equality.h"

// Consumes the two top values; leaves 1 or 0 per element in L's slot, one record lower.
DYADIC_SCALAR(identical) { dyadic<Identity>(spp, instruction, quads); }

// Runs IDENTICAL's loops over [first, last] of w; returns the content bits written.
uint32_t identical_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Identity>(w, family, first, last, loop);
}

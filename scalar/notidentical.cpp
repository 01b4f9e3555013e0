// NOTIDENTICAL: 0 where two values hold the same number or character, else 1.
#include "equality.h"

// Consumes the two top values; leaves 0 or 1 per element in L's slot, one record lower.
DYADIC_SCALAR(notidentical) { dyadic<Nonidentity>(spp, instruction, quads); }

// Runs NOTIDENTICAL's loops over [first, last] of w; returns the content bits written.
uint32_t notidentical_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Nonidentity>(w, family, first, last, loop);
}

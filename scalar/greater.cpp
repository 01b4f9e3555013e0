// GREATER: whether L is greater than R, element by element.
#include "ordering.h"

// Consumes the two top values; leaves in L's slot, one record lower, 1 where
// L lies above R beyond the tolerance, else 0.
DYADIC_SCALAR(greater) { dyadic<Greater>(spp, instruction, quads); }

// Runs GREATER's loops over [first, last] of w; returns the content bits written.
uint32_t greater_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Greater>(w, family, first, last, loop);
}

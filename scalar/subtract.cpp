// SUBTRACT: the left value minus the right value, element by element.
#include "additive.h"

// Consumes the two top values; leaves L - R in L's slot, one record lower.
DYADIC_SCALAR(subtract) { dyadic<Subtraction>(spp, instruction, quads); }

// Runs SUBTRACT's loops over [first, last] of w; returns the content bits written.
uint32_t subtract_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Subtraction>(w, family, first, last, loop);
}

// DIVIDE: the left value divided by the right value, element by element.
#include "multiplicative.h"

// Consumes the two top values; leaves L / R in L's slot, one record lower.
DYADIC_SCALAR(divide) { dyadic<Division>(spp, instruction, quads); }

// Runs DIVIDE's loops over [first, last] of w; returns the content bits written.
uint32_t divide_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Division>(w, family, first, last, loop);
}

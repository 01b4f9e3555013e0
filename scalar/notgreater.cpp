// NOTGREATER: whether L is not greater than R, element by element.
#include "ordering.h"

// Consumes the two top values; leaves in L's slot, one record lower, 1 where
// L does not lie above R beyond the tolerance, else 0.
DYADIC_SCALAR(notgreater) { dyadic<NotGreater>(spp, instruction, quads); }

// Runs NOTGREATER's loops over [first, last] of w; returns the content bits written.
uint32_t notgreater_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<NotGreater>(w, family, first, last, loop);
}

// STRONGOR: the bounded sum a + b of two degrees, at most 1.
#include "logic.h"

// Consumes the two top values; leaves L STRONGOR R in L's slot, one record lower.
DYADIC_SCALAR(strongor) { logic<StrongOr>(spp, instruction, quads); }

// Runs STRONGOR's loops over [first, last] of w; returns the content bits written.
uint32_t strongor_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<LogicInstance<StrongOr>>(w, family, first, last, loop);
}

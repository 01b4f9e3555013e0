// STRONGNOR: 1 minus the strong disjunction of two degrees.
#include "logic.h"

// Consumes the two top values; leaves L STRONGNOR R in L's slot, one record lower.
DYADIC_SCALAR(strongnor) { logic<StrongNor>(spp, instruction, quads); }

// Runs STRONGNOR's loops over [first, last] of w; returns the content bits written.
uint32_t strongnor_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<LogicInstance<StrongNor>>(w, family, first, last, loop);
}

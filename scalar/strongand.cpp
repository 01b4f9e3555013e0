// STRONGAND: the bounded sum a + b - 1 of two degrees, at least 0.
#include "logic.h"

// Consumes the two top values; leaves L STRONGAND R in L's slot, one record lower.
DYADIC_SCALAR(strongand) { logic<StrongAnd>(spp, instruction, quads); }

// Runs STRONGAND's loops over [first, last] of w; returns the content bits written.
uint32_t strongand_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<LogicInstance<StrongAnd>>(w, family, first, last, loop);
}

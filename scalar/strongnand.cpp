// STRONGNAND: 1 minus the strong conjunction of two degrees.
#include "logic.h"

// Consumes the two top values; leaves L STRONGNAND R in L's slot, one record lower.
DYADIC_SCALAR(strongnand) { logic<StrongNand>(spp, instruction, quads); }

// Runs STRONGNAND's loops over [first, last] of w; returns the content bits written.
uint32_t strongnand_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<LogicInstance<StrongNand>>(w, family, first, last, loop);
}

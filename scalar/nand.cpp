// NAND: 1 minus the smaller of two degrees, element by element.
#include "logic.h"

// Consumes the two top values; leaves L NAND R in L's slot, one record lower.
DYADIC_SCALAR(nand) { logic<Nand>(spp, instruction, quads); }

// Runs NAND's loops over [first, last] of w; returns the content bits written.
uint32_t nand_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<LogicInstance<Nand>>(w, family, first, last, loop);
}

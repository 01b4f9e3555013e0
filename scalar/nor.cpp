// NOR: 1 minus the larger of two degrees, element by element.
#include "logic.h"

// Consumes the two top values; leaves L NOR R in L's slot, one record lower.
DYADIC_SCALAR(nor) { logic<Nor>(spp, instruction, quads); }

// Runs NOR's loops over [first, last] of w; returns the content bits written.
uint32_t nor_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<LogicInstance<Nor>>(w, family, first, last, loop);
}

// OR: the larger of two degrees, element by element.
#include "logic.h"

// Consumes the two top values; leaves L OR R in L's slot, one record lower.
DYADIC_SCALAR(or_) { logic<Or>(spp, instruction, quads); }

// Runs OR's loops over [first, last] of w; returns the content bits written.
uint32_t or_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<LogicInstance<Or>>(w, family, first, last, loop);
}

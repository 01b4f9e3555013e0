// AND: the smaller of two degrees, element by element.
#include "logic.h"

// Consumes the two top values; leaves L AND R in L's slot, one record lower.
DYADIC_SCALAR(and_) { logic<And>(spp, instruction, quads); }

// Runs AND's loops over [first, last] of w; returns the content bits written.
uint32_t and_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<LogicInstance<And>>(w, family, first, last, loop);
}

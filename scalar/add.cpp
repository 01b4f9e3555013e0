// ADD: the sum of two values, element by element.
#include "additive.h"

// Consumes the two top values; leaves L + R in L's slot, one record lower.
DYADIC_SCALAR(add) { dyadic<Addition>(spp, instruction, quads); }

// Runs ADD's loops over [first, last] of w; returns the content bits written.
uint32_t add_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Addition>(w, family, first, last, loop);
}

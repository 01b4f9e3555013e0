// EQUIVALENT: the degree of equality of two values, element by element.
#include "equality.h"

// Consumes the two top values; leaves their degrees of equality in L's slot, one record lower.
DYADIC_SCALAR(equivalent) { dyadic<Equivalence>(spp, instruction, quads); }

// Runs EQUIVALENT's loops over [first, last] of w; returns the content bits written.
uint32_t equivalent_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Equivalence>(w, family, first, last, loop);
}

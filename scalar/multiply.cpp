// MULTIPLY: the product of two values, element by element.
#include "multiplicative.h"

// Consumes the two top values; leaves L x R in L's slot, one record lower.
DYADIC_SCALAR(multiply) { dyadic<Multiplication>(spp, instruction, quads); }

// Runs MULTIPLY's loops over [first, last] of w; returns the content bits written.
uint32_t multiply_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Multiplication>(w, family, first, last, loop);
}

// RESIDUE: the right value modulo the left value, element by element.
#include "modular.h"

// Consumes the two top values; leaves R modulo L in L's slot, one record lower.
DYADIC_SCALAR(residue) { dyadic<Residue>(spp, instruction, quads); }

// Runs RESIDUE's loops over [first, last] of w; returns the content bits written.
uint32_t residue_range(const DyadicWork& w, DyadicFamily family, uint64_t first, uint64_t last, DyadicLoop& loop) {
    return dyadic_range<Residue>(w, family, first, last, loop);
}

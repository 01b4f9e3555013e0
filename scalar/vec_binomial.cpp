// The coprocessor slice of BINOMIAL: the orientation travels in the order,
// the tolerance comes from its own quads.
#include "slices.h"
#include "transcendental.h"

// Consumes nothing; writes the results of its slot's range and its report.
DYADIC_SLICE(vec_binomial) { dyadic_slice<binomial_range>(spp, order, slot, quads); }

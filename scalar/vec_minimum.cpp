// The coprocessor slice of MINIMUM: the tolerance comes from its own quads.
#include "extremes.h"
#include "slices.h"

// Consumes nothing; writes the minima of its slot's range and its report.
DYADIC_SLICE(vec_minimum) { dyadic_slice<minimum_range>(spp, order, slot, quads); }

// The coprocessor slice of MAXIMUM: the tolerance comes from its own quads.
#include "extremes.h"
#include "slices.h"

// Consumes nothing; writes the maxima of its slot's range and its report.
DYADIC_SLICE(vec_maximum) { dyadic_slice<maximum_range>(spp, order, slot, quads); }

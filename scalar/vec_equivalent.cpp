// The coprocessor slice of EQUIVALENT: the tolerance comes from its own quads.
#include "equality.h"
#include "slices.h"

// Consumes nothing; writes the degrees of equality of its slot's range and its report.
DYADIC_SLICE(vec_equivalent) { dyadic_slice<equivalent_range>(spp, order, slot, quads); }

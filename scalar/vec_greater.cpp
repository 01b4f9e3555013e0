// The coprocessor slice of GREATER: the tolerance comes from its own quads.
#include "ordering.h"
#include "slices.h"

// Consumes nothing; writes the comparisons of its slot's range and its report.
DYADIC_SLICE(vec_greater) { dyadic_slice<greater_range>(spp, order, slot, quads); }

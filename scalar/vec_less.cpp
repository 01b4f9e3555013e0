// The coprocessor slice of LESS: the tolerance comes from its own quads.
#include "ordering.h"
#include "slices.h"

// Consumes nothing; writes the comparisons of its slot's range and its report.
DYADIC_SLICE(vec_less) { dyadic_slice<less_range>(spp, order, slot, quads); }

// The coprocessor slice of NOTLESS: the tolerance comes from its own quads.
#include "ordering.h"
#include "slices.h"

// Consumes nothing; writes the comparisons of its slot's range and its report.
DYADIC_SLICE(vec_notless) { dyadic_slice<notless_range>(spp, order, slot, quads); }

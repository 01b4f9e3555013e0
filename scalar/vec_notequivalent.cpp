// The coprocessor slice of NOTEQUIVALENT: the tolerance comes from its own quads.
#include "equality.h"
#include "slices.h"

// Consumes nothing; writes the degrees of difference of its slot's range and its report.
DYADIC_SLICE(vec_notequivalent) { dyadic_slice<notequivalent_range>(spp, order, slot, quads); }

// The coprocessor slice of RECIPROCAL.
#include "numeric_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_reciprocal) { monadic_slice<reciprocal_range>(argument, order, quads, slot); }

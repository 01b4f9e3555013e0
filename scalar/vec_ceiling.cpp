// The coprocessor slice of CEILING.
#include "numeric_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_ceiling) { monadic_slice<ceiling_range>(argument, order, quads, slot); }

// The coprocessor slice of CONJUGATE.
#include "numeric_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_conjugate) { monadic_slice<conjugate_range>(argument, order, quads, slot); }

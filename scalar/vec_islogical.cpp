// The coprocessor slice of ISLOGICAL.
#include "truth_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_islogical) { monadic_slice<islogical_range>(argument, order, quads, slot); }

// The coprocessor slice of NOT.
#include "truth_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_not) { monadic_slice<not_range>(argument, order, quads, slot); }

// The coprocessor slice of LOGICAL.
#include "truth_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_logical) { monadic_slice<logical_range>(argument, order, quads, slot); }

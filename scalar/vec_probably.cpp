// The coprocessor slice of PROBABLY.
#include "truth_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_probably) { monadic_slice<probably_range>(argument, order, quads, slot); }

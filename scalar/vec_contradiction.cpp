// The coprocessor slice of CONTRADICTION.
#include "truth_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_contradiction) { monadic_slice<contradiction_range>(argument, order, quads, slot); }

// The coprocessor slice of BOOLEAN.
#include "truth_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_boolean) { monadic_slice<boolean_range>(argument, order, quads, slot); }

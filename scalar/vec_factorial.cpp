// The coprocessor slice of FACTORIAL.
#include "numeric_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_factorial) { monadic_slice<factorial_range>(argument, order, quads, slot); }

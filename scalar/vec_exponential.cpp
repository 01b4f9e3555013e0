// The coprocessor slice of EXPONENTIAL.
#include "numeric_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_exponential) { monadic_slice<exponential_range>(argument, order, quads, slot); }

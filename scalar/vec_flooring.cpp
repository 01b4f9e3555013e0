// The coprocessor slice of FLOOR.
#include "numeric_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_flooring) { monadic_slice<flooring_range>(argument, order, quads, slot); }

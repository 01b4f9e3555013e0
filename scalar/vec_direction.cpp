// The coprocessor slice of DIRECTION.
#include "numeric_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_direction) { monadic_slice<direction_range>(argument, order, quads, slot); }

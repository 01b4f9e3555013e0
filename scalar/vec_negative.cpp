// The coprocessor slice of NEGATIVE.
#include "numeric_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_negative) { monadic_slice<negative_range>(argument, order, quads, slot); }

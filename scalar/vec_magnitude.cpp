// The coprocessor slice of MAGNITUDE.
#include "numeric_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_magnitude) { monadic_slice<magnitude_range>(argument, order, quads, slot); }

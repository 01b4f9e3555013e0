// The coprocessor slice of PITIMES.
#include "numeric_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_pitimes) { monadic_slice<pitimes_range>(argument, order, quads, slot); }

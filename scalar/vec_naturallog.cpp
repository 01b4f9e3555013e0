// The coprocessor slice of NATURALLOG.
#include "numeric_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_naturallog) { monadic_slice<naturallog_range>(argument, order, quads, slot); }

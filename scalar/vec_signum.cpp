// The coprocessor slice of SIGNUM.
#include "numeric_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_signum) { monadic_slice<signum_range>(argument, order, quads, slot); }

// The coprocessor slice of ISBOOLEAN.
#include "truth_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_isboolean) { monadic_slice<isboolean_range>(argument, order, quads, slot); }

// The coprocessor slice of ROLL.
#include "truth_monadic.h"

// Consumes nothing; writes the results of its slot's range and its report.
MONADIC_SLICE(vec_roll) { monadic_slice<roll_range>(argument, order, quads, slot); }

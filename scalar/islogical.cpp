// ISLOGICAL: whether every element is a truth value, each of its parts
// within the unit interval.
#include "truth_monadic.h"

namespace {

struct IsLogical : TruthTest<IsLogical> {
    static bool passes(double x) { return x >= 0.0 && x <= 1.0; }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { islogical(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves an integer 0 or 1 for each of its elements.
MONADIC_SCALAR(islogical) { monadic<IsLogical>(top, islogical_range, instruction, quads); }

MONADIC_RANGE(islogical_range) { return monadic_range<IsLogical>(w, first, last, loop); }

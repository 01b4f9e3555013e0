// ISBOOLEAN: whether every element is a crisp truth value, each of its
// parts exactly 0 or 1.
#include "truth_monadic.h"

namespace {

struct IsBoolean : TruthTest<IsBoolean> {
    static bool passes(double x) { return x == 0.0 || x == 1.0; }
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { isboolean(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves an integer 0 or 1 for each of its elements.
MONADIC_SCALAR(isboolean) { monadic<IsBoolean>(top, isboolean_range, instruction, quads); }

MONADIC_RANGE(isboolean_range) { return monadic_range<IsBoolean>(w, first, last, loop); }

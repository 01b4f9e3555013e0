// NOT: the complementary degree of truth of every element.  A character or
// an integer gives the integer 1 when it is false, else 0; a real and each
// part of a hypercomplex cell give 1 - clamp_unit(x).
#include "truth_monadic.h"

namespace {

struct Not : TruthValue<true> {
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { not_(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its complementary truth values in the same record.
MONADIC_SCALAR(not_) { monadic<Not>(top, not_range, instruction, quads); }

MONADIC_RANGE(not_range) { return monadic_range<Not>(w, first, last, loop); }

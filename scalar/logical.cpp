// LOGICAL: the degree of truth of every element.  A character or an
// integer gives the integer 1 when it is true, else 0; a real and each part
// of a hypercomplex cell give clamp_unit(x).
#include "truth_monadic.h"

namespace {

struct Logical : TruthValue<false> {
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { logical(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its truth values in the same record.
MONADIC_SCALAR(logical) { monadic<Logical>(top, logical_range, instruction, quads); }

MONADIC_RANGE(logical_range) { return monadic_range<Logical>(w, first, last, loop); }

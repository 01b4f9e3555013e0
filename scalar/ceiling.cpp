// CEILING: every number replaced by an integral value toward plus infinity.
#include "numeric_monadic.h"
#include "rounding.h"

namespace {

struct Ceiling : Rounding<true> {
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { ceiling(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its ceiling in the same record.
MONADIC_SCALAR(ceiling) { monadic<Ceiling>(top, ceiling_range, instruction, quads); }

MONADIC_RANGE(ceiling_range) { return monadic_range<Ceiling>(w, first, last, loop); }

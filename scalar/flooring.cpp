// FLOOR: every number replaced by an integral value toward minus infinity.
#include "numeric_monadic.h"
#include "rounding.h"

namespace {

struct Flooring : Rounding<false> {
    static void serial(Value* top, const Value* instruction, SystemQuads* quads) { flooring(top, instruction, quads); }
};

}  // namespace

// Consumes the top value; leaves its floor in the same record.
MONADIC_SCALAR(flooring) { monadic<Flooring>(top, flooring_range, instruction, quads); }

MONADIC_RANGE(flooring_range) { return monadic_range<Flooring>(w, first, last, loop); }
